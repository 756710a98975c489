#include "desktops/qt/qt_tray.h"

#include <algorithm>
#include <cstring>

#include "platform/controls.h"
#include "platform/message_loop.h"
#include "desktops/qt/qt_pictures.h"
#include "desktops/qt/qt_text.h"

namespace {

QString FieldText(const char* field, std::size_t size) { return QtText(AnsiString(field, strnlen(field, size))); }

// The shell keeps a balloon up for at least 10 and at most 30 seconds, whatever is asked.
int BalloonTimeout(UINT requested_ms) { return static_cast<int>(std::clamp<UINT>(requested_ms, 10'000, 30'000)); }

// A D-Bus tray's host names an item by its tool tip where an XEmbed tray shows nothing;
// without a tip of the program's, it names the application.
const QString kDefaultToolTip = QStringLiteral("vor");

// The size servers draw a notification's picture at, at most (the freedesktop servers
// scale it down).
constexpr QSize kNotificationPictureSize(64, 64);

}  // namespace

QtTray::QtTray(ActivationToken& activation)
    : activation_(activation),
      notifications_([this](const QString& token) {
        activation_.Keep(token);
        Post(notified_, NIN_BALLOONUSERCLICK);
      }),
      presence_([this] { TrayChanged(); }) {}

QtTray::~QtTray() = default;

bool QtTray::Notify(DWORD operation, const NOTIFYICONDATAA& record) {
  const IconKey key{record.hWnd, record.uID};
  const auto found = entries_.find(key);
  switch (operation) {
    case NIM_ADD: {
      if (found != entries_.end()) return false;
      Entry& entry = entries_[key];
      entry.record = record;
      if (presence_.Available()) MakeIcon(key, entry);
      Apply(key, entry, record);
      if (entry.icon) entry.icon->show();
      return true;
    }
    case NIM_MODIFY:
      if (found == entries_.end()) return false;
      Apply(key, found->second, record);
      return true;
    case NIM_DELETE:
      if (found == entries_.end()) return false;
      if (notified_ == key) notifications_.Hide();
      entries_.erase(found);
      return true;
    default:
      return false;
  }
}

void QtTray::MakeIcon(IconKey key, Entry& entry) {
  entry.icon = std::make_unique<QSystemTrayIcon>();
  QObject::connect(entry.icon.get(), &QSystemTrayIcon::activated,
                   [this, key](QSystemTrayIcon::ActivationReason reason) { Activated(key, reason); });
  QObject::connect(entry.icon.get(), &QSystemTrayIcon::messageClicked, [this, key] { BalloonClicked(key); });
  ExportMenu(entry);
}

void QtTray::Apply(IconKey key, Entry& entry, const NOTIFYICONDATAA& record) {
  entry.record = record;
  if (entry.icon) {
    if (record.uFlags & NIF_ICON) entry.icon->setIcon(PictureIcon(record.hIcon));
    QString tip = record.uFlags & NIF_TIP ? FieldText(record.szTip, sizeof record.szTip) : QString();
    if (tip.isEmpty() && presence_.OnDBus()) tip = kDefaultToolTip;
    entry.icon->setToolTip(tip);
  }
  if (record.uFlags & NIF_INFO) {
    notified_ = key;
    ShowBalloon(entry);
  }
}

void QtTray::ShowBalloon(Entry& entry) {
  const NOTIFYICONDATAA& record = entry.record;
  const QString title = FieldText(record.szInfoTitle, sizeof record.szInfoTitle);
  const QString text = FieldText(record.szInfo, sizeof record.szInfo);
  // Empty title and text take down the balloon that is up; the record keeps its balloon
  // otherwise, and every change shows it again, as the shell does.
  const bool hide = title.isEmpty() && text.isEmpty();
  // Only an XEmbed tray has Qt draw the balloon; a D-Bus tray's own notification could
  // not tell a click on it, and would take a balloon down by showing an empty one.
  if (entry.icon && !presence_.OnDBus() && presence_.Available()) {
    if (hide) {
      entry.icon->showMessage(QString(), QString());
    } else {
      entry.icon->showMessage(title, text, PictureIcon(record.hIcon), BalloonTimeout(record.uTimeout));
    }
  } else if (hide) {
    notifications_.Hide();
  } else {
    notifications_.Show(title, text, PictureIcon(record.hIcon).pixmap(kNotificationPictureSize).toImage(),
                        BalloonTimeout(record.uTimeout));
  }
}

void QtTray::SetMenu(IconKey key, TPopupMenu* menu) {
  const auto found = entries_.find(key);
  if (found == entries_.end() || found->second.menu == menu) return;
  found->second.menu = menu;
  ExportMenu(found->second);
}

void QtTray::ExportMenu(Entry& entry) {
  // An XEmbed tray reports the right click, and the program shows its menu itself; a menu
  // set there would show a second one.
  if (!entry.icon || !presence_.OnDBus()) return;
  if (!entry.exported) {
    entry.exported = std::make_unique<QMenu>();
    entry.icon->setContextMenu(entry.exported.get());
  }
  entry.exported->clear();
  entry.exported_items.clear();
  if (!entry.menu) return;
  FillMenu(*entry.exported, *entry.menu);
  entry.exported_items = ItemsOf(*entry.menu);
}

void QtTray::SyncMenus() {
  // A menu that goes away is taken from its icon first (SetMenu with none), so every menu
  // here is alive.
  for (auto& [key, entry] : entries_) {
    if (!entry.exported) continue;
    if (entry.menu ? ItemsOf(*entry.menu) != entry.exported_items : !entry.exported_items.empty()) {
      ExportMenu(entry);
    }
  }
}

void QtTray::TrayChanged() {
  // A tray that turns up late still gets the icons; one that goes takes Qt's icons with
  // it, and Qt docks them again when it comes back.
  if (!presence_.Available()) return;
  for (auto& [key, entry] : entries_) {
    if (entry.icon) continue;
    MakeIcon(key, entry);
    Apply(key, entry, entry.record);
    entry.icon->show();
  }
}

bool QtTray::CanBringBack() const {
  if (!presence_.Available()) return false;
  return std::any_of(entries_.begin(), entries_.end(),
                     [](const auto& entry) { return entry.second.icon && entry.second.icon->isVisible(); });
}

QSystemTrayIcon* QtTray::IconOf(IconKey key) const {
  const auto found = entries_.find(key);
  return found == entries_.end() ? nullptr : found->second.icon.get();
}

void QtTray::Activated(IconKey key, QSystemTrayIcon::ActivationReason reason) {
  // A D-Bus tray's host provides the token of its click just before the click itself.
  if (presence_.OnDBus()) activation_.KeepFromEnvironment();
  // Qt reports a gesture once it is over; the program expects the shell's press and release.
  switch (reason) {
    case QSystemTrayIcon::Trigger:
      // A D-Bus tray's host turns the person's click into one Activate and never sends a
      // double click: its Activate is the gesture that brings the window back.
      if (presence_.OnDBus()) {
        Post(key, WM_LBUTTONDBLCLK);
      } else {
        Post(key, WM_LBUTTONDOWN);
      }
      Post(key, WM_LBUTTONUP);
      break;
    case QSystemTrayIcon::DoubleClick:
      Post(key, WM_LBUTTONDBLCLK);
      Post(key, WM_LBUTTONUP);
      break;
    case QSystemTrayIcon::Context:
      Post(key, WM_RBUTTONDOWN);
      Post(key, WM_RBUTTONUP);
      break;
    case QSystemTrayIcon::MiddleClick:
      Post(key, WM_MBUTTONDOWN);
      Post(key, WM_MBUTTONUP);
      break;
    case QSystemTrayIcon::Unknown:
      break;
  }
}

void QtTray::BalloonClicked(IconKey key) { Post(key, NIN_BALLOONUSERCLICK); }

void QtTray::Post(IconKey key, LPARAM event) {
  const auto found = entries_.find(key);
  if (!loop_ || found == entries_.end()) return;
  const NOTIFYICONDATAA& record = found->second.record;
  loop_->PostMessage(record.hWnd, record.uCallbackMessage, record.uID, event);
  loop_->backend().Wake();
}
