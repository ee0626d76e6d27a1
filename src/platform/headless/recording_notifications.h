#pragma once

#include <string>
#include <vector>

#include "platform/notifications.h"

namespace tarivo {

// Remembers every notification and answers as a desktop with (`service` true) or without
// a notification service would: for tests.
class RecordingNotifications final : public Notifications {
 public:
  struct Shown {
    std::string summary;
    std::string body;
    bool operator==(const Shown&) const = default;
  };

  bool Notify(const std::string& summary, const std::string& body) override {
    if (!service)
      return false;
    shown.push_back({summary, body});
    return true;
  }

  bool service = true;
  std::vector<Shown> shown;
};

}  // namespace tarivo
