/*
 * Drives the connection watcher and the charge meter together through simulated timer ticks. A
 * test changes the list of connections on a fake network, calls Tick and then looks at the shared
 * CoreState, the sounds played and the calls the watcher made to its peers. The meter reaches the
 * watcher through PollConnections, which WatchWorld passes on, so a change on the network shows
 * only after the next tick. The number of ticks matters, since noticing a connection and starting
 * the meter can be separate steps.
 */
#include "meter/connection_watcher.h"

#include <gtest/gtest.h>

#include "meter/charge_meter.h"
#include "meter/meter_peers.h"
#include "meter/start_stop.h"
#include "platform/headless/memory_file_system.h"
#include "platform/headless/null_services.h"
#include "platform/headless/recording_dialogs.h"
#include "platform/headless/recording_sound_output.h"
#include "platform/headless/scripted_clock.h"
#include "platform/process_launcher.h"
#include "platform/shell.h"
#include "platform/title_bar.h"
#include "program/core_records.h"
#include "state/core_state.h"
#include "support/fake_dial_up_network.h"
#include "support/fake_platform.h"
#include "support/meter_world.h"

namespace tarivo {
namespace {

using testing::At;

// Notes the watcher's requests as text in the order they arrive and carries none of them out.
// After HangUpAll a test must therefore clear the fake network itself.
class RecordingWatcherPeers final : public WatcherPeers {
 public:
  void HandleDialError(uint32_t code) override {
    calls.push_back("HandleDialError " + std::to_string(code));
  }
  void StartConnectionPrograms(int mode) override {
    calls.push_back("StartConnectionPrograms " + std::to_string(mode));
  }
  void HangUpAll() override { calls.push_back("HangUpAll"); }
  std::vector<std::string> calls;
};

// The meter and the watcher wired as the program wires them, on a fake network.
struct WatchWorld : testing::FakePlatform, MeterPeers {
  WatchWorld() : FakePlatform(At(1999, 3, 17, 10)) {
    // Login and hang-up signals are on, which is what lets the tests recognize both events by
    // counting beeps.
    state.Settings.SignalAnmldg = 1;
    state.Settings.SignalAuflegen = 1;
    state.Settings.Signal = 0;
    // The dial menu exists and its item is in place, the state from which the watcher swaps in the
    // hang-up item. A test without a dial menu has to reset both flags.
    state.Menu.DialMenuExists = true;
    state.Menu.DialMenuItemPlaced = true;
  }
  bool PollConnections() override { return watcher.PollConnections(); }
  // The rest of the program is not there: the meter's other calls go nowhere.
  void HandleMinimizedWindow() override {}
  void WriteLogEntry(bool) override {}
  void KeepBytesInMarker() override {}
  void SaveVolumeAccounts() override {}
  void PrepareLogFile() override {}
  void ShowInTitleBar(const std::string&) override {}
  void ClearTitleBar() override {}
  void RepaintCountdown() override {}
  void CloseMainWindow() override {}
  // Time stands still between ticks: the clock is moved first so that the meter's timer routine
  // sees the new time. One tick is 988 ms, so 200 of them make 197.6 seconds.
  void Tick() {
    clock.AdvanceMilliseconds(988);
    meter.Timer1Timer();
  }
  int beeps() const { return static_cast<int>(sound.sounds().size()); }

  MemoryFileSystem files;
  RecordingWatcherPeers watcher_peers;
  CoreState state;
  // Watcher and meter work on records of the same state, so state and files must stay declared
  // above them. The meter takes this object as its peers; its MeterPeers base is complete by the
  // time members are initialized.
  ConnectionWatcher watcher{WatcherRecordsOf(state), services(files), watcher_peers};
  ChargeMeter meter{MeterRecordsOf(state), services(files), *this};
};

// Follows one connection through idle, dialing, established and ended. Start and stop by hand are
// blocked while it lasts and come back at the end.
TEST(ConnectionWatcher, ANormalDialFromFirstSightToTheEnd) {
  WatchWorld world;
  world.state.Display.LblBetrag.Caption = "1,45";  // the reading of the last connection
  world.Tick();
  EXPECT_EQ(world.state.Display.LblTarivo.Caption, "Tarivo Pro");

  world.network.StartDialing(7, "Arcor");
  world.Tick();
  // A live view of the state, not a copy; the checks after later ticks read current values through
  // it.
  const CoreState& state = world.state;
  EXPECT_EQ(state.Display.LblTarivo.Caption, "Verbinde...");
  EXPECT_EQ(state.Display.LblTarivo.Color, TextColor::Red);
  EXPECT_EQ(state.Tray.Icon, "IconRed");
  EXPECT_EQ(state.Tray.Tooltip, "Verbinde...");
  // The old reading of 1,45 is cleared as soon as dialing is seen, before the meter runs.
  EXPECT_EQ(state.Display.LblBetrag.Caption, "0,00");
  EXPECT_EQ(state.Meter.ConnectionName, "Arcor");
  EXPECT_FALSE(state.BtnStartStop.Enabled);
  EXPECT_FALSE(state.Menu.MnuManuellStarten.Enabled);
  EXPECT_TRUE(state.Menu.HangUpMenuItemPlaced);
  EXPECT_FALSE(state.Menu.DialMenuItemPlaced);
  EXPECT_TRUE(state.Menu.MnuAutoHang.Visible);
  EXPECT_FALSE(state.Meter.Running);
  world.Tick();
  EXPECT_FALSE(state.Meter.Running);
  EXPECT_EQ(world.beeps(), 0);

  // Established means connected with error 0, the same pair the other tests use for a connection
  // that is up. The earlier ticks have already noticed this connection, so a single one now starts
  // the meter.
  world.network.Connection(7).connected = true;
  world.network.Connection(7).error = 0;
  world.Tick();
  EXPECT_TRUE(state.Meter.Running) << "the meter starts on the tick that sees the connection";
  EXPECT_EQ(state.Display.LblTarivo.Caption, "Tarivo Pro");
  EXPECT_EQ(world.beeps(), 1) << "login signal";
  EXPECT_EQ(state.Display.LblEinheiten.Caption, "1");
  for (int i = 0; i < 200; ++i)
    world.Tick();
  EXPECT_EQ(world.beeps(), 1);
  // Copied on purpose: the caption itself may change on the next tick, and the final reading is
  // compared with this value.
  const std::string reading = state.Display.LblBetrag.Caption;
  EXPECT_EQ(reading, "0,36");

  // An empty list is how the end of a connection appears to the watcher.
  world.network.connections.clear();
  world.Tick();
  EXPECT_FALSE(state.Meter.Running);
  EXPECT_EQ(world.beeps(), 2) << "hang-up signal";
  EXPECT_EQ(state.Display.LblBetrag.Caption, reading) << "the final reading stays";
  EXPECT_EQ(state.Display.LblTarivo.Color, TextColor::WindowText);
  EXPECT_EQ(state.Tray.Icon, "IconBlack");
  EXPECT_EQ(state.Tray.Tooltip, "Tarivo Pro");
  EXPECT_TRUE(state.BtnStartStop.Enabled);
  EXPECT_EQ(state.BtnStartStop.Hint, "manuell Starten");
  EXPECT_TRUE(state.Menu.DialMenuItemPlaced);
  EXPECT_FALSE(state.Menu.MnuAutoHang.Visible);
  EXPECT_FALSE(state.Watch.ConnectionSeen);
  // Compares the whole list, so an extra, missing or reordered call fails the test.
  EXPECT_EQ(world.watcher_peers.calls,
            (std::vector<std::string>{"StartConnectionPrograms 0", "StartConnectionPrograms 1",
                                      "HangUpAll"}));
  // The end is handled once; another tick with no connection gives no second hang-up signal.
  world.Tick();
  EXPECT_EQ(world.beeps(), 2);
}

// Here no dialing was seen beforehand. The first tick only notices the connection and shows
// "Verbinde...", although it is already up; the second starts the meter.
TEST(ConnectionWatcher, AConnectionAlreadyUpTakesTwoPasses) {
  WatchWorld world;
  world.network.connections.push_back({3, "Arcor", true, 0});
  world.Tick();
  EXPECT_FALSE(world.state.Meter.Running);
  EXPECT_EQ(world.state.Display.LblTarivo.Caption, "Verbinde...");
  world.Tick();
  EXPECT_TRUE(world.state.Meter.Running);
}

// The hang-up signal is on, yet nothing sounds, because the meter never ran. The error code is
// passed to the peers, and once the connection is gone the button and the dial item return.
TEST(ConnectionWatcher, AFailedDialGivesNoSignalAndIsHandedOn) {
  WatchWorld world;
  world.network.StartDialing(1, "Besetzt");
  world.Tick();
  world.network.Connection(1).error = kErrorLineBusy;
  world.Tick();
  EXPECT_EQ(world.watcher_peers.calls.back(), "HandleDialError 676");
  world.network.connections.clear();  // hung up
  world.Tick();
  EXPECT_EQ(world.beeps(), 0);
  EXPECT_TRUE(world.state.BtnStartStop.Enabled);
  EXPECT_TRUE(world.state.Menu.DialMenuItemPlaced);
  EXPECT_FALSE(world.state.Meter.Running);
}

// The second entry is established from the beginning, but two ticks pass without starting the
// meter while a pending one stands before it.
TEST(ConnectionWatcher, TheFirstListedConnectionDecides) {
  WatchWorld world;
  world.network.connections.push_back({1, "Erste", false, kDialPending});
  world.network.connections.push_back({2, "Zweite", true, 0});
  world.Tick();
  world.Tick();
  EXPECT_FALSE(world.state.Meter.Running);
  EXPECT_EQ(world.state.Meter.ConnectionName, "Erste");
  // After the removal one tick is enough, whereas a connection met for the first time already up
  // takes two.
  world.network.connections.erase(world.network.connections.begin());
  world.Tick();
  EXPECT_TRUE(world.state.Meter.Running) << "the second, established, is now first";
}

TEST(ConnectionWatcher, SwitchingAutomatikOffStillEndsTheWatchedMeter) {
  WatchWorld world;
  world.network.connections.push_back({1, "Arcor", true, 0});
  world.Tick();
  world.Tick();
  ASSERT_TRUE(world.state.Meter.Running);
  // Switched off while the meter runs: the watcher must still notice the lost connection, or the
  // meter would go on counting.
  world.state.Settings.Automatik = false;
  world.network.connections.clear();
  world.Tick();
  EXPECT_FALSE(world.state.Meter.Running);
  // With Automatik off and no meter, nothing watches.
  world.network.connections.push_back({2, "Arcor", true, 0});
  world.Tick();
  EXPECT_EQ(world.state.Display.LblTarivo.Caption, "Tarivo Pro");
}

TEST(ConnectionWatcher, StartAndStopByHand) {
  WatchWorld world;
  CoreState& state = world.state;
  // For a click on the button, the test sets Down first, and the handler reads it as a request to
  // start. The menu item brings no such change, so on the stop below the handler has to release
  // the button itself.
  state.BtnStartStop.Down = true;
  BtnStartStopClick(state.BtnStartStop, state.Meter, state.Menu, state.Display, world.meter,
                    StartStopSender::Button);
  EXPECT_TRUE(state.Meter.Manual);
  EXPECT_TRUE(state.Meter.Running);
  EXPECT_EQ(state.Display.LblTarivo.Color, TextColor::Red);
  EXPECT_EQ(state.BtnStartStop.Hint, "manuell Stoppen");
  EXPECT_EQ(state.Menu.MnuManuellStarten.Caption, "Manuell &Stoppen");
  EXPECT_FALSE(state.Menu.DialMenuItem.Enabled);
  // An empty connection list ends a watched meter but not a manual one; the Manual flag tells them
  // apart.
  for (int i = 0; i < 10; ++i)
    world.Tick();
  EXPECT_TRUE(state.Meter.Running) << "no connection does not end a meter run by hand";
  BtnStartStopClick(state.BtnStartStop, state.Meter, state.Menu, state.Display, world.meter,
                    StartStopSender::MenuItem);
  EXPECT_FALSE(state.BtnStartStop.Down);
  EXPECT_FALSE(state.Meter.Manual);
  EXPECT_FALSE(state.Meter.Running);
  EXPECT_EQ(state.Display.LblTarivo.Color, TextColor::WindowText);
  EXPECT_EQ(state.Menu.MnuManuellStarten.Caption, "Manuell &Starten");
  EXPECT_TRUE(state.Menu.DialMenuItem.Enabled);
  world.Tick();
  // Neither the manual run nor its end caused any call to the watcher's peers.
  EXPECT_TRUE(world.watcher_peers.calls.empty());
}

// Without a dial menu there is no item to replace, so the hang-up entries stay away. Watching does
// not depend on the menu, and the meter still starts on the second tick.
TEST(ConnectionWatcher, WithoutADialMenuNothingIsSwapped) {
  WatchWorld world;
  world.state.Menu.DialMenuExists = false;
  world.state.Menu.DialMenuItemPlaced = false;
  world.network.connections.push_back({1, "Arcor", true, 0});
  world.Tick();
  EXPECT_FALSE(world.state.Menu.HangUpMenuItemPlaced);
  EXPECT_FALSE(world.state.Menu.MnuAutoHang.Visible);
  world.Tick();
  EXPECT_TRUE(world.state.Meter.Running);
}

// The window is shown on first sight of a connection and then left to the user, so hiding it again
// during the call holds on the next tick. At the end it is hidden even though the user had
// reopened it, and the menu item changes to offer restoring it.
TEST(ConnectionWatcher, AutoMaxMinShowsTheWindowOnceAndHidesItAfterwards) {
  WatchWorld world;
  world.state.Settings.AutoMaxMin = true;
  world.state.Window.WindowHidden = true;
  world.network.StartDialing(1, "Arcor");
  world.Tick();
  EXPECT_FALSE(world.state.Window.WindowHidden);
  world.state.Window.WindowHidden = true;  // the user hides it again
  world.Tick();
  EXPECT_TRUE(world.state.Window.WindowHidden) << "shown only once per connection";
  world.state.Window.WindowHidden = false;  // and shows it
  world.network.connections.clear();
  world.Tick();
  EXPECT_TRUE(world.state.Window.WindowHidden);
  EXPECT_EQ(world.state.Menu.MnuMinimieren.Caption, "&Wiederherstellen");
}

}  // namespace
}  // namespace tarivo
