// Timing of one save of the settings as OK in the options dialog and the program's end do
// it: three phonebook entries with ten programs each, written to a settings file on the
// disk (fsync and rename included).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/headless/headless_platform.h"
#include "platform/posix/posix_file_system.h"
#include "program/settings_store.h"
#include "state/core_state.h"

namespace tarivo {
namespace {

ConnectionSettings EntryWithTenPrograms(const std::string& name) {
  ConnectionSettings entry;
  entry.Name = name;
  entry.UserId = "kunde-" + name;
  entry.Password = "geheim";
  entry.Tarif = "3";
  for (int i = 0; i < 10; ++i) {
    ConnectionProgram program;
    program.Path = "/usr/bin/programm" + std::to_string(i);
    program.Parameter = "--verbindung " + name;
    entry.Programs.push_back(program);
  }
  return entry;
}

void BM_SaveSettingsThreeEntriesTenProgramsEach(benchmark::State& bench) {
  char pattern[] = "/tmp/tarivo-settings-bench-XXXXXX";
  const std::string folder = std::string(::mkdtemp(pattern)) + "/";
  PosixFileSystem files;
  HeadlessPlatform platform(36235.5, files);
  CoreState state;
  state.ProgramFolder = folder;
  state.Startup.IniFileName = folder + "tarivo.INI";
  for (const char* name : {"Arcor", "T-Online", "Uni"})
    state.Settings.Connections.push_back(EntryWithTenPrograms(name));
  SettingsStore store(state, platform.services());
  for (auto _ : bench) {
    ++state.Meter.CityPlusUsed;
    if (!store.SaveSettings())
      bench.SkipWithError("the save failed");
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveSettingsThreeEntriesTenProgramsEach)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarivo

BENCHMARK_MAIN();
