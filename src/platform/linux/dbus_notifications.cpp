#include "platform/linux/dbus_notifications.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QStringList>
#include <QVariantMap>

namespace tarivo {
namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";

}  // namespace

bool DBusNotifications::Notify(const std::string& summary, const std::string& body) {
  // Asked of the bus itself, which answers at once: whether a notification service is
  // there. The service is then sent the notification without waiting for its answer, so
  // that a service that is slow to answer never holds the meter up.
  if (!bus_.isConnected() || !bus_.interface()->isServiceRegistered(kService))
    return false;
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, "Notify");
  QVariantMap hints;
  hints.insert("desktop-entry", QStringLiteral(TARIVO_APP_ID));
  call << QStringLiteral("Tarivo") << 0u << QStringLiteral(TARIVO_APP_ID)
       << QString::fromStdString(summary) << QString::fromStdString(body) << QStringList() << hints
       << -1;
  return bus_.send(call);
}

}  // namespace tarivo
