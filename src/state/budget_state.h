#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tarivo {

// Which warnings of one limit have been given in its current period (the billing period,
// or the day): the values they were given at, -1 for none. A new period, or a limit or
// share that gives another value, arms a warning again.
struct BudgetWarningsGiven {
  int64_t period_first = 0;  // the serial day the period began
  int64_t share_at = -1;     // the share's warning
  int64_t limit_at = -1;     // the warning that the limit is reached
  bool operator==(const BudgetWarningsGiven&) const = default;
};

// One limit as the budget window shows it: what is used, what the period comes to at
// this rate, and the limit, each as a figure and as its text.
struct BudgetBar {
  std::string Caption;  // "Betrag im Abrechnungszeitraum"
  int64_t Used = 0;
  int64_t Projected = 0;
  int64_t Limit = 0;
  bool Reached = false;  // what is used has reached the limit
  std::string UsedText;
  std::string ProjectedText;
  std::string LimitText;
  bool operator==(const BudgetBar&) const = default;
};

// The budget of the run: the warnings given, kept in the settings file so that a restart
// does not repeat them, and what the budget window and the amount's tooltip show.
struct BudgetState {
  std::map<std::string, BudgetWarningsGiven> Given;  // by the limit's key
  std::vector<BudgetBar> Bars;                       // one a limit set
  std::string PeriodCaption;  // "Abrechnungszeitraum 01.12.2026 bis 31.12.2026, Tag 10 von 31"
  // "Abrechnungszeitraum bisher: 24,12 von 30,00 DM"; empty without a limit of the
  // period's amount.
  std::string AmountLine;
};

}  // namespace tarivo
