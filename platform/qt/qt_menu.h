#pragma once
// The program's popup menus as real menus. The item chosen reaches the program as a task
// that clicks it, if the item is still there and still enabled and visible by then.

#include <memory>

class QMenu;
class TPopupMenu;

// Shows the menu's visible items at screen coordinates; the menu lives as long as the
// returned object.
[[nodiscard]] std::unique_ptr<QMenu> ShowPopupMenu(TPopupMenu& menu, int x, int y);
