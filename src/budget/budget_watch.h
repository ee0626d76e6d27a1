#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "budget/budget_figures.h"
#include "platform/dialogs.h"
#include "platform/services.h"

namespace tarivo {

struct BudgetBar;
struct BudgetState;
struct LogState;
struct MeterDisplay;
struct MeterState;
struct PopupMenu;
struct RulesetState;
struct OptionsState;
struct Settings;

// What the budget asks of the rest of the program; the core answers.
// The currency of the tariff in use, in which the budget's amounts are: the running
// connection's, else the one marked in the menu ("DM", a ruleset's symbol).
std::string BudgetCurrency(const MeterState& meter, const PopupMenu& menu,
                           const RulesetState& rulesets);

class BudgetPeers {
 public:
  virtual ~BudgetPeers() = default;
  // Keeps the warnings given in the settings file, so that a restart does not repeat them.
  virtual void SaveBudgetWarnings() = 0;
  // Hangs up every connection, as the automatic hang-up does.
  virtual void HangUpAll() = 0;
};

// The budget at every tick: the figures of the billing period and of the day (the log's
// entries and the connection metered now) against the limits the user set, the warning at
// the chosen share and at the limit, each once a limit and period, and the hang-up at a
// limit after a countdown that the user can stop.
class BudgetWatch {
 public:
  // The records the budget reads and writes.
  struct Records {
    BudgetState& budget;
    MeterDisplay& display;  // the amount's tooltip names the period's amount and limit
    const MeterState& meter;
    const PopupMenu& menu;
    const LogState& log;
    const Settings& settings;
    const OptionsState& options;  // while the options are open, their edits are not in force
    const RulesetState& rulesets;
  };
  BudgetWatch(const Records& records, const Services& services, BudgetPeers& peers);

  // After the meter's tick.
  void Timer1Timer();
  // The settings in force: those confirmed with OK, not the edits of the options open now.
  const Settings& SettingsInForce() const;

  // The currency the budget counts amounts in: the metered connection's, else the chosen
  // tariff's.
  std::string Currency() const;

 private:
  // The figures of the connection metered now, as its log line will hold them.
  std::optional<BudgetFigures> RunningFigures() const;
  void ShowFigures(const std::vector<BudgetLimit>& limits, const std::string& currency,
                   const BudgetFigures& in_period, const BudgetFigures& in_day,
                   const DateRange& period, DateTime now);
  void Warn(const std::vector<BudgetLimit>& limits, const std::string& currency,
            const BudgetFigures& in_period, const BudgetFigures& in_day, const DateRange& period,
            DateTime now);
  void Tell(const std::string& summary, const std::string& body);
  void CountDownToHangUp(const std::string& reason);

  Records records_;
  Services services_;
  BudgetPeers& peers_;
  LoggedFiguresCache log_figures_;
  // Set while a message or the countdown is open: the ticks that run meanwhile leave the
  // budget alone.
  bool dialog_open_ = false;
  // The start of the connection whose hang-up was offered: once a connection.
  std::optional<DateTime> hang_up_offered_for_;
};

// The value a budget bar's whole width stands for: its limit, or what is used or projected
// when that is more, so that the limit's line and every part of the bar fit.
int64_t BudgetBarScale(const BudgetBar& bar);

// Counts the budget's hang-up down: 30 seconds, one text a second.
class BudgetHangUpCountdown final : public RedialTicker {
 public:
  static constexpr int kSeconds = 30;
  std::string Tick() override;
  bool Done() const override { return Countdown <= 0; }
  int Countdown = kSeconds;
};

}  // namespace tarivo
