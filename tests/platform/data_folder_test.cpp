#include "platform/posix/data_folder.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "base/usable_cores.h"
#include "support/temp_folder.h"

namespace tarivo {
namespace {

// The environment of one case, given back afterwards.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name))
      old_ = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnvironment() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info.st_mode & 07777;
}

// The data folder is the user's alone: made so, never the temporary folder every user
// shares, and refused when another user owns it or others may write into it.
TEST(DataFolder, IsAFolderOfTheUsersOwn) {
  testing::TempFolder folder;
  {
    ScopedEnvironment xdg("XDG_DATA_HOME", folder.path().c_str());
    EXPECT_EQ(DataFolder(), folder.path() + "Tarivo/");
    EXPECT_EQ(ModeOf(folder.path() + "Tarivo"), 0700u);
    ::chmod((folder.path() + "Tarivo").c_str(), 0755);
    EXPECT_EQ(DataFolder(), folder.path() + "Tarivo/") << "an older, readable one still works";
    ::chmod((folder.path() + "Tarivo").c_str(), 0777);
    std::string refusal;
    EXPECT_FALSE(DataFolder(&refusal));
    EXPECT_NE(refusal.find("für andere beschreibbar"), std::string::npos) << refusal;
    ::chmod((folder.path() + "Tarivo").c_str(), 0700);
    if (::geteuid() == 0) {
      ASSERT_EQ(::chown((folder.path() + "Tarivo").c_str(), 65534, 65534), 0);
      EXPECT_FALSE(DataFolder(&refusal));
      EXPECT_NE(refusal.find("gehört einem anderen Benutzer"), std::string::npos) << refusal;
    }
  }
  {
    // A link in the data folder's place, or on the way to it: the user's own is followed,
    // another user's never, though it points at a folder of the user's.
    testing::TempFolder shared;
    ::mkdir((folder.path() + "eigen").c_str(), 0700);
    ASSERT_EQ(::symlink((folder.path() + "eigen").c_str(), (shared.path() + "Tarivo").c_str()), 0);
    ::mkdir((shared.path() + "weg").c_str(), 0700);
    ASSERT_EQ(::symlink(shared.path().c_str(), (folder.path() + "umweg").c_str()), 0);
    for (const std::string& base : {shared.path(), folder.path() + "umweg/"}) {
      ScopedEnvironment xdg("XDG_DATA_HOME", base.c_str());
      EXPECT_EQ(DataFolder(), base + "Tarivo/") << "the user's own link";
      if (::geteuid() != 0)
        continue;  // only the superuser can give a link to another user
      const std::string link =
          base == shared.path() ? shared.path() + "Tarivo" : folder.path() + "umweg";
      ASSERT_EQ(::lchown(link.c_str(), 65534, 65534), 0);
      std::string refusal;
      EXPECT_FALSE(DataFolder(&refusal)) << base;
      EXPECT_NE(refusal.find("über den Verweis " + link + ", der einem anderen Benutzer gehört"),
                std::string::npos)
          << refusal;
      ASSERT_EQ(::lchown(link.c_str(), ::geteuid(), ::getegid()), 0);
    }
  }
  {
    // Neither variable: the home folder of the user's account, not the temporary folder.
    ScopedEnvironment xdg("XDG_DATA_HOME", nullptr);
    ScopedEnvironment home("HOME", nullptr);
    ScopedEnvironment tmp("TMPDIR", folder.path().c_str());
    const std::optional<std::string> chosen = DataFolder();
    if (chosen) {
      EXPECT_EQ(chosen->rfind(folder.path(), 0), std::string::npos) << *chosen;
      EXPECT_NE(chosen->rfind(std::filesystem::temp_directory_path().string(), 0), 0u) << *chosen;
    }
  }
}

// Worker threads follow the cores the process may use (taskset, a container), not the
// machine's count.
TEST(UsableCores, FollowTheProcessesAffinity) {
  cpu_set_t allowed;
  ASSERT_EQ(::sched_getaffinity(0, sizeof allowed, &allowed), 0);
  cpu_set_t one;
  CPU_ZERO(&one);
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (CPU_ISSET(cpu, &allowed)) {
      CPU_SET(cpu, &one);
      break;
    }
  }
  ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);
  EXPECT_EQ(UsableCores(), 1u);
  size_t ran = 0;
  RunInParallel(5, [&](size_t) { ++ran; });  // one thread: no race on `ran`
  EXPECT_EQ(ran, 5u);
  ASSERT_EQ(::sched_setaffinity(0, sizeof allowed, &allowed), 0);
  EXPECT_EQ(UsableCores(), static_cast<size_t>(CPU_COUNT(&allowed)));
}

TEST(DataFolder, LeftoversOfInterruptedSavesGoAndNothingElse) {
  testing::TempFolder folder;
  const char* stale[] = {"tarivo.INI.tmp-Ab12Cd", "arcor.LOG.tmp-xyz123", "tarivo.ERR.tmp-000000"};
  const char* kept[] = {"tarivo.INI",       "notes.txt.tmp-Ab12Cd", "tarivo.INI.tmp-Ab12",
                        "x.LOG.tmp-!!!!!!", "fresh.INI.tmp-Zz9Zz9", "running.INI.tmp-Rr8Rr8"};
  for (const char* name : stale)
    folder.Write(name, "1=geheim\r\n");
  for (const char* name : kept)
    folder.Write(name, "");
  const auto started = std::filesystem::file_time_type::clock::now();
  // A save still running in another process began after this one.
  std::filesystem::last_write_time(folder.File("fresh.INI.tmp-Zz9Zz9"),
                                   started + std::chrono::seconds(5));
  // One of another process that started its save a moment before this one.
  std::filesystem::last_write_time(folder.File("running.INI.tmp-Rr8Rr8"),
                                   started - std::chrono::seconds(2));
  for (const char* name : stale)
    std::filesystem::last_write_time(folder.File(name), started - std::chrono::seconds(60));
  for (const char* name : {"notes.txt.tmp-Ab12Cd", "tarivo.INI.tmp-Ab12", "x.LOG.tmp-!!!!!!"})
    std::filesystem::last_write_time(folder.File(name), started - std::chrono::seconds(60));
  RemoveStaleTemporaryFiles(folder.path(), started);
  for (const char* name : stale)
    EXPECT_FALSE(std::filesystem::exists(folder.File(name))) << name;
  for (const char* name : kept)
    EXPECT_TRUE(std::filesystem::exists(folder.File(name))) << name;
}

}  // namespace
}  // namespace tarivo
