// vor-fake-desktop: the D-Bus services of a desktop, for tests on a private session bus.
// --watcher serves a StatusNotifierWatcher with a host (a D-Bus tray); --notifications
// serves org.freedesktop.Notifications. It writes one JSON object a line for everything
// that reaches it, and takes the tray host's and the person's doings a line at a time on
// its standard input:
//   item | menu | click INDEX | activate [TOKEN] | context | invoke [ID] | restart
// activate with a token provides it to the item first; invoke sends an activation token of
// its own making, which it names. It ends when its input ends.

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSocketNotifier>
#include <QStringList>

#include "tests/desktops/qt/fake_desktop/fake_notifications.h"
#include "tests/desktops/qt/fake_desktop/fake_watcher.h"
#include "tests/desktops/qt/fake_desktop/item_reader.h"

namespace {

const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");
const QString kNotificationsService = QStringLiteral("org.freedesktop.Notifications");
const QString kNotificationsPath = QStringLiteral("/org/freedesktop/Notifications");

void Emit(const QJsonObject& event) {
  std::fputs(QJsonDocument(event).toJson(QJsonDocument::Compact).constData(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

void Fail(const QString& why) { Emit({{"event", "error"}, {"why", why}}); }

class FakeDesktop {
 public:
  FakeDesktop(bool watcher, bool notifications) : bus_(QDBusConnection::sessionBus()) {
    if (watcher) StartWatcher();
    if (notifications) StartNotifications();
  }

  void Command(const QString& line) {
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty()) return;
    const QString& what = words.front();
    if (what == "invoke") return Invoke(words);
    if (what == "restart") return Restart();
    if (item_service_.isEmpty()) return Fail(QStringLiteral("no item has registered"));
    QString why;
    if (what == "item") {
      ItemFacts facts;
      if (!ReadItem(bus_, item_service_, item_path_, facts, why)) return Fail(why);
      QJsonArray sizes;
      for (const int size : facts.icon_sizes) sizes.append(size);
      Emit({{"event", "item"},
            {"title", facts.title},
            {"status", facts.status},
            {"icon_name", facts.icon_name},
            {"icon_sizes", sizes},
            {"tool_tip", facts.tool_tip},
            {"menu", facts.menu_path}});
      menu_path_ = facts.menu_path;
    } else if (what == "menu") {
      QList<MenuEntry> entries;
      if (!ReadMenu(bus_, item_service_, MenuPath(), entries, why)) return Fail(why);
      QJsonArray items;
      for (const MenuEntry& entry : entries) {
        items.append(QJsonObject{
            {"id", entry.id}, {"label", entry.label}, {"enabled", entry.enabled}, {"visible", entry.visible}});
      }
      Emit({{"event", "menu"}, {"items", items}});
    } else if (what == "click" && words.size() == 2) {
      QList<MenuEntry> entries;
      if (!ReadMenu(bus_, item_service_, MenuPath(), entries, why)) return Fail(why);
      const int index = words[1].toInt();
      if (index < 0 || index >= entries.size()) return Fail(QStringLiteral("no menu entry ") + words[1]);
      if (!ClickMenuEntry(bus_, item_service_, MenuPath(), entries[index].id, why)) return Fail(why);
      Emit({{"event", "clicked"}, {"label", entries[index].label}});
    } else if (what == "activate" || what == "context") {
      const QString method = what == "activate" ? QStringLiteral("Activate") : QStringLiteral("ContextMenu");
      const QString token = words.value(1);
      if (!token.isEmpty() && !ProvideActivationToken(bus_, item_service_, item_path_, token, why)) return Fail(why);
      if (!CallItem(bus_, item_service_, item_path_, method, why)) return Fail(why);
      Emit({{"event", "called"}, {"method", method}, {"token", token}});
    } else {
      Fail(QStringLiteral("unknown command: ") + line);
    }
  }

 private:
  void StartWatcher() {
    watcher_ = std::make_unique<FakeWatcher>([](const QString& service, const QString& path) {
      Emit({{"event", "registered"}, {"service", service}, {"path", path}});
    });
    // Registered behind a lambda that can see the latest item.
    QObject::connect(watcher_.get(), &FakeWatcher::StatusNotifierItemRegistered, [this](const QString& item) {
      const int slash = static_cast<int>(item.indexOf(QLatin1Char('/')));
      item_service_ = item.left(slash);
      item_path_ = item.mid(slash);
    });
    if (!bus_.registerObject(kWatcherPath, watcher_.get(), QDBusConnection::ExportAllContents) ||
        !bus_.registerService(kWatcherService)) {
      Fail(QStringLiteral("cannot serve the watcher"));
    }
  }

  void StartNotifications() {
    notifications_ = std::make_unique<FakeNotifications>(
        [](const FakeNotifications::Shown& shown) {
          Emit({{"event", "notify"},
                {"id", static_cast<int>(shown.id)},
                {"replaces", static_cast<int>(shown.replaces)},
                {"summary", shown.summary},
                {"body", shown.body},
                {"actions", QJsonArray::fromStringList(shown.actions)},
                {"timeout", shown.timeout}});
        },
        [](uint id) { Emit({{"event", "close"}, {"id", static_cast<int>(id)}}); });
    if (!bus_.registerObject(kNotificationsPath, notifications_.get(), QDBusConnection::ExportAllContents) ||
        !bus_.registerService(kNotificationsService)) {
      Fail(QStringLiteral("cannot serve notifications"));
    }
  }

  // The desktop shell restarted: the watcher goes, a new one comes, and knows no items.
  void Restart() {
    if (!watcher_) return Fail(QStringLiteral("no watcher to restart"));
    bus_.unregisterService(kWatcherService);
    bus_.unregisterObject(kWatcherPath);
    watcher_.reset();
    item_service_.clear();
    item_path_.clear();
    StartWatcher();
    Emit({{"event", "restarted"}});
  }

  void Invoke(const QStringList& words) {
    if (!notifications_) return Fail(QStringLiteral("no notification service"));
    const uint id = words.size() > 1 ? words[1].toUInt() : notifications_->Last();
    // A token of its own for each click, as a compositor hands out a new one each time.
    const QString token = QStringLiteral("fake-notification-token-%1").arg(++tokens_made_);
    notifications_->Invoke(id, QStringLiteral("default"), token);
    Emit({{"event", "invoked"}, {"id", static_cast<int>(id)}, {"token", token}});
  }

  [[nodiscard]] QString MenuPath() const { return menu_path_.isEmpty() ? QStringLiteral("/MenuBar") : menu_path_; }

  QDBusConnection bus_;
  std::unique_ptr<FakeWatcher> watcher_;
  std::unique_ptr<FakeNotifications> notifications_;
  QString item_service_;
  QString item_path_;
  QString menu_path_;
  int tokens_made_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const QStringList options = QCoreApplication::arguments().mid(1);
  if (!QDBusConnection::sessionBus().isConnected()) {
    Fail(QStringLiteral("no session bus"));
    return 2;
  }
  FakeDesktop desktop(options.contains("--watcher"), options.contains("--notifications"));
  Emit({{"event", "ready"}});

  std::string pending;
  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, [&] {
    char buffer[4096];
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got <= 0) {
      QCoreApplication::quit();
      return;
    }
    pending.append(buffer, static_cast<std::size_t>(got));
    for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
      desktop.Command(QString::fromStdString(pending.substr(0, end)));
      pending.erase(0, end + 1);
    }
  });
  return QCoreApplication::exec();
}
