#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "base/date_time.h"
#include "tariff/ruleset.h"

namespace tarivo {

// Which rules' days contain a date, worked out once a date for the many connections of one
// ruleset (the date arithmetic of weekdays, dates and Easter days is what a rule test
// costs). Not shared between threads.
class RulesetDays {
 public:
  explicit RulesetDays(const Ruleset& ruleset) : ruleset_(&ruleset) {}
  // Element i: the days of rule i contain the serial day `day`.
  const std::vector<bool>& RulesOn(int64_t day);

 private:
  const Ruleset* ruleset_;
  std::unordered_map<int64_t, std::vector<bool>> days_;
};

// One step of a connection charged by a ruleset.
struct RulesetStep {
  int64_t start_ms = 0;  // connection time at its beginning
  RulesetRate rate;
  int line = 0;  // the line of the rule that gave it; 0 for the flat initial period
};

// Charges a connection step by step under a ruleset: per connection cost at the start, the
// flat initial period as the first step, then a step whenever the one before has run out,
// at the cost and length of the rule that counts at its beginning. A step of no length
// lasts until another rule counts.
class RulesetMeter {
 public:
  // The connection begins at the local moment `start_ms` (milliseconds from 30.12.1899).
  // `ruleset` must outlive the meter, and `days`, when given, too.
  RulesetMeter(const Ruleset& ruleset, int64_t start_ms, RulesetDays* days = nullptr);

  // Begins every step that begins before the connection time `elapsed_ms`, and the first
  // step whatever the time: a connection of D ms pays the steps at 0 <= t < D, the first
  // even for a connection of no time. Returns the number begun and appends them to
  // `begun` when given.
  int64_t BeginStepsBefore(int64_t elapsed_ms, std::vector<RulesetStep>* begun = nullptr);

  int64_t Steps() const { return steps_; }
  // The connection time at which the next step begins, as far as it is known: nullopt
  // while a step of no length runs and no other rule has counted yet.
  std::optional<int64_t> NextStepMs() const;
  const RulesetStep& LastStep() const { return last_step_; }
  // What the connection costs so far: the sum paid, or the minimum cost when that is more.
  RulesetCost Amount() const;
  // What the steps and the per connection cost have paid, without the minimum cost.
  RulesetCost Paid() const { return paid_; }

 private:
  // The rate that counts at the connection time `elapsed_ms`, and the line of its rule.
  const RulesetRate& RateAt(int64_t elapsed_ms, int* line);
  // Whether a step after the last one begins before `elapsed_ms`. After a step of no
  // length this looks, up to `elapsed_ms`, for the first moment another rule counts.
  bool NextStepBegins(int64_t elapsed_ms);

  const Ruleset* ruleset_;
  RulesetDays* days_;
  int64_t start_ms_;
  int64_t steps_ = 0;
  int64_t next_step_ms_ = 0;
  // A step of no length runs: the next begins when another rule counts, which it does not
  // before `searched_ms_`.
  bool open_ended_ = false;
  int64_t searched_ms_ = 0;
  RulesetCost paid_;
  RulesetStep last_step_;
  // The rule found last, and the local moment up to which no rule can change: the next
  // midnight, the next end or beginning of a time range that day, or the next AFTER.
  const RulesetRate* found_rate_ = nullptr;
  int found_line_ = 0;
  int64_t found_until_ms_ = 0;
};

struct RulesetPrice {
  int64_t steps = 0;
  RulesetCost amount;
  RulesetCost paid;  // without the minimum cost
  std::vector<RulesetStep> begun;  // only when asked for
};

// The charge of a connection that begins at the local time `start` and lasts `duration_ms`:
// the steps that begin before its end.
// `days`, when given, keeps what the rules' days say of each date for the next connection.
RulesetPrice PriceRulesetConnection(const Ruleset& ruleset, DateTime start, int64_t duration_ms,
                                    bool with_steps = false, RulesetDays* days = nullptr);

// Western Easter Sunday of `year` as a serial day number (Gregorian calendar).
int64_t EasterDay(int year);

// The rule that counts at a local moment of a connection connected `elapsed_ms` so far:
// its rate and line (the default's line when no `on` rule matches).
struct RulesetChoice {
  const RulesetRate* rate;
  int line;
};
RulesetChoice RulesetRuleAt(const Ruleset& ruleset, int64_t local_ms, int64_t elapsed_ms);

// The block price that counts at a local moment of a connection connected `elapsed_ms` so
// far: of the last matching `on` rule with a volume part, else of `volume=`; nullopt when
// the ruleset prices no data then (bytes moved then are free).
struct RulesetVolumeChoice {
  RulesetVolume volume;
  int line;
};
std::optional<RulesetVolumeChoice> RulesetVolumeAt(const Ruleset& ruleset, int64_t local_ms,
                                                   int64_t elapsed_ms);

}  // namespace tarivo
