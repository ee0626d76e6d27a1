/*
 * Writes a ruleset's amounts as text with its currency, and rounds them to hundredths for the log.
 */
#include "tariff/ruleset.h"

#include <algorithm>

namespace tarivo {

std::string Ruleset::AmountText(RulesetCost amount) const {
  return WithCurrency(amount.Format(currency_digits));
}

std::string Ruleset::WithCurrency(const std::string& figure) const {
  // Without a symbol the figure gets no space either.
  if (currency_symbol.empty())
    return figure;
  return currency_left ? currency_symbol + " " + figure : figure + " " + currency_symbol;
}

int64_t HundredthsOf(RulesetCost amount, int digits) {
  if (digits >= 2)
    return amount.RoundedUnits(2);
  // Rounded first, then scaled: with one digit 0,26 becomes 3 tenths, so 30, not 26.
  return amount.RoundedUnits(digits) * (digits == 1 ? 10 : 100);
}

bool FitsTheLog(RulesetCost amount, int digits) {
  return amount.Exact() && amount.RoundedUnits(std::min(digits, 2)) <= kLargestLoggedHundredths;
}

}  // namespace tarivo
