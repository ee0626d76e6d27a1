#include "platform/posix/posix_file_system.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "log/log_table.h"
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

// A file viewed, mapped where it lies or read into memory, holds the file's bytes (also
// many MiB, written in pieces); a missing one is no file, an empty one is empty, a FIFO in
// the place of a file is there but does not read.
TEST(PosixFileSystem, AViewHoldsTheFile) {
  testing::TempFolder folder;
  std::string big;
  for (int i = 0; big.size() < (size_t{7} << 19); ++i)
    big += "Zeile " + std::to_string(i) + "\r\n";
  PosixFileSystem writer;
  ASSERT_TRUE(writer.ReplaceFileWith(
      folder.File("gross.LOG"),
      {std::string_view(big).substr(0, 1000), std::string_view(big).substr(1000)}, false));
  folder.Write("a.LOG", "Kopf\r\nZeile\r\n");
  folder.Write("leer.LOG", "");
  ASSERT_EQ(::mkfifo(folder.File("fifo.LOG").c_str(), 0600), 0);
  for (const FileViews views : {FileViews::Mapped, FileViews::Copied}) {
    PosixFileSystem files(views);
    const FileSystem::ViewResult file = files.ViewFile(folder.File("a.LOG"));
    ASSERT_TRUE(file.ok);
    EXPECT_EQ(file.bytes->View(), "Kopf\r\nZeile\r\n");
    const FileSystem::ViewResult large = files.ViewFile(folder.File("gross.LOG"));
    ASSERT_TRUE(large.ok);
    EXPECT_TRUE(large.bytes->View() == big);
    const FileSystem::ViewResult empty = files.ViewFile(folder.File("leer.LOG"));
    ASSERT_TRUE(empty.ok);
    EXPECT_EQ(empty.bytes->View(), "");
    const FileSystem::ViewResult missing = files.ViewFile(folder.File("fehlt.LOG"));
    EXPECT_FALSE(missing.exists);
    EXPECT_FALSE(missing.ok);
    const FileSystem::ViewResult fifo = files.ViewFile(folder.File("fifo.LOG"));
    EXPECT_TRUE(fifo.exists);
    EXPECT_FALSE(fifo.ok);
  }
  // A file whose reading fails is a read error, not an empty file: the process's own
  // memory read from address 0 fails with EIO.
  const FileSystem::ViewResult unreadable =
      PosixFileSystem(FileViews::Copied).ViewFile("/proc/self/mem");
  EXPECT_TRUE(unreadable.exists);
  EXPECT_FALSE(unreadable.ok);
}

// A mapped file that another program cuts shorter, in the middle of its last page, reads
// zeros there: whoever read it can tell, and a file replaced meanwhile is no cut.
TEST(PosixFileSystem, AMappedFileCutShorterIsTold) {
  testing::TempFolder folder;
  std::string lines;
  for (int i = 0; i < 100; ++i)
    lines += "Mo. 15.03.1999 10:00:00 10:01:40 00:01:40 C V   2   0,24\r\n";
  folder.Write("cut.LOG", lines);
  folder.Write("replaced.LOG", lines);
  PosixFileSystem files(FileViews::Mapped);
  {
    const FileSystem::ViewResult cut = files.ViewFile(folder.File("cut.LOG"));
    const FileSystem::ViewResult replaced = files.ViewFile(folder.File("replaced.LOG"));
    ASSERT_TRUE(cut.ok && replaced.ok);
    EXPECT_FALSE(AMappedFileWasCut());
    ASSERT_TRUE(files.ReplaceFile(folder.File("replaced.LOG"), "kurz", false));
    EXPECT_FALSE(AMappedFileWasCut());
    ASSERT_EQ(::truncate(folder.File("cut.LOG").c_str(), 3000), 0);
    EXPECT_EQ(cut.bytes->View()[3100], '\0') << "the end of the page reads as zeros";
    EXPECT_TRUE(AMappedFileWasCut());
  }
  EXPECT_FALSE(AMappedFileWasCut()) << "a view given back is no longer asked about";
}

// A log of 4 GiB or more is measured, not read: refused at once, without the gigabytes.
TEST(PosixFileSystem, ALogOfFourGibibytesIsRefusedUnread) {
  testing::TempFolder folder;
  folder.Write("riesig.LOG", "");
  ASSERT_EQ(::truncate(folder.File("riesig.LOG").c_str(), off_t{4} << 30), 0);
  for (const FileViews views : {FileViews::Mapped, FileViews::Copied}) {
    PosixFileSystem files(views);
    rusage before{};
    ::getrusage(RUSAGE_SELF, &before);
    EXPECT_FALSE(LogTable::Load(files, folder.File("riesig.LOG")));
    rusage after{};
    ::getrusage(RUSAGE_SELF, &after);
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 100 * 1024) << "KiB more at the peak";
  }
}

// A file read up to a size: one of that size reads, a larger one (a link to a huge sparse
// file, which reading would take seconds and gigabytes) is measured, not read.
TEST(PosixFileSystem, AFileReadUpToASizeIsMeasuredFirst) {
  testing::TempFolder folder;
  PosixFileSystem files;
  folder.Write("klein.rst", "name=x\n");
  const std::string huge = folder.File("riesig.bin");
  ASSERT_EQ(::truncate(folder.File("klein.rst").c_str(), 7), 0);
  folder.Write("riesig.bin", "");
  ASSERT_EQ(::truncate(huge.c_str(), off_t{3} << 30), 0);
  ASSERT_EQ(::symlink(huge.c_str(), folder.File("link.rst").c_str()), 0);
  ASSERT_EQ(::mkfifo(folder.File("fifo.rst").c_str(), 0600), 0);

  const FileSystem::ReadResult small = files.ReadFileUpTo(folder.File("klein.rst"), 7);
  EXPECT_TRUE(small.ok);
  EXPECT_EQ(small.bytes, "name=x\n");
  const FileSystem::ReadResult one_more = files.ReadFileUpTo(folder.File("klein.rst"), 6);
  EXPECT_TRUE(one_more.too_large);
  EXPECT_FALSE(one_more.ok);
  rusage before{};
  ::getrusage(RUSAGE_SELF, &before);
  const FileSystem::ReadResult linked = files.ReadFileUpTo(folder.File("link.rst"), 4 << 20);
  rusage after{};
  ::getrusage(RUSAGE_SELF, &after);
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 100 * 1024) << "KiB more at the peak";
  EXPECT_TRUE(linked.exists);
  EXPECT_TRUE(linked.too_large);
  EXPECT_TRUE(linked.bytes.empty());
  const FileSystem::ReadResult fifo = files.ReadFileUpTo(folder.File("fifo.rst"), 4 << 20);
  EXPECT_TRUE(fifo.exists);
  EXPECT_FALSE(fifo.ok);
  EXPECT_FALSE(fifo.too_large);
}

}  // namespace
}  // namespace tarivo
