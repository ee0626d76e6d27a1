#pragma once

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "log/log_entry.h"

extern char** environ;

namespace tarivo::bench {

// Runs a program to its end, its output thrown away; the peak memory of the process in
// KiB, or -1 when it failed.
inline long RunProcess(const char* const* argv) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid;
  const int spawned =
      posix_spawnp(&pid, argv[0], &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0)
    return -1;
  int status = 0;
  struct rusage usage {};
  ::wait4(pid, &status, 0, &usage);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? usage.ru_maxrss : -1;
}

// Wall time of one whole run in milliseconds; negative when it failed.
inline double RunMilliseconds(const char* const* argv) {
  const auto start = std::chrono::steady_clock::now();
  if (RunProcess(argv) < 0)
    return -1;
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// The best of five runs of a program and of its reference, run by turns so that both see
// the same machine; negative figures when either failed.
struct SideBySide {
  double best_ms = 1e9;
  double reference_ms = 1e9;
};
inline SideBySide BestOfFiveSideBySide(const char* const* argv, const char* const* reference) {
  SideBySide figures;
  for (int i = 0; i < 5; ++i) {
    const double a = RunMilliseconds(reference);
    const double b = RunMilliseconds(argv);
    if (a < 0 || b < 0)
      return {-1, -1};
    figures.reference_ms = std::min(figures.reference_ms, a);
    figures.best_ms = std::min(figures.best_ms, b);
  }
  return figures;
}

// Puts the figures beside each other in the benchmark's counters: "ms", "reference_ms" and
// their ratio under `ratio_name`; a failed run is reported as the benchmark's error.
inline void ReportSideBySide(benchmark::State& bench, const SideBySide& figures,
                             const char* ratio_name) {
  if (figures.best_ms < 0) {
    bench.SkipWithError("tarivo-cli failed");
    return;
  }
  bench.counters["ms"] = figures.best_ms;
  bench.counters["reference_ms"] = figures.reference_ms;
  bench.counters[ratio_name] = figures.best_ms / figures.reference_ms;
}

// Writes a log of `lines` connections of 1999, as the program writes them, to `path`.
inline void WriteBigLog(const std::string& path, int lines) {
  std::ofstream out(path, std::ios::binary);
  out << kLogHeaderLine << "\r\n";
  static const char* const kDays[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
  char line[128];
  for (int i = 0; i < lines; ++i) {
    const int seconds = static_cast<int>((static_cast<int64_t>(i) * 7919) % 5400);
    const int units = seconds / 90 + 1;
    const int cents = units * 12;
    std::snprintf(line, sizeof line,
                  "%s. %02d.%02d.1999 10:00:00 10:%02d:%02d 00:%02d:%02d C V %3d %3d,%02d%s\r\n",
                  kDays[i % 7], i % 28 + 1, i / 83334 + 1, seconds / 60 % 60, seconds % 60,
                  seconds / 60 % 60, seconds % 60, units, cents / 100, cents % 100,
                  i % 3 ? " Internet" : "");
    out << line;
  }
}

// A fresh folder below the temporary folder, or an empty text when none could be made.
inline std::string MakeBenchFolder() {
  std::string folder = (std::filesystem::temp_directory_path() / "tarivo-bench-XXXXXX").string();
  if (!::mkdtemp(folder.data()))
    return {};
  return folder;
}

}  // namespace tarivo::bench
