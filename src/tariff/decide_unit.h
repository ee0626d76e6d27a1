#pragma once

#include <string_view>

#include "base/date_time.h"
#include "tariff/tariff_tables.h"
#include "tariff/zone.h"

namespace tarivo {

// What decides the length of a charge unit besides the day and the hour.
struct UnitFactors {
  Zone zone = Zone::City;
  bool city_weekend = false;
  bool city_plus = false;
  int einheiten = 0;       // CityPlus units per billing period
  int city_plus_used = 0;  // of them used so far
};

// The unit that begins now: the letter and hint of the tariff label and its length.
struct UnitDecision {
  std::string_view letter;  // a TariffPeriod letter, "S" service number, "P" CityPlus
  std::string_view hint;
  float seconds = 0;
  bool city_plus = false;  // a unit of the CityPlus allowance
};

inline constexpr std::string_view kCityPlusLetter = "P";

// The rules of the tariff: the period and length of a unit that begins at `hour` (0 to 23)
// of a day with the given flags.
UnitDecision DecideUnit(const UnitFactors& choice, const DayFlags& day, int hour);

}  // namespace tarivo
