/*
 * Runs the whole program core against a log in a temporary folder and checks what stands on disk
 * after each step. A connection's line is written in two parts: the start writes the head with the
 * login time and no line end, the stop appends the tail. In between, a marker file beside the log
 * holds the tail as of the last marker written, so head plus marker make a whole line after a
 * crash. Preparing the log creates it, repairs such torn lines and builds the lists of log files.
 * Time moves only by scripted ticks, and a limit on writes plays the failures.
 */
#include "log/log_writer.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>

#include "log/log_entry.h"
#include "platform/dial_up_network.h"
#include "platform/headless/null_services.h"
#include "platform/headless/recording_dialogs.h"
#include "platform/headless/recording_sound_output.h"
#include "platform/headless/scripted_clock.h"
#include "platform/process_launcher.h"
#include "platform/shell.h"
#include "platform/title_bar.h"
#include "program/core.h"
#include "support/fake_platform.h"
#include "support/faulty_file_system.h"
#include "support/meter_world.h"
#include "support/temp_folder.h"

namespace tarivo {
namespace {

using testing::At;
using testing::TempFolder;

// The header ends in CR LF like a finished line, so an expected log is this string plus its lines.
const std::string kHeader = std::string(kLogHeaderLine) + "\r\n";

// The whole program core with its log in a fresh folder, metering by hand.
struct LogWorld : testing::FakePlatform {
  // The start on Monday, 15 March 1999, 14:05:33 gives the expected lines their "Mo." and login
  // time. The names are set in the body because state() goes through core, which is built last.
  LogWorld() : FakePlatform(At(1999, 3, 15, 14, 5, 33)) {
    state().ProgramFolder = folder.path();
    state().Meter.LogFileName = folder.File("tarivo.LOG");
  }
  CoreState& state() { return core.state(); }
  void Prepare() { core.log_writer().PrepareLogFile(); }
  void StartByHand() {
    state().BtnStartStop.Down = true;
    core.BtnStartStopClick(StartStopSender::Button);
  }
  void StopByHand() {
    state().BtnStartStop.Down = false;
    core.BtnStartStopClick(StartStopSender::Button);
  }
  // Ends at the first tick at or past the given time. At 988 ms a tick, TickFor(997) makes 1010
  // ticks and ends at 997.88 s, logged as 00:16:37. The clock moves before the timer call, so the
  // tick sees the new time.
  void TickFor(double seconds) {
    const DateTime end = clock.Steady() + SecondsToDays(seconds);
    while (clock.Steady() < end) {
      clock.AdvanceMilliseconds(988);
      core.Timer1Timer();
    }
  }
  std::string Log() const { return folder.Read("tarivo.LOG"); }
  bool MarkerExists() const { return ::access(folder.File("tarivo.ERR").c_str(), F_OK) == 0; }

  // The order matters: core is built on files and has to come after it. On the way out core goes
  // first, while its file system and folder still exist.
  TempFolder folder;
  testing::FaultyFileSystem files;
  Core core{services(files)};
};

TEST(LogWriter, PrepareCreatesTheLogWithItsHeaderLine) {
  LogWorld world;
  world.Prepare();
  EXPECT_EQ(world.Log(), kHeader);
  EXPECT_EQ(std::string(kLogHeaderLine).size(), 68u);
}

// Units last 90 s, so the twelfth begins at 990 s. That dates the marker 14:05:33 + 00:16:30 =
// 14:22:03, with 12 x 0.121 = 1.452 shown as 1,45. The final line carries the time of the stop
// instead, seven seconds later.
TEST(LogWriter, AConnectionBecomesOneLineAndTheHeadIsThereFromTheStart) {
  LogWorld world;
  world.Prepare();
  world.StartByHand();
  EXPECT_EQ(world.Log(), kHeader + "Mo. 15.03.1999 14:05:33 ");
  EXPECT_EQ(world.folder.Read("tarivo.ERR"), "14:05:33 00:00:00 C N   1   0,12\r\n");
  world.TickFor(997);
  EXPECT_EQ(world.folder.Read("tarivo.ERR"), "14:22:03 00:16:30 C N  12   1,45\r\n");
  world.StopByHand();
  EXPECT_EQ(world.Log(), kHeader + "Mo. 15.03.1999 14:05:33 14:22:10 00:16:37 C N  12   1,45\r\n");
  EXPECT_FALSE(world.MarkerExists());
}

// A replay's marker is paced by real time: while the real clock stands still only the
// connection's first marker is written; a second later the next unit writes the figures
// as they stand. The line itself is whole at the end.
TEST(LogWriter, PacedMarkersAreWrittenOnceASecondOfRealTime) {
  LogWorld world;
  ScriptedClock real_clock(0.0);
  world.core.log_writer().PaceMarkers(real_clock, SecondsToDays(1));
  world.Prepare();
  world.StartByHand();
  // Counted after the start, so the head and the first marker are already in it and one more write
  // would show.
  const int after_start = world.files.writes_done;
  world.TickFor(997);
  EXPECT_EQ(world.files.writes_done, after_start) << "eleven units, no marker written";
  EXPECT_EQ(world.folder.Read("tarivo.ERR"), "14:05:33 00:00:00 C N   1   0,12\r\n");
  // The 13th unit, due at 1080 s of metered time, is the first to find the real second over: hence
  // 00:18:00 and 13 x 0.121 = 1.573 in the marker. The line ends later, at 1102 ticks or 1088.78
  // s.
  real_clock.AdvanceSeconds(1);
  world.TickFor(90);
  EXPECT_EQ(world.folder.Read("tarivo.ERR"), "14:23:33 00:18:00 C N  13   1,57\r\n");
  world.StopByHand();
  EXPECT_EQ(world.Log(), kHeader + "Mo. 15.03.1999 14:05:33 14:23:41 00:18:08 C N  13   1,57\r\n");
  EXPECT_FALSE(world.MarkerExists());
}

// An answer becomes the last field of the line; with an empty optional the line ends right after
// the amount. Thirty seconds stay within the first unit, hence 0,12 in both cases.
TEST(LogWriter, TheNamePromptNamesAManualConnection) {
  const struct {
    std::optional<std::string> answer;
    const char* line_end;
  } cases[] = {{"Internet", "   0,12 Internet\r\n"}, {std::nullopt, "   0,12\r\n"}};
  for (const auto& c : cases) {
    LogWorld world;
    world.state().Settings.NameManuell = true;
    world.dialogs.name_answers.push_back(c.answer);
    world.Prepare();
    world.StartByHand();
    world.TickFor(30);
    world.StopByHand();
    const std::string log = world.Log();
    EXPECT_EQ(log.substr(log.size() - std::string(c.line_end).size()), c.line_end);
    EXPECT_EQ(world.dialogs.asked_names, std::vector<std::string>{""});
  }
}

// The line has one date, written with the head at login. The search stops before the last digit of
// the logout time, so the overshoot of the ticks does not matter.
TEST(LogWriter, ALineOverMidnightKeepsTheLoginDate) {
  LogWorld world;
  world.clock.SetLocal(At(1999, 3, 15, 23, 59, 0));
  world.Prepare();
  world.StartByHand();
  world.TickFor(120);
  world.StopByHand();
  const std::string log = world.Log();
  EXPECT_NE(log.find("Mo. 15.03.1999 23:59:00 00:01:0"), std::string::npos) << log;
}

// These two files are what a crash leaves. The marker's text already has the form of a tail, so it
// is appended as it stands, and the user gets one sound and one message.
TEST(LogWriter, ACrashedLineIsCompletedFromTheMarker) {
  LogWorld world;
  world.folder.Write("tarivo.LOG", kHeader + "Mo. 15.03.1999 14:05:33 ");
  world.folder.Write("tarivo.ERR", "14:22:03 00:16:30 C N  12   1,45\r\n");
  world.Prepare();
  EXPECT_EQ(world.Log(), kHeader + "Mo. 15.03.1999 14:05:33 14:22:03 00:16:30 C N  12   1,45\r\n");
  EXPECT_FALSE(world.MarkerExists());
  EXPECT_EQ(world.sound.sounds().size(), 1u);
  EXPECT_EQ(world.dialogs.messages(),
            (std::vector<RecordingDialogs::Message>{{MessageKind::Information, kCrashMessage}}));
}

TEST(LogWriter, AFailedCompletionKeepsTheMarker) {
  LogWorld world;
  world.folder.Write("tarivo.LOG", kHeader + "Mo. 15.03.1999 14:05:33 ");
  world.folder.Write("tarivo.ERR", "14:22:03 00:16:30 C N  12   1,45\r\n");
  // The marker is the only copy of the missing tail, so it has to outlive a completion that could
  // not be written.
  world.files.writes_allowed = 0;
  world.Prepare();
  EXPECT_TRUE(world.MarkerExists());
  EXPECT_EQ(world.Log(), kHeader + "Mo. 15.03.1999 14:05:33 ");
  EXPECT_FALSE(world.state().Log.LogEnabled);
  EXPECT_EQ(world.dialogs.messages().back().text, kLogUpdateError);
  // The next run completes it.
  LogWorld next;
  next.folder.Write("tarivo.LOG", world.Log());
  next.folder.Write("tarivo.ERR", world.folder.Read("tarivo.ERR"));
  next.Prepare();
  EXPECT_FALSE(next.MarkerExists());
  EXPECT_EQ(next.Log(), kHeader + "Mo. 15.03.1999 14:05:33 14:22:03 00:16:30 C N  12   1,45\r\n");
}

// With no marker the end of the connection is unknown. The line is closed with the login time as
// logout time, question marks and zeros, so that the next head starts on a line of its own.
TEST(LogWriter, AHeadWithoutMarkerIsNeverGluedToTheNextHead) {
  LogWorld world;
  world.folder.Write("tarivo.LOG", kHeader + "So. 14.03.1999 20:00:00 ");
  world.Prepare();
  world.StartByHand();
  world.StopByHand();
  // The umlaut is the single byte E4, as in Latin-1, not the two bytes of UTF-8.
  EXPECT_EQ(world.Log(), kHeader +
                             "So. 14.03.1999 20:00:00 20:00:00 00:00:00 ? ?   0   0,00 "
                             "(unvollst\xE4ndig)\r\n"
                             "Mo. 15.03.1999 14:05:33 14:05:33 00:00:00 C N   1   0,12\r\n");
  EXPECT_TRUE(world.dialogs.messages().empty());
}

// The log ends in a finished line, so there is no head the figures could belong to and the marker
// is simply dropped.
TEST(LogWriter, AMarkerWithoutAHeadAddsNoLine) {
  LogWorld world;
  world.folder.Write("tarivo.LOG", kHeader);
  world.folder.Write("tarivo.ERR", "14:22:03 00:16:30 C N  12   1,45\r\n");
  world.Prepare();
  EXPECT_EQ(world.Log(), kHeader);
  EXPECT_FALSE(world.MarkerExists());
}

// On disk a running connection looks like a crashed one: a head and a marker. Taken for a crash,
// its line would be completed here and the stop would then add a second tail.
TEST(LogWriter, TheRunningConnectionsMarkerIsNoCrash) {
  LogWorld world;
  world.Prepare();
  world.StartByHand();
  world.TickFor(100);
  world.Prepare();  // e.g. the list of log files is rebuilt meanwhile
  EXPECT_TRUE(world.MarkerExists());
  world.StopByHand();
  const std::string log = world.Log();
  EXPECT_EQ(log, kHeader + "Mo. 15.03.1999 14:05:33 14:07:13 00:01:40 C N   2   0,24\r\n");
}

TEST(LogWriter, AfterAFailureNothingMoreIsWritten) {
  LogWorld world;
  world.Prepare();
  world.files.writes_allowed = world.files.writes_done;  // the next write fails
  world.StartByHand();
  EXPECT_FALSE(world.state().Log.LogEnabled);
  EXPECT_EQ(world.dialogs.messages(),
            (std::vector<RecordingDialogs::Message>{{MessageKind::Error, kLogWriteError}}));
  // With writes possible again, the log still stays as it was: the switched-off LogEnabled holds
  // for the later connections too, and no second message appears.
  world.files.writes_allowed = 1 << 30;
  world.TickFor(200);
  world.StopByHand();
  world.StartByHand();
  world.StopByHand();
  EXPECT_EQ(world.Log(), kHeader);
  EXPECT_EQ(world.dialogs.messages().size(), 1u);
}

// The stop does not start a new log for a tail without its head; it reports the error, and the
// marker keeps the figures.
TEST(LogWriter, TheFinalWriteFailingKeepsTheMarker) {
  LogWorld world;
  world.Prepare();
  world.StartByHand();
  world.TickFor(100);
  ::unlink(world.folder.File("tarivo.LOG").c_str());  // the log vanished meanwhile
  world.StopByHand();
  EXPECT_TRUE(world.MarkerExists());
  EXPECT_EQ(world.dialogs.messages().back().text, kLogWriteError);
}

// tarivo is missing from the list because its file could not be created; the other logs are listed
// all the same.
TEST(LogWriter, CreatingTheLogFailsOnceAndTheListsAreStillBuilt) {
  LogWorld world;
  world.folder.Write("b.log", kHeader);
  world.folder.Write("A.LOG", kHeader);
  world.files.writes_allowed = 0;
  world.Prepare();
  EXPECT_EQ(world.dialogs.messages(),
            (std::vector<RecordingDialogs::Message>{{MessageKind::Error, kLogCreateError}}));
  EXPECT_EQ(world.state().Log.LogFileList, (std::vector<std::string>{"A", "b"}));
  world.Prepare();  // at the end of every connection: no second message
  EXPECT_EQ(world.dialogs.messages().size(), 1u);
}

// The extension counts in any letter case and is cut off; other extensions and names with a
// leading dot are left out. tarivo is listed because Prepare has just created it. The names for
// connections have one entry more, in front: 4 + 1 = 5.
TEST(LogWriter, LogFileListAndMenuFollowTheFolder) {
  LogWorld world;
  for (const char* name : {"zeta.LOG", "Alpha.log", "beta.Log", "notiz.txt", ".hidden.LOG"}) {
    world.folder.Write(name, kHeader);
  }
  world.Prepare();
  const LogState& log = world.state().Log;
  EXPECT_EQ(log.LogFileList, (std::vector<std::string>{"Alpha", "beta", "tarivo", "zeta"}));
  EXPECT_EQ(log.ConnectionLogNames.front(), "(Kontextmenü)");
  EXPECT_EQ(log.ConnectionLogNames.size(), 5u);
  const auto& items = world.state().Menu.LogFileItems;
  ASSERT_EQ(items.size(), 4u);
  EXPECT_TRUE(items[2].Checked);
  EXPECT_FALSE(items[0].Checked);

  world.core.log_writer().SelectLogFile(0);
  // The file is found whatever the letter case of its extension.
  EXPECT_EQ(world.state().Meter.LogFileName, world.folder.File("Alpha.log"));
  EXPECT_EQ(world.state().Log.LogFileList.size(), 4u);
  EXPECT_TRUE(world.state().Menu.LogFileItems[0].Checked);
  EXPECT_FALSE(world.state().Menu.LogFileItems[2].Checked);
}

// Starting the meter prepares the entry's own log first, so the torn line there is completed
// before the new head is written. The menu's log gets nothing and is the current one again
// afterwards.
TEST(LogWriter, AConnectionWithItsOwnLogWritesThereAndCompletesItsCrash) {
  LogWorld world;
  world.Prepare();
  world.folder.Write("arcor.LOG", kHeader + "So. 14.03.1999 20:00:00 ");
  world.folder.Write("arcor.ERR", "20:10:00 00:10:00 C M   3   0,36 Arcor\r\n");
  world.state().Settings.Connections.push_back(testing::Entry("Arcor", "0", "0", "arcor"));
  world.state().Meter.ConnectionName = "Arcor";
  world.core.meter().ToggleMeter();  // as the watcher starts it
  world.core.meter().ToggleMeter();
  EXPECT_EQ(world.folder.Read("arcor.LOG"),
            kHeader + "So. 14.03.1999 20:00:00 20:10:00 00:10:00 C M   3   0,36 Arcor\r\n" +
                "Mo. 15.03.1999 14:05:33 14:05:33 00:00:00 C N   1   0,12 Arcor\r\n");
  EXPECT_EQ(world.Log(), kHeader);
  EXPECT_EQ(world.state().Meter.LogFileName, world.folder.File("tarivo.LOG"));
}

// SIGKILL lets no destructor and no final write run, so only what was already on disk remains. The
// last marker dates from the third unit at 180 s; the 20 s after it are missing from the repaired
// line.
TEST(LogWriter, AConnectionKilledMidwayIsCompletedAtTheNextPreparation) {
  TempFolder folder;
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    LogWorld world;
    // This process ends by SIGKILL: its own folder goes now, the shared one stays.
    std::filesystem::remove_all(world.folder.path());
    world.state().ProgramFolder = folder.path();
    world.state().Meter.LogFileName = folder.File("tarivo.LOG");
    world.Prepare();
    world.StartByHand();
    world.TickFor(200);
    const char byte = 1;
    (void)!::write(ready[1], &byte, 1);
    ::pause();
    ::_exit(0);
  }
  // Blocks until the child reports that its ticks are done. An earlier kill could come before the
  // head or the third marker is written.
  char byte;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);

  EXPECT_EQ(folder.Read("tarivo.LOG"), kHeader + "Mo. 15.03.1999 14:05:33 ");
  EXPECT_EQ(folder.Read("tarivo.ERR"), "14:08:33 00:03:00 C N   3   0,36\r\n");
  LogWorld next;
  next.state().ProgramFolder = folder.path();
  next.state().Meter.LogFileName = folder.File("tarivo.LOG");
  next.Prepare();
  EXPECT_EQ(folder.Read("tarivo.LOG"),
            kHeader + "Mo. 15.03.1999 14:05:33 14:08:33 00:03:00 C N   3   0,36\r\n");
  EXPECT_EQ(::access(folder.File("tarivo.ERR").c_str(), F_OK), -1);
}

// Only a dot after the last slash starts an extension, and of several dots the last one counts; a
// name without an extension gets .ERR appended.
TEST(LogWriter, MarkerFileNames) {
  EXPECT_EQ(MarkerFileName("/d/tarivo.LOG"), "/d/tarivo.ERR");
  EXPECT_EQ(MarkerFileName("/d.x/tarivo"), "/d.x/tarivo.ERR");
  EXPECT_EQ(MarkerFileName("a.b.log"), "a.b.ERR");
}

}  // namespace
}  // namespace tarivo
