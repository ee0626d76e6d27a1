// Time from starting the window program to its window mapped on the screen, on the display
// the benchmark runs on (DISPLAY, e.g. under Xvfb): the best of several starts, each in a
// fresh data folder on the simulated line at 17.03.1999 10:00. Goal: at most 80 ms on a
// quiet machine.
#include <benchmark/benchmark.h>

#include <X11/Xlib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

extern char** environ;

namespace {

// Waits for the first MapNotify of a top-level window after `since`; false after 10 s.
bool WaitForMappedWindow(Display* display) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify && !event.xmap.override_redirect)
        return true;
    }
    usleep(200);
  }
  return false;
}

// The best of `runs` starts to the mapped window, in ms, on a simulated line whose phonebook
// has `entries` entries; negative when a start failed.
double BestStart(Display* display, int entries, int runs) {
  double best = 1e9;
  for (int run = 0; run < runs; ++run) {
    char folder[] = "/tmp/tarivo-start-XXXXXX";
    if (!mkdtemp(folder))
      return -1;
    const std::string program = std::string(folder) + "/tarivo";
    std::filesystem::copy_file(TARIVO_PATH, program);
    // A settings file beside it: a portable copy, whose folder holds its data.
    std::fclose(std::fopen((std::string(folder) + "/tarivo.INI").c_str(), "w"));
    if (entries > 0) {
      std::ofstream phonebook(std::string(folder) + "/simnet-phonebook.ini", std::ios::binary);
      for (int i = 0; i < entries; ++i)
        phonebook << "[Anbieter " << i << "]\r\nVerbindungsaufbau=1\r\n";
    }
    const std::string network = std::string("/N:sim:") + folder + "/";
    const char* argv[] = {program.c_str(), network.c_str(), "/T:17.03.1999 10:00:00", nullptr};
    XSync(display, True);  // events of earlier runs dropped
    const auto start = std::chrono::steady_clock::now();
    pid_t pid;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
      return -1;
    const bool mapped = WaitForMappedWindow(display);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    std::filesystem::remove_all(folder);
    if (!mapped)
      return -1;
    best = std::min(best, ms);
  }
  return best;
}

Display* OpenDisplay(benchmark::State& bench) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    bench.SkipWithError("no X display (run under Xvfb)");
    return nullptr;
  }
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, True);
  return display;
}

void BM_StartToMappedWindow(benchmark::State& bench) {
  Display* display = OpenDisplay(bench);
  if (!display)
    return;
  double best = -1;
  for (auto _ : bench)
    best = BestStart(display, 0, 10);
  XCloseDisplay(display);
  if (best < 0) {
    bench.SkipWithError("tarivo did not start or map its window");
    return;
  }
  bench.counters["best_ms"] = best;
  bench.counters["goal_ms"] = 80;
}
BENCHMARK(BM_StartToMappedWindow)->Unit(benchmark::kMillisecond)->Iterations(1);

// Goal: a phonebook of 30,000 entries starts within twice the time of an empty one (the
// best of five starts of each).
void BM_StartWith30000EntriesBesideEmpty(benchmark::State& bench) {
  Display* display = OpenDisplay(bench);
  if (!display)
    return;
  double empty = -1;
  double full = -1;
  for (auto _ : bench) {
    empty = BestStart(display, 0, 5);
    full = BestStart(display, 30'000, 5);
  }
  XCloseDisplay(display);
  if (empty < 0 || full < 0) {
    bench.SkipWithError("tarivo did not start or map its window");
    return;
  }
  bench.counters["ms"] = full;
  bench.counters["reference_ms"] = empty;
  bench.counters["times_empty"] = full / empty;
}
BENCHMARK(BM_StartWith30000EntriesBesideEmpty)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
