#pragma once

#include <QDBusConnection>
#include <string>

#include "platform/notifications.h"

namespace tarivo {

// Notifications through the desktop's notification service on the session bus
// (org.freedesktop.Notifications), with the program's icon.
class DBusNotifications final : public Notifications {
 public:
  explicit DBusNotifications(QDBusConnection bus) : bus_(std::move(bus)) {}

  bool Notify(const std::string& summary, const std::string& body) override;

 private:
  QDBusConnection bus_;
};

}  // namespace tarivo
