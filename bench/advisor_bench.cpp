// Timing of the tariff advisor on a year's log: 10,000 connections of 1999 in City, Regio,
// German Call and T-Online, charged anew by a whole `tarivo-cli advise` process (the six
// rows and the search for the cheapest of all combinations).
#include <benchmark/benchmark.h>

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_support.h"
#include "log/log_entry.h"

namespace tarivo {
namespace {

constexpr int kConnections = 10'000;

// `with_bytes`: every line keeps the bytes its connection moved.
std::string WriteYearLog(const std::string& folder, bool with_bytes = false) {
  const std::string path = folder + (with_bytes ? "/jahr-daten.LOG" : "/jahr.LOG");
  std::ofstream out(path, std::ios::binary);
  out << kLogHeaderLine << "\r\n";
  const char zones[] = {'C', '5', '2', 'T'};
  char line[128];
  for (int i = 0; i < kConnections; ++i) {
    const int day = i / 28;  // 28 connections a day, through the year
    const int month = day / 28 + 1;
    const int hour = 6 + i % 16;
    const int seconds = 60 + (i * 7919) % 3540;
    std::snprintf(
        line, sizeof line,
        "Mo. %02d.%02d.1999 %02d:00:00 %02d:%02d:%02d 00:%02d:%02d %c V  10   1,21 ", day % 28 + 1,
        month > 12 ? 12 : month, hour, hour, seconds / 60, seconds % 60, seconds / 60,
        seconds % 60, zones[i % 4]);
    out << line;
    if (with_bytes)
      out << "{E=" << seconds * 4000 + i << " S=" << seconds * 300 << "} ";
    out << "Netz\r\n";
  }
  return path;
}

void BM_AdviseAYearProcess(benchmark::State& bench) {
  const std::string folder = bench::MakeBenchFolder();
  const std::string log = WriteYearLog(folder);
  const char* argv[] = {TARIVO_CLI_PATH, "advise", log.c_str(), "--cityplus", "--json", nullptr};
  for (auto _ : bench) {
    if (bench::RunProcess(argv) < 0) {
      bench.SkipWithError("tarivo-cli advise failed");
      break;
    }
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_AdviseAYearProcess)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Goal: three rulesets more make the advice at most twice as long (the best of five runs of
// each, side by side). The rulesets are those that come with the program.
void BM_AdviseWithThreeRulesetsBesideWithout(benchmark::State& bench) {
  const std::string folder = bench::MakeBenchFolder();
  const std::string log = WriteYearLog(folder);
  const std::string rulesets = TARIVO_RULESET_FOLDER;
  const std::string city = rulesets + "/citycall.rst";
  const std::string cheap = rulesets + "/beispiel-sparvorwahl.rst";
  const std::string online = rulesets + "/beispiel-onlinedienst.rst";
  const char* plain[] = {TARIVO_CLI_PATH, "advise", log.c_str(), "--cityplus", "--json", nullptr};
  const char* with_rulesets[] = {TARIVO_CLI_PATH, "advise",       log.c_str(), "--cityplus",
                                 "--ruleset",     city.c_str(),   "--ruleset", cheap.c_str(),
                                 "--ruleset",     online.c_str(), "--json",    nullptr};
  bench::SideBySide figures;
  for (auto _ : bench)
    figures = bench::BestOfFiveSideBySide(with_rulesets, plain);
  std::filesystem::remove_all(folder);
  bench::ReportSideBySide(bench, figures, "times_without_rulesets");
}
BENCHMARK(BM_AdviseWithThreeRulesetsBesideWithout)->Unit(benchmark::kMillisecond)->Iterations(1);

// Goal: a year's log whose every line keeps its bytes is advised in at most 1.2 times the
// time of the same log without (the best of five runs of each, side by side).
void BM_AdviseAYearWithBytesBesideWithout(benchmark::State& bench) {
  const std::string folder = bench::MakeBenchFolder();
  const std::string plain_log = WriteYearLog(folder);
  const std::string bytes_log = WriteYearLog(folder, true);
  const char* plain[] = {TARIVO_CLI_PATH, "advise", plain_log.c_str(), "--cityplus", "--json",
                         nullptr};
  const char* with_bytes[] = {TARIVO_CLI_PATH, "advise", bytes_log.c_str(), "--cityplus",
                              "--json", nullptr};
  bench::SideBySide figures;
  for (auto _ : bench)
    figures = bench::BestOfFiveSideBySide(with_bytes, plain);
  std::filesystem::remove_all(folder);
  bench::ReportSideBySide(bench, figures, "times_without_bytes");
}
BENCHMARK(BM_AdviseAYearWithBytesBesideWithout)->Unit(benchmark::kMillisecond)->Iterations(1);

// A collection of 280 rulesets as they come, each with its own rules of weekdays, times,
// holidays by date and by Easter, and a step after some minutes.
std::vector<std::string> WriteRulesetCollection(const std::string& folder) {
  std::vector<std::string> paths;
  const char* const days[] = {"monday..friday", "saturday..sunday", "friday..monday",
                              "tuesday, thursday,", "sunday"};
  for (int i = 0; i < 280; ++i) {
    const std::string path = folder + "/tarif" + std::to_string(i) + ".rst";
    std::ofstream out(path, std::ios::binary);
    out << "name=Tarif " << i << "\ncurrency_symbol=DM\ncurrency_digits=" << (i % 3 + 2)
        << "\nper_connection=0.0" << i % 10 << "\ndefault=(0.0" << (i % 9 + 1) << ","
        << (i % 5) * 30 + 30 << ")\n";
    out << "on (" << days[i % 5] << ") between (" << 6 + i % 4 << ":00.." << 17 + i % 5
        << ":59) use (0.1" << i % 7 << "," << 60 + i % 60 << ")\n";
    out << "on (01/01, 12/24..12/26, 05/01, 10/03) between () use (0.06,240)\n";
    out << "on (easter-2, easter, easter+1, easter+39, easter+49, easter+50) between () use "
           "(0.06,240)\n";
    out << "on () between (21:00..5:59) use (0.0" << i % 8 + 1 << ",120," << 600 + i << ")\n";
    paths.push_back(path);
  }
  return paths;
}

// Goal: 280 rulesets on two cores take at most three times the advice without rulesets
// (the best of five runs of each, side by side, the process kept to two of the cores it
// may use).
void BM_AdviseWith280RulesetsOnTwoCores(benchmark::State& bench) {
  const std::string folder = bench::MakeBenchFolder();
  const std::string log = WriteYearLog(folder);
  const std::vector<std::string> rulesets = WriteRulesetCollection(folder);
  std::vector<const char*> with_rulesets = {TARIVO_CLI_PATH, "advise", log.c_str(), "--cityplus",
                                            "--json"};
  for (const std::string& path : rulesets) {
    with_rulesets.push_back("--ruleset");
    with_rulesets.push_back(path.c_str());
  }
  with_rulesets.push_back(nullptr);
  const char* plain[] = {TARIVO_CLI_PATH, "advise", log.c_str(), "--cityplus", "--json", nullptr};
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  sched_getaffinity(0, sizeof allowed, &allowed);
  cpu_set_t two;
  CPU_ZERO(&two);
  for (int cpu = 0, kept = 0; cpu < CPU_SETSIZE && kept < 2; ++cpu) {
    if (CPU_ISSET(cpu, &allowed)) {
      CPU_SET(cpu, &two);
      ++kept;
    }
  }
  sched_setaffinity(0, sizeof two, &two);  // the processes started inherit it
  bench::SideBySide figures;
  for (auto _ : bench)
    figures = bench::BestOfFiveSideBySide(with_rulesets.data(), plain);
  sched_setaffinity(0, sizeof allowed, &allowed);
  std::filesystem::remove_all(folder);
  bench::ReportSideBySide(bench, figures, "times_without_rulesets");
}
BENCHMARK(BM_AdviseWith280RulesetsOnTwoCores)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace tarivo

BENCHMARK_MAIN();
