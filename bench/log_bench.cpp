// Timing of the log summary on a log of years: 1,000,000 lines (about 61 MiB), summed by
// `tarivo-cli summary` as a whole process beside `wc -l` of the same file, by month beside
// the plain summary, exported as CSV beside the summary, an awk one-liner that sums the
// same three columns, and the load and summary inside this process.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_support.h"
#include "log/log_entry.h"
#include "log/log_viewer.h"
#include "platform/headless/headless_platform.h"
#include "platform/posix/posix_file_system.h"
#include "program/core_records.h"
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

// Wall time in milliseconds of one run of a program, and its peak memory in KiB (-1 when
// it failed).
struct ProcessRun {
  double ms = 0;
  long peak_kib = -1;
};
ProcessRun TimeProcess(const char* const* argv) {
  const auto start = std::chrono::steady_clock::now();
  const long peak = bench::RunProcess(argv);
  const auto end = std::chrono::steady_clock::now();
  return {std::chrono::duration<double, std::milli>(end - start).count(), peak};
}

// The best of five runs: the machine is shared, and the best is the least disturbed.
ProcessRun BestOf(const char* const* argv) {
  ProcessRun best;
  for (int i = 0; i < 5; ++i) {
    const ProcessRun run = TimeProcess(argv);
    if (run.peak_kib < 0)
      return run;
    if (best.peak_kib < 0 || run.ms < best.ms)
      best = run;
  }
  return best;
}

double FileMiB(const std::string& path) {
  return static_cast<double>(std::filesystem::file_size(path)) / (1024.0 * 1024.0);
}

// A command of `tarivo-cli` on the big log beside its reference, measured in the same run:
// the time of each, their ratio, and the command's peak memory as a share of the file.
void CompareWithReference(benchmark::State& bench, const std::vector<const char*>& command,
                          const std::vector<const char*>& reference, const char* ratio_name) {
  const std::string& log = BigLog();
  std::vector<const char*> argv = {TARIVO_CLI_PATH};
  for (const char* argument : command)
    argv.push_back(argument == nullptr ? log.c_str() : argument);
  argv.push_back(nullptr);
  std::vector<const char*> reference_argv;
  for (const char* argument : reference)
    reference_argv.push_back(argument == nullptr ? log.c_str() : argument);
  reference_argv.push_back(nullptr);
  ProcessRun run;
  ProcessRun against;
  for (auto _ : bench) {
    run = BestOf(argv.data());
    against = BestOf(reference_argv.data());
    if (run.peak_kib < 0 || against.peak_kib < 0) {
      bench.SkipWithError("a process failed");
      return;
    }
  }
  bench.counters["ms"] = run.ms;
  bench.counters["reference_ms"] = against.ms;
  bench.counters[ratio_name] = run.ms / against.ms;
  bench.counters["peak_per_file"] = static_cast<double>(run.peak_kib) / 1024.0 / FileMiB(log);
}

// Goal: at most 4 times `wc -l`, peak memory at most 1.2 times the file.
void BM_SummaryBesideWcLines(benchmark::State& bench) {
  CompareWithReference(bench, {"summary", nullptr, "--json"}, {"wc", "-l", nullptr}, "times_wc");
}
BENCHMARK(BM_SummaryBesideWcLines)->Unit(benchmark::kMillisecond)->Iterations(1);

// Goal: at most 1.2 times the plain summary.
void BM_SummaryByMonthBesideSummary(benchmark::State& bench) {
  CompareWithReference(bench, {"summary", nullptr, "--by-month", "--json"},
                       {TARIVO_CLI_PATH, "summary", nullptr, "--json"}, "times_summary");
}
BENCHMARK(BM_SummaryByMonthBesideSummary)->Unit(benchmark::kMillisecond)->Iterations(1);

// Goal: at most 2 times the summary, peak memory at most 1.2 times the file.
void BM_ExportCsvBesideSummary(benchmark::State& bench) {
  CompareWithReference(bench, {"export", nullptr, "--csv"},
                       {TARIVO_CLI_PATH, "summary", nullptr, "--json"}, "times_summary");
}
BENCHMARK(BM_ExportCsvBesideSummary)->Unit(benchmark::kMillisecond)->Iterations(1);

// The advice over a million lines (a year of billing periods, every one charged under every
// option): peak memory at most twice the file (`peak_per_file`); its time beside the
// summary's.
void BM_AdviseBesideSummary(benchmark::State& bench) {
  CompareWithReference(bench, {"advise", nullptr, "--cityplus", "--json"},
                       {TARIVO_CLI_PATH, "summary", nullptr, "--json"}, "times_summary");
}
BENCHMARK(BM_AdviseBesideSummary)->Unit(benchmark::kMillisecond)->Iterations(1);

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
    LogViewer viewer(LogViewerRecordsOf(state), platform.services());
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
