#pragma once
// The notification area: the shell's records kept by window and id, each shown as a real
// tray icon with its tip, picture, balloons and menu. What the person does to an icon
// reaches the program as the record's callback message, posted to the record's window.
//
// Trays come in two kinds. An XEmbed tray docks the icon's own window and reports clicks
// and double clicks; Qt draws balloons beside it. A D-Bus tray (StatusNotifierItem) has
// the host draw the icon: it sends one Activate for the person's click, shows the menu it
// reads over D-Bus, and leaves balloons to the desktop's notifications.
//
// Where the desktop has no tray, a record is still accepted (the program must start), no
// icon shows, balloons become desktop notifications, and CanBringBack says that a hidden
// window would be lost.
//
// On Wayland the click's activation token, from the host or the notification service, is
// kept for the raise of the window that the click brings back.

#include <map>
#include <memory>
#include <utility>

#include <QMenu>
#include <QSystemTrayIcon>

#include "desktops/qt/activation_token.h"
#include "desktops/qt/desktop_notifications.h"
#include "desktops/qt/qt_menu.h"
#include "desktops/qt/tray_presence.h"
#include "platform/windows.h"

class TMessageLoop;
class TPopupMenu;

class QtTray final {
 public:
  using IconKey = std::pair<HWND, UINT>;

  // activation keeps the activation tokens of the person's clicks.
  explicit QtTray(ActivationToken& activation);
  ~QtTray();

  // Where the callbacks go; null while no application runs.
  void SetLoop(TMessageLoop* loop) { loop_ = loop; }
  bool Notify(DWORD operation, const NOTIFYICONDATAA& record);
  // The menu that goes with an icon, for trays that show it themselves; null for none.
  void SetMenu(IconKey key, TPopupMenu* menu);
  // Whether a window hidden now could be brought back by one of the icons.
  [[nodiscard]] bool CanBringBack() const;
  [[nodiscard]] QSystemTrayIcon* IconOf(IconKey key) const;
  [[nodiscard]] const TrayPresence& Presence() const { return presence_; }
  // Brings the exported menus in step with the program's menus.
  void SyncMenus();

  // What the person does to an icon or its balloon, as Qt reports it.
  void Activated(IconKey key, QSystemTrayIcon::ActivationReason reason);
  void BalloonClicked(IconKey key);

 private:
  struct Entry {
    NOTIFYICONDATAA record;
    TPopupMenu* menu = nullptr;
    MenuItems exported_items;         // what the exported menu was made from
    std::unique_ptr<QMenu> exported;  // the menu as a D-Bus tray reads it; outlives the icon
    std::unique_ptr<QSystemTrayIcon> icon;  // none where there is no tray
  };

  void MakeIcon(IconKey key, Entry& entry);
  void Apply(IconKey key, Entry& entry, const NOTIFYICONDATAA& record);
  void ShowBalloon(Entry& entry);
  void ExportMenu(Entry& entry);
  void TrayChanged();
  void Post(IconKey key, LPARAM event);

  ActivationToken& activation_;
  TMessageLoop* loop_ = nullptr;
  std::map<IconKey, Entry> entries_;
  DesktopNotifications notifications_;
  TrayPresence presence_;
  IconKey notified_{};  // the icon whose balloon the last notification stands for
};
