#include "platform/posix/single_instance.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "support/scoped_environment.h"

namespace tarivo {
namespace {

TEST(SingleInstance, ASecondCopyFindsTheFirstAndTheNameIsFreedAfterwards) {
  const std::string name = "Tarivo Test " + std::to_string(::getpid());
  {
    const SingleInstance first(name);
    ASSERT_TRUE(first.IsFirst());
    const pid_t child = ::fork();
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
  const testing::ScopedEnvironment no_wayland("WAYLAND_DISPLAY", "");
  std::string seven;
  {
    const testing::ScopedEnvironment display("DISPLAY", ":7");
    seven = SingleInstance::SessionName("Tarivo");
  }
  const testing::ScopedEnvironment display("DISPLAY", ":8");
  EXPECT_NE(SingleInstance::SessionName("Tarivo"), seven);

  if (::getuid() != 0)
    GTEST_SKIP() << "needs root to run a process as another user";
  const std::string name = "Tarivo Fremd " + std::to_string(::getpid());
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t squatter = ::fork();
  if (squatter == 0) {
    // Another user binds the very name this user's copy would take.
    const std::string taken = name + "-" + std::to_string(::getuid());
    if (::setuid(65534) != 0)
      ::_exit(1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + 1, taken.data(), taken.size());
    const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + taken.size());
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(fd, 4) != 0)
      ::_exit(1);
    (void)!::write(ready[1], "x", 1);
    ::pause();
    ::_exit(0);
  }
  char byte;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  EXPECT_TRUE(SingleInstance(name).IsFirst()) << "another user's name stops no copy of ours";
  ::kill(squatter, SIGKILL);
  ::waitpid(squatter, nullptr, 0);
}

}  // namespace
}  // namespace tarivo
