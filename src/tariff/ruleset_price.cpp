#include "tariff/ruleset_price.h"

#include <algorithm>
#include <limits>

namespace tarivo {
namespace {

int64_t FloorDiv(int64_t a, int64_t b) {
  const int64_t quotient = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? quotient - 1 : quotient;
}

// What the days of a rule are tested against: the date of the moment.
struct DayFacts {
  int64_t day = 0;
  int weekday = 0;    // 0 Sunday ... 6 Saturday
  int month_day = 0;  // month * 100 + day
  int year = 0;
};

DayFacts DayFactsOf(int64_t day) {
  const auto serial = static_cast<DateTime>(day);
  const CivilDate date = DecodeDate(serial);
  return {day, Weekday(serial), date.month * 100 + date.day, date.year};
}

// Easter Sunday of a year, worked out once for the years any connection is in.
int64_t EasterDayOnce(int year) {
  constexpr int kFirst = 1900;
  constexpr int kLast = 2199;
  static const std::vector<int64_t> easter_days = [] {
    std::vector<int64_t> days;
    for (int y = kFirst; y <= kLast; ++y)
      days.push_back(EasterDay(y));
    return days;
  }();
  if (year < kFirst || year > kLast)
    return EasterDay(year);
  return easter_days[static_cast<size_t>(year - kFirst)];
}

bool IsEasterDay(const DayFacts& facts, int offset) {
  // The days before or after an Easter may reach into the year before or after.
  for (int year = facts.year - 1; year <= facts.year + 1; ++year) {
    if (EasterDayOnce(year) + offset == facts.day)
      return true;
  }
  return false;
}

bool ItemContains(const RulesetDayItem& item, const DayFacts& facts) {
  switch (item.kind) {
    case RulesetDayItem::Kind::Weekdays:
      return (item.weekdays >> facts.weekday & 1u) != 0;
    case RulesetDayItem::Kind::Dates:
      if (item.first_date <= item.last_date)
        return item.first_date <= facts.month_day && facts.month_day <= item.last_date;
      return facts.month_day >= item.first_date || facts.month_day <= item.last_date;
    case RulesetDayItem::Kind::Easter:
      return IsEasterDay(facts, item.easter_offset);
  }
  return false;
}

bool DaysContain(const std::vector<RulesetDayItem>& days, const DayFacts& facts) {
  if (days.empty())
    return true;
  return std::any_of(days.begin(), days.end(),
                     [&](const RulesetDayItem& item) { return ItemContains(item, facts); });
}

bool TimesContain(const RulesetTimes& times, int64_t time_of_day_ms) {
  if (times.end_ms > times.begin_ms)
    return times.begin_ms <= time_of_day_ms && time_of_day_ms < times.end_ms;
  return time_of_day_ms >= times.begin_ms || time_of_day_ms < times.end_ms;
}

// The last of `rules` that counts at a moment (nullptr: none), and the local moment before
// which no other can count.
struct FoundRule {
  const RulesetRule* rule;
  int64_t until_ms;
};

// `rules_on_day`, when given, says which rules' days contain the moment's date, in the
// order the rules are tested: from the bottom up.
FoundRule FindRuleIn(const std::vector<RulesetRule>& rules, int64_t local_ms, int64_t elapsed_ms,
                     const std::vector<bool>* rules_on_day) {
  const int64_t day = FloorDiv(local_ms, kMillisecondsPerDay);
  const int64_t midnight = day * kMillisecondsPerDay;
  const int64_t time_of_day = local_ms - midnight;
  const DayFacts facts = rules_on_day ? DayFacts{} : DayFactsOf(day);

  FoundRule found{nullptr, midnight + kMillisecondsPerDay};
  const auto bound = [&](int64_t moment) {
    if (moment > local_ms)
      found.until_ms = std::min(found.until_ms, moment);
  };
  // From the bottom up: the last rule that matches counts. The ones below it bound how
  // long the answer holds (they may begin to match); the ones above cannot count while it
  // matches, and it matches until one of its own bounds.
  for (auto rule = rules.rbegin(); rule != rules.rend(); ++rule) {
    if (rule->after_ms)
      bound(local_ms - elapsed_ms + *rule->after_ms);
    const bool on_day = rules_on_day ? (*rules_on_day)[static_cast<size_t>(rule - rules.rbegin())]
                                     : DaysContain(rule->days, facts);
    if (!on_day)
      continue;
    if (rule->times) {
      bound(midnight + rule->times->begin_ms);
      bound(midnight + rule->times->end_ms);
    }
    if (rule->after_ms && elapsed_ms < *rule->after_ms)
      continue;
    if (rule->times && !TimesContain(*rule->times, time_of_day))
      continue;
    found.rule = &*rule;
    break;
  }
  return found;
}

// The time step's rule of a moment: the default's where no `on` rule counts.
struct FoundRate {
  RulesetChoice choice;
  int64_t until_ms;
};

FoundRate FindRule(const Ruleset& ruleset, int64_t local_ms, int64_t elapsed_ms,
                   RulesetDays* days) {
  const int64_t day = FloorDiv(local_ms, kMillisecondsPerDay);
  const FoundRule found =
      FindRuleIn(ruleset.rules, local_ms, elapsed_ms, days ? &days->RulesOn(day) : nullptr);
  if (!found.rule)
    return {{&ruleset.default_rate, ruleset.default_line}, found.until_ms};
  return {{&found.rule->rate, found.rule->line}, found.until_ms};
}

}  // namespace

int64_t EasterDay(int year) {
  // The anonymous Gregorian algorithm (Meeus/Jones/Butcher).
  const int a = year % 19;
  const int b = year / 100;
  const int c = year % 100;
  const int d = b / 4;
  const int e = b % 4;
  const int f = (b + 8) / 25;
  const int g = (b - f + 1) / 3;
  const int h = (19 * a + b - d - g + 15) % 30;
  const int i = c / 4;
  const int k = c % 4;
  const int l = (32 + 2 * e + 2 * i - h - k) % 7;
  const int m = (a + 11 * h + 22 * l) / 451;
  const int month = (h + l - 7 * m + 114) / 31;
  const int day = (h + l - 7 * m + 114) % 31 + 1;
  return DayNumber(EncodeDate(year, month, day).value_or(0.0));
}

RulesetChoice RulesetRuleAt(const Ruleset& ruleset, int64_t local_ms, int64_t elapsed_ms) {
  return FindRule(ruleset, local_ms, elapsed_ms, nullptr).choice;
}

std::optional<RulesetVolumeChoice> RulesetVolumeAt(const Ruleset& ruleset, int64_t local_ms,
                                                   int64_t elapsed_ms) {
  const FoundRule found = FindRuleIn(ruleset.volume_rules, local_ms, elapsed_ms, nullptr);
  if (found.rule)
    return RulesetVolumeChoice{*found.rule->volume, found.rule->line};
  if (ruleset.default_volume)
    return RulesetVolumeChoice{*ruleset.default_volume, ruleset.default_volume_line};
  return std::nullopt;
}

const std::vector<bool>& RulesetDays::RulesOn(int64_t day) {
  const auto known = days_.find(day);
  if (known != days_.end())
    return known->second;
  const DayFacts facts = DayFactsOf(day);
  // In the order FindRule tests them: from the bottom up.
  std::vector<bool> on_day;
  on_day.reserve(ruleset_->rules.size());
  for (auto rule = ruleset_->rules.rbegin(); rule != ruleset_->rules.rend(); ++rule)
    on_day.push_back(DaysContain(rule->days, facts));
  return days_.emplace(day, std::move(on_day)).first->second;
}

RulesetMeter::RulesetMeter(const Ruleset& ruleset, int64_t start_ms, RulesetDays* days)
    : ruleset_(&ruleset), days_(days), start_ms_(start_ms), paid_(ruleset.per_connection) {}

const RulesetRate& RulesetMeter::RateAt(int64_t elapsed_ms, int* line) {
  const int64_t local_ms = start_ms_ + elapsed_ms;
  if (found_rate_ == nullptr || local_ms >= found_until_ms_) {
    const FoundRate found = FindRule(*ruleset_, local_ms, elapsed_ms, days_);
    found_rate_ = found.choice.rate;
    found_line_ = found.choice.line;
    found_until_ms_ = found.until_ms;
  }
  *line = found_line_;
  return *found_rate_;
}

int64_t RulesetMeter::BeginStepsBefore(int64_t elapsed_ms, std::vector<RulesetStep>* begun) {
  int64_t count = 0;
  while (steps_ == 0 || NextStepBegins(elapsed_ms)) {
    const bool flat = steps_ == 0 && ruleset_->flat_init;
    RulesetStep step;
    if (flat) {
      step.rate = *ruleset_->flat_init;
    } else {
      step.rate = RateAt(next_step_ms_, &step.line);
    }
    const int64_t length = step.rate.length_ms;
    // Steps at one rate follow each other up to the moment the rule may change: unless
    // each is wanted, they are counted at once.
    int64_t same = 1;
    if (!begun && !flat && steps_ > 0 && length > 0) {
      const int64_t last_start = std::min(elapsed_ms - 1, found_until_ms_ - start_ms_ - 1);
      if (last_start > next_step_ms_)
        same = (last_start - next_step_ms_) / length + 1;
    }
    paid_ += step.rate.cost.Times(same);
    steps_ += same;
    count += same;
    step.start_ms = next_step_ms_ + (same - 1) * length;
    // A flat start of no length is paid, and the next step begins at once.
    open_ended_ = length == 0 && !flat;
    next_step_ms_ = step.start_ms + length;
    searched_ms_ = step.start_ms;
    last_step_ = step;
    if (begun)
      begun->push_back(step);
  }
  return count;
}

bool RulesetMeter::NextStepBegins(int64_t elapsed_ms) {
  if (!open_ended_)
    return next_step_ms_ < elapsed_ms;
  while (searched_ms_ < elapsed_ms) {
    int line = 0;
    RateAt(searched_ms_, &line);
    if (line != last_step_.line) {
      open_ended_ = false;
      next_step_ms_ = searched_ms_;
      return true;
    }
    searched_ms_ = found_until_ms_ - start_ms_;
  }
  return false;
}

std::optional<int64_t> RulesetMeter::NextStepMs() const {
  if (open_ended_)
    return std::nullopt;
  return next_step_ms_;
}

RulesetCost RulesetMeter::Amount() const {
  return paid_ < ruleset_->minimum_costs ? ruleset_->minimum_costs : paid_;
}

RulesetPrice PriceRulesetConnection(const Ruleset& ruleset, DateTime start, int64_t duration_ms,
                                    bool with_steps, RulesetDays* days) {
  RulesetMeter meter(ruleset, ToMilliseconds(start), days);
  RulesetPrice price;
  meter.BeginStepsBefore(std::max<int64_t>(duration_ms, 0), with_steps ? &price.begun : nullptr);
  price.steps = meter.Steps();
  price.amount = meter.Amount();
  price.paid = meter.Paid();
  return price;
}

}  // namespace tarivo
