// Lines that are never lost, glued or misread: one writer a log, a tail cut short by a full
// disk, long lines, long connections, names with line breaks.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <set>
#include <sstream>

#include "base/cp1252.h"
#include "base/number_format.h"
#include "base/text.h"
#include "log/log_entry.h"
#include "log/log_table.h"
#include "log/log_viewer.h"
#include "log/log_writer.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/memory_file_system.h"
#include "platform/posix/posix_file_system.h"
#include "program/core.h"
#include "program/core_records.h"
#include "replay/replay.h"
#include "state/core_state.h"
#include "support/child_to_kill.h"
#include "support/fake_platform.h"
#include "support/faulty_file_system.h"
#include "support/meter_world.h"
#include "support/metering_program.h"
#include "support/temp_folder.h"

namespace tarivo {
namespace {

using testing::At;

const std::string kHeader = std::string(kLogHeaderLine) + "\r\n";

// A program core metering by hand on the log of a shared folder.
struct Writer : testing::MeteringProgram {
  // Constructing a Writer starts a program on the log, and with it the repair of a line left
  // unfinished; some tests below create one for that alone.
  explicit Writer(const std::string& log)
      : MeteringProgram(FolderOf(log), log.substr(FolderOf(log).size()), At(1999, 3, 16, 10)) {}
  // The slash stays with the folder: "/t/a.LOG" gives "/t/", and the rest, "a.LOG", is the file
  // name. Without a slash, npos + 1 wraps to 0 and the folder is empty.
  static std::string FolderOf(const std::string& path) {
    return path.substr(0, path.rfind('/') + 1);
  }
};

TEST(OneWriterALog, ASecondWriterNeitherRepairsNorGluesTheLineBeingMetered) {
  testing::TempFolder folder;
  const std::string log = folder.File("tarivo.LOG");
  Writer first(log);
  first.Click(true);
  first.Seconds(100);
  // Another copy starts meanwhile: the line being metered is not a crash's to complete.
  Writer second(log);
  EXPECT_TRUE(second.dialogs.messages().empty());
  // Only the head, up to the starting time, is in the log while the meter runs. To the second
  // program this looks like a line left by a crash, so it must recognise that the log is in use.
  EXPECT_EQ(folder.Read("tarivo.LOG"), kHeader + "Di. 16.03.1999 10:00:00 ");
  second.Click(true);
  // The refusal comes when the second program starts metering, not when it is opened.
  EXPECT_EQ(second.dialogs.messages().back().text, kLogBusyError);
  second.Seconds(30);
  second.Click(false);
  EXPECT_TRUE(second.core.state().Log.LogEnabled) << "the next connection may be logged";
  first.Click(false);
  // 100 seconds from 10:00:00 end at 10:01:40 and cost two units of 0,12. Nothing of the second
  // program's 30 seconds may appear.
  EXPECT_EQ(folder.Read("tarivo.LOG"),
            kHeader + "Di. 16.03.1999 10:00:00 10:01:40 00:01:40 C V   2   0,24\r\n");
  // A nonzero result of access means that the marker file is gone, as it must be once the line is
  // complete.
  EXPECT_NE(::access(folder.File("tarivo.ERR").c_str(), F_OK), 0);
}

// A writer that waited for the lock while another metered, and gets it because the other
// was killed: it completes the killed line from its marker before it writes its own.
TEST(OneWriterALog, AWriterThatTakesOverAfterAKillCompletesTheKilledLine) {
  testing::TempFolder folder;
  const std::string log = folder.File("tarivo.LOG");
  testing::ChildToKill first_writer([&](const testing::ChildToKill::Report& report) {
    Writer first(log);
    first.Click(true);
    first.Seconds(100);
    report('R');
  });
  Writer second(log);  // prepared while the first meters: nothing of its line is touched
  EXPECT_TRUE(second.dialogs.messages().empty());
  first_writer.Kill();
  second.Click(true);
  EXPECT_TRUE(second.Said(kCrashMessage));
  second.Seconds(30);
  second.Click(false);
  EXPECT_EQ(folder.Read("tarivo.LOG"),
            kHeader + "Di. 16.03.1999 10:00:00 10:01:31 00:01:31 C V   2   0,24\r\n" +
                "Di. 16.03.1999 10:00:00 10:00:30 00:00:30 C V   1   0,12\r\n");
  EXPECT_NE(::access(folder.File("tarivo.ERR").c_str(), F_OK), 0);
}

TEST(OneWriterALog, ConcurrentReplaysOnOneLogLeaveOnlyWholeCorrectLines) {
  testing::TempFolder folder;
  const std::string log = folder.File("gemeinsam.LOG");
  ReplayRequest request;
  request.start = At(1999, 3, 17, 10);
  request.duration_ms = 95'000;
  request.log_file = log;
  // The same replay without a log file gives the line that each successful child must have
  // written.
  ReplayRequest alone = request;
  alone.log_file.clear();
  const std::string expected = ReplayConnection(alone).log_line;
  int refused = 0;
  for (int pair = 0; pair < 60; ++pair) {
    pid_t children[2];
    for (pid_t& child : children) {
      child = ::fork();
      // _exit leaves the child without running the destructors and exit handlers copied from the
      // test process, among them the one of the shared folder. Its status, 0 or 1, tells whether
      // the replay reported errors.
      if (child == 0)
        ::_exit(ReplayConnection(request).errors.empty() ? 0 : 1);
    }
    for (pid_t child : children) {
      int status = 0;
      ::waitpid(child, &status, 0);
      // A child that crashed has no exit status to count, so it fails the test here.
      ASSERT_TRUE(WIFEXITED(status));
      refused += WEXITSTATUS(status);
    }
  }
  std::istringstream lines(folder.Read("gemeinsam.LOG"));
  std::string line;
  std::getline(lines, line);
  // getline cuts at the line feed and leaves the carriage return, hence the "\r" in the
  // comparisons. The header must stand once, although both children of the first pair may find no
  // log.
  EXPECT_EQ(line, std::string(kLogHeaderLine) + "\r");
  int whole = 0;
  while (std::getline(lines, line)) {
    EXPECT_EQ(line, expected + "\r");
    ++whole;
  }
  // 60 pairs make 120 replays. Each either left one whole line or reported an error, so no line
  // was lost in silence and no refused replay wrote one.
  EXPECT_EQ(whole + refused, 120);
}

// A full disk cut the tail short while it was appended; the marker still holds it.
TEST(OneWriterALog, ATailCutShortIsCompletedFromTheMarker) {
  // Whatever of the tail reached the log after the head, down to a single byte, is
  // replaced by the marker's whole tail.
  for (const char* written : {"", "2", "20:00:00 1"}) {
    testing::TempFolder folder;
    folder.Write("tarivo.LOG", kHeader + "Di. 16.03.1999 10:00:00 " + written);
    folder.Write("tarivo.ERR", "20:00:00 10:00:00 C M 217  26,25\r\n");
    Writer repair(folder.File("tarivo.LOG"));
    // The marker's tail must replace what was written, not follow it: after "20:00:00 1", plain
    // appending would give "20:00:00 120:00:00".
    EXPECT_EQ(folder.Read("tarivo.LOG"),
              kHeader + "Di. 16.03.1999 10:00:00 20:00:00 10:00:00 C M 217  26,25\r\n")
        << written;
    EXPECT_NE(::access(folder.File("tarivo.ERR").c_str(), F_OK), 0) << written;
  }
}

TEST(LongLines, UnitsAmountsAndHoursPastTheirColumnsAreReadWhole) {
  const std::string log = kHeader +
                          "Di. 16.03.1999 08:00:00 12:00:00 04:00:00 2 V 1100 133,10 Uni\r\n" +
                          "Mi. 17.03.1999 08:00:00 11:00:00 27:00:00 C M 2712 328,15\r\n" +
                          "Do. 18.03.1999 08:00:00 08:10:00 00:10:00 C V   7   0,85 Arcor\r\n";
  const LogTable table(log);
  const LogCells long_units = table.Cells(1);
  // Four digits overrun the three places for units and push the amount and the name to the right,
  // so fixed columns would cut all three wrongly.
  EXPECT_EQ(long_units[kColUnits], "1100");
  EXPECT_EQ(long_units[kColAmount], "133,10");
  EXPECT_EQ(long_units[kColName], "Uni");
  // A number that fits keeps the padding of its column, here two blanks.
  EXPECT_EQ(table.Cells(3)[kColUnits], "  7") << "the standard form reads as ever";
  testing::FakePlatform platform(At(1999, 3, 20, 12));
  MemoryFileSystem files;
  files.files["/d/t.LOG"] = log;
  CoreState state;
  LogViewer viewer(LogViewerRecordsOf(state), platform.services(files));
  ASSERT_TRUE(viewer.LoadLog("/d/t.LOG"));
  // The sums cover all three lines: 1100 + 2712 + 7 = 3819 units, 133,10 + 328,15 + 0,85 = 462,10,
  // and 4:00 + 27:00 + 0:10 = 31:10 hours.
  EXPECT_EQ(viewer.Fields.EdtEinheiten, "3819");
  EXPECT_EQ(viewer.Fields.EdtDM, "462,10");
  EXPECT_EQ(viewer.Fields.EdtDauer, "31:10:00");
  EXPECT_TRUE(platform.dialogs.messages().empty());
}

TEST(LongLines, ALongConnectionIsLoggedWithItsWholeHoursAndANameInOneLine) {
  ReplayRequest request;
  request.start = At(1999, 3, 17, 0);
  // 27 hours from midnight end at 03:00 on the next day, so the duration cannot be worked out from
  // the two times of day in the line.
  request.duration_ms = 27LL * 3600 * 1000;
  request.zone = Zone::Region200;
  request.name = "Büro\r\nNacht\tschicht";
  const ReplayResult result = ReplayConnection(request);
  // The head, "Mi. 17.03.1999 00:00:00 ", is 24 characters long; the next 18 are the end time and
  // the duration, each with its blank.
  EXPECT_EQ(result.log_line.substr(24, 18), "03:00:00 27:00:00 ");
  // Carriage return, line feed and tab each become one blank, as a line break would split the line
  // in two. The name is 20 bytes long because the ü takes two in UTF-8.
  EXPECT_EQ(result.log_line.substr(result.log_line.size() - 20), "Büro  Nacht schicht");
  EXPECT_EQ(result.zeit, "03:00:00") << "the window shows the time of day, as ever";
  // The replay gives its line in UTF-8, while the log is in code page 1252, so it is converted
  // before the table reads it.
  const LogTable table(kHeader + Utf8ToCp1252(result.log_line) + "\r\n");
  EXPECT_EQ(table.Cells(1)[kColDuration], "27:00:00");
  EXPECT_EQ(std::string(table.Cells(1)[kColUnits]), std::to_string(result.paid_units));
}

}  // namespace
}  // namespace tarivo

namespace tarivo {
namespace {

// Every line after the header is one whole line: its fields read, and nothing glued to it.
void ExpectOnlyWholeLines(const std::string& log, size_t lines_expected) {
  const LogTable table(log);
  EXPECT_EQ(table.RowCount(), lines_expected + 1) << log;
  // The offset after the last row is where the complete lines end; bytes beyond it would be a head
  // still waiting for its tail.
  EXPECT_EQ(table.Bytes().substr(table.RowOffset(table.RowCount())), "") << "an unfinished line";
  for (size_t row = 1; row < table.RowCount(); ++row) {
    const LogCells cells = table.Cells(row);
    EXPECT_TRUE(IsLogHead(table.Line(row).substr(0, kLogHeadLength))) << table.Line(row);
    EXPECT_TRUE(ParseDuration(cells[kColDuration])) << table.Line(row);
    // Units are padded to their column, as in "  7", so they are trimmed before reading; the other
    // two cells are read as they are.
    EXPECT_TRUE(ParseWholeNumber(Trim(cells[kColUnits]))) << table.Line(row);
    EXPECT_TRUE(ParseDecimal(cells[kColAmount])) << table.Line(row);
  }
}

TEST(OneWriterALog, KilledAtAnyMomentEveryConnectionLeavesOneWholeLine) {
  testing::TempFolder folder;
  const std::string log = folder.File("tarivo.LOG");
  uint32_t seed = 99;
  for (int run = 0; run < 200; ++run) {
    const pid_t child = ::fork();
    if (child == 0) {
      ReplayRequest request;
      // A DateTime counts in days, so each run's connection starts one day after the one before.
      request.start = At(1999, 3, 17, 10) + run;
      request.duration_ms = 20 * 60 * 1000;
      request.zone = Zone::Region200;
      request.log_file = log;
      ReplayConnection(request);
      ::_exit(0);
    }
    // A fixed seed gives the same series of delays in each test run, all below 40 ms, so the kills
    // fall at different stages of the child's work.
    seed = seed * 1664525u + 1013904223u;
    ::usleep((seed >> 8) % 40'000);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // The next start prepares the log: a line a kill left is completed from its marker.
    Writer next(log);
    EXPECT_TRUE(next.core.state().Log.LogEnabled) << "run " << run;
  }
  // A run killed before its head left no line; every other one left exactly one.
  const LogTable table(folder.Read("tarivo.LOG"));
  // How many runs got as far as a head depends on timing, so the number of lines is taken from the
  // log itself.
  ExpectOnlyWholeLines(folder.Read("tarivo.LOG"), table.RowCount() - 1);
  // At least one line must exist, or the check above would have passed on a log without
  // connections.
  EXPECT_GT(table.RowCount(), 1u);
}

TEST(OneWriterALog, AFullDiskAtAnyWriteLeavesOnlyWholeLines) {
  // Each round lets one more write through than the last, so the failure moves step by step
  // through the life of a connection.
  for (int allowed = 0; allowed < 40; ++allowed) {
    testing::TempFolder folder;
    const std::string log = folder.File("tarivo.LOG");
    testing::FakePlatform platform(At(1999, 3, 16, 10));
    testing::FaultyFileSystem files;
    {
      // The inner block destroys this core before the next Writer opens the log; while it lived,
      // the log would count as in use.
      Core core(platform.services(files));
      core.state().ProgramFolder = folder.path();
      core.state().Meter.LogFileName = log;
      core.log_writer().PrepareLogFile();
      // The limit is counted from the writes already done, so preparing the log uses up none of
      // it: after 3 writes and with 5 allowed, it stands at 8.
      files.writes_allowed = files.writes_done + allowed;
      core.state().BtnStartStop.Down = true;
      core.BtnStartStopClick(StartStopSender::Button);
      for (int second = 0; second < 200; ++second) {
        platform.clock.AdvanceMilliseconds(1000);
        core.Timer1Timer();
      }
      core.state().BtnStartStop.Down = false;
      core.BtnStartStopClick(StartStopSender::Button);
    }
    // access gives 0 when the file exists; if no log was created there is nothing to check. The
    // next start works without the write limit and repairs the log before its lines are read.
    if (!::access(log.c_str(), F_OK)) {
      Writer next(log);
      ExpectOnlyWholeLines(folder.Read("tarivo.LOG"),
                           LogTable(folder.Read("tarivo.LOG")).RowCount() - 1);
    }
  }
}

}  // namespace
}  // namespace tarivo
