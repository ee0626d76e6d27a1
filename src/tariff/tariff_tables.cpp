#include "tariff/tariff_tables.h"

#include <optional>

namespace tarivo {

const std::array<UnitLengthRow, 6> UnitLengthTable = {{
    {240, 240, 150, 90, 90},
    {60, 120, 45, 26, 30},
    {36, 120, 22.5f, 13, 14},
    {240, 240, 150, 90, 90},
    {60, 120, 45, 36, 36},
    {36, 120, 36, 36, 36},
}};

const std::array<float, 7> ServiceUnitLengths = {100, 30, 15, 6, 9, 3, 2};

const std::array<std::string_view, 22> Holidays = {
    "01.01.98", "10.04.98", "13.04.98", "01.05.98", "21.05.98", "01.06.98", "03.10.98", "24.12.98",
    "25.12.98", "26.12.98", "31.12.98", "01.01.99", "02.04.99", "05.04.99", "01.05.99", "13.05.99",
    "24.05.99", "03.10.99", "24.12.99", "25.12.99", "26.12.99", "31.12.99"};

const std::array<SpecialDayRange, 6> SpecialDays = {{
    {"27.12.98", "30.12.98"},
    {"27.12.99", "30.12.99"},
    {"3.4.99", "3.4.99"},
    {"4.4.99", "4.4.99"},
    {"23.5.99", "23.5.99"},
    {"24.5.99", "24.5.99"},
}};

TariffPeriodText TariffPeriodTexts(TariffPeriod period) {
  static constexpr TariffPeriodText kTexts[kTariffPeriodCount] = {
      {"M", "Mondscheintarif", "Mondschein-/Feiertagstarif"},
      {"$", "Nachttarif", "Nacht-/Feiertagstarif"},
      {"F", "Freizeittarif", "Freizeit-/Feiertagstarif"},
      {"V", "Vormittagstarif", "Vormittags-/Feiertagstarif"},
      {"N", "Nachmittagstarif", "Nachmittags-/Feiertagstarif"},
  };
  return kTexts[static_cast<int>(period)];
}

DayFlags DayFlagsOf(DateTime date, int current_year) {
  const auto day = static_cast<DateTime>(DayNumber(date));
  DayFlags flags;
  for (std::string_view text : Holidays) {
    if (ParseDate(text, current_year) == std::optional<DateTime>(day))
      flags.holiday = true;
  }
  for (const SpecialDayRange& range : SpecialDays) {
    const auto first = ParseDate(range.first, current_year);
    const auto last = ParseDate(range.last, current_year);
    if (first && last && *first <= day && day <= *last)
      flags.special = true;
  }
  flags.weekend = IsSaturdayOrSunday(date);
  return flags;
}

}  // namespace tarivo
