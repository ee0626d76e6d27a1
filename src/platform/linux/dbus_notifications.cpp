#include "platform/linux/dbus_notifications.h"

#include <QDBusMessage>
#include <QDBusReply>
#include <QStringList>
#include <QVariantMap>

namespace tarivo {
namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
// A service that does not answer within this time counts as none: the program's own
// message takes its place rather than the meter waiting.
constexpr int kAnswerTimeoutMs = 3000;

}  // namespace

bool DBusNotifications::Notify(const std::string& summary, const std::string& body) {
  if (!bus_.isConnected())
    return false;
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, "Notify");
  QVariantMap hints;
  hints.insert("desktop-entry", QStringLiteral("tarivo"));
  call << QStringLiteral("Tarivo") << 0u << QStringLiteral("tarivo")
       << QString::fromStdString(summary) << QString::fromStdString(body) << QStringList() << hints
       << -1;
  const QDBusReply<uint> reply = bus_.call(call, QDBus::Block, kAnswerTimeoutMs);
  return reply.isValid();
}

}  // namespace tarivo
