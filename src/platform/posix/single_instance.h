#pragma once

#include <string>

namespace tarivo {

// Allows one running copy per user and name: holds the name (with the user id) in the
// abstract socket namespace of the system, which disappears with the process however it
// ends. A name another user holds (the namespace is shared) does not stop this user's copy:
// the holder's user id is checked. Nothing is read or written on disk, so a second copy can
// end before it touches anything.
class SingleInstance {
 public:
  explicit SingleInstance(const std::string& name);
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // The name for one graphical session of this user: `program` and the display the
  // environment names (DISPLAY, WAYLAND_DISPLAY), so that copies on two displays coexist.
  static std::string SessionName(const std::string& program);

  // False when another copy of this user holds the name.
  bool IsFirst() const { return fd_ >= 0 || fd_ == kNotHeld; }

 private:
  // This copy runs although it could not take the name (another user holds it).
  static constexpr int kNotHeld = -2;
  int fd_ = -1;
};

}  // namespace tarivo
