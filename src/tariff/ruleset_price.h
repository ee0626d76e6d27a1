#pragma once

#include <cstdint>
#include <vector>

#include "base/date_time.h"
#include "tariff/ruleset.h"

namespace tarivo {

// One step of a connection charged by a ruleset.
struct RulesetStep {
  int64_t start_ms = 0;  // connection time at its beginning
  RulesetRate rate;
  int line = 0;  // the line of the rule that gave it; 0 for the flat initial period
};

// Charges a connection step by step under a ruleset: per connection cost at the start, the
// flat initial period as the first step, then a step whenever the one before has run out,
// at the cost and length of the rule that counts at its beginning.
class RulesetMeter {
 public:
  // The connection begins at the local moment `start_ms` (milliseconds from 30.12.1899).
  // `ruleset` must outlive the meter.
  RulesetMeter(const Ruleset& ruleset, int64_t start_ms);

  // Begins every step that is due by the connection time `elapsed_ms`, a step beginning at
  // exactly that time included; the first step is due at 0. Returns the number begun and
  // appends them to `begun` when given.
  int64_t BeginDueSteps(int64_t elapsed_ms, std::vector<RulesetStep>* begun = nullptr);

  int64_t Steps() const { return steps_; }
  // The connection time at which the next step begins.
  int64_t NextStepMs() const { return next_step_ms_; }
  const RulesetStep& LastStep() const { return last_step_; }
  // What the connection costs so far: the sum paid, or the minimum cost when that is more.
  RulesetCost Amount() const;

 private:
  // The rate that counts at the connection time `elapsed_ms`, and the line of its rule.
  const RulesetRate& RateAt(int64_t elapsed_ms, int* line);

  const Ruleset* ruleset_;
  int64_t start_ms_;
  int64_t steps_ = 0;
  int64_t next_step_ms_ = 0;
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
  std::vector<RulesetStep> begun;  // only when asked for
};

// The charge of a connection that begins at the local time `start` and lasts `duration_ms`.
RulesetPrice PriceRulesetConnection(const Ruleset& ruleset, DateTime start, int64_t duration_ms,
                                    bool with_steps = false);

// Western Easter Sunday of `year` as a serial day number (Gregorian calendar).
int64_t EasterDay(int year);

// The rule that counts at a local moment of a connection connected `elapsed_ms` so far:
// its rate and line (the default's line when no `on` rule matches).
struct RulesetChoice {
  const RulesetRate* rate;
  int line;
};
RulesetChoice RulesetRuleAt(const Ruleset& ruleset, int64_t local_ms, int64_t elapsed_ms);

}  // namespace tarivo
