#include "tariff/tariff_tables.h"

#include <optional>
#include <utility>
#include <vector>

namespace tarivo {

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

namespace {

// A date of the lists as the texts give it: day, month and the two-digit year.
struct ListedDate {
  int day = 0;
  int month = 0;
  int year_in_century = 0;
  // Ordered by year, month, day within one century.
  int Key() const { return (year_in_century * 100 + month) * 100 + day; }
};

ListedDate ListedDateOf(std::string_view text) {
  // Read once in any century: only the fields are kept.
  const CivilDate date = DecodeDate(ParseDate(text, 2000).value_or(0.0));
  return {date.day, date.month, date.year % 100};
}

// The keys of the listed days, for a lookup without reading a text.
struct ParsedLists {
  std::vector<int> holidays;
  std::vector<std::pair<int, int>> special_days;
};

// The lists read once; a day is then looked up without reading a text.
const ParsedLists& Parsed() {
  static const ParsedLists kLists = [] {
    ParsedLists lists;
    for (std::string_view text : Holidays)
      lists.holidays.push_back(ListedDateOf(text).Key());
    for (const SpecialDayRange& range : SpecialDays)
      lists.special_days.emplace_back(ListedDateOf(range.first).Key(),
                                      ListedDateOf(range.last).Key());
    return lists;
  }();
  return kLists;
}

}  // namespace

DayFlags DayFlagsOf(DateTime date, int current_year) {
  DayFlags flags;
  flags.weekend = IsSaturdayOrSunday(date);
  // A two-digit year of the lists is a year of the current century.
  const CivilDate day = DecodeDate(date);
  if (day.year / 100 != current_year / 100)
    return flags;
  const int key = ListedDate{day.day, day.month, day.year % 100}.Key();
  const ParsedLists& lists = Parsed();
  for (const int holiday : lists.holidays) {
    if (holiday == key)
      flags.holiday = true;
  }
  for (const auto& [first, last] : lists.special_days) {
    if (first <= key && key <= last)
      flags.special = true;
  }
  return flags;
}

}  // namespace tarivo
