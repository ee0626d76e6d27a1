// Timing of the meter: one tick, and a whole replay as tarivo-cli runs it.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.h"
#include "meter/charge_meter.h"
#include "meter/meter_peers.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/memory_file_system.h"
#include "program/core_records.h"
#include "replay/replay.h"
#include "state/core_state.h"
#include "tariff/ruleset_reader.h"

extern char** environ;

namespace tarivo {
namespace {

// A running City Call meter whose clock the benchmark moves by hand.
// A meter alone: what it asks of the rest of the program goes nowhere.
struct NoPeers final : MeterPeers {
  void HandleMinimizedWindow() override {}
  bool PollConnections() override { return false; }
  void WriteLogEntry(bool) override {}
  void KeepBytesInMarker() override {}
  void SaveVolumeAccounts() override {}
  void PrepareLogFile() override {}
  void ShowInTitleBar(const std::string&) override {}
  void ClearTitleBar() override {}
  void RepaintCountdown() override {}
  void CloseMainWindow() override {}
};

struct RunningMeter {
  RunningMeter() {
    state.Settings.Signal = 0;
    state.Meter.Manual = true;
    meter.ToggleMeter();
  }
  MemoryFileSystem files;
  HeadlessPlatform platform{*EncodeDateTime(1999, 3, 17, 10, 0, 0), files};
  ScriptedClock& clock = platform.clock;
  NoPeers peers;
  CoreState state;
  ChargeMeter meter{MeterRecordsOf(state), platform.services(), peers};
};

// A tick inside a unit: online time, countdown, tooltip, colour.
void BM_TickWithinUnit(benchmark::State& bench) {
  RunningMeter running;
  running.clock.AdvanceMilliseconds(988);
  for (auto _ : bench) {
    running.meter.Timer1Timer();
    benchmark::DoNotOptimize(running.state.Display.LblZeit.Caption.data());
  }
}
BENCHMARK(BM_TickWithinUnit);

// A tick at which the unit ends: the tariff decision and the counting come in.
void BM_TickAtUnitEnd(benchmark::State& bench) {
  RunningMeter running;
  for (auto _ : bench) {
    running.clock.AdvanceSeconds(90);
    running.meter.Timer1Timer();
    benchmark::DoNotOptimize(running.state.Meter.PaidUnits);
  }
}
BENCHMARK(BM_TickAtUnitEnd);

ReplayRequest ThirtyHourGermanCall() {
  ReplayRequest request;
  request.start = *EncodeDateTime(1999, 3, 17, 0, 0, 0);
  request.duration_ms = 30LL * 3600 * 1000;
  request.zone = Zone::Region200;
  return request;
}

// The replay of a 30-hour German Call connection (about 109,000 ticks) in this process.
void BM_ReplayThirtyHoursInProcess(benchmark::State& bench) {
  const ReplayRequest request = ThirtyHourGermanCall();
  for (auto _ : bench)
    benchmark::DoNotOptimize(ReplayConnection(request).paid_units);
}
BENCHMARK(BM_ReplayThirtyHoursInProcess)->Unit(benchmark::kMillisecond);

// Goal: a ruleset's replay costs no more per step than a built-in zone's. The same 30 hours
// with a step every second, and in 01908 (2-second units) for reference; each reports its
// time per step.
void ReplayPerStep(benchmark::State& bench, const ReplayRequest& request) {
  int64_t steps = 0;
  for (auto _ : bench) {
    const ReplayResult result = ReplayConnection(request);
    steps = std::stoll(result.einheiten);
    benchmark::DoNotOptimize(steps);
  }
  bench.counters["steps"] = static_cast<double>(steps);
  bench.counters["time_per_step"] =
      benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

void BM_ReplayThirtyHoursRulesetOfSeconds(benchmark::State& bench) {
  ReplayRequest request = ThirtyHourGermanCall();
  request.ruleset =
      std::make_shared<const Ruleset>(*ReadRuleset("name=Sekundentakt\ndefault=(0.0015,1)\n"
                                                   "on () between (19:00..6:59) use (0.001,1)\n",
                                                   "sekundentakt.rst")
                                           .ruleset);
  ReplayPerStep(bench, request);
}
BENCHMARK(BM_ReplayThirtyHoursRulesetOfSeconds)->Unit(benchmark::kMillisecond);

void BM_ReplayThirtyHours01908(benchmark::State& bench) {
  ReplayRequest request = ThirtyHourGermanCall();
  request.zone = Zone::WU98;
  ReplayPerStep(bench, request);
}
BENCHMARK(BM_ReplayThirtyHours01908)->Unit(benchmark::kMillisecond);

// The same replay as a whole tarivo-cli process, start to exit.
void BM_ReplayThirtyHoursProcess(benchmark::State& bench) {
  const char* argv[] = {TARIVO_CLI_PATH, "rate",     "--start", "17.03.1999 00:00:00",
                        "--duration",    "30:00:00", "--zone",  "Region200",
                        "--json",        nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  for (auto _ : bench) {
    pid_t pid;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, const_cast<char**>(argv), environ) != 0) {
      bench.SkipWithError("tarivo-cli could not be started");
      break;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      bench.SkipWithError("tarivo-cli failed");
      break;
    }
  }
  posix_spawn_file_actions_destroy(&actions);
}
BENCHMARK(BM_ReplayThirtyHoursProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

// Goal: a 5-hour call of 2-second units replayed into a log at most 3 times as long as the
// same replay without one (the best of five runs of each, side by side).
void BM_RateWithLogBesideRate(benchmark::State& bench) {
  char folder[] = "/tmp/tarivo-bench-XXXXXX";
  if (!::mkdtemp(folder)) {
    bench.SkipWithError("no folder");
    return;
  }
  const std::string log = std::string(folder) + "/rate.LOG";
  const std::vector<const char*> plain = {
      TARIVO_CLI_PATH, "rate",  "--start", "15.03.1999 14:05:33", "--duration", "5:00:00",
      "--zone",        "01908", nullptr};
  std::vector<const char*> logged = plain;
  logged.pop_back();
  logged.push_back("--log");
  logged.push_back(log.c_str());
  logged.push_back(nullptr);
  bench::SideBySide figures;
  for (auto _ : bench)
    figures = bench::BestOfFiveSideBySide(logged.data(), plain.data());
  std::filesystem::remove_all(folder);
  bench::ReportSideBySide(bench, figures, "times_without_log");
}
BENCHMARK(BM_RateWithLogBesideRate)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace tarivo

BENCHMARK_MAIN();
