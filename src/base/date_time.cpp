/*
 * Converts between calendar fields, German date and time text, and the serial day count held in a
 * double. Text is split into numbers by SplitNumbers, range-checked, and turned into a serial day
 * by EncodeDate or a day fraction by EncodeTime. The way back rounds to whole milliseconds first
 * and then takes day and time from that integer, so both sides agree near midnight. The functions
 * keep no state between calls; only ToLocalDateTime depends on the process's time zone.
 */
#include "base/date_time.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "base/text.h"

namespace tarivo {
namespace {

// Days since 01.01.1970 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years run from March here, so January and February belong to the year before and a leap day
  // comes last. 17.03.1999 gives era 4, yoe 399, doy 16 and doe 145747, hence day 10667.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// Inverse of DaysFromCivil, with the same years starting in March: 10667 gives era 4, doe 145747,
// yoe 399 and doy 16, which is 17.03.1999 again.
CivilDate CivilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days before dividing by 365. The last term matters only for doe 146096, the
  // final day of an era, which would otherwise land in year 400 instead of 399.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12, since it indexes the table unchecked; EncodeDate tests it before
// calling.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Rounds down where plain division rounds toward zero: -1 by 1000 gives -1, not 0. Moments before
// day 0 or before 1970 need this.
int64_t FloorDiv(int64_t a, int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

void AppendTwoDigits(std::string& out, int value) {
  out += static_cast<char>('0' + value / 10 % 10);
  out += static_cast<char>('0' + value % 10);
}

// Splits "a<sep>b<sep>c" into whole numbers of digits only; false on anything else.
bool SplitNumbers(std::string_view text, char separator, int* fields, int max_fields, int* count,
                  int* digits_of_last) {
  *count = 0;
  size_t pos = 0;
  while (true) {
    // Tested before each number, so a further separator after the last allowed field fails instead
    // of writing past the array.
    if (*count == max_fields)
      return false;
    // A date field may pad its numbers with blanks (" 1. 3.99").
    while (pos < text.size() && text[pos] == ' ')
      ++pos;
    size_t start = pos;
    int value = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
      // A fifth digit is refused, which keeps every value at 9999 or below.
      if (pos - start >= 4)
        return false;
      value = value * 10 + (text[pos] - '0');
      ++pos;
    }
    // An empty field fails, both in "1..99" and after a trailing separator as in "1.3.".
    if (pos == start)
      return false;
    fields[(*count)++] = value;
    *digits_of_last = static_cast<int>(pos - start);
    if (pos == text.size())
      return true;
    if (text[pos] != separator)
      return false;
    ++pos;
  }
}

}  // namespace

std::optional<DateTime> EncodeDate(int year, int month, int day) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(year, month)) {
    return std::nullopt;
  }
  // 17.03.1999 is day 10667 from 1970, so its serial day is 10667 + 25569 = 36236.
  return static_cast<DateTime>(DaysFromCivil(year, month, day) + kUnixEpochDay);
}

std::optional<DateTime> EncodeDateTime(int year, int month, int day, int hour, int minute,
                                       int second) {
  auto date = EncodeDate(year, month, day);
  if (!date || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
    return std::nullopt;
  }
  return *date + EncodeTime(hour, minute, second);
}

int64_t DayNumber(DateTime value) {
  // Rounds to milliseconds before flooring, so a value a hair below midnight counts to the new
  // day, just as DecodeTime shows it as 00:00:00.
  return FloorDiv(ToMilliseconds(value), kMillisecondsPerDay);
}

CivilDate DecodeDate(DateTime value) {
  return CivilFromDays(DayNumber(value) - kUnixEpochDay);
}

TimeOfDay DecodeTime(DateTime value) {
  int64_t ms = ToMilliseconds(value);
  if (ms < 0)
    ms = -ms;
  const int64_t seconds = ms % kMillisecondsPerDay / 1000;
  return {static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
          static_cast<int>(seconds % 60)};
}

// The second remainder lifts negative results into 0 to 6: day -7 gives -1, then 6, a Saturday.
// Day 36236 gives 3, a Wednesday.
int Weekday(DateTime value) {
  // Day 0, 30.12.1899, was a Saturday.
  return static_cast<int>(((DayNumber(value) + 6) % 7 + 7) % 7);
}

bool IsSaturdayOrSunday(DateTime value) {
  const int weekday = Weekday(value);
  return weekday == 0 || weekday == 6;
}

std::string FormatTime(DateTime value) {
  const TimeOfDay t = DecodeTime(value);
  // Built in place: the meter writes this at every tick.
  const char text[8] = {
      static_cast<char>('0' + t.hour / 10 % 10), static_cast<char>('0' + t.hour % 10),   ':',
      static_cast<char>('0' + t.minute / 10),    static_cast<char>('0' + t.minute % 10), ':',
      static_cast<char>('0' + t.second / 10),    static_cast<char>('0' + t.second % 10)};
  return std::string(text, sizeof text);
}

std::string FormatDuration(DateTime value) {
  const int64_t seconds = ToMilliseconds(value) / 1000;
  char minutes_seconds[16];
  std::snprintf(minutes_seconds, sizeof minutes_seconds, ":%02d:%02d",
                static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
  std::string text = std::to_string(seconds / 3600) + minutes_seconds;
  // Only a single-digit hour leaves fewer than eight characters: "3:05:07" has seven and gets its
  // zero, while "27:00:00" stays as it is.
  if (text.size() < 8)
    text.insert(0, "0");
  return text;
}

namespace {

// "dd.MM." and the year with the digits asked for (2 or 4).
std::string FormatDate(DateTime value, int year_digits) {
  const CivilDate d = DecodeDate(value);
  std::string out;
  AppendTwoDigits(out, d.day);
  out += '.';
  AppendTwoDigits(out, d.month);
  out += '.';
  if (year_digits == 4)
    AppendTwoDigits(out, d.year / 100);
  AppendTwoDigits(out, d.year % 100);
  return out;
}

}  // namespace

std::string FormatLongDate(DateTime value) {
  return FormatDate(value, 4);
}

std::string FormatShortDate(DateTime value) {
  return FormatDate(value, 2);
}

std::string_view WeekdayAbbreviation(DateTime value) {
  static constexpr std::string_view kNames[] = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
  return kNames[Weekday(value)];
}

std::optional<DateTime> ParseDate(std::string_view text, int current_year) {
  text = Trim(text);
  int fields[3];
  int count = 0;
  int year_digits = 0;
  if (!SplitNumbers(text, '.', fields, 3, &count, &year_digits) || count != 3) {
    return std::nullopt;
  }
  int year = fields[2];
  // A one-digit year is also taken within the century: with current_year 1999, "9" becomes 1909
  // and "99" becomes 1999. Three digits are refused.
  if (year_digits <= 2) {
    year += current_year / 100 * 100;
  } else if (year_digits != 4) {
    return std::nullopt;
  }
  return EncodeDate(year, fields[1], fields[0]);
}

std::optional<DateTime> ParseTime(std::string_view text) {
  text = Trim(text);
  int fields[3] = {0, 0, 0};
  int count = 0;
  int last_digits = 0;
  // Seconds may be missing and then keep their initial 0, but a lone hour is refused.
  if (!SplitNumbers(text, ':', fields, 3, &count, &last_digits) || count < 2) {
    return std::nullopt;
  }
  if (fields[0] > 23 || fields[1] > 59 || fields[2] > 59)
    return std::nullopt;
  return EncodeTime(fields[0], fields[1], fields[2]);
}

std::optional<DateTime> ParseDateNear(std::string_view text, DateTime today) {
  text = Trim(text);
  int fields[3];
  int count = 0;
  int year_digits = 0;
  if (!SplitNumbers(text, '.', fields, 3, &count, &year_digits) || count != 3)
    return std::nullopt;
  int year = fields[2];
  if (year_digits <= 2) {
    // The year of those last two digits within 50 years before and 49 after today.
    const int this_year = DecodeDate(today).year;
    const int earliest = this_year - 50;
    // Finds the one year in the hundred from `earliest` on that ends in these digits. In 2026
    // `earliest` is 1976; for "99" the remainder is -77, lifted to 23, which gives 1999.
    year = earliest + ((year - earliest) % 100 + 100) % 100;
  } else if (year_digits != 4) {
    return std::nullopt;
  }
  return EncodeDate(year, fields[1], fields[0]);
}

std::optional<DateTime> ParseDuration(std::string_view text) {
  text = Trim(text);
  const size_t colon = text.find(':');
  // At least one and at most six characters may stand before the colon, so the hours cannot
  // overflow.
  if (colon == std::string_view::npos || colon == 0 || colon > 6)
    return std::nullopt;
  int64_t hours = 0;
  for (const char c : text.substr(0, colon)) {
    if (c < '0' || c > '9')
      return std::nullopt;
    hours = hours * 10 + (c - '0');
  }
  // The rest is minutes and seconds below 60, as a time of day reads them, and nothing more.
  int fields[2] = {0, 0};
  int count = 0;
  int last_digits = 0;
  if (!SplitNumbers(text.substr(colon + 1), ':', fields, 2, &count, &last_digits) || count != 2 ||
      fields[0] > 59 || fields[1] > 59) {
    return std::nullopt;
  }
  // "27:00:00" becomes 27 / 24 = 1.125 days.
  return static_cast<double>(hours) / 24.0 + EncodeTime(0, fields[0], fields[1]);
}

std::optional<DateTime> ParseDateTime(std::string_view text) {
  text = Trim(text);
  const size_t blank = text.find(' ');
  // The first blank must follow exactly ten characters, the length of "17.03.1999"; text without a
  // blank fails here too.
  if (blank != 10)
    return std::nullopt;
  const std::string_view time = Trim(text.substr(blank));
  // ParseTime would accept "10:00", so the two colons are required here.
  if (std::count(time.begin(), time.end(), ':') != 2)
    return std::nullopt;
  // The year has four digits, so the century of ParseDate's current year never counts.
  const auto date = ParseDate(text.substr(0, blank), 2000);
  const auto time_of_day = ParseTime(time);
  if (!date || !time_of_day)
    return std::nullopt;
  return *date + *time_of_day;
}

DateTime ToLocalDateTime(std::chrono::system_clock::time_point point) {
  using namespace std::chrono;
  const auto since_epoch = duration_cast<milliseconds>(point.time_since_epoch());
  // Floors so that the milliseconds left over stay within 0 to 999 before 1970 as well: -1 ms
  // becomes second -1 and millisecond 999.
  const std::time_t seconds = static_cast<std::time_t>(FloorDiv(since_epoch.count(), 1000));
  const int millisecond =
      static_cast<int>(since_epoch.count() - static_cast<int64_t>(seconds) * 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto date = EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  // A leap second, reported as 60, is held at 59 so it cannot spill into the next minute. A year
  // outside 1 to 9999 falls back to day 0.
  return date.value_or(0.0) + EncodeTime(local.tm_hour, local.tm_min,
                                         local.tm_sec > 59 ? 59 : local.tm_sec, millisecond);
}

// Needs no calendar fields: the milliseconds since 1970 are scaled to days and added to the
// epoch's serial day, so noon on 01.01.1970 is 25569.5.
DateTime ToUtcDateTime(std::chrono::system_clock::time_point point) {
  using namespace std::chrono;
  const auto ms = duration_cast<milliseconds>(point.time_since_epoch()).count();
  return static_cast<double>(kUnixEpochDay) +
         static_cast<double>(ms) / static_cast<double>(kMillisecondsPerDay);
}

}  // namespace tarivo
