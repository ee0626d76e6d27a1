#include "meter/charge_meter.h"

#include <algorithm>
#include <climits>

#include "base/number_format.h"
#include "dial/dial_menu.h"
#include "log/log_files.h"
#include "meter/advance_unit.h"
#include "meter/follow_line_traffic.h"
#include "meter/give_signal.h"
#include "meter/meter_events.h"
#include "meter/meter_peers.h"
#include "meter/zone_selection.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "settings/settings.h"
#include "state/log_state.h"
#include "state/meter_display.h"
#include "state/meter_state.h"
#include "state/popup_menu.h"
#include "state/ruleset_state.h"
#include "state/startup_values.h"
#include "state/tray_icon.h"
#include "tariff/billing_period.h"
#include "tariff/charge_rules.h"
#include "tariff/prices.h"

namespace tarivo {
namespace {

// What the tariff letter's hint says of a ruleset's step: the line of its rule.
std::string RulesetStepHint(const RulesetStep& step) {
  if (step.line == 0)
    return "Anfangstakt der Tarifdatei";
  return "Regel in Zeile " + std::to_string(step.line) + " der Tarifdatei";
}

// "m:ss" of a time left: characters 5 to 8 of "hh:mm:ss", so the minutes show their last
// digit only. A negative value shows its magnitude.
std::string CountdownText(DateTime left) {
  return FormatTime(left).substr(4, 4);
}

}  // namespace

ChargeMeter::ChargeMeter(const Records& records, const Services& services, MeterPeers& peers,
                         MeterEvents* events)
    : records_(records), services_(services), peers_(peers), events_(events) {}

void ChargeMeter::ToggleMeter() {
  toggling_ = true;
  if (records_.meter.Running) {
    End();
  } else {
    Start();
  }
  toggling_ = false;
}

// The CityPlus allowance belongs to a billing period. A program that runs into the next one
// (a window left open over the start day, a connection past midnight) counts it afresh from
// the period's first unit, as a start of the program would. A connection running over the
// period's start keeps what it counted; its units from the new period's first day on count
// against the new allowance.
void ChargeMeter::FollowTheBillingPeriod() {
  StartupValues& startup = records_.startup;
  const DateTime now = services_.clock.Now();
  if (startup.RunStartDate <= 0) {
    // A run without a start-up (a replay) begins today.
    startup.RunStartDate = static_cast<DateTime>(DayNumber(now));
    return;
  }
  // The count belongs to the period of this day then; it is saved as the settings' "Datum".
  if (FollowBillingPeriod(startup.RunStartDate, now, StartDayOf(records_.settings.StartTag))) {
    records_.meter.CityPlusUsed = 0;
  }
}

void ChargeMeter::Start() {
  FollowTheBillingPeriod();
  MeterState& meter = records_.meter;
  meter.Running = true;
  meter.SavedCityPlus = records_.menu.MnuCityPlus.Checked;
  meter.UnitsPerStep = UnitsPerStep(records_.menu.MnuBuendelung.Checked);
  records_.log.MenuLogFileName = meter.LogFileName;
  meter.AmountSignalled = false;
  meter.StartTime = services_.clock.Now();
  meter.StartSteady = services_.clock.Steady();

  if (!meter.Manual) {
    if (meter.ConnectionName.empty())
      meter.ConnectionName = meter.LastConnectionName;
    if (const ConnectionSettings* connection =
            FindConnection(records_.settings, meter.ConnectionName)) {
      // A lead time that is no number (an edited file) counts as none.
      const DateTime lead = WholeNumberOr(connection->VorlaufZeit, 0) * kOneSecond;
      meter.StartTime -= lead;
      meter.StartSteady -= lead;
      // A connection's own log, found by its real name; a name that is empty or a path
      // (an edited file) means the log of the menu.
      if (connection->Logdatei != kLogFileOfMenu && IsLogBaseName(connection->Logdatei)) {
        meter.LogFileName =
            LogFilePathOf(records_.program_folder, records_.log, connection->Logdatei);
        peers_.PrepareLogFile();
      }
    }
  }

  // Nothing of the connection before: its online time stays until the first tick, and a
  // connection ended before one would log it.
  meter.Elapsed = 0.0;
  records_.display.LblZeit.Caption = FormatTime(0.0);
  meter.UnitEnd = 0;
  meter.PaidUnits = 0;
  meter.CityPlusUnits = 0;
  meter.TenPlusUnits = 0;
  meter.TOnlineMinutes = 0;

  ShowZoneLetter(records_.meter, records_.display, records_.menu, records_.settings,
                 records_.rulesets);
  meter.RulesetSteps.reset();
  meter.RulesetVolume.reset();
  // The bytes count from the line's counters as they are now.
  if (meter.Manual)
    meter.LineHandle = 0;
  meter.Traffic = {};
  meter.Rate = {};
  // On the line of a connection that a crash ended, still up, the bytes count from where
  // the crashed line's marker left them: the two lines hold every byte once.
  // Otherwise from the counters the line had when the watcher first saw it, so that the
  // bytes moved between the line's coming up and this start count too.
  const std::optional<LogState::CrashedLine> crashed = records_.log.LineOfCrash;
  records_.log.LineOfCrash.reset();
  const std::optional<TrafficCounters> first_seen = meter.LineCountersAtUp;
  meter.LineCountersAtUp.reset();
  if (crashed && !meter.Manual && crashed->handle == meter.LineHandle)
    meter.Traffic = {true, crashed->counters, crashed->counters, {}};
  else if (first_seen && !meter.Manual)
    meter.Traffic = {true, *first_seen, *first_seen, {}};
  FollowLineTraffic(meter.Traffic, services_.dialup.TrafficOf(meter.LineHandle));
  FollowThroughput(meter.Rate, meter.Traffic.Bytes(), 0);
  if (meter.ActiveRuleset) {
    // Steps are timed from the login second the log keeps, so that the line's login and
    // duration price the connection again to the same figures.
    const int64_t login_ms = ToMilliseconds(meter.StartTime) / 1000 * 1000;
    meter.RulesetSteps.emplace(*meter.ActiveRuleset, login_ms);
    if (meter.ActiveRuleset->PricesVolume()) {
      meter.RulesetVolume.emplace(*meter.ActiveRuleset, login_ms,
                                  meter.VolumeAccounts[meter.ActiveRuleset->file_name],
                                  StartDayOf(records_.settings.StartTag));
    }
    BeginRulesetSteps(0);
    MoveRulesetData(0);
    ShowRulesetFigures();
  } else {
    const UnitDecision unit = AdvanceUnit(records_.meter, records_.display, records_.menu,
                                          records_.settings, services_.clock.Now());
    if (events_) {
      events_->UnitBegun({FormatTime(0.0), std::string(unit.letter), unit.seconds,
                          meter.PaidUnits + meter.CityPlusUnits});
    }
    if (!HasMinuteFee())
      ShowAmount(AmountOfUnits());
    records_.display.LblEinheiten.Caption = std::to_string(meter.PaidUnits + meter.CityPlusUnits);
  }
  records_.tray.Icon = "IconRed";

  if (records_.log.LogEnabled)
    peers_.WriteLogEntry(false);
  if (records_.log.LogEnabled)
    peers_.WriteLogEntry(true);
  SetMenuForRunning();
}

void ChargeMeter::End() {
  MeterState& meter = records_.meter;
  meter.Running = false;
  // What the data's tariff counted goes on into the next connection under it.
  if (meter.RulesetVolume)
    meter.VolumeAccounts[meter.ActiveRuleset->file_name] = meter.RulesetVolume->account();
  meter.LastConnectionName = meter.ConnectionName;
  records_.tray.Icon = "IconBlack";
  records_.tray.SetTooltip("Tarivo Pro");
  if (records_.settings.Titelleiste)
    peers_.ClearTitleBar();
  records_.menu.MnuCityPlus.Checked = meter.SavedCityPlus;
  if (records_.log.LogEnabled)
    peers_.WriteLogEntry(true);
  meter.ConnectionName.clear();
  meter.LogFileName = records_.log.MenuLogFileName;
  peers_.PrepareLogFile();
  SetMenuForRunning();
}

void ChargeMeter::SetMenuForRunning() {
  const bool stopped = !records_.meter.Running;
  PopupMenu& menu = records_.menu;
  for (const ZoneRow& row : ZoneRows()) {
    if (row.menu_place == ZoneMenuPlace::Main)
      menu.ZoneItem(row.zone).Enabled = stopped;
  }
  for (MenuItemState* item :
       {&menu.MnuService, &menu.MnuWeitereTarife, &menu.MnuSonder, &menu.MnuLogDateien})
    item->Enabled = stopped;
  EnableDialMenu(records_.menu, records_.settings, records_.meter);
}

bool ChargeMeter::HasMinuteFee() const {
  return ZoneRowOf(records_.meter.ActiveZone).HasMinuteFee();
}

float ChargeMeter::AmountOfUnits() const {
  const MeterState& meter = records_.meter;
  return UnitsAmount(!records_.settings.Analog, meter.PaidUnits, meter.TenPlusUnits);
}

void ChargeMeter::ShowAmount(float amount) {
  records_.display.LblBetrag.Caption = FormatAmount(amount);
}

void ChargeMeter::Timer1Timer() {
  if (toggling_)
    return;
  peers_.HandleMinimizedWindow();

  MeterState& meter = records_.meter;
  MeterDisplay& display = records_.display;
  if (!meter.Running) {
    FollowTheBillingPeriod();
    if (!records_.settings.Automatik)
      return;
    const bool established = peers_.PollConnections();
    if (!established)
      meter.StoppedLine.reset();
    else if (meter.StoppedLine != meter.LineHandle)
      ToggleMeter();
    return;
  }

  meter.Elapsed = services_.clock.Steady() - meter.StartSteady;
  display.LblZeit.Caption = FormatTime(meter.Elapsed);
  FollowLineTraffic(meter.Traffic, services_.dialup.TrafficOf(meter.LineHandle));
  FollowThroughput(meter.Rate, meter.Traffic.Bytes(), ToMilliseconds(meter.Elapsed));

  std::optional<DateTime> countdown;
  if (meter.RulesetSteps) {
    // A step is paid at the first tick after it began, as a unit of the zones is; a block
    // of data at the first tick that sees its first byte.
    const int64_t elapsed_ms = ToMilliseconds(meter.Elapsed);
    const bool stepped = BeginRulesetSteps(elapsed_ms);
    if (MoveRulesetData(elapsed_ms) || stepped) {
      if (!FitsTheLog(meter.RulesetAmount(), meter.ActiveRuleset->currency_digits)) {
        StopAtAnAmountTooLarge();
        return;
      }
      ShowRulesetFigures();
      AfterStepsBegun();
    }
    if (meter.RulesetSteps->NextStepMs()) {
      countdown = UnitCountdown(meter.UnitEnd - meter.Elapsed);
      display.LblCountDown.Caption = CountdownText(*countdown);
    } else {
      // A step of no length lasts until another rule counts.
      display.LblCountDown.Caption = "ewig";
    }
    SignalOnlineTime();
  } else if (ZoneRowOf(MarkedZone(records_.menu)).per_call) {
    // A call of one unit, however long it lasts.
    display.LblCountDown.Caption = "ewig";
  } else {
    countdown = UnitCountdown(meter.UnitEnd - meter.Elapsed);
    display.LblCountDown.Caption = CountdownText(*countdown);
    if (CountdownAtZero(*countdown)) {
      BeginNextUnit();
      countdown = meter.UnitEnd - meter.Elapsed + kOneSecond;
    }
    if (HasMinuteFee())
      ChargeTOnlineMinute();
    SignalOnlineTime();
  }

  if (records_.log.LogEnabled)
    peers_.KeepBytesInMarker();
  UpdateTooltip();
  ColourCountdown(countdown);

  if (!meter.Manual && !peers_.PollConnections()) {
    ToggleMeter();
    if (records_.settings.AutoBeenden)
      peers_.CloseMainWindow();
  }
}

void ChargeMeter::BeginNextUnit() {
  MeterState& meter = records_.meter;
  MeterDisplay& display = records_.display;
  FollowTheBillingPeriod();
  const int32_t units_before = meter.PaidUnits + meter.CityPlusUnits;
  const UnitDecision unit = AdvanceUnit(records_.meter, records_.display, records_.menu,
                                        records_.settings, services_.clock.Now());
  const int32_t units = meter.PaidUnits + meter.CityPlusUnits;
  if (events_) {
    events_->UnitBegun(
        {display.LblZeit.Caption, std::string(unit.letter), unit.seconds, units - units_before});
  }
  display.LblEinheiten.Caption = std::to_string(units);

  const float amount = AmountOfUnits();
  if (!HasMinuteFee())
    ShowAmount(amount);
  display.LblCountDown.Caption = CountdownText(meter.UnitEnd - meter.Elapsed + kOneSecond);
  if (records_.log.LogEnabled)
    peers_.WriteLogEntry(false);
  SignalAmount(amount);
}

void ChargeMeter::SignalOnlineTime() {
  if (records_.display.LblZeit.Caption == records_.settings.WarnZeitDM)
    Signal(records_.settings.SignalDM, records_.settings.SoundDM, MeterSignal::OnlineTime);
}

void ChargeMeter::SignalAmount(double amount) {
  MeterState& meter = records_.meter;
  // A threshold that is no number (an edited file) never signals.
  const std::optional<double> threshold = ParseDecimal(records_.settings.WarnZeitMin);
  if (!meter.AmountSignalled && threshold && *threshold <= amount + kAmountSignalTolerance) {
    meter.AmountSignalled = true;
    Signal(records_.settings.SignalZeit, records_.settings.SoundZeit, MeterSignal::Amount);
  }
}

bool ChargeMeter::BeginRulesetSteps(int64_t elapsed_ms) {
  MeterState& meter = records_.meter;
  MeterDisplay& display = records_.display;
  RulesetMeter& steps = *meter.RulesetSteps;
  std::vector<RulesetStep> begun;
  const bool each_step = events_ && events_->WantsUnits();
  if (steps.BeginStepsBefore(elapsed_ms, each_step ? &begun : nullptr) == 0)
    return false;
  if (each_step) {
    for (const RulesetStep& step : begun) {
      events_->UnitBegun({FormatTime(SecondsToDays(static_cast<double>(step.start_ms) / 1000)),
                          std::string(kRulesetTariffLetter),
                          static_cast<float>(static_cast<double>(step.rate.length_ms) / 1000), 1});
    }
  }
  const RulesetStep& last = steps.LastStep();
  display.LblTarif.Caption = std::string(kRulesetTariffLetter);
  display.LblTarif.Hint = RulesetStepHint(last);
  meter.UnitLength = SecondsToDays(static_cast<double>(last.rate.length_ms) / 1000);
  if (const std::optional<int64_t> next = steps.NextStepMs())
    meter.UnitEnd = SecondsToDays(static_cast<double>(*next) / 1000);
  return true;
}

bool ChargeMeter::MoveRulesetData(int64_t elapsed_ms) {
  MeterState& meter = records_.meter;
  if (!meter.RulesetVolume)
    return false;
  const int64_t days = meter.RulesetVolume->DaysPaid();
  const int64_t included_before = meter.RulesetVolume->account().included_used;
  const std::optional<TrafficCounters> bytes = meter.Traffic.Bytes();
  const bool each_charge = events_ && events_->WantsUnits();
  std::vector<VolumeBlock> begun;
  const int64_t blocks = meter.RulesetVolume->Move(
      elapsed_ms, bytes ? bytes->received + bytes->sent : 0, each_charge ? &begun : nullptr);
  const int64_t days_now = meter.RulesetVolume->DaysPaid();
  if (each_charge) {
    const Ruleset& ruleset = *meter.ActiveRuleset;
    const std::string zeit = FormatTime(SecondsToDays(static_cast<double>(elapsed_ms) / 1000));
    for (int64_t day = days; day < days_now; ++day) {
      events_->DataCharged(
          {DataCharge::Kind::Day, zeit, 0, 0, 1, ruleset.per_day.Format(ruleset.currency_digits)});
    }
    for (const VolumeBlock& block : begun) {
      events_->DataCharged({DataCharge::Kind::Block, zeit, block.first_byte, block.volume.bytes,
                            block.count, block.volume.cost.Format(ruleset.currency_digits)});
    }
  }
  KeepVolumeAccount(days_now != days, included_before);
  return blocks > 0 || days_now != days;
}

void ChargeMeter::KeepVolumeAccount(bool day_paid, int64_t included_before) {
  MeterState& meter = records_.meter;
  const VolumeAccount& account = meter.RulesetVolume->account();
  if (!day_paid && account.included_used == included_before)
    return;
  // A day paid is saved at once; the allowance's bytes, which change at every tick while
  // they flow, a few seconds behind at most.
  const DateTime now = services_.clock.Steady();
  if (!day_paid && now - volume_saved_ < kVolumeSavePaceSeconds * kOneSecond)
    return;
  volume_saved_ = now;
  meter.VolumeAccounts[meter.ActiveRuleset->file_name] = account;
  peers_.SaveVolumeAccounts();
}

void ChargeMeter::ShowRulesetFigures() {
  MeterState& meter = records_.meter;
  const int64_t units = meter.RulesetUnits();
  // The zones' count; a ruleset's own, which may pass 32 bits, is RulesetUnits().
  meter.PaidUnits = static_cast<int32_t>(std::min<int64_t>(units, INT32_MAX));
  records_.display.LblEinheiten.Caption = std::to_string(units);
  records_.display.LblBetrag.Caption =
      meter.RulesetAmount().Format(meter.ActiveRuleset->currency_digits);
}

void ChargeMeter::StopAtAnAmountTooLarge() {
  MeterState& meter = records_.meter;
  // The display keeps the figures of the last tick, whose amount was exact: the line ends
  // with them.
  services_.dialogs.ShowMessage(MessageKind::Error, kAmountTooLargeMessage);
  if (!meter.Manual)
    meter.StoppedLine = meter.LineHandle;
  ToggleMeter();
}

void ChargeMeter::AfterStepsBegun() {
  if (records_.log.LogEnabled)
    peers_.WriteLogEntry(false);
  const MeterState& meter = records_.meter;
  SignalAmount(meter.RulesetAmount().Rounded(meter.ActiveRuleset->currency_digits));
}

void ChargeMeter::ChargeTOnlineMinute() {
  MeterState& meter = records_.meter;
  // One minute a tick at most: a tick comes every second.
  if (MinutesBegun(meter.Elapsed) > meter.TOnlineMinutes)
    meter.TOnlineMinutes += 1;
  ShowAmount(ConnectionAmount(meter.ActiveZone, !records_.settings.Analog, meter.PaidUnits,
                              meter.TenPlusUnits, meter.TOnlineMinutes));
}

void ChargeMeter::UpdateTooltip() {
  const MeterDisplay& display = records_.display;
  std::string text;
  if (records_.settings.TitelformatLang) {
    text = display.LblEinheiten.Caption + " GE / " + AmountWithCurrency() + " / " +
           display.LblZeit.Caption + " / " + display.LblCountDown.Caption;
  } else {
    text = AmountWithCurrency() + " / " + display.LblZeit.Caption;
  }
  // The data moved, where the line counts it.
  if (const std::optional<TrafficCounters> bytes = records_.meter.Traffic.Bytes())
    text += " / " + FormatBytes(bytes->received + bytes->sent);
  records_.tray.SetTooltip(text);
  // The display switched off while metering gives the window in front its caption back.
  if (records_.settings.Titelleiste)
    peers_.ShowInTitleBar(records_.tray.Tooltip);
  else
    peers_.ClearTitleBar();
}

std::string ChargeMeter::AmountWithCurrency() const {
  const MeterState& meter = records_.meter;
  const std::string& amount = records_.display.LblBetrag.Caption;
  if (!meter.ActiveRuleset || !meter.Running)
    return amount + " DM";
  return meter.ActiveRuleset->WithCurrency(amount);
}

void ChargeMeter::ColourCountdown(std::optional<DateTime> countdown) {
  LabelState& label = records_.display.LblCountDown;
  if (!countdown) {
    label.Color = TextColor::WindowText;
    return;
  }
  const TimeOfDay left = DecodeTime(*countdown);
  // A warning time that is no whole number switches the warning off.
  const int warn_seconds = WholeNumberOr(records_.settings.WarnZeit, -1);
  // A unit no longer than the warning time would be warned of at its start, every unit:
  // it is not warned of at all.
  const bool unit_outlasts_warning =
      ToMilliseconds(records_.meter.UnitLength) > static_cast<int64_t>(warn_seconds) * 1000;
  if (left.minute != 0 || warn_seconds < left.second || !unit_outlasts_warning) {
    label.Color = TextColor::WindowText;
    return;
  }
  if (label.Color == TextColor::WindowText) {
    label.Color = TextColor::Red;
    peers_.RepaintCountdown();
    Signal(records_.settings.Signal, records_.settings.Sound, MeterSignal::UnitEnd);
  }
}

void ChargeMeter::Signal(int kind, const std::string& file, MeterSignal which) {
  if (events_)
    events_->SignalGiven(which, records_.display.LblZeit.Caption);
  GiveSignal(services_.sound, kind, file);
}

}  // namespace tarivo
