#pragma once

#include <string>

namespace tarivo {

// The desktop's notifications: a short message at the screen's edge that does not take the
// focus.
class Notifications {
 public:
  virtual ~Notifications() = default;

  // Shows `summary` with `body` under it and the program's icon; false when no
  // notification service answered, so that the caller can tell the user another way.
  virtual bool Notify(const std::string& summary, const std::string& body) = 0;
};

}  // namespace tarivo
