// The bytes of a metered connection, from its line's counters, and a ruleset that prices
// them, metered by the program as it runs.
#include <gtest/gtest.h>

#include "log/log_table.h"
#include "log/log_writer.h"
#include "meter/follow_line_traffic.h"
#include "meter/zone_selection.h"
#include "platform/headless/null_services.h"
#include "program/core.h"
#include "program/startup.h"
#include "support/child_to_kill.h"
#include "support/fake_platform.h"
#include "support/temp_folder.h"
#include "tariff/ruleset_reader.h"

namespace tarivo {
namespace {

// The counters as the line shows them, one after another, and the bytes counted then.
TEST(LineTraffic, CountsFromTheFirstCountersAndKeepsWhatCameBeforeACounterWentBack) {
  const struct {
    std::optional<TrafficCounters> line;
    std::optional<TrafficCounters> bytes;
  } steps[] = {
      {std::nullopt, std::nullopt},                         // no counters yet: unknown
      {TrafficCounters{5000, 700}, TrafficCounters{0, 0}},  // counted from here
      {TrafficCounters{8000, 900}, TrafficCounters{3000, 200}},
      {std::nullopt, TrafficCounters{3000, 200}},            // a moment without: nothing lost
      {TrafficCounters{10, 0}, TrafficCounters{3000, 200}},  // the device made anew
      {TrafficCounters{110, 50}, TrafficCounters{3100, 250}},
  };
  LineTraffic traffic;
  for (const auto& step : steps) {
    FollowLineTraffic(traffic, step.line);
    EXPECT_EQ(traffic.Bytes(), step.bytes);
  }
}

// The throughput at each tick: the bytes since the counters before, a second's worth; the
// data window's texts of it, "–" while the line counts nothing.
TEST(LineTraffic, ThroughputFromTickToTick) {
  const struct {
    int64_t elapsed_ms;
    std::optional<TrafficCounters> bytes;
    int64_t current, highest;
    size_t kept;
  } ticks[] = {
      {0, TrafficCounters{0, 0}, 0, 0, 0},
      {1000, TrafficCounters{20000, 5000}, 25000, 25000, 1},
      {1500, std::nullopt, 25000, 25000, 1},  // no counters at this tick
      {2000, TrafficCounters{30000, 5000}, 10000, 25000, 2},
      {4000, TrafficCounters{130000, 5000}, 50000, 50000, 3},
  };
  Throughput throughput;
  for (const auto& tick : ticks) {
    FollowThroughput(throughput, tick.bytes, tick.elapsed_ms);
    EXPECT_EQ(throughput.Current, tick.current) << tick.elapsed_ms;
    EXPECT_EQ(throughput.Highest, tick.highest) << tick.elapsed_ms;
    EXPECT_EQ(throughput.History.size(), tick.kept) << tick.elapsed_ms;
  }
  LineTraffic traffic;
  EXPECT_EQ(TrafficTextsOf(traffic, throughput).total, "\u2013");
  FollowLineTraffic(traffic, TrafficCounters{0, 0});
  FollowLineTraffic(traffic, TrafficCounters{130000, 5000});
  const TrafficTexts texts = TrafficTextsOf(traffic, throughput);
  EXPECT_EQ(texts.received, "130,0 kB");
  EXPECT_EQ(texts.sent, "5,0 kB");
  EXPECT_EQ(texts.total, "135,0 kB");
  EXPECT_EQ(texts.current, "50,0 kB/s");
  EXPECT_EQ(texts.highest, "50,0 kB/s");
  // The graph's height stands for the highest kept, at least 1 kB a second.
  EXPECT_EQ(ThroughputScale(throughput), 50000);
  EXPECT_EQ(ThroughputScale(Throughput{}), 1000);
  // Only the last minutes are kept.
  for (int64_t second = 5; second < 1000; ++second)
    FollowThroughput(throughput, TrafficCounters{130000 + second, 5000}, second * 1000);
  EXPECT_EQ(throughput.History.size(), Throughput::kTicksKept);
}

struct TrafficWorld : testing::FakePlatform {
  // A program in `folder_path`, or in a folder of its own.
  explicit TrafficWorld(const std::string& folder_path = {})
      : FakePlatform(*EncodeDateTime(2026, 12, 21, 10, 0, 0)) {
    core.state().ProgramFolder = folder_path.empty() ? folder.path() : folder_path;
    network.phonebook = std::vector<std::string>{"Mobil"};
    EXPECT_TRUE(FormCreate(core, CommandLine()));
    CoreState& state = core.state();
    const RulesetReading reading = ReadRuleset(
        "name=Beispiel\ndefault=(0,0)\nvolume=(0.09,102400)\nper_day=0.49\n", "daten.rst");
    state.Rulesets.Offered = {std::make_shared<const Ruleset>(*reading.ruleset)};
    state.Menu.RulesetItems = {MenuItemState("Beispiel")};
    MnuRulesetClick(state.Menu, state.Display, state.Rulesets, 0);
    state.Settings.Automatik = true;
  }
  void Tick() {
    clock.AdvanceMilliseconds(988);
    core.Timer1Timer();
  }
  const MeterDisplay& display() { return core.state().Display; }

  testing::TempFolder folder;
  NoProcessLauncher processes;
  Core core{services(processes)};
};

// A connection of a data tariff: its bytes counted from the line's counters as they were
// when it began, a counter that goes back losing nothing, the blocks and the day rate in
// the window and the line, the day rate paid once a day.
TEST(LineTraffic, AConnectionOfADataTariffIsMeteredWithItsBytes) {
  TrafficWorld world;
  world.network.connections = {{7, "Mobil", true, 0}};
  world.network.traffic[7] = {1'000'000, 500'000};  // counted before the connection
  world.Tick();
  world.Tick();
  ASSERT_TRUE(world.core.state().Meter.Running);
  EXPECT_EQ(world.display().LblEinheiten.Caption, "1");
  EXPECT_EQ(world.display().LblBetrag.Caption, "0,49");
  world.network.traffic[7] = {1'200'000, 550'000};
  world.Tick();
  EXPECT_EQ(world.display().LblEinheiten.Caption, "4");
  EXPECT_EQ(world.display().LblBetrag.Caption, "0,76");
  EXPECT_EQ(world.core.state().Tray.Tooltip, "0,76 $ / 00:00:00 / 250,0 kB");
  world.network.traffic[7] = {10, 0};  // the device made anew
  world.Tick();
  world.network.traffic[7] = {100'010, 0};
  world.Tick();
  EXPECT_EQ(world.display().LblEinheiten.Caption, "5");
  EXPECT_EQ(world.display().LblBetrag.Caption, "0,85");
  world.network.connections.clear();
  world.Tick();
  ASSERT_FALSE(world.core.state().Meter.Running);
  const std::string line = world.core.log_writer().last_line();
  EXPECT_NE(line.find(" R R   5   0,85 [daten.rst] {E=300000 S=50000} Mobil"), std::string::npos)
      << line;

  // The next connection that day pays no day rate; its line has its own bytes.
  world.network.connections = {{8, "Mobil", true, 0}};
  world.network.traffic[8] = {0, 0};
  world.Tick();
  world.Tick();
  world.network.traffic[8] = {100, 0};
  world.Tick();
  EXPECT_EQ(world.display().LblBetrag.Caption, "0,09");
  world.network.connections.clear();
  world.Tick();
  EXPECT_NE(world.core.log_writer().last_line().find(" 2   0,09 [daten.rst] {E=100 S=0} Mobil"),
            std::string::npos);
}

// The window program killed while its line stays up, and started again: the completed line
// holds the bytes of its marker, which follows them a few seconds behind at most, and the
// new meter on the same line counts from the counters in the marker, so that the two lines
// hold every byte the line moved, once. A meter on another line counts from its own.
TEST(LineTraffic, AConnectionKilledAndResumedOnItsLineLogsEveryByte) {
  constexpr int kTicksMoving = 12;  // each moves 1,000 bytes received and 500 sent
  for (const int64_t resumed_on : {7, 8}) {
    testing::TempFolder folder;
    testing::ChildToKill metering([&](const testing::ChildToKill::Report& report) {
      TrafficWorld killed(folder.path());
      killed.network.connections = {{7, "Mobil", true, 0}};
      killed.network.traffic[7] = {1'000'000, 500'000};
      killed.Tick();
      killed.Tick();
      for (int tick = 1; tick <= kTicksMoving; ++tick) {
        killed.network.traffic[7] = {1'000'000 + tick * 1000, 500'000 + tick * 500};
        killed.Tick();
      }
      report(killed.core.state().Meter.Running ? 'R' : '-');
    });
    metering.Kill();
    ASSERT_EQ(metering.reported(), 'R');

    TrafficWorld restarted(folder.path());
    const LogTable crashed_log(folder.Read("tarivo.LOG"));
    ASSERT_EQ(crashed_log.RowCount(), 2u) << crashed_log.Bytes();
    const std::optional<TrafficCounters> crashed = crashed_log.TrafficOf(1);
    ASSERT_TRUE(crashed) << crashed_log.Line(1);
    // At most the marker's pace (and the tick that sees them) behind the line.
    constexpr int kTicksBehind = (kMarkerBytesPaceSeconds * 1000 + 987) / 988 + 1;
    EXPECT_GE(crashed->received, (kTicksMoving - kTicksBehind) * 1000) << crashed_log.Line(1);
    EXPECT_LE(crashed->received, kTicksMoving * 1000);

    const TrafficCounters at_restart{1'000'000 + kTicksMoving * 1000, 500'000 + kTicksMoving * 500};
    restarted.network.connections = {{resumed_on, "Mobil", true, 0}};
    restarted.network.traffic[resumed_on] = at_restart;
    restarted.Tick();
    restarted.Tick();
    ASSERT_TRUE(restarted.core.state().Meter.Running);
    restarted.network.traffic[resumed_on] = {at_restart.received + 3000, at_restart.sent + 1000};
    restarted.Tick();
    restarted.network.connections.clear();
    restarted.Tick();
    const TrafficCounters expected =
        resumed_on == 7 ? TrafficCounters{kTicksMoving * 1000 + 3000 - crashed->received,
                                          kTicksMoving * 500 + 1000 - crashed->sent}
                        : TrafficCounters{3000, 1000};
    const LogTable log(folder.Read("tarivo.LOG"));
    ASSERT_EQ(log.RowCount(), 3u);
    EXPECT_EQ(log.TrafficOf(2), expected) << resumed_on << ": " << log.Line(2);
  }
}

// The bytes of a connection are its line's from the moment it is up: those moved before the
// meter's first count (a step the line moved as it came up, received and sent each its
// own) are counted from the counters the line had while it was dialing.
TEST(LineTraffic, BytesMovedBeforeTheMetersFirstCountAreCounted) {
  TrafficWorld world;
  world.network.connections = {{7, "Mobil", false, kDialPending}};
  world.network.traffic[7] = {0, 0};
  world.Tick();  // seen while dialing
  world.network.Connection(7) = {7, "Mobil", true, 0};
  world.network.traffic[7] = {100'000, 50'000};  // moved as it came up
  world.Tick();
  world.Tick();
  ASSERT_TRUE(world.core.state().Meter.Running);
  EXPECT_EQ(world.core.state().Meter.Traffic.Bytes(), (TrafficCounters{100'000, 50'000}));
  world.network.connections.clear();
  world.Tick();
  EXPECT_NE(world.core.log_writer().last_line().find("{E=100000 S=50000} Mobil"), std::string::npos)
      << world.core.log_writer().last_line();
}

// What a data tariff counted is kept when it changes, not only at the end: a program killed
// during a connection and started again the same day pays the day rate once.
TEST(LineTraffic, AKillAndARestartWithinADayPayTheDayRateOnce) {
  testing::TempFolder folder;
  testing::ChildToKill metering([&](const testing::ChildToKill::Report& report) {
    TrafficWorld killed(folder.path());
    killed.network.connections = {{7, "Mobil", true, 0}};
    killed.network.traffic[7] = {0, 0};
    killed.Tick();
    killed.Tick();
    report(killed.display().LblBetrag.Caption == "0,49" ? 'P' : '-');
  });
  metering.Kill();
  ASSERT_EQ(metering.reported(), 'P');

  TrafficWorld restarted(folder.path());
  restarted.network.connections = {{8, "Mobil", true, 0}};
  restarted.network.traffic[8] = {0, 0};
  restarted.Tick();
  restarted.Tick();
  restarted.network.traffic[8] = {100, 0};
  restarted.Tick();
  EXPECT_EQ(restarted.display().LblBetrag.Caption, "0,09") << "the day rate was paid before";
}

}  // namespace
}  // namespace tarivo
