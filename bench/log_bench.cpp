// Timing of the log summary on a log of years: 1,000,000 lines (about 70 MB), summed by
// `tarivo-cli summary` as a whole process, beside an awk one-liner that sums the same three
// columns of the same file, and the load and summary inside this process.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_support.h"
#include "log/log_entry.h"
#include "log/log_viewer.h"
#include "platform/headless/headless_platform.h"
#include "platform/posix/posix_file_system.h"
#include "state/core_state.h"

namespace tarivo {
namespace {

constexpr int kLines = 1'000'000;

// The folder of the big log, removed when the program ends.
std::string& BenchFolder() {
  static std::string folder;
  return folder;
}

// Writes the log once per run of the benchmark program.
const std::string& BigLog() {
  static const std::string path = [] {
    const std::string folder = bench::MakeBenchFolder();
    if (folder.empty())
      std::abort();
    BenchFolder() = folder;
    const std::string file = folder + "/big.LOG";
    bench::WriteBigLog(file, kLines);
    return file;
  }();
  return path;
}

void BM_SummaryProcess(benchmark::State& bench) {
  const std::string& log = BigLog();
  const char* argv[] = {TARIVO_CLI_PATH, "summary", log.c_str(), "--json", nullptr};
  long peak = 0;
  for (auto _ : bench) {
    peak = bench::RunProcess(argv);
    if (peak < 0) {
      bench.SkipWithError("tarivo-cli summary failed");
      break;
    }
  }
  bench.counters["peak_MiB"] = static_cast<double>(peak) / 1024.0;
  bench.counters["file_MiB"] =
      static_cast<double>(std::filesystem::file_size(log)) / (1024.0 * 1024.0);
}
BENCHMARK(BM_SummaryProcess)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_AwkSum(benchmark::State& bench) {
  const std::string& log = BigLog();
  const char* program =
      "NR>1 {split(substr($0,34,8),t,\":\"); s+=t[1]*3600+t[2]*60+t[3]; u+=substr($0,47,3);"
      " a=substr($0,51,6); sub(\",\",\".\",a); d+=a} END {print s,u,d}";
  const char* argv[] = {"awk", program, log.c_str(), nullptr};
  for (auto _ : bench) {
    if (bench::RunProcess(argv) < 0) {
      bench.SkipWithError("awk failed");
      break;
    }
  }
}
BENCHMARK(BM_AwkSum)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_LoadAndSumInProcess(benchmark::State& bench) {
  const std::string& log = BigLog();
  PosixFileSystem files;
  HeadlessPlatform platform(*EncodeDate(1999, 12, 31), files);
  CoreState state;
  for (auto _ : bench) {
    LogViewer viewer(state, platform.services());
    viewer.LoadLog(log);
    benchmark::DoNotOptimize(viewer.Fields.EdtDM.data());
  }
}
BENCHMARK(BM_LoadAndSumInProcess)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

std::string& BenchFolderForMain() {
  return BenchFolder();
}
}  // namespace tarivo

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (!tarivo::BenchFolderForMain().empty())
    std::filesystem::remove_all(tarivo::BenchFolderForMain());
  return 0;
}
