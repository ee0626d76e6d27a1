// Writers that do not hurt each other: a deletion beside a meter, a writer that is refused,
// a head cut short by a full disk, a marker that holds no tail, a lock that a replaced file
// cannot lose.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <thread>

#include "base/file_names.h"
#include "log/log_entry.h"
#include "log/log_files.h"
#include "log/log_table.h"
#include "log/log_viewer.h"
#include "log/log_writer.h"
#include "meter/zone_selection.h"
#include "platform/posix/posix_file_system.h"
#include "platform/sim/sim_dial_up_network.h"
#include "program/core.h"
#include "program/core_records.h"
#include "program/startup.h"
#include "replay/replay.h"
#include "state/core_state.h"
#include "support/fake_platform.h"
#include "support/faulty_file_system.h"
#include "support/meter_world.h"
#include "support/metering_program.h"
#include "support/temp_folder.h"
#include "tariff/ruleset_reader.h"

namespace tarivo {
namespace {

using testing::At;

const std::string kHeader = std::string(kLogHeaderLine) + "\r\n";
const std::string kEntry = "Mo. 15.03.1999 10:00:00 10:01:40 00:01:40 C V   2   0,24\r\n";

using Program = testing::MeteringProgram;

TEST(WritersBesideEachOther, ADeletionBesideAMeterDeletesNothingAndTheLineStaysWhole) {
  testing::TempFolder folder;
  folder.Write("tarivo.LOG", kHeader + kEntry + kEntry);
  Program meter(folder.path(), "tarivo.LOG", At(1999, 3, 16, 10));
  meter.Click(true);
  meter.Seconds(100);

  Program viewing(folder.path(), "tarivo.LOG", At(1999, 3, 16, 10, 1));
  LogViewer viewer(LogViewerRecordsOf(viewing.core.state()), viewing.services());
  ASSERT_TRUE(viewer.LoadLog(folder.File("tarivo.LOG")));
  viewer.SelectRows(1, 1);
  viewing.dialogs.confirm_answers = {true};
  const std::string before = folder.Read("tarivo.LOG");
  EXPECT_FALSE(viewer.BtnLoeschClick());
  EXPECT_TRUE(viewing.Said(kDeleteBusyError));
  EXPECT_EQ(folder.Read("tarivo.LOG"), before);

  // A third writer is still refused: the meter's lock was not lost.
  Program third(folder.path(), "tarivo.LOG", At(1999, 3, 16, 10, 2));
  third.Click(true);
  EXPECT_TRUE(third.Said(kLogBusyError));
  third.Click(false);
  meter.Click(false);
  EXPECT_EQ(
      folder.Read("tarivo.LOG"),
      kHeader + kEntry + kEntry + "Di. 16.03.1999 10:00:00 10:01:40 00:01:40 C V   2   0,24\r\n");

  // With the meter done the same deletion goes through.
  ASSERT_TRUE(viewer.LoadLog(folder.File("tarivo.LOG")));
  viewer.SelectRows(1, 1);
  viewing.dialogs.confirm_answers = {true};
  EXPECT_TRUE(viewer.BtnLoeschClick());
  EXPECT_EQ(viewer.EntryCount(), 2u);
}

TEST(WritersBesideEachOther, ARefusedWriterLeavesTheMarkerOfTheOneThatMeters) {
  testing::TempFolder folder;
  Program metering(folder.path(), "tarivo.LOG", At(1999, 3, 15, 10));
  metering.Click(true);
  metering.Seconds(93 * 60);
  const std::string marker = folder.Read("tarivo.ERR");
  ASSERT_EQ(marker, "11:33:00 01:33:00 C V  63   7,62\r\n");

  Program refused(folder.path(), "tarivo.LOG", At(1999, 3, 15, 11));
  refused.Click(true);
  EXPECT_TRUE(refused.Said(kLogBusyError));
  refused.Seconds(5);
  EXPECT_EQ(folder.Read("tarivo.ERR"), marker);
  refused.Click(false);
  EXPECT_EQ(folder.Read("tarivo.ERR"), marker);
  EXPECT_EQ(folder.Read("tarivo.LOG"), kHeader + "Mo. 15.03.1999 10:00:00 ");
}

// A refused window ended while its message is open (closed, SIGTERM, a logout): when the
// message returns, the connection's start goes on on a stopped meter, and nothing of the
// refused line is written, neither then nor by the end.
TEST(WritersBesideEachOther, ARefusedWindowEndedWhileItsMessageIsOpenWritesNothing) {
  testing::TempFolder folder;
  Program metering(folder.path(), "tarivo.LOG", At(1999, 3, 15, 10));
  metering.Click(true);
  metering.Seconds(3);
  Program refused(folder.path(), "tarivo.LOG", At(1999, 3, 15, 10, 0, 3));
  refused.dialogs.while_message_open = [&](const RecordingDialogs::Message& message) {
    if (message.text == kLogBusyError)
      FormDestroy(refused.core);
  };
  refused.Click(true);
  EXPECT_TRUE(refused.Said(kLogBusyError));
  EXPECT_FALSE(refused.core.state().Meter.Running);
  EXPECT_EQ(folder.Read("tarivo.LOG"), kHeader + "Mo. 15.03.1999 10:00:00 ");
  metering.Seconds(2);
  metering.Click(false);
  const LogTable table(folder.Read("tarivo.LOG"));
  ASSERT_EQ(table.RowCount(), 2u);
  EXPECT_TRUE(IsWholeLogLine(table.Line(1))) << table.Line(1);
}

// A connection's figures are its own, whatever the tariff: one started and stopped before
// a tick under a ruleset logs no time, not the connection's before it.
TEST(WritersBesideEachOther, AShortMeterUnderARulesetLogsItsOwnTime) {
  testing::TempFolder folder;
  Program program(folder.path(), "tarivo.LOG", At(1999, 3, 17, 10));
  CoreState& state = program.core.state();
  state.Rulesets.Offered = {std::make_shared<const Ruleset>(
      *ReadRuleset("name=Minute\ndefault=(0.10,60)\n", "minute.rst").ruleset)};
  state.Menu.RulesetItems = {MenuItemState("Minute")};
  MnuRulesetClick(state.Menu, state.Display, state.Rulesets, 0);
  program.Click(true);
  program.Seconds(7);
  program.Click(false);
  program.Click(true);
  program.Click(false);
  const LogTable table(folder.Read("tarivo.LOG"));
  ASSERT_EQ(table.RowCount(), 3u);
  EXPECT_EQ(table.Line(1), "Mi. 17.03.1999 10:00:00 10:00:07 00:00:07 R R   1   0,10 [minute.rst]");
  EXPECT_EQ(table.Line(2), "Mi. 17.03.1999 10:00:07 10:00:07 00:00:00 R R   1   0,10 [minute.rst]");
}

// Whoever may only read a log (another user, when the log is readable by others) can take
// a shared lock on the file; the guard of the writers is the user's alone, so such a lock
// stops neither the logging nor the repair of a crash. A new log is the user's alone.
TEST(WritersBesideEachOther, AReadersLockOnTheLogStopsNoWriter) {
  testing::TempFolder folder;
  folder.Write("tarivo.LOG", kHeader + "Mo. 15.03.1999 09:00:00 ");
  folder.Write("tarivo.ERR", "09:01:40 00:01:40 C V   2   0,24\r\n");
  ::chmod(folder.File("tarivo.LOG").c_str(), 0644);
  const int reader = ::open(folder.File("tarivo.LOG").c_str(), O_RDONLY);
  ASSERT_GE(reader, 0);
  ASSERT_EQ(::flock(reader, LOCK_SH | LOCK_NB), 0);

  Program metering(folder.path(), "tarivo.LOG", At(1999, 3, 15, 10));
  EXPECT_TRUE(metering.Said(kCrashMessage)) << "the crash's line is repaired";
  metering.Click(true);
  metering.Seconds(100);
  metering.Click(false);
  EXPECT_FALSE(metering.Said(kLogBusyError));
  EXPECT_EQ(folder.Read("tarivo.LOG"),
            kHeader + "Mo. 15.03.1999 09:00:00 09:01:40 00:01:40 C V   2   0,24\r\n" + kEntry);
  ::close(reader);
  struct stat guard {};
  ASSERT_EQ(::stat(LockFileOf(folder.File("tarivo.LOG")).c_str(), &guard), 0);
  EXPECT_EQ(guard.st_mode & 0777, 0600u);

  Program fresh(folder.path(), "neu.LOG", At(1999, 3, 15, 10));
  struct stat made {};
  ASSERT_EQ(::stat(folder.File("neu.LOG").c_str(), &made), 0);
  EXPECT_EQ(made.st_mode & 0777, 0600u);
}

// The lock is of the file at the path: a writer that waited for the lock of a file that was
// replaced meanwhile holds the lock of the new file.
TEST(WritersBesideEachOther, ALockWaitedForOnAReplacedFileIsTakenOnTheNewOne) {
  testing::TempFolder folder;
  const std::string log = folder.File("tarivo.LOG");
  folder.Write("tarivo.LOG", kHeader);
  PosixFileSystem files;
  std::unique_ptr<FileLock> deleting = files.LockFile(log, 0);
  ASSERT_TRUE(deleting);
  std::unique_ptr<FileLock> waiting;
  std::atomic<bool> asking{false};
  std::thread writer([&] {
    PosixFileSystem own;
    asking = true;
    waiting = own.LockFile(log, 20'000);
  });
  while (!asking)
    std::this_thread::yield();
  ASSERT_TRUE(files.ReplaceFile(log, kHeader + kEntry, false));
  deleting.reset();
  writer.join();
  ASSERT_TRUE(waiting);
  EXPECT_FALSE(files.LockFile(log, 0)) << "the writer holds the lock of the file at the path";
}

TEST(WritersBesideEachOther, AHeadCutShortByAFullDiskIsCutBack) {
  const char* fragments[] = {"D", "Di. 02.03.19", "Di. 02.03.1999 10:00:0"};
  for (const bool with_marker : {false, true}) {
    for (const char* fragment : fragments) {
      testing::TempFolder folder;
      folder.Write("tarivo.LOG", kHeader + kEntry + fragment);
      if (with_marker)
        folder.Write("tarivo.ERR", "10:00:00 00:00:00 C V   1   0,12\r\n");
      Program next(folder.path(), "tarivo.LOG", At(1999, 3, 16, 10));
      EXPECT_EQ(folder.Read("tarivo.LOG"), kHeader + kEntry) << fragment << with_marker;
      EXPECT_NE(::access(folder.File("tarivo.ERR").c_str(), F_OK), 0);
      EXPECT_TRUE(next.core.state().Log.LogEnabled);
    }
  }
  // A last line of another kind is the user's and stays, ended.
  testing::TempFolder folder;
  folder.Write("tarivo.LOG", kHeader + kEntry + "Notiz");
  Program next(folder.path(), "tarivo.LOG", At(1999, 3, 16, 10));
  EXPECT_EQ(folder.Read("tarivo.LOG"), kHeader + kEntry + "Notiz\r\n");
}

// write() cut short by the file size limit, as a full disk cuts it: nothing of it stays.
TEST(WritersBesideEachOther, AnAppendThatFallsShortIsTakenBack) {
  testing::TempFolder folder;
  folder.Write("tarivo.LOG", kHeader);
  const pid_t child = ::fork();
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{kHeader.size() + 12, kHeader.size() + 12};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    PosixFileSystem files;
    ::_exit(files.AppendToFile(folder.File("tarivo.LOG"), "Di. 02.03.1999 10:00:00 ") ? 1 : 0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the short write is a failure";
  EXPECT_EQ(folder.Read("tarivo.LOG"), kHeader);
}

TEST(WritersBesideEachOther, OnlyAMarkerOfTheLogsFormCompletesTheHead) {
  const std::string head = "Mo. 15.03.1999 10:00:00 ";
  const struct {
    std::string marker;
    bool accepted;
    std::string logged = {};  // the tail the head gets, when not the whole marker
  } cases[] = {
      {"11:33:00 01:33:00 C V  63   7,62 Arcor\r\n", true},
      // The line's counters after the tail are the marker's own, not the log's.
      {"11:33:00 01:33:00 C V  63   7,62 {E=5 S=6} Arcor\r\nLeitung=7 {E=105 S=206}\r\n", true,
       "11:33:00 01:33:00 C V  63   7,62 {E=5 S=6} Arcor\r\n"},
      {"11:33:00 01:33:00 C V  63   7,62 Arcor\r\nLeitung=7 {E=-1 S=206}\r\n", false},
      {"11:33:00 01:33:00 R R 3000000001   3,00 [a.rst]\r\n", true},
      // A connection has no negative figures.
      {"11:33:00 01:33:00 C V  14  -1,69 X\r\n", false},
      {"11:33:00 01:33:00 C V -14   1,69 X\r\n", false},
      {"13:00:00 27:00:00 2 M 1115 134,91 LONG\r\n", true},
      {std::string(5'000'000, 'Z'), false},
      {std::string(40, '\0'), false},
      {"\x93\x01\xff\x7f garbage", false},
      {"11:33:00 01:33:00 C V  63   7,62 Ar\x01cor\r\n", false},
      // The logout is the login and the duration, or the marker is not of this head.
      {"11:34:00 01:33:00 C V  63   7,62 Arcor\r\n", false},
      {"09:33:00 23:33:00 C V  63   7,62 Arcor\r\n", true},
      {"11:33:00 01:33:00 C V  sechs 7,62\r\n", false},
      {"11:33:00 01:33:00 C V  63   7,62\r\nMo. 15.03.1999 10:00:00 \r\n", false},
  };
  for (const auto& c : cases) {
    testing::TempFolder folder;
    folder.Write("tarivo.LOG", kHeader + head);
    folder.Write("tarivo.ERR", c.marker);
    Program next(folder.path(), "tarivo.LOG", At(1999, 3, 16, 10));
    const std::string log = folder.Read("tarivo.LOG");
    const std::string shown = c.marker.substr(0, 40);
    if (c.accepted) {
      EXPECT_EQ(log, kHeader + head + (c.logged.empty() ? c.marker : c.logged)) << shown;
      EXPECT_NE(::access(folder.File("tarivo.ERR.defekt").c_str(), F_OK), 0) << shown;
    } else {
      EXPECT_EQ(log, kHeader + head + "10:00:00 00:00:00 ? ?   0   0,00 (unvollst\xe4ndig)\r\n")
          << shown;
      EXPECT_EQ(folder.Read("tarivo.ERR.defekt"), c.marker) << shown;
      EXPECT_TRUE(next.Said(BadMarkerMessage("tarivo.ERR.defekt"))) << shown;
    }
    EXPECT_NE(::access(folder.File("tarivo.ERR").c_str(), F_OK), 0) << shown;
    EXPECT_TRUE(next.core.state().Log.LogEnabled) << shown;
  }
}

TEST(WritersBesideEachOther, ASaveLeavesASettingsFileReadableByItsOwnerOnly) {
  testing::TempFolder folder;
  folder.Write("tarivo.INI", "[Konfiguration]\r\n");
  ASSERT_EQ(::chmod(folder.File("tarivo.INI").c_str(), 0644), 0);
  PosixFileSystem files;
  ASSERT_TRUE(files.ReplaceFile(folder.File("tarivo.INI"), "[Konfiguration]\r\nA=1\r\n", true));
  struct stat info;
  ASSERT_EQ(::stat(folder.File("tarivo.INI").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  // A log keeps the mode its user gave it.
  folder.Write("tarivo.LOG", kHeader);
  ASSERT_EQ(::chmod(folder.File("tarivo.LOG").c_str(), 0640), 0);
  ASSERT_TRUE(files.ReplaceFile(folder.File("tarivo.LOG"), kHeader + kEntry, false));
  ASSERT_EQ(::stat(folder.File("tarivo.LOG").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

// A log of `entries` whole lines of one connection each.
std::string LogOf(int entries) {
  std::string log = kHeader;
  for (int i = 0; i < entries; ++i)
    log += kEntry;
  return log;
}

// Every line after the header is a whole line, and nothing follows the last one.
void ExpectWholeLines(const std::string& log) {
  const LogTable table(log);
  EXPECT_EQ(table.Bytes().substr(table.RowOffset(table.RowCount())), "") << "an unfinished line";
  for (size_t row = 1; row < table.RowCount(); ++row)
    EXPECT_TRUE(IsWholeLogLine(table.Line(row))) << table.Line(row);
}

// A deletion of entries from a viewer of its own, answering yes.
bool DeleteFirstEntry(const std::string& folder, FileSystem* files = nullptr) {
  Program viewing(folder, "tarivo.LOG", At(1999, 3, 16, 12));
  const Services services = files ? viewing.services(*files) : viewing.services();
  LogViewer viewer(LogViewerRecordsOf(viewing.core.state()), services);
  if (!viewer.LoadLog(folder + "tarivo.LOG") || viewer.EntryCount() == 0)
    return false;
  viewer.SelectRows(1, 1);
  viewing.dialogs.confirm_answers = {true};
  return viewer.BtnLoeschClick();
}

// A deletion killed at any moment leaves the log as it was or without the entry, whole.
TEST(WritersBesideEachOther, ADeletionKilledAtAnyMomentLeavesTheOldOrTheNewLog) {
  uint32_t seed = 7;
  for (int run = 0; run < 60; ++run) {
    testing::TempFolder folder;
    folder.Write("tarivo.LOG", LogOf(2000));
    const std::string before = folder.Read("tarivo.LOG");
    const pid_t child = ::fork();
    if (child == 0)
      ::_exit(DeleteFirstEntry(folder.path()) ? 0 : 1);
    seed = seed * 1664525u + 1013904223u;
    ::usleep((seed >> 8) % 20'000);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    const std::string after = folder.Read("tarivo.LOG");
    EXPECT_TRUE(after == before || after == LogOf(1999)) << "run " << run << ": " << after.size();
  }
}

// The repair of a crashed line killed at any moment: the next start completes the line.
TEST(WritersBesideEachOther, ARepairKilledAtAnyMomentIsCompletedByTheNextStart) {
  uint32_t seed = 11;
  const std::string head = "Mo. 15.03.1999 10:00:00 ";
  for (int run = 0; run < 60; ++run) {
    testing::TempFolder folder;
    folder.Write("tarivo.LOG", LogOf(3000) + head + "11:33:00 01:3");
    folder.Write("tarivo.ERR", "11:33:00 01:33:00 C V  63   7,62\r\n");
    const pid_t child = ::fork();
    if (child == 0) {
      Program repairing(folder.path(), "tarivo.LOG", At(1999, 3, 16, 10));
      ::_exit(0);
    }
    seed = seed * 1664525u + 1013904223u;
    ::usleep((seed >> 8) % 10'000);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    Program next(folder.path(), "tarivo.LOG", At(1999, 3, 16, 11));
    const std::string log = folder.Read("tarivo.LOG");
    ExpectWholeLines(log);
    EXPECT_EQ(log, LogOf(3000) + head + "11:33:00 01:33:00 C V  63   7,62\r\n") << "run " << run;
  }
}

// A replay writes its marker once a second of real time, not at every unit: killed at any
// moment, its line is still completed whole by the next preparation of the log.
TEST(WritersBesideEachOther, AReplayKilledAtAnyMomentLeavesALineTheNextOneCompletes) {
  uint32_t seed = 5;
  for (int run = 0; run < 12; ++run) {
    testing::TempFolder folder;
    folder.Write("tarivo.LOG", LogOf(10));
    const std::string log = folder.File("tarivo.LOG");
    const size_t before = LogOf(10).size();
    const pid_t child = ::fork();
    if (child == 0) {
      ReplayRequest request;
      request.start = At(1999, 3, 17, 10);
      request.duration_ms = 999LL * 3600 * 1000;  // longer than the run lasts
      request.zone = Zone::WU98;                  // a unit every two seconds
      request.log_file = log;
      ::_exit(ReplayConnection(request).errors.empty() ? 0 : 1);
    }
    // The replay is killed once its head is in the log (waited for, at most ten seconds),
    // at a moment of the seed's choosing within the next second.
    for (int wait = 0; wait < 10'000 && folder.Read("tarivo.LOG").size() <= before; ++wait)
      ::usleep(1000);
    seed = seed * 1664525u + 1013904223u;
    ::usleep((seed >> 8) % 1'000'000);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ReplayRequest next;
    next.start = At(1999, 3, 18, 10);
    next.duration_ms = 60'000;
    next.log_file = log;
    EXPECT_TRUE(ReplayConnection(next).errors.empty()) << "run " << run;
    const std::string after = folder.Read("tarivo.LOG");
    ExpectWholeLines(after);
    // The header, ten entries, the killed one completed and the next one.
    EXPECT_EQ(LogTable(after).RowCount(), 13u) << "run " << run;
    EXPECT_FALSE(folder.Read("tarivo.ERR").size()) << "run " << run;
  }
}

// Writers and a deleter at once on one log: only whole lines, none glued, none lost but
// the ones deleted.
TEST(WritersBesideEachOther, WritersAndADeletionAtOnceLeaveOnlyWholeLines) {
  testing::TempFolder folder;
  folder.Write("tarivo.LOG", LogOf(40));
  const std::string log = folder.File("tarivo.LOG");
  int written = 0;
  int deleted = 0;
  for (int round = 0; round < 20; ++round) {
    pid_t children[3];
    for (int i = 0; i < 3; ++i) {
      children[i] = ::fork();
      if (children[i] != 0)
        continue;
      if (i == 2)
        ::_exit(DeleteFirstEntry(folder.path()) ? 10 : 11);
      ReplayRequest request;
      request.start = At(1999, 3, 17, 10);
      request.duration_ms = 95'000;
      request.log_file = log;
      ::_exit(ReplayConnection(request).errors.empty() ? 0 : 1);
    }
    for (pid_t child : children) {
      int status = 0;
      ::waitpid(child, &status, 0);
      ASSERT_TRUE(WIFEXITED(status));
      const int code = WEXITSTATUS(status);
      written += code == 0;
      deleted += code == 10;
    }
  }
  const std::string after = folder.Read("tarivo.LOG");
  ExpectWholeLines(after);
  EXPECT_EQ(LogTable(after).RowCount() - 1, static_cast<size_t>(40 + written - deleted));
  EXPECT_GT(written, 0);
}

// A full disk at each write of a deletion or a repair: the log stays whole.
nlink_t LinkCount(const std::string& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info.st_nlink;
}

// A deletion killed after the backup was linked leaves the backup a second name of the live
// log: the next start takes that name away (a next line written would be in both, and the
// next backup's rename would do nothing), and a backup linked anew over such a name leaves
// no temporary behind.
TEST(WritersBesideEachOther, ABackupThatIsTheLiveLogIsUndone) {
  testing::TempFolder folder;
  folder.Write("tarivo.LOG", LogOf(3));
  ASSERT_EQ(::link(folder.File("tarivo.LOG").c_str(), folder.File("tarivo.OLD").c_str()), 0);
  PosixFileSystem files;
  ASSERT_TRUE(files.KeepCopyAs(folder.File("tarivo.LOG"), folder.File("tarivo.OLD")));
  EXPECT_EQ(files.ListFiles(folder.path()).size(), 2u) << "no temporary left behind";

  Program next(folder.path(), "tarivo.LOG", At(1999, 3, 16, 10));
  EXPECT_EQ(LinkCount(folder.File("tarivo.LOG")), 1u);
  EXPECT_EQ(folder.Read("tarivo.LOG"), LogOf(3));
  next.Click(true);
  next.Seconds(10);
  next.Click(false);
  EXPECT_NE(folder.Read("tarivo.LOG"), LogOf(3));
  EXPECT_FALSE(std::filesystem::exists(folder.File("tarivo.OLD")) &&
               folder.Read("tarivo.OLD") == folder.Read("tarivo.LOG"));
}

TEST(WritersBesideEachOther, AFullDiskInADeletionOrARepairLeavesOnlyWholeLines) {
  for (int allowed = 0; allowed < 6; ++allowed) {
    testing::TempFolder folder;
    folder.Write("tarivo.LOG", LogOf(3));
    testing::FaultyFileSystem files;
    files.writes_allowed = allowed;
    DeleteFirstEntry(folder.path(), &files);
    const std::string after = folder.Read("tarivo.LOG");
    EXPECT_TRUE(after == LogOf(3) || after == LogOf(2)) << allowed;
    // The backup is never the live log under a second name, at the latest from the next
    // start on (on a disk that takes no write at all the name cannot be taken away at once).
    Program next(folder.path(), "tarivo.LOG", At(1999, 3, 16, 10));
    EXPECT_EQ(LinkCount(folder.File("tarivo.LOG")), 1u) << allowed;
    EXPECT_EQ(folder.Read("tarivo.LOG"), after) << allowed;
  }
  const std::string head = "Mo. 15.03.1999 10:00:00 ";
  for (int allowed = 0; allowed < 6; ++allowed) {
    testing::TempFolder folder;
    folder.Write("tarivo.LOG", LogOf(2) + head + "11:3");
    folder.Write("tarivo.ERR", "11:33:00 01:33:00 C V  63   7,62\r\n");
    {
      testing::FakePlatform platform(At(1999, 3, 16, 10));
      testing::FaultyFileSystem files;
      Core core(platform.services(files));
      core.state().ProgramFolder = folder.path();
      core.state().Meter.LogFileName = folder.File("tarivo.LOG");
      files.writes_allowed = allowed;
      core.log_writer().PrepareLogFile();
    }
    Program next(folder.path(), "tarivo.LOG", At(1999, 3, 16, 11));
    EXPECT_EQ(folder.Read("tarivo.LOG"), LogOf(2) + head + "11:33:00 01:33:00 C V  63   7,62\r\n")
        << allowed;
  }
}

// Every file the program makes in its data folder is the user's alone, whatever the umask
// allows: a new log, the marker (which holds the line's tail, name and bytes), the
// simulated line's state. An exported CSV is a document and follows the umask.
TEST(WritersBesideEachOther, EveryFileTheProgramMakesIsTheUsersAlone) {
  testing::TempFolder folder;
  const mode_t umask_before = ::umask(022);
  const auto mode_of = [&](const std::string& name) {
    struct stat info {};
    EXPECT_EQ(::stat(folder.File(name).c_str(), &info), 0) << name;
    return info.st_mode & 0777;
  };
  Program metering(folder.path(), "tarivo.LOG", At(1999, 3, 15, 10));
  MnuNewLogClick(metering.core.state().Meter, folder.path(), metering.core.state().Log,
                 metering.services(), metering.core.log_writer(), "neu");
  EXPECT_EQ(mode_of("neu.LOG"), 0600u);
  metering.Click(true);
  metering.Seconds(2);
  EXPECT_EQ(mode_of("neu.ERR"), 0600u);
  metering.Click(false);
  PosixFileSystem disk;
  SimDialUpNetwork line(disk, folder.path());
  line.Dial("Internet", "", "");
  EXPECT_EQ(mode_of(SimDialUpNetwork::kStateFile), 0600u);
  LogViewer viewer(LogViewerRecordsOf(metering.core.state()), metering.services());
  ASSERT_TRUE(viewer.LoadLog(folder.File("neu.LOG")));
  ::umask(027);
  EXPECT_TRUE(viewer.SaveSelectionAsCsv(folder.File("export.csv")));
  EXPECT_EQ(mode_of("export.csv"), 0640u);
  ::umask(umask_before);
}

// In a folder others may write, something planted in the place of the writers' guard (a
// FIFO, another user's file open to all) stops no logging: the log itself is locked then.
// Where that cannot be either (the log is readable by others), the message says what is in
// the way and whose it is.
TEST(WritersBesideEachOther, AGuardPlantedByAnotherStopsNoLogging) {
  const struct {
    const char* planted;
    mode_t log_mode;
    bool logged;
  } cases[] = {
      {"fifo", 0600, true},
      {"foreign file", 0600, true},
      {"fifo", 0644, false},
  };
  for (const auto& c : cases) {
    testing::TempFolder folder;
    folder.Write("tarivo.LOG", kHeader);
    ::chmod(folder.File("tarivo.LOG").c_str(), c.log_mode);
    const std::string guard = LockFileOf(folder.File("tarivo.LOG"));
    if (std::string(c.planted) == "fifo") {
      ASSERT_EQ(::mkfifo(guard.c_str(), 0666), 0);
    } else {
      if (::geteuid() != 0)
        continue;  // only the superuser can give a file to another user
      folder.Write(FileNamePart(guard), "");
      ASSERT_EQ(::chmod(guard.c_str(), 0666), 0);
      ASSERT_EQ(::chown(guard.c_str(), 65534, 65534), 0);
    }
    Program metering(folder.path(), "tarivo.LOG", At(1999, 3, 15, 10));
    metering.Click(true);
    metering.Seconds(100);
    metering.Click(false);
    if (c.logged) {
      EXPECT_TRUE(metering.dialogs.messages().empty()) << c.planted;
      EXPECT_EQ(folder.Read("tarivo.LOG"), kHeader + kEntry) << c.planted;
      continue;
    }
    ASSERT_EQ(metering.dialogs.messages().size(), 1u);
    const std::string& said = metering.dialogs.messages()[0].text;
    EXPECT_NE(said.find("liegt eine FIFO des Benutzers "), std::string::npos) << said;
    EXPECT_NE(said.find("dürfen auch andere lesen"), std::string::npos) << said;
    EXPECT_EQ(folder.Read("tarivo.LOG"), kHeader);
  }
}

// A folder in the marker's place: no line can be metered beside it, and the message says
// what is in the way instead of a bare write error.
TEST(WritersBesideEachOther, AFolderInTheMarkersPlaceIsNamed) {
  testing::TempFolder folder;
  folder.Write("tarivo.LOG", kHeader);
  ASSERT_EQ(::mkdir(folder.File("tarivo.ERR").c_str(), 0700), 0);
  Program metering(folder.path(), "tarivo.LOG", At(1999, 3, 15, 10));
  EXPECT_TRUE(metering.Said(MarkerInTheWayMessage(folder.File("tarivo.ERR"))));
  EXPECT_FALSE(metering.Said(kLogWriteError));
  EXPECT_FALSE(metering.core.state().Log.LogEnabled);
  EXPECT_EQ(folder.Read("tarivo.LOG"), kHeader);
}

}  // namespace
}  // namespace tarivo
