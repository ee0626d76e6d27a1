#pragma once

#include <functional>

#include "budget/budget_watch.h"
#include "log/log_writer.h"
#include "meter/charge_meter.h"
#include "meter/connection_watcher.h"
#include "meter/meter_peers.h"
#include "meter/start_stop.h"
#include "meter/title_bar_display.h"
#include "platform/services.h"
#include "program/settings_store.h"
#include "state/core_state.h"

namespace tarivo {

class MeterEvents;

// The program without its windows: all state and the handlers the front ends call. The
// window program, tarivo-cli and the tests each build one with their own services.
class Core final : private MeterPeers,
                   private WatcherPeers,
                   private LogWriterPeers,
                   private BudgetPeers {
 public:
  explicit Core(const Services& services, MeterEvents* events = nullptr);
  Core(const Core&) = delete;
  Core& operator=(const Core&) = delete;

  CoreState& state() { return state_; }
  const Services& services() const { return services_; }
  const CoreState& state() const { return state_; }
  ChargeMeter& meter() { return meter_; }
  SettingsStore& settings_store() { return settings_store_; }
  LogWriter& log_writer() { return log_writer_; }
  ConnectionWatcher& watcher() { return watcher_; }
  BudgetWatch& budget() { return budget_; }

  // The main window's timer tick.
  void Timer1Timer() {
    meter_.Timer1Timer();
    budget_.Timer1Timer();
  }
  // The start/stop button, or its menu item.
  void BtnStartStopClick(StartStopSender sender);
  // "Verbindung beenden".
  void HangUpAll() override;
  // What the window does when the countdown has just turned red, before the unit-end
  // signal sounds: it paints the red countdown at once.
  void SetCountdownRepaint(std::function<void()> repaint) {
    countdown_repaint_ = std::move(repaint);
  }

 private:
  void WriteLogEntry(bool ToLogFile) override { log_writer_.WriteLogEntry(ToLogFile); }
  void KeepBytesInMarker() override { log_writer_.KeepBytesInMarker(); }
  // A run without a settings file (a replay) keeps its count in memory.
  void SaveVolumeAccounts() override {
    if (!state_.Startup.IniFileName.empty())
      settings_store_.SaveSettings();
  }
  void PrepareLogFile() override { log_writer_.PrepareLogFile(); }
  bool PollConnections() override { return watcher_.PollConnections(); }
  void HandleMinimizedWindow() override;
  void ShowInTitleBar(const std::string& text) override { title_bar_.ShowInTitleBar(text); }
  void ClearTitleBar() override { title_bar_.ClearTitleBar(); }
  void CloseMainWindow() override { state_.Window.CloseRequested = true; }
  void RepaintCountdown() override {
    if (countdown_repaint_)
      countdown_repaint_();
  }
  void HandleDialError(uint32_t code) override;
  void StartConnectionPrograms(int mode) override;
  std::string NameOfManualConnection(const std::string& name) override;
  void SaveBudgetWarnings() override { settings_store_.SaveSettings(); }

  Services services_;
  CoreState state_;
  ChargeMeter meter_;
  SettingsStore settings_store_;
  LogWriter log_writer_;
  ConnectionWatcher watcher_;
  TitleBarDisplay title_bar_;
  BudgetWatch budget_;
  std::function<void()> countdown_repaint_;
};

}  // namespace tarivo
