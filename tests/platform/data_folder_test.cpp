#include "platform/posix/data_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "support/temp_folder.h"

namespace tarivo {
namespace {

TEST(DataFolder, LeftoversOfInterruptedSavesGoAndNothingElse) {
  testing::TempFolder folder;
  const char* stale[] = {"tarivo.INI.tmp-Ab12Cd", "arcor.LOG.tmp-xyz123", "tarivo.ERR.tmp-000000"};
  const char* kept[] = {"tarivo.INI", "notes.txt.tmp-Ab12Cd", "tarivo.INI.tmp-Ab12",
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
