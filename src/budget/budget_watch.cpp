/*
 * Compares what has been used with the limits in force at every timer tick, and shows, warns and
 * offers to hang up accordingly. Timer1Timer() adds up the log's figures and those of the running
 * connection for the period and for today, then hands the same figures to ShowFigures() and
 * Warn(). What has already been warned of lives in the budget state and is saved through the
 * peers, while the open-dialog flag and the connection last offered a hang-up live in the watch
 * itself. Messages and the countdown go through the dialog service, and ticks arriving while one
 * is open return at once.
 */
#include "budget/budget_watch.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "base/number_format.h"
#include "budget/budget_limits.h"
#include "log/line_currency.h"
#include "meter/give_signal.h"
#include "meter/zone_selection.h"
#include "platform/clock.h"
#include "platform/notifications.h"
#include "settings/settings.h"
#include "state/budget_state.h"
#include "state/log_state.h"
#include "state/meter_display.h"
#include "state/meter_state.h"
#include "state/options_state.h"
#include "tariff/projection.h"

namespace tarivo {
namespace {

// "Monatsgrenze", "Tagesgrenze der Online-Zeit": the limit as the warnings name it.
std::string LimitName(const BudgetLimit& limit) {
  // The amount is the plain case and gets no suffix. The warnings put "der" before this name,
  // which fits because both base words are feminine.
  std::string name = limit.span == BudgetSpan::Period ? "Monatsgrenze" : "Tagesgrenze";
  if (limit.measure == BudgetMeasure::OnlineTime)
    name += " der Online-Zeit";
  if (limit.measure == BudgetMeasure::Data)
    name += " der Datenmenge";
  return name;
}

// "24,12 von 30,00 DM": what is used, and the limit.
std::string UsedOfLimit(const BudgetLimit& limit, int64_t used, const std::string& currency) {
  const std::string of = FormatBudgetFigure(limit.measure, limit.value, currency);
  switch (limit.measure) {
    case BudgetMeasure::Amount:
      return BudgetValueText(BudgetMeasure::Amount, used) + " von " + of;
    case BudgetMeasure::OnlineTime:
      return FormatDuration(static_cast<DateTime>(used) / kSecondsPerDay) + " von " + of;
    case BudgetMeasure::Data:
      return FormatBytes(used) + " von " + of;
  }
  return of;
}

std::string BarCaption(const BudgetLimit& limit) {
  const char* what = limit.measure == BudgetMeasure::Amount       ? "Betrag"
                     : limit.measure == BudgetMeasure::OnlineTime ? "Online-Zeit"
                                                                  : "Datenmenge";
  return std::string(what) +
         (limit.span == BudgetSpan::Period ? " im Abrechnungszeitraum" : " heute");
}

std::string PeriodText(const DateRange& period) {
  return "Abrechnungszeitraum " + FormatLongDate(period.first) + " bis " +
         FormatLongDate(period.last);
}

}  // namespace

// The floor of 1 keeps the scale positive, so a width can be divided by it even when every figure
// is 0.
int64_t BudgetBarScale(const BudgetBar& bar) {
  return std::max({bar.Limit, bar.Used, bar.Projected, int64_t{1}});
}

// Counts before it speaks: the first text says 29, and the one that says 0 is the last, as Done()
// is true from then on.
std::string BudgetHangUpCountdown::Tick() {
  --Countdown;
  return "Die Verbindung wird in " + std::to_string(Countdown) + " Sekunden getrennt.";
}

BudgetWatch::BudgetWatch(const Records& records, const Services& services, BudgetPeers& peers)
    : records_(records), services_(services), peers_(peers) {}

std::string BudgetCurrency(const MeterState& meter, const PopupMenu& menu,
                           const RulesetState& rulesets) {
  // While a connection runs, its own ruleset decides, even if another is marked in the menu by
  // now. A connection without a ruleset counts in the built-in currency.
  if (meter.Running)
    return meter.ActiveRuleset ? meter.ActiveRuleset->currency_symbol : kBuiltInCurrency;
  const std::shared_ptr<const Ruleset> chosen = MarkedRuleset(menu, rulesets);
  return chosen ? chosen->currency_symbol : kBuiltInCurrency;
}

std::string BudgetWatch::Currency() const {
  return BudgetCurrency(records_.meter, records_.menu, records_.rulesets);
}

// Amount and time are read back from the meter's captions, so the budget agrees with what the user
// sees. A caption that does not parse, or a missing traffic count, leaves its figure at the
// starting value and does not discard the others.
std::optional<BudgetFigures> BudgetWatch::RunningFigures() const {
  const MeterState& meter = records_.meter;
  if (!meter.Running)
    return std::nullopt;
  const MeterDisplay& display = records_.display;
  BudgetFigures figures;
  if (const std::optional<double> amount = ParseDecimal(display.LblBetrag.Caption))
    figures.hundredths = std::llround(*amount * 100.0);
  if (const std::optional<DateTime> time = ParseDuration(display.LblZeit.Caption))
    figures.seconds = std::llround(*time * kSecondsPerDay);
  if (const std::optional<TrafficCounters> bytes = meter.Traffic.Bytes())
    figures.bytes = bytes->received + bytes->sent;
  return figures;
}

void BudgetWatch::Timer1Timer() {
  if (dialog_open_)
    return;
  BudgetState& budget = records_.budget;
  const std::vector<BudgetLimit> limits = BudgetLimitsOf(SettingsInForce());
  // With no limit set the log is not read at all. Everything ShowFigures() may have left from an
  // earlier tick is cleared, and the tooltip goes back to its default text.
  if (limits.empty()) {
    budget.Bars.clear();
    budget.PeriodCaption.clear();
    budget.AmountLine.clear();
    records_.display.LblBetrag.Hint = MeterDisplay().LblBetrag.Hint;
    return;
  }
  const DateTime now = services_.clock.Now();
  const DateRange period = BillingPeriodOf(now, StartDayOf(SettingsInForce().StartTag));
  const DateTime today = std::floor(now);
  // The order matters: figures[0] belongs to the billing period and figures[1] to today in
  // everything below.
  const std::vector<DateRange> ranges = {period, {today, today}};
  const std::string currency = Currency();
  std::vector<BudgetFigures> figures(ranges.size());
  // The entries of the log in use: those of a connection's own log while it writes there.
  if (records_.log.LogEnabled) {
    figures = log_figures_.Of(services_.files, records_.meter.LogFileName,
                              LineCurrencies(records_.rulesets), ranges, now, currency);
  }
  // The connection metered now counts for the day it began, as its line will.
  if (const std::optional<BudgetFigures> running = RunningFigures()) {
    // Each range is tested by itself, both ends included. A connection begun today counts in both;
    // one begun before midnight and still running counts in the period that holds its first day,
    // but not in today's figures.
    const int64_t started = DayNumber(records_.meter.StartTime);
    for (size_t range = 0; range < ranges.size(); ++range) {
      if (started >= DayNumber(ranges[range].first) && started <= DayNumber(ranges[range].last))
        figures[range] += *running;
    }
  }
  // The display is brought up to date first, because Warn() may open a dialog and not return until
  // it is closed.
  ShowFigures(limits, currency, figures[0], figures[1], period, now);
  Warn(limits, currency, figures[0], figures[1], period, now);
}

void BudgetWatch::ShowFigures(const std::vector<BudgetLimit>& limits, const std::string& currency,
                              const BudgetFigures& in_period, const BudgetFigures& in_day,
                              const DateRange& period, DateTime now) {
  BudgetState& budget = records_.budget;
  const std::optional<ProjectionSpan> span = ProjectionOf(period, now);
  budget.PeriodCaption = PeriodText(period);
  if (span) {
    budget.PeriodCaption += ", Tag " + std::to_string(span->days_elapsed) + " von " +
                            std::to_string(span->days_in_period);
  }
  budget.Bars.clear();
  budget.AmountLine.clear();
  for (const BudgetLimit& limit : limits) {
    const bool of_period = limit.span == BudgetSpan::Period;
    BudgetBar bar;
    bar.Caption = BarCaption(limit);
    bar.Used = (of_period ? in_period : in_day).Of(limit.measure);
    bar.Limit = limit.value;
    bar.Reached = bar.Used >= bar.Limit;
    // The day's figures are not projected: its hours say little of its end.
    // A projection past 64 bits is past every limit.
    bar.Projected = of_period && span ? Projected(bar.Used, *span).value_or(INT64_MAX) : bar.Used;
    bar.UsedText = FormatBudgetFigure(limit.measure, bar.Used, currency);
    bar.ProjectedText = of_period ? FormatBudgetFigure(limit.measure, bar.Projected, currency) : "";
    bar.LimitText = FormatBudgetFigure(limit.measure, bar.Limit, currency);
    if (of_period && limit.measure == BudgetMeasure::Amount)
      budget.AmountLine = "Abrechnungszeitraum bisher: " + UsedOfLimit(limit, bar.Used, currency);
    budget.Bars.push_back(std::move(bar));
  }
  // A fresh MeterDisplay supplies the default tooltip. Appending to the current one would add
  // another line at every tick.
  const std::string plain = MeterDisplay().LblBetrag.Hint;
  records_.display.LblBetrag.Hint =
      budget.AmountLine.empty() ? plain : plain + "\n" + budget.AmountLine;
}

// Runs in three steps: it collects the warnings that are due and marks them as given, saves the
// marks, and then tells the user. The hang-up comes last, so that its countdown follows the
// messages.
void BudgetWatch::Warn(const std::vector<BudgetLimit>& limits, const std::string& currency,
                       const BudgetFigures& in_period, const BudgetFigures& in_day,
                       const DateRange& period, DateTime now) {
  const Settings& settings = SettingsInForce();
  const int share = BudgetWarnShare(settings);
  std::vector<std::pair<std::string, std::string>> warnings;
  std::optional<std::string> reached;
  for (const BudgetLimit& limit : limits) {
    const bool of_period = limit.span == BudgetSpan::Period;
    const int64_t used = (of_period ? in_period : in_day).Of(limit.measure);
    const std::string body = of_period ? PeriodText(period) : "Heute, " + FormatLongDate(now);
    BudgetWarningsGiven& given = records_.budget.Given[limit.key];
    const int64_t first_day = of_period ? DayNumber(period.first) : DayNumber(now);
    // A new period or day clears both marks. -1 stands for "not given" and cannot be mistaken for
    // a mark, as limits and their thresholds are at least 1.
    if (given.period_first != first_day)
      given = {first_day, -1, -1};
    // A changed limit or share gives other values: their warnings are due again.
    const int64_t share_at = WarnThreshold(limit.value, share);
    if (given.share_at != share_at)
      given.share_at = -1;
    if (given.limit_at != limit.value)
      given.limit_at = -1;
    if (used >= limit.value) {
      const std::string summary =
          "Budget: " + LimitName(limit) + " erreicht (" + UsedOfLimit(limit, used, currency) + ")";
      // Set whenever a limit is reached, even if its warning was given long ago, so that a
      // connection dialled afterwards is offered the hang-up too. The first limit in the list
      // gives the reason.
      if (!reached)
        reached = summary;
      if (given.limit_at == -1) {
        // The limit's warning stands for the share's too.
        given = {first_day, share_at, limit.value};
        warnings.emplace_back(summary, body);
      }
    } else if (used >= share_at && given.share_at == -1) {
      given.share_at = share_at;
      warnings.emplace_back("Budget: " + std::to_string(share) + " % der " + LimitName(limit) +
                                " erreicht (" + UsedOfLimit(limit, used, currency) + ")",
                            body);
    }
  }
  // Kept before the user is told: a program ended meanwhile does not tell again.
  if (!warnings.empty())
    peers_.SaveBudgetWarnings();
  for (const auto& [summary, body] : warnings)
    Tell(summary, body);
  const MeterState& meter = records_.meter;
  // Tested after the messages, since the connection may have ended while one was open. Connections
  // marked Manual are left alone.
  if (reached && settings.BudgetAuflegen && meter.Running && !meter.Manual &&
      hang_up_offered_for_ != meter.StartTime) {
    // Noted before the countdown opens: if the user stops it, the next tick does not offer it
    // again for the same connection.
    hang_up_offered_for_ = meter.StartTime;
    CountDownToHangUp(*reached);
  }
}

const Settings& BudgetWatch::SettingsInForce() const {
  // A limit typed in the options counts once it is confirmed: until then the options'
  // snapshot holds the limits in force.
  return records_.options.Snapshot ? *records_.options.Snapshot : records_.settings;
}

// The signal sounds in either case; the dialog opens only when Notify() returns false.
void BudgetWatch::Tell(const std::string& summary, const std::string& body) {
  const Settings& settings = SettingsInForce();
  GiveSignal(services_.sound, settings.SignalBudget, settings.SoundBudget);
  if (services_.notifications.Notify(summary, body))
    return;
  // No notification service: the program's own message says it.
  dialog_open_ = true;
  services_.dialogs.ShowMessage(MessageKind::Warning, summary + "\n" + body);
  dialog_open_ = false;
}

void BudgetWatch::CountDownToHangUp(const std::string& reason) {
  BudgetHangUpCountdown countdown;
  // Ticks go on while the dialog waits, and without this flag they could open a second countdown
  // or message on top of it.
  dialog_open_ = true;
  const bool hang_up = services_.dialogs.ShowHangUpCountdown(reason, countdown);
  dialog_open_ = false;
  // The line may have gone while the countdown ran.
  if (hang_up && records_.meter.Running)
    peers_.HangUpAll();
}

}  // namespace tarivo
