#pragma once
// The notification area: the shell's records kept by window and id, each shown as a real
// tray icon with its tip, picture and balloons. What the person does to an icon reaches
// the program as the record's callback message, posted to the record's window.
//
// Where the desktop has no tray, a record is still accepted (the program must start), no
// icon shows, balloons become desktop notifications, and CanBringBack says that a hidden
// window would be lost.

#include <map>
#include <memory>
#include <utility>

#include <QSystemTrayIcon>

#include "platform/qt/desktop_notifications.h"
#include "platform/windows.h"

class TMessageLoop;

class QtTray final {
 public:
  using IconKey = std::pair<HWND, UINT>;

  QtTray();
  ~QtTray();

  // Where the callbacks go; null while no application runs.
  void SetLoop(TMessageLoop* loop) { loop_ = loop; }
  bool Notify(DWORD operation, const NOTIFYICONDATAA& record);
  // Whether a window hidden now could be brought back by one of the icons.
  [[nodiscard]] bool CanBringBack() const;
  [[nodiscard]] QSystemTrayIcon* IconOf(IconKey key) const;

  // What the person does to an icon or its balloon, as Qt reports it.
  void Activated(IconKey key, QSystemTrayIcon::ActivationReason reason);
  void BalloonClicked(IconKey key);

 private:
  struct Entry {
    NOTIFYICONDATAA record;
    std::unique_ptr<QSystemTrayIcon> icon;  // none where there is no tray
  };

  void Apply(IconKey key, Entry& entry, const NOTIFYICONDATAA& record);
  void ShowBalloon(Entry& entry);
  void Post(IconKey key, LPARAM event);

  TMessageLoop* loop_ = nullptr;
  std::map<IconKey, Entry> entries_;
  DesktopNotifications notifications_;
  IconKey notified_{};  // the icon whose balloon the last notification stands for
};
