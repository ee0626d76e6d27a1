/*
 * Pins down the date and time functions, in which a DateTime is a double: whole days since a fixed
 * day zero, the time of day as the fraction. The tests cover encoding and decoding, the text
 * formats, the parsers, which answer nullopt for a text they refuse, and the rounding to
 * milliseconds beneath them. They share no state and can run in any order; the larger ones walk a
 * table of cases and name the failing one in the message.
 */
#include "base/date_time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <vector>

namespace tarivo {
namespace {

TEST(DateTime, SerialDaysCountFromThe30thOfDecember1899) {
  EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
  EXPECT_EQ(EncodeDate(1970, 1, 1), 25569.0);
  EXPECT_EQ(EncodeDate(1999, 3, 15), 36234.0);
  // 1999 has no 29 February and the date is refused, not moved to 1 March; 2000 is a leap year
  // because 400 divides it.
  EXPECT_EQ(EncodeDate(1999, 2, 29), std::nullopt);
  EXPECT_EQ(EncodeDate(2000, 2, 29), 36585.0);
  // The fraction .75 is 18:00 and must not push the date on to the next day.
  EXPECT_EQ(DecodeDate(36234.75), (CivilDate{1999, 3, 15}));
}

TEST(DateTime, WeekdaysAndGermanNames) {
  struct Case {
    int year, month, day;
    std::string_view name;
    bool weekend;
  } cases[] = {
      {1999, 3, 15, "Mo", false}, {1998, 12, 24, "Do", false}, {1999, 3, 20, "Sa", true},
      {1999, 3, 21, "So", true},  {1998, 10, 3, "Sa", true},   {1899, 12, 30, "Sa", true},
  };
  for (const Case& c : cases) {
    // Noon is added so that the weekday has to come from the whole days. Day 0 is a Saturday:
    // 15.03.1999 is day 36234, which leaves 2 when divided by 7, hence Monday.
    const DateTime date = *EncodeDate(c.year, c.month, c.day) + 0.5;
    EXPECT_EQ(WeekdayAbbreviation(date), c.name) << c.day << "." << c.month;
    EXPECT_EQ(IsSaturdayOrSunday(date), c.weekend) << c.day << "." << c.month;
  }
}

TEST(DateTime, SplittingRoundsToTheMillisecondFirst) {
  // 89.9999999 s is 89999.9999 ms and rounds to 90000, a full 00:01:30; 89.9994 s is 89999.4 ms,
  // rounds to 89999 and stays in second 29.
  EXPECT_EQ(FormatTime(SecondsToDays(89.9999999)), "00:01:30");
  EXPECT_EQ(FormatTime(SecondsToDays(89.9994)), "00:01:29");
  // A negative value shows its magnitude without a sign; in the next line a full day drops out and
  // 5 seconds remain.
  EXPECT_EQ(FormatTime(SecondsToDays(-75.0)), "00:01:15");
  EXPECT_EQ(FormatTime(SecondsToDays(24 * 3600 + 5)), "00:00:05");
  // A moment a hair before midnight by the double already belongs to the next day.
  const DateTime almost_midnight = *EncodeDate(1999, 3, 15) + 1.0 - 1e-10;
  // 1e-10 of a day is 0.00864 ms, far below half a millisecond, so the value rounds up to
  // midnight. Date and hour must carry together, or the result would be a day off.
  EXPECT_EQ(DecodeDate(almost_midnight), (CivilDate{1999, 3, 16}));
  EXPECT_EQ(DecodeTime(almost_midnight).hour, 0);
}

TEST(DateTime, Formats) {
  // Day, month, hour, minute and second have one digit each, so a missing leading zero would show.
  const DateTime t = *EncodeDateTime(1999, 3, 5, 4, 3, 2);
  EXPECT_EQ(FormatTime(t), "04:03:02");
  EXPECT_EQ(FormatLongDate(t), "05.03.1999");
  EXPECT_EQ(FormatShortDate(t), "05.03.99");
}

// A two-digit year takes the century of current_year, even if that lies far ahead: 98 is 2098 in
// 2026. ParseDateNear, tested further down, chooses by distance instead.
TEST(DateTime, ParsesDatesWithTwoDigitYearsInTheCurrentCentury) {
  struct Case {
    std::string_view text;
    int current_year;
    std::optional<DateTime> expected;
  } cases[] = {
      {"24.12.98", 1999, EncodeDate(1998, 12, 24)},
      {"24.12.98", 2026, EncodeDate(2098, 12, 24)},
      {"3.4.99", 1999, EncodeDate(1999, 4, 3)},
      {" 01.05.1999 ", 2026, EncodeDate(1999, 5, 1)},
      {"31.02.99", 1999, std::nullopt},
      {"24.12.", 1999, std::nullopt},
      {"24-12-98", 1999, std::nullopt},
      {"", 1999, std::nullopt},
      {"1.1.199", 1999, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ParseDate(c.text, c.current_year), c.expected) << c.text;
}

// Seconds may be left out and count as 0, but hours alone are refused. Parts may have one digit,
// and the hour ends at 23.
TEST(DateTime, ParsesTimes) {
  EXPECT_EQ(ParseTime("00:16:37"), EncodeTime(0, 16, 37));
  EXPECT_EQ(ParseTime("1:2:3"), EncodeTime(1, 2, 3));
  EXPECT_EQ(ParseTime("14:05"), EncodeTime(14, 5, 0));
  EXPECT_EQ(ParseTime("24:00:00"), std::nullopt);
  EXPECT_EQ(ParseTime("00:60:00"), std::nullopt);
  EXPECT_EQ(ParseTime("12"), std::nullopt);
  EXPECT_EQ(ParseTime("ab:cd:ef"), std::nullopt);
}

// Stricter than the two parsers above: the year needs four digits and the seconds must be there.
// Extra spaces around and between date and time are accepted.
TEST(DateTime, ParsesMomentsOfTheCommandLines) {
  struct Case {
    const char* text;
    std::optional<DateTime> expected;
  };
  const Case cases[] = {
      {"15.03.1999 14:05:33", EncodeDateTime(1999, 3, 15, 14, 5, 33)},
      {" 31.12.1998  23:59:59 ", EncodeDateTime(1998, 12, 31, 23, 59, 59)},
      {"15.03.1999 14:05", std::nullopt},
      {"15.03.99 14:05:33", std::nullopt},
      {"31.02.1999 14:05:33", std::nullopt},
      {"15.03.1999 24:00:00", std::nullopt},
      {"15.03.1999", std::nullopt},
      {"gestern", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ParseDateTime(c.text), c.expected) << c.text;
}

TEST(DateTime, LocalAndUtcConversionAgreeInUtc) {
  // The UTC conversion is the one called, so the result does not depend on the time zone of the
  // machine.
  const auto point = std::chrono::system_clock::from_time_t(921506733);  // 15.03.1999 14:05:33 UTC
  EXPECT_EQ(FormatTime(ToUtcDateTime(point)), "14:05:33");
  EXPECT_EQ(FormatLongDate(ToUtcDateTime(point)), "15.03.1999");
}

}  // namespace
}  // namespace tarivo

namespace tarivo {
namespace {

// Values no clock gives (an edited file, a fuzzed text) are held, not overflowed.
TEST(DateTime, ExtremeValuesAreHeldWithinTheCalendar) {
  for (const double value : {1e300, -1e300, std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity()}) {
    // Converting a double beyond the range of int64_t is undefined, and NaN fails every ordered
    // comparison, so a plain range check can let it through. The bounds are ten thousand years of
    // 366 days either way; the exact value held is left open.
    const int64_t ms = ToMilliseconds(value);
    EXPECT_LE(ms, int64_t{10'000} * 366 * kMillisecondsPerDay);
    EXPECT_GE(ms, -int64_t{10'000} * 366 * kMillisecondsPerDay);
    EXPECT_EQ(FormatTime(value).size(), 8u);
  }
}

// The rounding is the library's llround: halves away from zero, and the doubles just
// beside a half on the side they lie.
TEST(DateTime, MillisecondsRoundAsTheLibraryDoes) {
  // 0.49999999999999994 is the largest double below 0.5: adding 0.5 and cutting off would make it
  // 1, where llround gives 0.
  std::vector<double> milliseconds = {
      0.5,     -0.5,       1.5, -1.5, 2.5, 0.49999999999999994, -0.49999999999999994,
      89999.5, 1e14 + 0.5, 0.0, -0.0};
  // Quarter steps are exact in binary, so the loop meets true halves on both sides of zero.
  for (double ms = -5000.25; ms < 5000; ms += 0.25)
    milliseconds.push_back(ms);
  // A fixed seed gives the same values in each run; the unsigned multiplication wraps by
  // definition.
  uint64_t seed = 7;
  for (int i = 0; i < 100000; ++i) {
    seed = seed * 6364136223846793005u + 1442695040888963407u;
    // The upper 53 bits over 2^53 give a fraction from 0 to just below 1, which the next line
    // spreads over days 36000 to 37000.
    const double day = static_cast<double>(seed >> 11) / static_cast<double>(1ull << 53);
    milliseconds.push_back((36000 + day * 1000) * static_cast<double>(kMillisecondsPerDay));
  }
  for (const double ms : milliseconds) {
    const double value = ms / static_cast<double>(kMillisecondsPerDay);
    // Compared with the rounding of value, not of ms: dividing and multiplying again need not give
    // back the same double.
    EXPECT_EQ(ToMilliseconds(value), std::llround(value * static_cast<double>(kMillisecondsPerDay)))
        << std::setprecision(20) << ms;
  }
}

// A duration is hours of any length up to six digits, then minutes and seconds as a time
// of day reads them.
TEST(DateTime, DurationsReadTheirHoursMinutesAndSeconds) {
  const auto seconds = [](int64_t value) -> std::optional<int64_t> { return value * 1000; };
  // 01:02:03 is 3600 + 120 + 3 = 3723 s. The longest duration, 999999:59:59, is 3599999999 s,
  // whose milliseconds need 64 bits.
  const struct {
    const char* text;
    std::optional<int64_t> milliseconds;
  } cases[] = {
      {"01:02:03", seconds(3723)},
      {"  01:02:03  ", seconds(3723)},
      {"100:00:00", seconds(360000)},
      {"999999:59:59", seconds(3599999999)},
      {"0:2:3", seconds(123)},
      {"1: 2: 3", seconds(3723)},
      {"1:60:00", std::nullopt},
      {"1:00:60", std::nullopt},
      {"1:02", std::nullopt},
      {"1:02:03:04", std::nullopt},
      {":02:03", std::nullopt},
      {"1234567:00:00", std::nullopt},
      {"1:02:3x", std::nullopt},
      {"1:02:", std::nullopt},
      {"1:-2:03", std::nullopt},
      {"x:02:03", std::nullopt},
      {"", std::nullopt},
      {"1:00000:00", std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<DateTime> value = ParseDuration(c.text);
    ASSERT_EQ(value.has_value(), c.milliseconds.has_value()) << c.text;
    if (value) {
      // Compared in milliseconds, because a fraction of a day is seldom exact as a double.
      EXPECT_EQ(ToMilliseconds(*value), *c.milliseconds) << c.text;
    }
  }
}

// A two-digit year is the one within 50 years before and 49 after today: the window's
// ends on both sides, and a four-digit year as it stands.
TEST(DateTime, TwoDigitYearsFallWithinTheirWindowAroundToday) {
  // In 2026 the window runs from 1976 to 2075, in 1999 from 1949 to 2048; the cases stand on both
  // ends.
  const struct {
    const char* text;
    int today_year;
    int year;
  } cases[] = {
      {"01.01.76", 2026, 1976},   {"31.12.75", 2026, 2075}, {"15.03.99", 2026, 1999},
      {"01.01.00", 2026, 2000},   {"31.12.49", 1999, 1949}, {"01.01.48", 1999, 2048},
      {"15.03.99", 1999, 1999},   {"01.01.50", 2000, 1950}, {"31.12.49", 2000, 2049},
      {"15.03.1899", 2026, 1899}, {" 1. 3.99", 1999, 1999},
  };
  for (const auto& c : cases) {
    // The window counts calendar years, not days: on 15.06.2026 the date 01.01.76 lies more than
    // 50 years back and is still 1976.
    const DateTime today = *EncodeDate(c.today_year, 6, 15);
    const std::optional<DateTime> date = ParseDateNear(c.text, today);
    ASSERT_TRUE(date) << c.text;
    EXPECT_EQ(DecodeDate(*date).year, c.year) << c.text << " in " << c.today_year;
  }
  // The century is settled first: 99 is 1999, which has no 29 February, and no other century is
  // tried.
  EXPECT_FALSE(ParseDateNear("29.02.99", *EncodeDate(1999, 6, 15)));
  EXPECT_FALSE(ParseDateNear("15.03.199", *EncodeDate(1999, 6, 15)));
}

}  // namespace
}  // namespace tarivo
