#include "platform/posix/single_instance.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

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

}  // namespace
}  // namespace tarivo
