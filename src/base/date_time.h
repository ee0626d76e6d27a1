#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarivo {

// A local date-time, or the difference of two, in days counted from 30.12.1899 00:00.
// The whole part is the day, the fraction the time of day; one second is 1/86400.
using DateTime = double;

inline constexpr double kSecondsPerDay = 86400.0;
inline constexpr DateTime kOneSecond = 1.0 / kSecondsPerDay;
inline constexpr int64_t kMillisecondsPerDay = 86'400'000;
// The serial day number of 01.01.1970.
inline constexpr int64_t kUnixEpochDay = 25569;

constexpr DateTime SecondsToDays(double seconds) {
  return seconds / kSecondsPerDay;
}

// The value in whole milliseconds, rounded to the nearest. Every split of a date-time into
// fields goes through this, so that 89.9999999 s counts as 90 s and a tick a hair before
// midnight by the double already belongs to the next day. Halves round away from zero.
// Inline: the meter and the pricing of connections split moments at every unit.
inline int64_t ToMilliseconds(DateTime value) {
  // Held within the calendar's 10,000 years, so that no value rounds past int64_t (or is
  // not a number at all), and below 2^53, where the fraction of a double is exact.
  constexpr double kLimit = 10'000.0 * 366 * static_cast<double>(kMillisecondsPerDay);
  const double milliseconds = value * static_cast<double>(kMillisecondsPerDay);
  if (!(milliseconds > -kLimit))
    return static_cast<int64_t>(-kLimit);
  if (!(milliseconds < kLimit))
    return static_cast<int64_t>(kLimit);
  // std::llround without the library call: the whole part, and the exact remainder decides.
  const auto whole = static_cast<int64_t>(milliseconds);
  const double fraction = milliseconds - static_cast<double>(whole);
  if (fraction >= 0.5)
    return whole + 1;
  if (fraction <= -0.5)
    return whole - 1;
  return whole;
}

struct CivilDate {
  int year = 0;
  int month = 0;
  int day = 0;
  bool operator==(const CivilDate&) const = default;
};

struct TimeOfDay {
  int hour = 0;  // 0 to 23
  int minute = 0;
  int second = 0;  // milliseconds dropped after rounding
};

// The serial day of a calendar date; nullopt for a date that does not exist (31.02.).
std::optional<DateTime> EncodeDate(int year, int month, int day);
inline DateTime EncodeTime(int hour, int minute, int second, int millisecond = 0) {
  return static_cast<double>(((hour * 60 + minute) * 60 + second) * 1000 + millisecond) /
         static_cast<double>(kMillisecondsPerDay);
}
std::optional<DateTime> EncodeDateTime(int year, int month, int day, int hour, int minute,
                                       int second);

// The serial day of the date a date-time falls on.
int64_t DayNumber(DateTime value);
CivilDate DecodeDate(DateTime value);
// The time-of-day part. A negative difference gives the fields of its magnitude.
TimeOfDay DecodeTime(DateTime value);
// 0 = Sunday, 1 = Monday, ... 6 = Saturday.
int Weekday(DateTime value);
bool IsSaturdayOrSunday(DateTime value);

// "hh:mm:ss" of the time-of-day part (hours 0 to 23).
std::string FormatTime(DateTime value);
// Whole hours (two digits at least) and ":mm:ss" of a duration: "03:05:07", "27:00:00".
std::string FormatDuration(DateTime value);
// "dd.mm.yyyy", the form of the log's date column.
std::string FormatLongDate(DateTime value);
// "dd.MM.yy", the program's short date format.
std::string FormatShortDate(DateTime value);
// The German two-letter weekday name: "Mo", "Di", "Mi", "Do", "Fr", "Sa", "So".
std::string_view WeekdayAbbreviation(DateTime value);

// Reads a date "d.M.yy" or "d.M.yyyy" (blanks around it and before each number allowed). A
// two-digit year is taken in the century of current_year. nullopt when the text is no valid date.
std::optional<DateTime> ParseDate(std::string_view text, int current_year);
// Reads a date like ParseDate, but takes a two-digit year as the year nearest to `today`:
// within the 50 years before and the 49 after it ("01.03.99" is 1999 in 2026, "01.03.30"
// is 2030). For dates a person typed or a file holds, whatever today's century.
std::optional<DateTime> ParseDateNear(std::string_view text, DateTime today);
// Reads a time "h:m:s" or "h:m" (hours 0 to 23) as a fraction of a day; nullopt otherwise.
std::optional<DateTime> ParseTime(std::string_view text);
// Reads a duration "h:mm:ss" whose hours may exceed 23 ("27:00:00"); nullopt otherwise.
std::optional<DateTime> ParseDuration(std::string_view text);
// Reads a moment "DD.MM.YYYY hh:mm:ss" (a four-digit year, seconds given, blanks around the
// parts allowed); nullopt when the text is no such moment.
std::optional<DateTime> ParseDateTime(std::string_view text);

// The date-time of a point on the system clock, in the local time zone of the process.
DateTime ToLocalDateTime(std::chrono::system_clock::time_point point);
// The same point in UTC: a scale that never jumps when local time changes.
DateTime ToUtcDateTime(std::chrono::system_clock::time_point point);

}  // namespace tarivo
