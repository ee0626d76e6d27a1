#pragma once

#include <string>

namespace tarivo {

// Allows one running copy per user and name: holds the lock of a file named after it in a
// folder only this user may write ($XDG_RUNTIME_DIR when it is the user's own and private,
// otherwise the program's data folder). The lock goes with the process however it ends.
// Another user can neither take the name nor make a copy wait, as nobody else can make a
// file in that folder. Only that file is touched, so a second copy ends before it reads or
// writes anything of the program's.
class SingleInstance {
 public:
  explicit SingleInstance(const std::string& name);
  // The same in `folder` (ending in "/").
  SingleInstance(const std::string& name, const std::string& folder);
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // The name for one graphical session of this user: `program` and the display the
  // environment names (DISPLAY, WAYLAND_DISPLAY), so that copies on two displays coexist.
  static std::string SessionName(const std::string& program);

  // The folder of the lock: $XDG_RUNTIME_DIR when it is a folder of this user that nobody
  // else may enter, otherwise the data folder; ends in "/".
  static std::string LockFolder();

  // False when another copy holds the name.
  bool IsFirst() const { return fd_ >= 0 || fd_ == kNotHeld; }
  // Where the copy that holds the name listens for a second one (beside the lock, as
  // private as it): empty without a folder, or where the path would be too long for a
  // socket's address.
  const std::string& DoorbellPath() const { return doorbell_; }

 private:
  // This copy runs although it could not make the lock file (a folder it may not write).
  static constexpr int kNotHeld = -2;
  int fd_ = -1;
  std::string doorbell_;
};

}  // namespace tarivo
