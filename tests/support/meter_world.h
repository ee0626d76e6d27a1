#pragma once

#include <stdexcept>

#include <string>
#include <vector>

#include "base/date_time.h"
#include "meter/charge_meter.h"
#include "meter/meter_peers.h"
#include "program/core_records.h"
#include "state/core_state.h"
#include "support/fake_platform.h"

namespace tarivo::testing {

// Records what the meter asks of the rest of the program; the watcher's answer is scripted.
class FakePeers final : public MeterPeers {
 public:
  void HandleMinimizedWindow() override {}
  void RepaintCountdown() override {}
  bool PollConnections() override {
    ++polls;
    return connection_established;
  }
  void WriteLogEntry(bool to_log_file) override {
    calls.push_back(to_log_file ? "WriteLogEntry(true)" : "WriteLogEntry(false)");
  }
  void KeepBytesInMarker() override { ++bytes_kept; }
  void SaveVolumeAccounts() override { ++volume_saves; }
  void PrepareLogFile() override { calls.push_back("PrepareLogFile"); }
  void ShowInTitleBar(const std::string& text) override { title = text; }
  void ClearTitleBar() override { calls.push_back("ClearTitleBar"); }
  void CloseMainWindow() override { calls.push_back("CloseMainWindow"); }

  bool connection_established = false;
  int polls = 0;
  int bytes_kept = 0;
  int volume_saves = 0;
  std::string title;
  std::vector<std::string> calls;
};

// A whole meter on a scripted clock, stepped in the window's 988 ms ticks.
struct MeterWorld : FakePlatform {
  explicit MeterWorld(DateTime local_start) : FakePlatform(local_start) {}

  DateTime start_local() const { return clock.Now(); }
  // A start by hand, as a click on the start button.
  void StartByHand() {
    state.Meter.Manual = true;
    meter.ToggleMeter();
  }
  void Tick() {
    clock.AdvanceMilliseconds(988);
    meter.Timer1Timer();
  }
  // Ticks until the online time has reached `seconds`.
  void TickUntil(double seconds) {
    while (ToMilliseconds(clock.Steady() - state.Meter.StartSteady) < seconds * 1000)
      Tick();
  }
  // Ticks until another unit has been counted; a unit that does not come within the
  // longest unit of the tables (240 s) and a margin ends the test at once, rather than
  // ticking on until the suite's timeout.
  void TickToNextUnit() {
    const int units = state.Meter.PaidUnits + state.Meter.CityPlusUnits;
    constexpr int kMostTicks = 300;
    for (int ticks = 0; state.Meter.PaidUnits + state.Meter.CityPlusUnits == units; ++ticks) {
      if (ticks == kMostTicks)
        throw std::runtime_error("no new unit within 300 ticks");
      Tick();
    }
  }
  int beeps() const {
    int count = 0;
    for (const auto& sound : sound.sounds())
      count += sound.is_beep;
    return count;
  }

  FakePeers peers;
  CoreState state;
  ChargeMeter meter{MeterRecordsOf(state), services(), peers};
};

// The settings of a phonebook entry with its own zone choice, lead time and log file.
inline ConnectionSettings Entry(std::string name, std::string tarif, std::string vorlauf = "0",
                                std::string logdatei = kLogFileOfMenu) {
  ConnectionSettings entry;
  entry.Name = std::move(name);
  entry.Tarif = std::move(tarif);
  entry.VorlaufZeit = std::move(vorlauf);
  entry.Logdatei = std::move(logdatei);
  return entry;
}

// A local date-time from its parts; fails the test's expectations loudly when impossible.
DateTime At(int year, int month, int day, int hour, int minute = 0, int second = 0);

}  // namespace tarivo::testing
