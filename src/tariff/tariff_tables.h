#pragma once

#include <array>
#include <string_view>

#include "base/date_time.h"

namespace tarivo {

// The time-of-day period of a charge unit.
enum class TariffPeriod : int {
  Mondschein = 0,
  Nacht = 1,
  Freizeit = 2,
  Vormittag = 3,
  Nachmittag = 4,
};

inline constexpr int kTariffPeriodCount = 5;

struct TariffPeriodText {
  std::string_view letter;        // "N" is Nachmittag, so Nacht is "$"
  std::string_view hint;          // "Mondscheintarif"
  std::string_view holiday_hint;  // "Mondschein-/Feiertagstarif", on the holiday rows
};
TariffPeriodText TariffPeriodTexts(TariffPeriod period);

// Unit lengths in seconds: rows 0 to 2 for City Call (and T-Online), Regio Call and German
// Call, rows 3 to 5 their holiday rows; one column per TariffPeriod.
using UnitLengthRow = std::array<float, kTariffPeriodCount>;
extern const std::array<UnitLengthRow, 6> UnitLengthTable;
// Unit lengths in seconds of the service zones WU82 to WU98, in zone order.
extern const std::array<float, 7> ServiceUnitLengths;

inline constexpr float kCityPlusUnitSeconds = 90.0f;
// A German Call unit on a Saturday or Sunday between 05:00 and 21:00.
inline constexpr float kGermanCallWeekendUnitSeconds = 30.0f;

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
