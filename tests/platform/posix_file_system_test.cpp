#include "platform/posix/posix_file_system.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "support/temp_folder.h"

namespace tarivo {
namespace {

// The backup of a deletion is the file as it was, under a second name: replacing the file
// afterwards leaves the backup's bytes, and a second backup replaces the first.
TEST(PosixFileSystem, ACopyKeptAsASecondNameOutlivesTheFilesReplacement) {
  testing::TempFolder folder;
  PosixFileSystem files;
  const std::string log = folder.File("tarivo.LOG");
  const std::string old = folder.File("tarivo.OLD");
  folder.Write("tarivo.LOG", "eins\r\nzwei\r\ndrei\r\n");
  folder.Write("tarivo.OLD", "eine frühere Sicherung");
  ASSERT_TRUE(files.KeepCopyAs(log, old));
  struct stat info {};
  ASSERT_EQ(::stat(log.c_str(), &info), 0);
  EXPECT_EQ(info.st_nlink, 2u) << "a second name, no copy written";
  ASSERT_TRUE(files.ReplaceFileWith(log, {"eins\r\n", "drei\r\n"}, false));
  EXPECT_EQ(folder.Read("tarivo.LOG"), "eins\r\ndrei\r\n");
  EXPECT_EQ(folder.Read("tarivo.OLD"), "eins\r\nzwei\r\ndrei\r\n");
  ASSERT_TRUE(files.KeepCopyAs(log, old));
  ASSERT_TRUE(files.ReplaceFileWith(log, {"drei\r\n"}, false));
  EXPECT_EQ(folder.Read("tarivo.OLD"), "eins\r\ndrei\r\n");
  EXPECT_EQ(files.ListFiles(folder.path()).size(), 2u) << "no temporary left behind";
  EXPECT_FALSE(files.KeepCopyAs(folder.File("fehlt.LOG"), old));
  EXPECT_EQ(folder.Read("tarivo.OLD"), "eins\r\ndrei\r\n");
}

// The comparison reads the file piece by piece: a difference in any piece counts, also
// past the first mebibyte, and a file shorter than the prefix never begins with it.
TEST(PosixFileSystem, AFileBeginsWithAPrefixOnlyWhenEveryPieceIsTheSame) {
  testing::TempFolder folder;
  PosixFileSystem files;
  std::string big(3 * 1024 * 1024 + 17, 'x');
  folder.Write("gross.LOG", big + "Rest");
  const std::string path = folder.File("gross.LOG");
  EXPECT_TRUE(files.FileBeginsWith(path, big));
  EXPECT_TRUE(files.FileBeginsWith(path, ""));
  std::string changed = big;
  changed[2 * 1024 * 1024 + 5] = 'y';
  EXPECT_FALSE(files.FileBeginsWith(path, changed));
  EXPECT_FALSE(files.FileBeginsWith(path, big + "Rest und mehr"));
  EXPECT_FALSE(files.FileBeginsWith(folder.File("fehlt.LOG"), ""));
}

// A file viewed where it lies holds the file's bytes; a missing one is no file, an empty
// one is empty.
TEST(PosixFileSystem, AMappedViewHoldsTheFile) {
  testing::TempFolder folder;
  PosixFileSystem mapped(FileViews::Mapped);
  folder.Write("a.LOG", "Kopf\r\nZeile\r\n");
  folder.Write("leer.LOG", "");
  const FileSystem::ViewResult file = mapped.ViewFile(folder.File("a.LOG"));
  ASSERT_TRUE(file.ok);
  EXPECT_EQ(file.bytes->View(), "Kopf\r\nZeile\r\n");
  const FileSystem::ViewResult empty = mapped.ViewFile(folder.File("leer.LOG"));
  ASSERT_TRUE(empty.ok);
  EXPECT_EQ(empty.bytes->View(), "");
  const FileSystem::ViewResult missing = mapped.ViewFile(folder.File("fehlt.LOG"));
  EXPECT_FALSE(missing.exists);
  EXPECT_FALSE(missing.ok);
}

}  // namespace
}  // namespace tarivo
