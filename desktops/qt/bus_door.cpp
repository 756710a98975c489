#include "desktops/qt/bus_door.h"

#include <QDBusMessage>

namespace {

// The application's id, as desktop applications name themselves on the bus.
const QString kName = QStringLiteral("com.example.vor");
const QString kPath = QStringLiteral("/com/example/vor");
const QString kInterface = QStringLiteral("org.freedesktop.Application");
// Long enough for a client that is busy starting its web engine on a loaded machine.
constexpr int kAnswerMs = 20'000;
// Where a launcher leaves its token for the program it starts (Wayland's activation, and
// the X startup notification's id that some launchers give instead), and where the
// application interface carries them.
const char* const kTokenVariable = "XDG_ACTIVATION_TOKEN";
const char* const kStartupIdVariable = "DESKTOP_STARTUP_ID";
const QString kTokenKey = QStringLiteral("activation-token");
const QString kStartupIdKey = QStringLiteral("desktop-startup-id");

}  // namespace

BusDoor::BusDoor(QDBusConnection bus, Knocked knocked) : bus_(std::move(bus)), knocked_(std::move(knocked)) {}

std::unique_ptr<BusDoor> BusDoor::Open(QDBusConnection bus, Knocked knocked) {
  std::unique_ptr<BusDoor> door(new BusDoor(bus, std::move(knocked)));
  // The object is there before the name, so that no knock finds the name without it.
  if (!bus.registerObject(kPath, door.get(), QDBusConnection::ExportScriptableSlots)) return nullptr;
  // A door that stays shut takes its object away again as it goes.
  if (!bus.registerService(kName)) return nullptr;
  return door;
}

BusDoor::~BusDoor() {
  bus_.unregisterService(kName);
  bus_.unregisterObject(kPath);
}

KnockAnswer BusDoor::Knock(QDBusConnection bus) {
  QDBusMessage call = QDBusMessage::createMethodCall(kName, kPath, kInterface, QStringLiteral("Activate"));
  QVariantMap platform_data;
  if (const QString token = qEnvironmentVariable(kTokenVariable); !token.isEmpty()) {
    platform_data.insert(kTokenKey, token);
  }
  if (const QString id = qEnvironmentVariable(kStartupIdVariable); !id.isEmpty()) {
    platform_data.insert(kStartupIdKey, id);
  }
  call << platform_data;
  const QDBusMessage reply = bus.call(call, QDBus::Block, kAnswerMs);
  if (reply.type() == QDBusMessage::ReplyMessage) return KnockAnswer::kaAnswered;
  // The holder may have gone between the claim and the knock.
  const QString error = reply.errorName();
  if (error == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
      error == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner")) {
    return KnockAnswer::kaNobody;
  }
  return KnockAnswer::kaSilent;
}

void BusDoor::Activate(const QVariantMap& platform_data) {
  QString token = platform_data.value(kTokenKey).toString();
  if (token.isEmpty()) token = platform_data.value(kStartupIdKey).toString();
  knocked_(token);
}
