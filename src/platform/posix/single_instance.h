#pragma once

#include <string>

namespace tarivo {

// Allows one running copy per user: holds a name in the abstract socket namespace of the
// system, which disappears with the process however it ends. Nothing is read or written on
// disk, so a second copy can end before it touches anything.
class SingleInstance {
 public:
  explicit SingleInstance(const std::string& name);
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // False when another copy holds the name.
  bool IsFirst() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace tarivo
