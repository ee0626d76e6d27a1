#include "tariff/billing_period.h"

#include <algorithm>

#include "base/number_format.h"

namespace tarivo {
namespace {

struct Month {
  int year;
  int month;
};

Month Next(Month m) {
  return m.month == 12 ? Month{m.year + 1, 1} : Month{m.year, m.month + 1};
}
Month Previous(Month m) {
  return m.month == 1 ? Month{m.year - 1, 12} : Month{m.year, m.month - 1};
}

// The calendar ends with the year 9999 and begins with the year 1: a period next to either
// end is held at it.
DateTime StartIn(Month m, int start_day) {
  if (m.year > 9999)
    return *EncodeDate(9999, 12, 31) + 1;  // the period ends with the calendar
  if (m.year < 1)
    m = Month{1, 1};
  return *EncodeDate(m.year, m.month, LimitedStartDay(start_day, m.year, m.month));
}

}  // namespace

int StartDayOf(const std::string& start_tag) {
  return ParseWholeNumber(start_tag).value_or(1);
}

int LimitedStartDay(int start_day, int /*year*/, int month) {
  const int day = std::clamp(start_day, 1, 31);
  if (month == 2)
    return std::min(day, 28);
  if (month == 4 || month == 6 || month == 9 || month == 11)
    return std::min(day, 30);
  return day;
}

DateRange BillingPeriodOf(DateTime today, int start_day) {
  const CivilDate d = DecodeDate(today);
  const Month this_month{d.year, d.month};
  // Compared with the start day as this month has it: with start day 31 the period that
  // begins on 30.04. contains 30.04.
  const bool began_last_month = d.day < LimitedStartDay(start_day, d.year, d.month);
  const Month start = began_last_month ? Previous(this_month) : this_month;
  const Month next = began_last_month ? this_month : Next(this_month);
  return {StartIn(start, start_day), StartIn(next, start_day) - 1};
}

DateTime NextPeriodStart(DateTime day, int start_day) {
  const CivilDate d = DecodeDate(day);
  const Month this_month{d.year, d.month};
  const bool started_this_month = LimitedStartDay(start_day, d.year, d.month) <= d.day;
  return StartIn(started_this_month ? Next(this_month) : this_month, start_day);
}

}  // namespace tarivo
