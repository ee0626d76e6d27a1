#include "replay/replay.h"

#include <algorithm>

#include "base/file_names.h"
#include "meter/zone_selection.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/memory_file_system.h"
#include "platform/posix/local_clock.h"
#include "platform/posix/posix_file_system.h"
#include "program/core.h"
#include "tariff/ruleset_volume.h"

namespace tarivo {
namespace {

class Recorder final : public MeterEvents {
 public:
  Recorder(ReplayResult& result, bool keep_steps) : result_(result), keep_steps_(keep_steps) {}
  void UnitBegun(const UnitStep& step) override {
    if (keep_steps_)
      result_.steps.push_back(step);
  }
  void DataCharged(const DataCharge& charge) override {
    if (keep_steps_)
      result_.data_charges.push_back(charge);
  }
  bool WantsUnits() const override { return keep_steps_; }
  void SignalGiven(MeterSignal signal, const std::string& zeit) override {
    result_.signals.push_back({signal, zeit});
  }

 private:
  ReplayResult& result_;
  bool keep_steps_;
};

// The line of a replayed connection: its counters at the clock's moment, for whichever
// connection the meter asks (it meters by hand).
class ReplayLine final : public DialUpNetwork {
 public:
  ReplayLine(const ReplayRequest& request, const Clock& clock) : request_(request), clock_(clock) {}
  std::vector<DialUpConnection> ActiveConnections() override { return {}; }
  std::optional<std::vector<std::string>> PhonebookEntries() override { return std::nullopt; }
  void Dial(const std::string&, const std::string&, const std::string&) override {}
  void HangUp(int64_t) override {}
  std::optional<std::string> ErrorText(uint32_t) override { return std::nullopt; }
  // The connection has come to its end: every byte of it is moved.
  void End() { ended_ = true; }
  std::optional<TrafficCounters> TrafficOf(int64_t) override {
    if (!request_.traffic)
      return std::nullopt;
    const int64_t elapsed_ms =
        std::clamp<int64_t>(ToMilliseconds(clock_.Now() - request_.start), 0, request_.duration_ms);
    const ReplayTraffic& traffic = *request_.traffic;
    // The line has moved nothing when the meter starts; a connection of no time moves its
    // bytes at its one tick, its end.
    if (elapsed_ms == 0 && !ended_)
      return TrafficCounters{};
    if (traffic.trace.empty()) {
      return TrafficCounters{BytesMovedBy(traffic.total.received, elapsed_ms, request_.duration_ms),
                             BytesMovedBy(traffic.total.sent, elapsed_ms, request_.duration_ms)};
    }
    TrafficCounters now;
    for (const TrafficSample& sample : traffic.trace) {
      if (sample.second * 1000 > elapsed_ms)
        break;
      now = sample.counters;
    }
    return now;
  }

 private:
  const ReplayRequest& request_;
  const Clock& clock_;
  bool ended_ = false;
};

// Without a log file of its own the replay writes its line to a log held in memory.
constexpr const char* kMemoryLog = "/replay/tarivo.LOG";

void ApplyRequest(const ReplayRequest& request, CoreState& state) {
  MnuCityZoneClick(state.Menu, state.Display, request.zone);
  if (request.ruleset) {
    state.Rulesets.Offered = {request.ruleset};
    state.Menu.RulesetItems = {MenuItemState(request.ruleset->name)};
    MnuRulesetClick(state.Menu, state.Display, state.Rulesets, 0);
  }
  if (request.city_weekend)
    ToggleSpecialTariff(state.Menu, SpecialTariff::CityWeekend);
  if (request.city_plus)
    ToggleSpecialTariff(state.Menu, SpecialTariff::CityPlus);
  if (request.buendelung)
    ToggleSpecialTariff(state.Menu, SpecialTariff::Buendelung);

  Settings& settings = state.Settings;
  settings.Analog = request.analog;
  settings.Einheiten = request.einheiten;
  settings.WarnZeit = request.warn_zeit;
  settings.WarnZeitMin = request.warn_zeit_min;
  settings.WarnZeitDM = request.warn_zeit_dm;
  // Every signal counts as the default beep, so that each one the meter gives is reported.
  settings.Signal = settings.SignalAnmldg = settings.SignalZeit = settings.SignalDM =
      settings.SignalAuflegen = 1;
  // No dial-up network and no window in a replay.
  settings.Automatik = false;
  settings.Titelleiste = false;
  state.Meter.CityPlusUsed = request.city_plus_used;
  settings.StartTag = std::to_string(request.start_day);
  // The connection has its name from the start: a replay asks for nothing, and the name
  // prompt's history in the settings file (the window program's) stays untouched.
  settings.NameManuell = false;
  state.Meter.ConnectionName = request.name;
  const std::string log = request.log_file.empty() ? kMemoryLog : request.log_file;
  state.ProgramFolder = FolderOfPath(log);
  state.Meter.LogFileName = log;
}

}  // namespace

ReplayResult ReplayConnection(const ReplayRequest& request) {
  ReplayResult result;
  Recorder recorder(result, request.keep_steps);
  MemoryFileSystem memory;
  PosixFileSystem disk;
  HeadlessPlatform platform(request.start,
                            request.log_file.empty() ? static_cast<FileSystem&>(memory) : disk);
  ScriptedClock& clock = platform.clock;
  RecordingDialogs& dialogs = platform.dialogs;
  ReplayLine line(request, clock);
  Services services = platform.services();
  Services replayed{services.clock,
                    services.sound,
                    services.files,
                    services.dialogs,
                    line,
                    services.titlebar,
                    services.shell,
                    services.processes,
                    services.notifications,
                    services.secrets};
  Core core(replayed, &recorder);
  CoreState& state = core.state();
  ApplyRequest(request, state);
  // A replay runs hours in moments: its marker on the disk is rewritten once a second of
  // real time, not at every unit; the window program's at every unit.
  LocalClock real_clock;
  core.log_writer().PaceMarkers(real_clock, SecondsToDays(1));
  core.log_writer().PrepareLogFile();

  // A click on the latching button turns it over before its handler runs.
  state.BtnStartStop.Down = true;
  core.BtnStartStopClick(StartStopSender::Button);
  const auto tick_at = [&](int64_t elapsed_ms) {
    clock.SetLocal(request.start +
                   static_cast<double>(elapsed_ms) / static_cast<double>(kMillisecondsPerDay));
    core.Timer1Timer();
  };
  // Ticks k × tick_ms come while they are before the end; one last tick comes at the end.
  const int64_t last_tick = (request.duration_ms - 1) / request.tick_ms;
  for (int64_t tick = 1; tick <= last_tick; ++tick)
    tick_at(tick * request.tick_ms);
  line.End();
  tick_at(request.duration_ms);
  state.BtnStartStop.Down = false;
  core.BtnStartStopClick(StartStopSender::Button);

  const MeterDisplay& display = state.Display;
  const MeterState& meter = state.Meter;
  result.betrag = display.LblBetrag.Caption;
  result.einheiten = display.LblEinheiten.Caption;
  result.zeit = display.LblZeit.Caption;
  result.countdown = display.LblCountDown.Caption;
  result.countdown_red = display.LblCountDown.Color == TextColor::Red;
  result.tarif = display.LblTarif.Caption;
  result.tarif_hint = display.LblTarif.Hint;
  result.zone = display.LblZone.Caption;
  result.zone_hint = display.LblZone.Hint;
  result.currency = display.Label1.Caption;
  result.paid_units = meter.RulesetSteps ? meter.RulesetUnits() : meter.PaidUnits;
  result.cityplus_units = meter.CityPlusUnits;
  result.tenplus_units = meter.TenPlusUnits;
  result.tonline_minutes = meter.TOnlineMinutes;
  result.cityplus_used = meter.CityPlusUsed;
  result.log_line = core.log_writer().last_line();
  result.bytes = meter.Traffic.Bytes();
  for (const RecordingDialogs::Message& message : dialogs.messages()) {
    (message.kind == MessageKind::Error ? result.errors : result.notices).push_back(message.text);
  }
  return result;
}

}  // namespace tarivo
