#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarivo {

// A cost of a ruleset, held exactly in units of 10^-18: the costs of many small steps
// (0.00008055 a second over an hour) add up to their decimal sum, with no binary rounding.
// 128 bits hold the largest cost a ruleset may state (under 10^9) times more steps than
// any connection has; a sum or product past them is no cost but "too large" (Exact() is
// false), and stays so through every further sum, so that it is never shown wrapped.
class RulesetCost {
 public:
  static constexpr int kDecimals = 18;
  // The largest whole part a ruleset's cost may have, in digits.
  static constexpr int kWholeDigits = 9;

  constexpr RulesetCost() = default;

  // Reads "0.12", "5", ".5": digits with at most one decimal point, no sign, no comma, at
  // most kWholeDigits before the point and kDecimals after it. nullopt otherwise.
  static std::optional<RulesetCost> Parse(std::string_view text);

  // A whole number of currency units (or seconds).
  static constexpr RulesetCost Whole(int64_t value) {
    RulesetCost cost;
    cost.value_ = static_cast<__int128>(value) * kScale;
    return cost;
  }

  RulesetCost& operator+=(RulesetCost other) {
    if (!Exact() || !other.Exact() || __builtin_add_overflow(value_, other.value_, &value_))
      value_ = kTooLarge;
    return *this;
  }
  friend RulesetCost operator+(RulesetCost a, RulesetCost b) { return a += b; }
  // The cost of `count` steps at this cost.
  RulesetCost Times(int64_t count) const {
    RulesetCost product;
    if (!Exact() || count < 0 || __builtin_mul_overflow(value_, count, &product.value_))
      product.value_ = kTooLarge;
    return product;
  }
  friend bool operator==(RulesetCost a, RulesetCost b) { return a.value_ == b.value_; }
  // A cost too large to hold is larger than every other.
  friend bool operator<(RulesetCost a, RulesetCost b) {
    return a.Exact() && (!b.Exact() || a.value_ < b.value_);
  }
  bool IsZero() const { return value_ == 0; }
  // False for a cost past what 128 bits hold.
  bool Exact() const { return value_ >= 0; }

  // The cost rounded half up to `digits` decimals (0 to kDecimals) and written with a
  // decimal comma, or a point: "0,24", "1", "0,363".
  std::string Format(int digits, char decimal_separator = ',') const;
  // The cost rounded half up to `digits` decimals, as a double (for sums shown beside
  // amounts in DM, never for adding up).
  double Rounded(int digits) const;
  // The cost rounded half up to `digits` decimals, in units of 10^-digits, at most the
  // largest int64_t.
  int64_t RoundedUnits(int digits) const;

 private:
  static constexpr __int128 kScale = static_cast<__int128>(1'000'000'000) * 1'000'000'000;
  static constexpr __int128 kTooLarge = -1;  // costs are never negative
  __int128 value_ = 0;  // in units of 10^-18
};

}  // namespace tarivo
