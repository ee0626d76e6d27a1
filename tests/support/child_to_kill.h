#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

namespace tarivo::testing {

// A program killed at a chosen moment: a child process runs `work`, which calls `report`
// with a byte when it is where it is to be killed; the child then waits there, inside
// `work`, holding all it opened (a lock, a line being metered), until it is killed with
// SIGKILL. The constructor returns once the child has reported.
class ChildToKill {
 public:
  using Report = std::function<void(char)>;
  explicit ChildToKill(const std::function<void(const Report& report)>& work) {
    int ready[2];
    if (::pipe(ready) != 0)
      return;
    child_ = ::fork();
    if (child_ == 0) {
      work([&ready](char told) {
        [[maybe_unused]] const ssize_t written = ::write(ready[1], &told, 1);
        for (;;)
          ::pause();  // until killed
      });
      ::_exit(0);  // a work that never reported
    }
    ::close(ready[1]);
    // A child that died before it reported gives nothing to read: 0 then.
    if (::read(ready[0], &reported_, 1) != 1)
      reported_ = 0;
    ::close(ready[0]);
  }
  ~ChildToKill() { Kill(); }
  ChildToKill(const ChildToKill&) = delete;
  ChildToKill& operator=(const ChildToKill&) = delete;

  char reported() const { return reported_; }
  void Kill() {
    if (child_ <= 0)
      return;
    ::kill(child_, SIGKILL);
    ::waitpid(child_, nullptr, 0);
    child_ = 0;
  }

 private:
  pid_t child_ = 0;
  char reported_ = 0;
};

}  // namespace tarivo::testing
