// The bytes of a metered connection, from its line's counters, and a ruleset that prices
// them, metered by the program as it runs.
#include <gtest/gtest.h>

#include "meter/follow_line_traffic.h"
#include "meter/zone_selection.h"
#include "platform/headless/null_services.h"
#include "program/core.h"
#include "program/startup.h"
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
  TrafficWorld() : FakePlatform(*EncodeDateTime(2026, 12, 21, 10, 0, 0)) {
    core.state().ProgramFolder = folder.path();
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

}  // namespace
}  // namespace tarivo
