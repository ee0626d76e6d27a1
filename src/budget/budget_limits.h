#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarivo {

struct Settings;

// What a budget limits, and over which days.
enum class BudgetMeasure { Amount, OnlineTime, Data };
enum class BudgetSpan { Period, Day };  // the billing period, or the calendar day

// One limit the user set: its value in hundredths of the currency, seconds or bytes.
struct BudgetLimit {
  BudgetSpan span = BudgetSpan::Period;
  BudgetMeasure measure = BudgetMeasure::Amount;
  int64_t value = 0;
  // Its key in the settings ("MonatBetrag"), which also keeps its warnings apart.
  const char* key = "";
  bool operator==(const BudgetLimit&) const = default;
};

// The settings field of a limit, and its key in the settings file's section "Budget".
struct BudgetField {
  BudgetSpan span;
  BudgetMeasure measure;
  std::string Settings::*text;
  const char* key;
};
// Every limit the user can set, in the order the options page and the budget window list
// them: the billing period's amount, online time and data, then the day's.
const std::vector<BudgetField>& BudgetFields();

// A limit's text as the user types it: an amount ("30", "30,5", "30,00"), an online time
// in hours and minutes ("20:00", "120:30"; minutes under 60), a data volume in whole MB
// ("500"). nullopt for an empty text or one of another form, and for a limit of 0.
std::optional<int64_t> ReadBudgetValue(BudgetMeasure measure, std::string_view text);
// The form a limit is kept and shown in: "30,00", "20:00", "500".
std::string BudgetValueText(BudgetMeasure measure, int64_t value);
// What to type, said when a text does not read.
std::string BudgetValueMessage(BudgetMeasure measure);

// The limits set in `settings`, in the order of BudgetFields(); a text that does not read
// (an edited file) sets none.
std::vector<BudgetLimit> BudgetLimitsOf(const Settings& settings);

// The share of a limit warned of, in percent: BudgetWarnung as 1 to 99, else 80.
int BudgetWarnShare(const Settings& settings);
inline constexpr int kDefaultBudgetWarnShare = 80;

// The value at which a limit's warning comes: `share` percent of it, rounded up, so that
// the warning never comes before the share is reached.
int64_t WarnThreshold(int64_t limit, int share);

// A figure of a measure as the warnings and the budget window show it: "24,12 DM"
// (`currency` after the amount), "08:00:00 Std.", "400,0 MB".
std::string FormatBudgetFigure(BudgetMeasure measure, int64_t value, const std::string& currency);

}  // namespace tarivo
