#include "tariff/ruleset.h"

namespace tarivo {

std::string Ruleset::AmountText(RulesetCost amount) const {
  const std::string figure = amount.Format(currency_digits);
  if (currency_symbol.empty())
    return figure;
  return currency_left ? currency_symbol + " " + figure : figure + " " + currency_symbol;
}

}  // namespace tarivo
