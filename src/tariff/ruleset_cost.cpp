/*
 * Reads decimal text into an exact count of 10^-18 units and turns such a count into text, a
 * double or an int64_t. The three ways out test Exact() first, since the mark for "too large" is
 * negative and has no digits to show. They then clamp the digits and share RoundedToUnits, so that
 * they round alike.
 */
#include "tariff/ruleset_cost.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tarivo {
namespace {

constexpr __int128 PowerOfTen(int exponent) {
  __int128 value = 1;
  for (int i = 0; i < exponent; ++i)
    value *= 10;
  return value;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The cost rounded half up to `digits` decimals, in units of 10^-digits (costs are never
// negative).
__int128 RoundedToUnits(__int128 value, int digits) {
  const __int128 divisor = PowerOfTen(RulesetCost::kDecimals - digits);
  // Without adding half the divisor first, which could pass 128 bits near their end.
  return value / divisor + (value % divisor >= divisor - divisor / 2 ? 1 : 0);
}

}  // namespace

std::optional<RulesetCost> RulesetCost::Parse(std::string_view text) {
  const size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  if (whole.empty() && fraction.empty())
    return std::nullopt;
  // These limits keep the sums below under 10^27, far inside 128 bits. A second point lands in
  // `fraction` and fails the digit test.
  if (whole.size() > kWholeDigits || fraction.size() > kDecimals)
    return std::nullopt;
  if (!std::all_of(whole.begin(), whole.end(), IsDigit) ||
      !std::all_of(fraction.begin(), fraction.end(), IsDigit))
    return std::nullopt;
  RulesetCost cost;
  for (char c : whole)
    cost.value_ = cost.value_ * 10 + (c - '0');
  cost.value_ *= PowerOfTen(kDecimals);
  __int128 scale = PowerOfTen(kDecimals);
  for (char c : fraction) {
    scale /= 10;
    cost.value_ += (c - '0') * scale;
  }
  return cost;
}

std::string RulesetCost::Format(int digits, char decimal_separator) const {
  if (!Exact())
    return "zu groß";
  digits = std::clamp(digits, 0, kDecimals);
  __int128 units = RoundedToUnits(value_, digits);
  // Built backwards from the lowest digit: 24 units at 2 digits give "42", then ",", then the "0"
  // the do loop writes even when nothing is left.
  std::string text;
  for (int i = 0; i < digits; ++i) {
    text.push_back(static_cast<char>('0' + static_cast<int>(units % 10)));
    units /= 10;
  }
  if (digits > 0)
    text.push_back(decimal_separator);
  do {
    text.push_back(static_cast<char>('0' + static_cast<int>(units % 10)));
    units /= 10;
  } while (units > 0);
  std::reverse(text.begin(), text.end());
  return text;
}

double RulesetCost::Rounded(int digits) const {
  if (!Exact())
    return HUGE_VAL;
  digits = std::clamp(digits, 0, kDecimals);
  return static_cast<double>(RoundedToUnits(value_, digits)) /
         static_cast<double>(PowerOfTen(digits));
}

int64_t RulesetCost::RoundedUnits(int digits) const {
  if (!Exact())
    return INT64_MAX;
  const __int128 units = RoundedToUnits(value_, std::clamp(digits, 0, kDecimals));
  constexpr __int128 kLargest = INT64_MAX;
  return static_cast<int64_t>(std::min(units, kLargest));
}

}  // namespace tarivo
