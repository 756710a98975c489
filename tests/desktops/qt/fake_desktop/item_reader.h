#pragma once
// What a tray host reads of a StatusNotifierItem and its exported menu, and the calls it
// makes for the person's gestures.

#include <QDBusConnection>
#include <QList>
#include <QString>

struct ItemFacts {
  QString title;
  QString status;
  QString icon_name;
  QList<int> icon_sizes;  // the widths of the pixmaps, in the order given
  QString tool_tip;       // the tool tip's title
  QString menu_path;
};

struct MenuEntry {
  int id = 0;
  QString label;
  bool enabled = true;
  bool visible = true;
};

// Each returns false, with why, when the item does not answer as the protocol says.
[[nodiscard]] bool ReadItem(const QDBusConnection& bus, const QString& service, const QString& path,
                            ItemFacts& facts, QString& why);
[[nodiscard]] bool ReadMenu(const QDBusConnection& bus, const QString& service, const QString& path,
                            QList<MenuEntry>& entries, QString& why);
[[nodiscard]] bool ClickMenuEntry(const QDBusConnection& bus, const QString& service, const QString& path, int id,
                                  QString& why);
// Hands the item the activation token of the click that follows, as a host on Wayland does.
[[nodiscard]] bool ProvideActivationToken(const QDBusConnection& bus, const QString& service, const QString& path,
                                          const QString& token, QString& why);
// method is Activate, SecondaryActivate or ContextMenu, at a point on the screen.
[[nodiscard]] bool CallItem(const QDBusConnection& bus, const QString& service, const QString& path,
                            const QString& method, QString& why);
