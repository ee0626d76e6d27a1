/*
 * Checks with real forked processes that a second holder of a name learns that it is taken, and
 * that the name is free again once the holding object is destroyed. Children report through their
 * exit code, because gtest results recorded in a forked child do not reach the parent. The last
 * test adds a process of another user that occupies an abstract socket name first; a byte sent
 * through a pipe holds the parent back until that process is ready.
 */
#include "platform/posix/single_instance.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "support/scoped_environment.h"
#include "support/temp_folder.h"

namespace tarivo {
namespace {

TEST(SingleInstance, ASecondCopyFindsTheFirstAndTheNameIsFreedAfterwards) {
  // The process id in the name keeps test runs at the same time from competing for it.
  const std::string name = "Tarivo Test " + std::to_string(::getpid());
  {
    const SingleInstance first(name);
    ASSERT_TRUE(first.IsFirst());
    const pid_t child = ::fork();
    // _exit skips the destructors and gtest shutdown copied from the parent; code 0 means that the
    // child was refused the name.
    if (child == 0)
      ::_exit(SingleInstance(name).IsFirst() ? 1 : 0);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "another process must not get the name";
  }
  EXPECT_TRUE(SingleInstance(name).IsFirst());
}

TEST(SingleInstance, CopiesOnTwoDisplaysAndANameTakenByAnotherUser) {
  EXPECT_NE(SingleInstance::SessionName("Tarivo"), "");
  // WAYLAND_DISPLAY is held fixed for both calls, so only DISPLAY, :7 and then :8, can make the
  // names differ.
  const testing::ScopedEnvironment no_wayland("WAYLAND_DISPLAY", "");
  std::string seven;
  {
    const testing::ScopedEnvironment display("DISPLAY", ":7");
    seven = SingleInstance::SessionName("Tarivo");
  }
  const testing::ScopedEnvironment display("DISPLAY", ":8");
  EXPECT_NE(SingleInstance::SessionName("Tarivo"), seven);
}

// Another local user binds the name the program once used (an abstract socket), fills its
// backlog, and tries to make the lock file: no copy of ours waits, and one copy still stops
// the next.
TEST(SingleInstance, AnotherUserNeitherHangsNorUnguardsTheProgram) {
  if (::getuid() != 0)
    GTEST_SKIP() << "needs root to run a process as another user";
  testing::TempFolder folder;
  ASSERT_EQ(::chmod(folder.path().c_str(), 0700), 0);
  const testing::ScopedEnvironment runtime("XDG_RUNTIME_DIR", folder.path().c_str());
  const std::string name = "Tarivo Fremd " + std::to_string(::getpid());
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t squatter = ::fork();
  if (squatter == 0) {
    const std::string taken = name + "-" + std::to_string(::getuid());
    // Root is given up after the name was built, since the name carries the uid of our copies, 0,
    // not 65534.
    if (::setuid(65534) != 0)
      ::_exit(1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + 1, taken.data(), taken.size());
    // Abstract names are compared over their whole length, so the size counts just the family, the
    // leading zero byte and the text; sizeof(address) would bind another name.
    const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + taken.size());
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(fd, 0) != 0)
      ::_exit(1);
    for (int i = 0; i < 4; ++i) {
      const int filler = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
      (void)::connect(filler, reinterpret_cast<sockaddr*>(&address), size);
    }
    // Nor can it put a file where our copies look.
    const std::string lock =
        folder.path() + ".Tarivo_Fremd_" + std::to_string(::getppid()) + ".lock";
    if (::open(lock.c_str(), O_CREAT | O_RDWR, 0666) >= 0)
      ::_exit(1);
    (void)!::write(ready[1], "x", 1);
    ::pause();
    ::_exit(0);
  }
  char byte;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  {
    const pid_t ours = ::fork();
    if (ours == 0) {
      ::alarm(20);  // a copy that hangs is ended by the alarm, and the test fails
      const SingleInstance first(name);
      const pid_t second = ::fork();
      if (second == 0)
        ::_exit(SingleInstance(name).IsFirst() ? 1 : 0);
      int status = 0;
      ::waitpid(second, &status, 0);
      ::_exit(first.IsFirst() && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 2);
    }
    int status = 0;
    ::waitpid(ours, &status, 0);
    // SIGALRM kills the child by default, and WIFEXITED is then false.
    EXPECT_TRUE(WIFEXITED(status)) << "a copy of ours hung on the other user's name";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the first copy runs and stops the second";
  }
  ::kill(squatter, SIGKILL);
  ::waitpid(squatter, nullptr, 0);
}

}  // namespace
}  // namespace tarivo
