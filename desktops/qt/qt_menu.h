#pragma once
// The program's popup menus as real menus. The item chosen reaches the program as a task
// that clicks it, if the item is still there and still enabled and visible by then.

#include <memory>
#include <tuple>
#include <vector>

#include "platform/text.h"

class QMenu;
class TMenuItem;
class TPopupMenu;

// What a menu shows of its items, to tell when a copy of it is out of date.
using MenuItems = std::vector<std::tuple<TMenuItem*, AnsiString, bool, bool>>;
[[nodiscard]] MenuItems ItemsOf(const TPopupMenu& menu);

// Fills target with the menu's visible items.
void FillMenu(QMenu& target, TPopupMenu& menu);
// Shows the menu's visible items at screen coordinates; the menu lives as long as the
// returned object.
[[nodiscard]] std::unique_ptr<QMenu> ShowPopupMenu(TPopupMenu& menu, int x, int y);
