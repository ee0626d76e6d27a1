// Dial errors and redial, the automatic hang-up and the connection-name history, on fakes.
#include <gtest/gtest.h>

#include "base/cp1252.h"
#include "dial/auto_hang_up.h"
#include "dial/connection_name_prompt.h"
#include "dial/dial_errors.h"
#include "dial/hang_up.h"
#include "dial/redial_countdown.h"
#include "platform/headless/recording_dialogs.h"
#include "platform/headless/recording_sound_output.h"
#include "platform/headless/scripted_clock.h"
#include "platform/posix/posix_file_system.h"
#include "program/core.h"
#include "program/startup.h"
#include "support/fake_dial_up_network.h"
#include "support/fake_platform.h"
#include "support/meter_world.h"
#include "support/temp_folder.h"

namespace tarivo {
namespace {

using testing::At;

// Remembers the programs it was asked to start and end.
class FakeLauncher final : public ProcessLauncher {
 public:
  std::optional<ProcessHandle> Start(const std::string& path, const std::string&,
                                     const std::string&, int) override {
    // Start succeeds for whatever path it is given, so these tests do not reach a failed program
    // start.
    started.push_back(path);
    // Handles count up from 100 in order of starting: the first program of a world gets 100, the
    // second 101. The tests tell by the handle which program was ended.
    return next_handle++;
  }
  void End(ProcessHandle handle) override { ended.push_back(handle); }
  void Release(ProcessHandle) override {}
  std::vector<std::string> started;
  std::vector<ProcessHandle> ended;
  ProcessHandle next_handle = 100;
};

// A core on fakes that has gone through its normal start. Of the two phonebook entries, "Besetzt"
// carries two programs that differ in start mode and in whether they close with the line, so a
// test can see which ones are started, kept and ended.
struct DialWorld : testing::FakePlatform {
  DialWorld() : FakePlatform(At(1999, 3, 15, 14, 5, 33)) {
    // Folder and phonebook must be set before FormCreate runs; the code after it relies on
    // Connections having an element 1, which the tests use as the entry "Besetzt".
    core.state().ProgramFolder = folder.path();
    network.phonebook = std::vector<std::string>{"Arcor", "Besetzt"};
    // A constructor cannot use gtest's ASSERT macros, because they return from the function, so a
    // failed start ends the process here.
    if (!FormCreate(core, CommandLine()))
      std::abort();
    ConnectionSettings& besetzt = state().Settings.Connections[1];
    besetzt.Password = "x";
    ConnectionProgram first;
    first.Path = "/opt/a";
    first.StartMode = "0";
    first.CloseApp = "1";
    ConnectionProgram second;
    second.Path = "/opt/b";
    second.StartMode = "1";
    second.CloseApp = "0";
    besetzt.Programs = {first, second};
    state().Settings.SignalAnmldg = 0;
  }
  CoreState& state() { return core.state(); }
  void Tick() {
    // The clock moves before the handler runs, so each tick sees a later time. A tick is slightly
    // short of a second: ten of them make 9.88 s.
    clock.AdvanceMilliseconds(988);
    core.Timer1Timer();
  }

  testing::TempFolder folder;
  FakeLauncher processes;
  // Declared after `processes`, which its initializer hands over; members are built in order of
  // declaration and destroyed in reverse, so the launcher outlives the core.
  Core core{services(processes)};
};

TEST(RedialCountdown, CountsTheSecondsDown) {
  RedialCountdown thirty("30");
  EXPECT_EQ(thirty.Tick(), "Wahlwiederholung in 29 Sekunden.");
  // Ticks 2 to 29 bring the count from 29 down to 1, which is not yet done; the thirtieth tick
  // gives 0 and finishes it.
  for (int i = 0; i < 28; ++i)
    thirty.Tick();
  EXPECT_FALSE(thirty.Done());
  EXPECT_EQ(thirty.Tick(), "Wahlwiederholung in 0 Sekunden.");
  EXPECT_TRUE(thirty.Done());
  // A wait of 0 seconds must also be done after one tick, even though the count had nothing left
  // to take away.
  RedialCountdown zero("0");
  zero.Tick();
  EXPECT_TRUE(zero.Done());
}

TEST(DialErrors, UnknownCodesGetATextOfTheirOwn) {
  DialWorld world;
  EXPECT_EQ(GetRasErrorText(world.core.services(), kErrorLineBusy), "Die Leitung ist besetzt.");
  // A code without a wording of its own is named by its number in a general sentence, so the user
  // still gets something to report.
  EXPECT_EQ(GetRasErrorText(world.core.services(), 12345),
            "Beim Wählen ist der Fehler 12345 aufgetreten.");
}

TEST(DialErrors, WithoutRedialOneMessageOrNone) {
  for (bool show : {true, false}) {
    DialWorld world;
    world.state().Settings.FehlerZeigen = show;
    // The line appears with its error already set: handle 5, not connected, busy. One tick must
    // therefore both notice the connection and deal with its failure.
    world.network.connections.push_back({5, "Besetzt", false, kErrorLineBusy});
    world.Tick();
    // The setting governs the message alone; the failed line is hung up in both cases.
    EXPECT_TRUE(world.network.connections.empty()) << "hung up";
    EXPECT_EQ(world.dialogs.messages().size(), show ? 1u : 0u);
    if (show) {
      EXPECT_EQ(world.dialogs.messages()[0].text, "Die Leitung ist besetzt.");
    }
    // The button is checked after a further tick, which finds no connection left.
    world.Tick();
    EXPECT_TRUE(world.state().BtnStartStop.Enabled);
  }
}

TEST(DialErrors, ARedialKeepsTheDialsProgramsAndDialsTheLastEntry) {
  DialWorld world;
  world.state().Settings.WahlWdh = true;
  // Index 1 is "Besetzt" in the phonebook; the redial is expected to go to this entry.
  world.state().Dial.DialIndex = 1;
  // StartDialing brings up a line without adding to `dials`, so that list holds just what the core
  // dials itself.
  world.network.StartDialing(5, "Besetzt");
  world.Tick();  // first sight: the program of start mode 0 starts
  EXPECT_EQ(world.processes.started, std::vector<std::string>{"/opt/a"});
  world.network.Connection(5).error = kErrorLineBusy;
  // While the dialog counts down the ticks go on and see the failed line again.
  world.dialogs.redial_ticks = 3;
  // The callback runs a whole tick inside the tick that opened the dialog, each time with a
  // further failed connection of handle 6. A nested tick that took it for a new failure would open
  // a second dialog and add a second text.
  world.dialogs.while_redial_open = [&] {
    world.network.connections.push_back({6, "Besetzt", false, kErrorLineBusy});
    world.Tick();
  };
  world.Tick();
  EXPECT_EQ(world.dialogs.redial_texts, std::vector<std::string>{"Die Leitung ist besetzt."})
      << "one dialog, however many ticks see the failure";
  // "/opt/a" is marked to close with the line, yet a redial continues the same attempt, so it has
  // to stay open.
  EXPECT_TRUE(world.processes.ended.empty()) << "kept over the redial";
  ASSERT_EQ(world.network.dials.size(), 1u);
  EXPECT_EQ(world.network.dials[0].entry, "Besetzt");
  // The redial is met as a new connection; the program is not started again.
  world.network.StartDialing(7, "Besetzt");
  // This tick is the first sight of connection 7, the point at which "/opt/a" was started for
  // connection 5.
  world.Tick();
  world.network.Connection(7).connected = true;
  world.network.Connection(7).error = 0;
  world.Tick();
  // "/opt/b" has start mode 1 and starts once the line is connected. "/opt/a" is in the list once,
  // which shows that the redial did not start it again.
  EXPECT_EQ(world.processes.started, (std::vector<std::string>{"/opt/a", "/opt/b"}));
  EXPECT_TRUE(world.state().Meter.Running);
  // "Verbindung beenden" ends the first program and leaves the second.
  world.core.HangUpAll();
  // Handle 100 is "/opt/a" with CloseApp "1"; "/opt/b" got 101 and has CloseApp "0", so it stays
  // out of the list.
  EXPECT_EQ(world.processes.ended, std::vector<ProcessHandle>{100});
  world.Tick();
  EXPECT_FALSE(world.state().Meter.Running);
}

TEST(DialErrors, CancellingTheRedialEndsTheProgramsMarkedToClose) {
  DialWorld world;
  world.state().Settings.WahlWdh = true;
  world.network.StartDialing(5, "Besetzt");
  // The first tick starts "/opt/a" under handle 100; the error comes afterwards, so there is a
  // running program for the cancel to end.
  world.Tick();
  world.network.Connection(5).error = kErrorLineBusy;
  // One queued answer, false, stands for the user cancelling the countdown.
  world.dialogs.redial_answers = {false};
  world.Tick();
  EXPECT_TRUE(world.network.dials.empty());
  EXPECT_EQ(world.processes.ended, std::vector<ProcessHandle>{100});
  // The mark that carries programs over a redial must be gone after a cancel, or the next dial
  // would be taken for a continuation of this one.
  EXPECT_FALSE(world.state().Dial.KeepPrograms);
  world.Tick();
  EXPECT_TRUE(world.state().Menu.DialMenuItemPlaced);
}

TEST(AutoHangUp, AfterTwoMinutesTheLineIsHungUp) {
  DialWorld world;
  world.network.connections.push_back({3, "Arcor", true, 0});
  world.Tick();
  world.Tick();
  ASSERT_TRUE(world.state().Menu.MnuAutoHang.Visible);
  // Two answers are refused before one is taken: "abc" is no number, and 0 minutes is not accepted
  // either.
  world.dialogs.minute_answers = {std::string("abc"), std::string("0"), std::string("2")};
  MnuAutoHangClick(world.state().Menu, world.state().Dial, world.core.services());
  // Each entry is the text a dialog opened with: empty at first, then the refused answer, so the
  // user can correct it.
  EXPECT_EQ(world.dialogs.asked_minutes, (std::vector<std::string>{"", "abc", "0"}));
  EXPECT_EQ(world.state().Menu.MnuAutoHang.Caption, "&Automatisch Auflegen (2)");
  EXPECT_TRUE(world.state().Dial.TmrHangUpEnabled);
  // The handler is called directly, without moving the clock; one call stands for one minute gone,
  // so 2 becomes 1 and the line stays up.
  TmrHangUpTimer(world.state().Menu, world.state().Dial, world.core.services());
  EXPECT_EQ(world.state().Menu.MnuAutoHang.Caption, "&Automatisch Auflegen (1)");
  EXPECT_FALSE(world.network.connections.empty());
  // The second call uses up the last minute: it hangs up, stops the timer and takes mark and count
  // off the menu item.
  TmrHangUpTimer(world.state().Menu, world.state().Dial, world.core.services());
  EXPECT_TRUE(world.network.connections.empty());
  EXPECT_FALSE(world.state().Menu.MnuAutoHang.Checked);
  EXPECT_FALSE(world.state().Dial.TmrHangUpEnabled);
  EXPECT_EQ(world.state().Menu.MnuAutoHang.Caption, "&Automatisch Auflegen");
  // Meter and menu item are checked after a tick, which sees that the line is gone.
  world.Tick();
  EXPECT_FALSE(world.state().Meter.Running);
  EXPECT_FALSE(world.state().Menu.MnuAutoHang.Visible);
}

TEST(AutoHangUp, CancelLeavesTheItemUnmarkedAndTheEndOfTheLineResetsIt) {
  DialWorld world;
  // Only one answer is queued. The question that follows the refused "abc" finds the queue empty,
  // which counts as a cancel.
  world.dialogs.minute_answers = {std::string("abc")};
  MnuAutoHangClick(world.state().Menu, world.state().Dial, world.core.services());
  // Asked again, after saying what is wrong; then cancelled.
  ASSERT_EQ(world.dialogs.messages().size(), 1u);
  EXPECT_EQ(world.dialogs.messages()[0].text, kAutoHangMinutesMessage);
  EXPECT_FALSE(world.state().Menu.MnuAutoHang.Checked);
  EXPECT_FALSE(world.state().Dial.TmrHangUpEnabled);

  world.network.connections.push_back({3, "Arcor", true, 0});
  world.Tick();
  world.dialogs.minute_answers = {std::string("30")};
  MnuAutoHangClick(world.state().Menu, world.state().Dial, world.core.services());
  ASSERT_TRUE(world.state().Dial.TmrHangUpEnabled);
  // The line ends by itself here, with the 30 minutes still running. The next tick has to stop the
  // timer, or it would go on to count against a later connection.
  world.network.connections.clear();
  world.Tick();
  EXPECT_FALSE(world.state().Dial.TmrHangUpEnabled);
  EXPECT_EQ(world.state().Menu.MnuAutoHang.Caption, "&Automatisch Auflegen");
  MnuAutoHangClick(world.state().Menu, world.state().Dial,
                   world.core.services());  // marked: asks; empty queue cancels
  world.dialogs.minute_answers = {std::string("5")};
  // The first click sets 5 minutes; the second must bring back the plain caption and stop the
  // timer.
  MnuAutoHangClick(world.state().Menu, world.state().Dial, world.core.services());
  MnuAutoHangClick(world.state().Menu, world.state().Dial,
                   world.core.services());  // unmarked again
  EXPECT_EQ(world.state().Menu.MnuAutoHang.Caption, "&Automatisch Auflegen");
  EXPECT_FALSE(world.state().Dial.TmrHangUpEnabled);
}

TEST(NameHistory, NewNamesGoFirstAndTenAreKept) {
  DialWorld world;
  std::string ini = "[History]\r\n";
  for (int i = 0; i < 10; ++i)
    ini += std::to_string(i) + "=Name " + std::to_string(i) + "\r\n";
  // Written after the core has started, so the names can reach the dialog only if the history is
  // read when the question is asked.
  world.folder.Write("tarivo.INI", ini);
  world.dialogs.name_answers = {std::string("Neu")};
  EXPECT_EQ(AskConnectionName(world.state().ProgramFolder, world.state().Startup,
                              world.core.services(), ""),
            "Neu");
  // The dialog is filled before the answer is known, so it shows the ten old names.
  EXPECT_EQ(world.dialogs.shown_history.size(), 10u);
  std::vector<std::string> history =
      ReadNameHistory(world.state().ProgramFolder, world.state().Startup, world.core.services());
  ASSERT_EQ(history.size(), 10u);
  EXPECT_EQ(history[0], "Neu");
  // "Neu" takes place 0 and moves the others down by one: "Name 8" goes from place 8 to 9, and
  // "Name 9" falls off the end.
  EXPECT_EQ(history[9], "Name 8");

  // One answer for each of the three calls below: a known name, an empty one and a cancel. None
  // may change the history; "Name 5" is neither entered twice nor moved to the front.
  world.dialogs.name_answers = {std::string("Name 5"), std::string(""), std::nullopt};
  AskConnectionName(world.state().ProgramFolder, world.state().Startup, world.core.services(), "");
  AskConnectionName(world.state().ProgramFolder, world.state().Startup, world.core.services(), "");
  EXPECT_EQ(AskConnectionName(world.state().ProgramFolder, world.state().Startup,
                              world.core.services(), ""),
            std::nullopt);
  EXPECT_EQ(
      ReadNameHistory(world.state().ProgramFolder, world.state().Startup, world.core.services()),
      history);
}

TEST(NameHistory, ManualMetersAskForTheirNameWithTheHistoryOfTheProgramsOwnFile) {
  DialWorld world;
  // Settings and history lie in different files here: the question for a name is switched on in
  // other.INI, while the old names stand in tarivo.INI.
  world.folder.Write("other.INI", "[Konfiguration]\r\nNameManuell=1\r\n");
  world.folder.Write("tarivo.INI", "[History]\r\n0=Uni\r\n");
  CoreState& state = world.state();
  state.Startup.IniFileName = world.folder.File("other.INI");
  ASSERT_TRUE(world.core.settings_store().LoadSettings(false));
  world.dialogs.name_answers = {std::string("Mama")};
  // The handler is told who sent the click, not which way the button went, so Down is set first:
  // true to start the meter, false to stop it.
  state.BtnStartStop.Down = true;
  world.core.BtnStartStopClick(StartStopSender::Button);
  state.BtnStartStop.Down = false;
  world.core.BtnStartStopClick(StartStopSender::Button);
  EXPECT_EQ(world.dialogs.shown_history, std::vector<std::string>{"Uni"});
  // No time passes between start and stop, and the line still costs 0,12 and ends with the name
  // given.
  EXPECT_NE(world.folder.Read("tarivo.LOG").find("0,12 Mama\r\n"), std::string::npos);
  // The new name goes to key 0 and moves "Uni" to key 1; the settings file in use must not gain a
  // history section.
  EXPECT_NE(world.folder.Read("tarivo.INI").find("0=Mama\r\n1=Uni\r\n"), std::string::npos);
  EXPECT_EQ(world.folder.Read("other.INI").find("History"), std::string::npos);
}

}  // namespace
}  // namespace tarivo
