#pragma once

#include <array>
#include <string_view>

#include "base/date_time.h"
#include "tariff/zone.h"

namespace tarivo {

struct TariffPeriodText {
  std::string_view letter;        // "N" is Nachmittag, so Nacht is "$"
  std::string_view hint;          // "Mondscheintarif"
  std::string_view holiday_hint;  // "Mondschein-/Feiertagstarif", on the holiday rows
};
TariffPeriodText TariffPeriodTexts(TariffPeriod period);

inline constexpr float kCityPlusUnitSeconds = 90.0f;

// The nationwide public holidays of 1998 and 1999 with 24.12. and 31.12., and the special
// days, kept as texts with two-digit years and read with
// the program's date format, so that a year is taken in the century of the current year:
// from 2000 on neither list matches any day.
extern const std::array<std::string_view, 22> Holidays;
struct SpecialDayRange {
  std::string_view first;
  std::string_view last;  // both included
};
extern const std::array<SpecialDayRange, 6> SpecialDays;

// What the calendar says of one day.
struct DayFlags {
  bool holiday = false;
  bool special = false;
  bool weekend = false;  // Saturday or Sunday
};
// The flags of the day that `date` falls on, with the lists read for `current_year`.
DayFlags DayFlagsOf(DateTime date, int current_year);

}  // namespace tarivo
