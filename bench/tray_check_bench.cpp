// Timing of the question the main window asks at every tick: is there a system tray?
// Run it on the desktop in question (an XEmbed tray such as trayer, or a D-Bus
// StatusNotifier host such as KDE's); the tick comes once a second.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSystemTrayIcon>

namespace {

void TrayAvailability(benchmark::State& state) {
  bool available = false;
  for (auto _ : state) {
    available = QSystemTrayIcon::isSystemTrayAvailable();
    benchmark::DoNotOptimize(available);
  }
  state.SetLabel(available ? "Infobereich vorhanden" : "kein Infobereich");
}
BENCHMARK(TrayAvailability)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
