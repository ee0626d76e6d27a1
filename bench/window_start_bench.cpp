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

void BM_StartToMappedWindow(benchmark::State& bench) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    bench.SkipWithError("no X display (run under Xvfb)");
    return;
  }
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, True);
  double best = 1e9;
  for (auto _ : bench) {
    for (int run = 0; run < 10; ++run) {
      char folder[] = "/tmp/tarivo-start-XXXXXX";
      if (!mkdtemp(folder))
        break;
      const std::string program = std::string(folder) + "/tarivo";
      std::filesystem::copy_file(TARIVO_PATH, program);
      // A settings file beside it: a portable copy, whose folder holds its data.
      std::fclose(std::fopen((std::string(folder) + "/tarivo.INI").c_str(), "w"));
      const std::string network = std::string("/N:sim:") + folder + "/";
      const char* argv[] = {program.c_str(), network.c_str(), "/T:17.03.1999 10:00:00", nullptr};
      XSync(display, True);  // events of earlier runs dropped
      const auto start = std::chrono::steady_clock::now();
      pid_t pid;
      if (posix_spawn(&pid, argv[0], nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
        bench.SkipWithError("tarivo could not be started");
        break;
      }
      const bool mapped = WaitForMappedWindow(display);
      const double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count();
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
      std::filesystem::remove_all(folder);
      if (!mapped) {
        bench.SkipWithError("no window was mapped");
        break;
      }
      best = std::min(best, ms);
    }
  }
  XCloseDisplay(display);
  bench.counters["best_ms"] = best;
  bench.counters["goal_ms"] = 80;
}
BENCHMARK(BM_StartToMappedWindow)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
