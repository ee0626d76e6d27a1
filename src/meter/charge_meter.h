#pragma once

#include <optional>
#include <string>

#include "base/date_time.h"
#include "platform/services.h"

namespace tarivo {

struct LogState;
struct MeterDisplay;
struct MeterState;
struct PopupMenu;
struct RulesetState;
struct Settings;
struct StartupValues;
struct TrayIcon;
class MeterPeers;
class MeterEvents;
enum class MeterSignal;
struct UnitDecision;

// Starts and ends metering and advances the meter at every tick of the main window's
// 988 ms timer: online time, countdown of the charge unit, units paid, 10Plus or from the
// CityPlus allowance, the T-Online minute fee, the amount, and the unit-end, amount and
// online-time signals. Works on its records only; the window draws them.
//
// The records, `services` and `peers` must outlive the meter; `events` may be null.
class ChargeMeter {
 public:
  // The records the meter reads and writes.
  struct Records {
    MeterState& meter;
    MeterDisplay& display;
    PopupMenu& menu;
    TrayIcon& tray;
    StartupValues& startup;  // the day the billing period was last followed
    LogState& log;
    Settings& settings;
    const RulesetState& rulesets;
    const std::string& program_folder;
  };
  ChargeMeter(const Records& records, const Services& services, MeterPeers& peers,
              MeterEvents* events = nullptr);

  // Starts metering when it is stopped, ends it when it runs.
  void ToggleMeter();
  // One tick of the timer.
  void Timer1Timer();

 private:
  void FollowTheBillingPeriod();
  void Start();
  void End();
  void SetMenuForRunning();
  // Whether the zone metered adds a fee per started minute (and shows the amount at every
  // tick, not only at a unit's beginning).
  bool HasMinuteFee() const;
  // The units' amount, without a minute fee: shown, and weighed by the amount signal.
  float AmountOfUnits() const;
  void BeginNextUnit();
  void ChargeTOnlineMinute();
  // The online-time signal, at the moment the display shows the time it waits for.
  void SignalOnlineTime();
  void SignalAmount(double amount);
  // Begins the ruleset's steps due by the online time `elapsed_ms`; false when none was
  // due.
  bool BeginRulesetSteps(int64_t elapsed_ms);
  // Charges the data moved and the days begun by `elapsed_ms` under a ruleset that prices
  // them; false when nothing was charged.
  bool MoveRulesetData(int64_t elapsed_ms);
  // The ruleset's units (steps and blocks) and amount in the window.
  void ShowRulesetFigures();
  // What the data tariff counted goes into the settings when it changed: a day rate paid
  // at once, the allowance used every kVolumeSavePaceSeconds at most.
  void KeepVolumeAccount(bool day_paid, int64_t included_before);
  static constexpr int kVolumeSavePaceSeconds = 5;
  // The ruleset's amount can no longer be held: the user is told and metering ends.
  void StopAtAnAmountTooLarge();
  // The marker and the amount signal after steps began at a tick.
  void AfterStepsBegun();
  // The amount with its currency, as the tooltip shows it: "1,45 DM", "$ 1,45".
  std::string AmountWithCurrency() const;
  void ShowAmount(float amount);
  void UpdateTooltip();
  void ColourCountdown(std::optional<DateTime> countdown);
  void Signal(int kind, const std::string& file, MeterSignal which);

  Records records_;
  Services services_;
  MeterPeers& peers_;
  MeterEvents* events_;
  // Set while ToggleMeter runs: a dialog it opens (the name prompt at the end) lets further
  // ticks run, and those must not start or end a meter halfway through.
  bool toggling_ = false;
  // The steady time the data tariff's count was last saved.
  DateTime volume_saved_ = 0.0;
};

}  // namespace tarivo
