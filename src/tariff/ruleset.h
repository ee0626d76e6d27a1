#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tariff/ruleset_cost.h"

namespace tarivo {

// A tariff read from a ruleset file: steps of a length at a cost, chosen by the date, the
// time of day and the time connected so far.

// One charge step: `length_ms` milliseconds for `cost`.
struct RulesetRate {
  RulesetCost cost;
  int64_t length_ms = 0;  // at least 1000, or 0: until another rule counts
  bool operator==(const RulesetRate&) const = default;
};

// One item of a rule's list of days.
struct RulesetDayItem {
  enum class Kind { Weekdays, Dates, Easter };
  Kind kind = Kind::Weekdays;
  // Weekdays: bit 0 Sunday, bit 1 Monday, ... bit 6 Saturday.
  unsigned weekdays = 0;
  // Dates: month * 100 + day of both ends, included; a first end after the last runs over
  // the new year.
  int first_date = 0;
  int last_date = 0;
  // Easter: the days after (or, negative, before) Western Easter Sunday.
  int easter_offset = 0;
};

// The times of day of a rule, in milliseconds from midnight: from `begin_ms` up to, not
// including, `end_ms`; an end before the beginning runs over midnight.
struct RulesetTimes {
  int begin_ms = 0;
  int end_ms = 0;
};

// One block of the data a connection moves, received and sent together: `bytes` bytes
// (at least 1) for `cost`.
struct RulesetVolume {
  RulesetCost cost;
  int64_t bytes = 0;
  bool operator==(const RulesetVolume&) const = default;
};

struct RulesetRule {
  std::vector<RulesetDayItem> days;     // empty: every day
  std::optional<RulesetTimes> times;    // none: the whole day
  RulesetRate rate;                     // the time step; unused in a rule of volume_rules only
  std::optional<int64_t> after_ms;      // applies once connected this long
  int line = 0;                         // where the file states it
  std::optional<RulesetVolume> volume;  // the block price while the rule counts
};

// The zone letter and the tariff letter of a connection metered by a ruleset, in the
// window and in the log.
inline constexpr std::string_view kRulesetZoneLetter = "R";
inline constexpr std::string_view kRulesetTariffLetter = "R";

inline constexpr int kRulesetMaximumDigits = 9;
// More rules than any provider's tariff needs; a longer file is refused, so that finding
// the rule of a moment stays quick.
inline constexpr size_t kRulesetMaximumRules = 10'000;
// The longest step, AFTER and flat period a ruleset may state: about 31 years.
inline constexpr int64_t kRulesetMaximumSeconds = 1'000'000'000;

struct Ruleset {
  std::string file_name;  // the file's name without its folder: "citycall.rst"
  std::string name;
  std::string currency_symbol = "$";
  bool currency_left = false;
  int currency_digits = 2;
  RulesetCost per_connection;
  RulesetCost minimum_costs;
  std::optional<RulesetRate> flat_init;
  RulesetRate default_rate;
  int default_line = 0;
  // The `on` rules with a time step (`use`) in the file's order; of those that match a
  // moment the last one counts.
  std::vector<RulesetRule> rules;

  // The price of the data moved: `volume=`, and the `on` rules with a volume part in the
  // file's order (of those that match a moment the last one counts); the bytes of a
  // billing period that are free; the price of each calendar day a connection is online.
  std::optional<RulesetVolume> default_volume;
  int default_volume_line = 0;
  std::vector<RulesetRule> volume_rules;
  int64_t volume_included = 0;
  RulesetCost per_day;
  int first_volume_line = 0;  // of the first of these statements; 0: none
  // Whether the ruleset states any of them.
  bool PricesVolume() const { return default_volume || !volume_rules.empty() || !per_day.IsZero(); }

  // An amount with the currency symbol where the ruleset puts it: "0,24 DM", "$ 1,50".
  std::string AmountText(RulesetCost amount) const;
  // The same for an amount's text as it stands ("0,24").
  std::string WithCurrency(const std::string& figure) const;
};

// An amount in hundredths as the log's amount column keeps it: rounded half up to the
// ruleset's digits when it has fewer than two, else to two.
int64_t HundredthsOf(RulesetCost amount, int digits);

// The largest amount a line of the log holds exactly (its readers take amounts as
// doubles, exact to the hundredth below 2^53 hundredths): 999.999.999.999,99.
inline constexpr int64_t kLargestLoggedHundredths = 99'999'999'999'999;
// Whether `amount`, as the log's column keeps it, is within that.
bool FitsTheLog(RulesetCost amount, int digits);
inline constexpr const char* kAmountTooLargeMessage =
    "Der Betrag dieser Verbindung übersteigt 999.999.999.999,99 und kann nicht genau geführt "
    "werden. Die Messung wurde beendet; der Eintrag in der Logdatei hat den letzten genauen "
    "Betrag.";

}  // namespace tarivo
