// The ruleset reader on any bytes: it refuses with the file and the line, or gives a tariff
// whose every step lasts a second at least or has no length (it lasts until another rule
// counts); charging a connection under it ends, the cached rule of a moment being the rule
// asked for afresh, steps counted at once are those begun one by one, its data are priced
// without a fault, and the chart covers the whole day. Every valid file passes: a check
// that fails on one would find faults where there are none and hide the real ones.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tariff/ruleset_price.h"
#include "tariff/ruleset_reader.h"
#include "tariff/ruleset_volume.h"
#include "tariff/tariff_chart.h"

namespace {

void Check(bool condition) {
  if (!condition)
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tarivo;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const RulesetReading reading = ReadRuleset(bytes, "fuzz.rst");
  if (!reading.ruleset) {
    Check(reading.error.rfind("fuzz.rst, Zeile ", 0) == 0);
    return 0;
  }
  const Ruleset& ruleset = *reading.ruleset;
  Check(!ruleset.name.empty());
  const auto length_allowed = [](const RulesetRate& rate) {
    return rate.length_ms == 0 || rate.length_ms >= 1000;
  };
  Check(length_allowed(ruleset.default_rate));
  for (const RulesetRule& rule : ruleset.rules)
    Check(length_allowed(rule.rate));

  // A connection of two hours from a moment of 1998/99 the input chooses.
  const DateTime start = *EncodeDate(1998, 1, 1) + static_cast<double>(size * 7919 % 730) +
                         static_cast<double>(size * 104729 % 86400) / kSecondsPerDay;
  constexpr int64_t kDuration = 2 * 3600 * 1000;
  const RulesetPrice price = PriceRulesetConnection(ruleset, start, kDuration, true);
  Check(price.steps >= 1);
  const RulesetPrice at_once = PriceRulesetConnection(ruleset, start, kDuration);
  Check(at_once.steps == price.steps && at_once.amount == price.amount);
  Check(!(price.amount < ruleset.minimum_costs));
  for (const RulesetStep& step : price.begun) {
    Check(length_allowed(step.rate));
    if (step.start_ms == 0)
      continue;
    const RulesetChoice asked =
        RulesetRuleAt(ruleset, ToMilliseconds(start) + step.start_ms, step.start_ms);
    Check(step.rate == *asked.rate);
  }

  // The data of the connection, as many bytes as the input chooses: priced with the time
  // steps, never fewer units than those.
  VolumeAccount account;
  const int64_t moved = static_cast<int64_t>(size) * 104729 % 50'000'000;
  const RulesetDataPrice with_data = PriceRulesetData(ruleset, start, kDuration, moved, account, 1);
  Check(with_data.units >= price.steps);
  Check(!(with_data.amount < price.amount));

  ChartChoice choice;
  choice.ruleset = &ruleset;
  choice.date = start;
  const TariffChart chart = TariffChartOf(choice);
  Check(!chart.bars.empty() && chart.bars.front().from_minute == 0 &&
        chart.bars.back().to_minute == 24 * 60);
  return 0;
}
