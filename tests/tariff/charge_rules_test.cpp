#include "tariff/charge_rules.h"

#include <gtest/gtest.h>

namespace tarivo {
namespace {

// The end of a unit is what the window shows: the countdown's "m:ss" of characters 5 to 8
// of "hh:mm:ss" reads "0:00", at 0 and at every ten minutes; the minutes begun are those of
// the time of day, which begins again after 24 hours.
TEST(ChargeRules, UnitEndAndMinutesAreThoseTheWindowShows) {
  for (int64_t ms = -3000; ms < 2 * kMillisecondsPerDay; ms += ms < 700'000 ? 125 : 59'937) {
    const DateTime value = static_cast<double>(ms) / kMillisecondsPerDay;
    EXPECT_EQ(CountdownAtZero(value), FormatTime(value).substr(4, 4) == "0:00") << ms;
    const TimeOfDay online = DecodeTime(value);
    EXPECT_EQ(MinutesBegun(value), online.hour * 60 + online.minute + 1) << ms;
  }
}

TEST(ChargeRules, TheCountdownIsASecondAheadAndStopsAtZero) {
  const DateTime second = 1.0 / kSecondsPerDay;
  EXPECT_EQ(FormatTime(UnitCountdown(90 * second)), "00:01:31");
  EXPECT_EQ(FormatTime(UnitCountdown(0.0004 * second)), "00:00:01");
  EXPECT_EQ(UnitCountdown(-0.0006 * second), 0.0);
  EXPECT_TRUE(CountdownAtZero(UnitCountdown(-0.0006 * second)));
}

}  // namespace
}  // namespace tarivo
