#include "tests/desktops/qt/fake_desktop/item_reader.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDateTime>
#include <QVariantMap>

namespace {

const QString kItemInterface = QStringLiteral("org.kde.StatusNotifierItem");
const QString kMenuInterface = QStringLiteral("com.canonical.dbusmenu");

bool Call(const QDBusConnection& bus, const QDBusMessage& call, QDBusMessage& reply, QString& why) {
  reply = bus.call(call, QDBus::Block, 10'000);
  if (reply.type() == QDBusMessage::ReplyMessage) return true;
  why = call.member() + QStringLiteral(": ") + reply.errorName() + QStringLiteral(" ") + reply.errorMessage();
  return false;
}

// An array of (width, height, ARGB bytes).
QList<int> PixmapWidths(const QDBusArgument& argument) {
  QList<int> widths;
  argument.beginArray();
  while (!argument.atEnd()) {
    int width = 0;
    int height = 0;
    QByteArray bytes;
    argument.beginStructure();
    argument >> width >> height >> bytes;
    argument.endStructure();
    widths.append(width);
  }
  argument.endArray();
  return widths;
}

// (icon name, pixmaps, title, text); the title is what a host shows.
QString ToolTipTitle(const QDBusArgument& argument) {
  QString icon_name;
  QString title;
  QString text;
  argument.beginStructure();
  argument >> icon_name;
  (void)PixmapWidths(argument);
  argument >> title >> text;
  argument.endStructure();
  return title;
}

// (id, properties, children as variants), the children in order after their parent.
void ReadLayout(const QDBusArgument& argument, QList<MenuEntry>& entries, bool root) {
  int id = 0;
  QVariantMap properties;
  argument.beginStructure();
  argument >> id >> properties;
  if (!root) {
    entries.append({id, properties.value(QStringLiteral("label")).toString(),
                    properties.value(QStringLiteral("enabled"), true).toBool(),
                    properties.value(QStringLiteral("visible"), true).toBool()});
  }
  argument.beginArray();
  while (!argument.atEnd()) {
    QDBusVariant child;
    argument >> child;
    ReadLayout(child.variant().value<QDBusArgument>(), entries, false);
  }
  argument.endArray();
  argument.endStructure();
}

}  // namespace

bool ReadItem(const QDBusConnection& bus, const QString& service, const QString& path, ItemFacts& facts,
              QString& why) {
  QDBusMessage call = QDBusMessage::createMethodCall(service, path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                     QStringLiteral("GetAll"));
  call << kItemInterface;
  QDBusMessage reply;
  if (!Call(bus, call, reply, why)) return false;
  const QVariantMap properties = qdbus_cast<QVariantMap>(reply.arguments().value(0));
  facts.title = properties.value(QStringLiteral("Title")).toString();
  facts.status = properties.value(QStringLiteral("Status")).toString();
  facts.icon_name = properties.value(QStringLiteral("IconName")).toString();
  facts.icon_sizes = PixmapWidths(properties.value(QStringLiteral("IconPixmap")).value<QDBusArgument>());
  facts.tool_tip = ToolTipTitle(properties.value(QStringLiteral("ToolTip")).value<QDBusArgument>());
  facts.menu_path = properties.value(QStringLiteral("Menu")).value<QDBusObjectPath>().path();
  return true;
}

bool ReadMenu(const QDBusConnection& bus, const QString& service, const QString& path, QList<MenuEntry>& entries,
              QString& why) {
  QDBusMessage call = QDBusMessage::createMethodCall(service, path, kMenuInterface, QStringLiteral("GetLayout"));
  call << 0 << -1 << QStringList();
  QDBusMessage reply;
  if (!Call(bus, call, reply, why)) return false;
  if (reply.arguments().size() != 2) {
    why = QStringLiteral("GetLayout: not a revision and a layout");
    return false;
  }
  entries.clear();
  ReadLayout(reply.arguments().at(1).value<QDBusArgument>(), entries, true);
  return true;
}

bool ClickMenuEntry(const QDBusConnection& bus, const QString& service, const QString& path, int id, QString& why) {
  QDBusMessage call = QDBusMessage::createMethodCall(service, path, kMenuInterface, QStringLiteral("Event"));
  call << id << QStringLiteral("clicked") << QVariant::fromValue(QDBusVariant(QString()))
       << static_cast<uint>(QDateTime::currentSecsSinceEpoch());
  QDBusMessage reply;
  return Call(bus, call, reply, why);
}

bool CallItem(const QDBusConnection& bus, const QString& service, const QString& path, const QString& method,
              QString& why) {
  QDBusMessage call = QDBusMessage::createMethodCall(service, path, kItemInterface, method);
  call << 100 << 100;
  QDBusMessage reply;
  return Call(bus, call, reply, why);
}

bool ProvideActivationToken(const QDBusConnection& bus, const QString& service, const QString& path,
                            const QString& token, QString& why) {
  QDBusMessage call =
      QDBusMessage::createMethodCall(service, path, kItemInterface, QStringLiteral("ProvideXdgActivationToken"));
  call << token;
  QDBusMessage reply;
  return Call(bus, call, reply, why);
}
