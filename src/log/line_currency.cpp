#include "log/line_currency.h"

#include "base/text.h"
#include "log/log_entry.h"
#include "log/log_table.h"
#include "state/ruleset_state.h"
#include "tariff/ruleset.h"

namespace tarivo {

bool LineCurrencies::IsBuiltInZoneLine(std::string_view line) {
  // In the standard columns the zone letter stands at 42; any other line is cut into its
  // cells.
  if (line.size() > 43 && InStandardColumns(line))
    return line[42] != kRulesetZoneLetter[0];
  return Trim(ParseLogLine(line)[kColZone]) != kRulesetZoneLetter;
}

std::string LineCurrencies::Of(std::string_view line) const {
  if (IsBuiltInZoneLine(line))
    return kBuiltInCurrency;
  const auto tag = ReadRulesetLogName(kRulesetZoneLetter, LogLineName(line));
  if (!tag)
    return kBuiltInCurrency;  // a line marked "R" without a tag names no ruleset: as written
  if (rulesets_) {
    for (const auto& ruleset : rulesets_->Offered) {
      if (ruleset->file_name == tag->file_name)
        return ruleset->currency_symbol;
    }
  }
  return "[" + std::string(tag->file_name) + "]";
}

}  // namespace tarivo
