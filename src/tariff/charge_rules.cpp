#include "tariff/charge_rules.h"

#include <cstdlib>

#include "tariff/billing_period.h"
#include "tariff/prices.h"

namespace tarivo {
namespace {}  // namespace

DateTime UnitCountdown(DateTime left) {
  return ToMilliseconds(left) >= 0 ? left + kOneSecond : 0.0;
}

bool CountdownAtZero(DateTime countdown) {
  // "m:ss" is "0:00" when the whole seconds (of the day, which is 144 times ten minutes)
  // are a multiple of ten minutes: the split DecodeTime makes, without its fields.
  return std::abs(ToMilliseconds(countdown)) / 1000 % 600 == 0;
}

void CountUnit(bool city_plus_unit, int units_per_step, int allowance, UnitCount count) {
  if (!city_plus_unit) {
    count.paid += units_per_step;
    return;
  }
  count.city_plus += units_per_step;
  count.used += units_per_step;
  if (count.used == allowance + 1) {
    count.paid += 1;
    count.used -= 1;
    count.city_plus -= 1;
  }
}

bool IsTenPlusUnit(Zone zone, DateTime elapsed) {
  return ZoneRowOf(zone).options.ten_plus &&
         ToMilliseconds(elapsed) >= kTenPlusThresholdMilliseconds;
}

UnitDecision BeginChargeUnit(UnitFactors factors, const DayFlags& day, int hour, DateTime elapsed,
                             int units_per_step, UnitTally tally) {
  factors.city_plus_used = tally.used;
  const UnitDecision unit = DecideUnit(factors, day, hour);
  if (IsTenPlusUnit(factors.zone, elapsed))
    tally.ten_plus += units_per_step;
  CountUnit(unit.city_plus, units_per_step, factors.einheiten,
            {tally.paid, tally.city_plus, tally.used});
  return unit;
}

float UnitsAmount(bool isdn, int32_t paid, int32_t ten_plus) {
  const double ten_plus_price = isdn ? kTenPlusUnitPriceIsdn : kTenPlusUnitPriceAnalog;
  return static_cast<float>((paid - ten_plus) * kUnitPrice + ten_plus * ten_plus_price);
}

float ConnectionAmount(Zone zone, bool isdn, int32_t paid, int32_t ten_plus, int32_t minutes) {
  const ZoneRow& row = ZoneRowOf(zone);
  if (row.HasMinuteFee())
    return static_cast<float>(paid * kUnitPrice + minutes * row.minute_fee);
  return UnitsAmount(isdn, paid, ten_plus);
}

int32_t MinutesBegun(DateTime elapsed) {
  // The hours and minutes of the time of day, as DecodeTime splits them: past 24 hours the
  // count begins again.
  return static_cast<int32_t>(std::abs(ToMilliseconds(elapsed)) % kMillisecondsPerDay / 60'000) + 1;
}

bool FollowBillingPeriod(DateTime& count_day, DateTime now, int start_day) {
  const auto today = static_cast<DateTime>(DayNumber(now));
  if (today <= count_day)
    return false;
  const bool afresh = today >= NextPeriodStart(count_day, start_day);
  count_day = today;
  return afresh;
}

}  // namespace tarivo
