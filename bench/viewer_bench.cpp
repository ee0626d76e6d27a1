// Timing of the log viewer on a log of years: 1,000,000 lines (about 61 MiB). From opening
// the window to the table painted with the last entry visible, selecting all with the
// summary (goal 30 ms), jumping to the first row and back, deleting a block of 1,000
// entries in the middle (the backup and the new file written to the disk; goal 300 ms), and
// the peak memory of it all (goal twice the file). The window runs offscreen.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <QApplication>
#include <QScrollBar>
#include <QTableView>
#include <filesystem>
#include <memory>

#include "bench_support.h"
#include "log/log_viewer.h"
#include "platform/headless/headless_platform.h"
#include "platform/posix/posix_file_system.h"
#include "program/core_records.h"
#include "state/core_state.h"
#include "ui/log/tfrm_log.h"

namespace tarivo {
namespace {

constexpr int kLines = 1'000'000;

struct BenchWorld {
  BenchWorld() : platform(*EncodeDate(1999, 12, 31) + 0.5, files) {
    folder = bench::MakeBenchFolder();
    log = folder + "/tarivo.LOG";
    bench::WriteBigLog(log, kLines);
    state.ProgramFolder = folder + "/";
    state.Meter.LogFileName = log;
    state.Startup.IniFileName = folder + "/tarivo.INI";
    platform.dialogs.confirm_answers.assign(1000, true);
  }
  ~BenchWorld() { std::filesystem::remove_all(folder); }
  std::string folder;
  std::string log;
  PosixFileSystem files;
  HeadlessPlatform platform;
  CoreState state;
};

BenchWorld& World() {
  static BenchWorld world;
  return world;
}

long PeakKiB() {
  struct rusage usage {};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void BM_OpenViewerUntilPainted(benchmark::State& bench) {
  BenchWorld& world = World();
  for (auto _ : bench) {
    TFrmLog viewer(world.state, world.platform.services(), nullptr);
    viewer.show();
    viewer.GridLog()->viewport()->grab();  // the visible rows painted
    benchmark::DoNotOptimize(viewer.viewer().EntryCount());
    if (viewer.viewer().EntryCount() != static_cast<size_t>(kLines))
      bench.SkipWithError("the log was not loaded");
  }
  bench.counters["peak_MiB"] = static_cast<double>(PeakKiB()) / 1024.0;
  bench.counters["file_MiB"] =
      static_cast<double>(std::filesystem::file_size(world.log)) / (1024.0 * 1024.0);
}
BENCHMARK(BM_OpenViewerUntilPainted)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SelectAllWithSummary(benchmark::State& bench) {
  BenchWorld& world = World();
  LogViewer viewer(LogViewerRecordsOf(world.state), world.platform.services());
  viewer.KeepRowFigures();  // as the window does
  viewer.LoadLog(world.log);
  for (auto _ : bench) {
    viewer.BtnAllesMarkClick();
    benchmark::DoNotOptimize(viewer.Fields.EdtDM.data());
  }
}
BENCHMARK(BM_SelectAllWithSummary)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_JumpToTheFirstRowAndBack(benchmark::State& bench) {
  BenchWorld& world = World();
  TFrmLog viewer(world.state, world.platform.services(), nullptr);
  viewer.show();
  QScrollBar* scroll = viewer.GridLog()->verticalScrollBar();
  for (auto _ : bench) {
    scroll->setValue(0);
    viewer.GridLog()->viewport()->grab();
    scroll->setValue(scroll->maximum());
    viewer.GridLog()->viewport()->grab();
  }
}
BENCHMARK(BM_JumpToTheFirstRowAndBack)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_DeleteAMiddleBlockOf1000(benchmark::State& bench) {
  BenchWorld& world = World();
  LogViewer viewer(LogViewerRecordsOf(world.state), world.platform.services());
  viewer.KeepRowFigures();
  viewer.LoadLog(world.log);
  for (auto _ : bench) {
    viewer.SelectRows(kLines / 2, kLines / 2 + 999);
    if (!viewer.BtnLoeschClick())
      bench.SkipWithError("the deletion failed");
  }
}
BENCHMARK(BM_DeleteAMiddleBlockOf1000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Goal: the peak memory of everything above at most twice the file.
void BM_PeakMemoryOfTheWholeBenchmark(benchmark::State& bench) {
  BenchWorld& world = World();
  for (auto _ : bench) {
  }
  const double file_mib =
      static_cast<double>(std::filesystem::file_size(world.log)) / (1024.0 * 1024.0);
  bench.counters["peak_MiB"] = static_cast<double>(PeakKiB()) / 1024.0;
  bench.counters["file_MiB"] = file_mib;
  bench.counters["peak_per_file"] = static_cast<double>(PeakKiB()) / 1024.0 / file_mib;
}
BENCHMARK(BM_PeakMemoryOfTheWholeBenchmark)->Iterations(1);

}  // namespace
}  // namespace tarivo

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
