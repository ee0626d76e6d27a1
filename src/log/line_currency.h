#pragma once

#include <string>
#include <string_view>

namespace tarivo {

struct RulesetState;

// The currency of the amount of a log line. A built-in zone's line is in DM; a ruleset's
// line is in the currency of the ruleset its tag names, looked up among the rulesets
// offered. A ruleset that is not offered (a file removed since) leaves its currency
// unknown: its lines get their tag, "[alt.rst]", as their currency, so that their amounts
// are added to no others.
class LineCurrencies {
 public:
  // Every ruleset's currency unknown.
  LineCurrencies() = default;
  explicit LineCurrencies(const RulesetState& rulesets) : rulesets_(&rulesets) {}

  std::string Of(std::string_view line) const;
  // Whether the line is metered by a built-in zone, whose amount is in DM: decided from its
  // zone letter alone, as quickly as every row of a big log needs it.
  static bool IsBuiltInZoneLine(std::string_view line);

 private:
  const RulesetState* rulesets_ = nullptr;
};

inline constexpr const char* kBuiltInCurrency = "DM";

}  // namespace tarivo
