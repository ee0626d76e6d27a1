// A phonebook of thousands of entries: the program's start (the dial menu and the settings
// of every entry read) and its save at the end, on the simulated line's phonebook and a
// settings file on the disk. Both must grow linearly with the entries: 10,000 in well under
// a second each.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/headless/headless_platform.h"
#include "platform/posix/posix_file_system.h"
#include "platform/sim/sim_dial_up_network.h"
#include "program/command_line.h"
#include "program/core.h"
#include "program/settings_store.h"
#include "program/startup.h"
#include "state/core_state.h"

namespace tarivo {
namespace {

// A folder with a phonebook of `entries` entries and settings for each with one program.
std::string PhonebookFolder(int entries) {
  char pattern[] = "/tmp/tarivo-phonebook-bench-XXXXXX";
  const std::string folder = std::string(::mkdtemp(pattern)) + "/";
  std::ofstream phonebook(folder + SimDialUpNetwork::kPhonebookFile, std::ios::binary);
  std::ofstream ini(folder + "tarivo.INI", std::ios::binary);
  for (int i = 0; i < entries; ++i) {
    const std::string name = "Anbieter " + std::to_string(i);
    phonebook << "[" << name << "]\r\nVerbindungsaufbau=1\r\n";
    ini << "[" << name << "]\r\n0=kunde" << i << "\r\n1=\r\n2=3\r\n3=0\r\n4=(Kontextmenü)\r\n"
        << "5=/usr/bin/programm\r\n6=0\r\n7=0\r\n8=1\r\n9=--verbindung " << i << "\r\n";
  }
  return folder;
}

struct Run {
  explicit Run(const std::string& folder) : network(files, folder) {
    core.state().ProgramFolder = folder;
    core.state().Startup.ProgramName = "tarivo";
  }
  Services services() {
    Services services = platform.services();
    return {services.clock,
            services.sound,
            services.files,
            services.dialogs,
            network,
            services.titlebar,
            services.shell,
            services.processes,
            services.notifications,
            services.secrets};
  }
  PosixFileSystem files;
  HeadlessPlatform platform{36235.5, files};
  SimDialUpNetwork network;
  Core core{services()};
};

void BM_StartWithEntries(benchmark::State& bench) {
  const std::string folder = PhonebookFolder(static_cast<int>(bench.range(0)));
  for (auto _ : bench) {
    Run run(folder);
    if (!FormCreate(run.core, CommandLine{}) ||
        run.core.state().Settings.Connections.size() != static_cast<size_t>(bench.range(0)))
      bench.SkipWithError("the start failed");
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StartWithEntries)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_SaveWithEntries(benchmark::State& bench) {
  const std::string folder = PhonebookFolder(static_cast<int>(bench.range(0)));
  Run run(folder);
  if (!FormCreate(run.core, CommandLine{}))
    bench.SkipWithError("the start failed");
  for (auto _ : bench) {
    ++run.core.state().Meter.CityPlusUsed;
    if (!run.core.settings_store().SaveSettings())
      bench.SkipWithError("the save failed");
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveWithEntries)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarivo

BENCHMARK_MAIN();
