#pragma once

#include <cstdint>

#include "base/date_time.h"
#include "tariff/decide_unit.h"
#include "tariff/tariff_tables.h"
#include "tariff/zone.h"

namespace tarivo {

// The rules by which a running connection is charged, unit by unit: shared by the meter,
// which shows every step, and the pricing of a whole connection, which shows none.

// The countdown of a unit `left` before its end, as the window shows it: a second more than
// the time left, so that a unit of 90 s begins at "1:30" and shows "0:01" in its last
// second; 0 once the end has passed.
DateTime UnitCountdown(DateTime left);
// Whether the countdown shows "0:00" in the window's "m:ss" (the minutes by their last
// digit): the tick that sees it begins the next unit.
bool CountdownAtZero(DateTime countdown);

// The CityPlus allowance's count and the units of one connection.
struct UnitCount {
  int32_t& paid;       // billed at a price, 10Plus units included
  int32_t& city_plus;  // taken from the allowance
  int32_t& used;       // the allowance used this billing period, over all connections
};
// The units a step of the meter counts: 2 with ISDN channel bundling (two channels), else 1.
constexpr int UnitsPerStep(bool buendelung) {
  return buendelung ? 2 : 1;
}

// Counts a unit just begun: `units_per_step` units (2 with channel bundling), paid or from
// the allowance of `allowance` units. Two counted when the allowance had one left: the
// second is paid.
void CountUnit(bool city_plus_unit, int units_per_step, int allowance, UnitCount count);

// Whether a unit that begins at the online time `elapsed` is charged at the 10Plus price.
bool IsTenPlusUnit(Zone zone, DateTime elapsed);

// The figures a unit of the zones adds to: the connection's units and the allowance's count.
struct UnitTally {
  int32_t& paid;       // billed at a price, 10Plus units included
  int32_t& city_plus;  // taken from the allowance
  int32_t& ten_plus;   // of the paid ones, at the 10Plus price
  int32_t& used;       // the allowance used this billing period, over all connections
};
// Begins a unit of the zones `elapsed` into the connection, at `hour` of a day with the
// flags `day`: decides it by `factors` (with the tally's count of the allowance used) and
// counts its `units_per_step` units, at the 10Plus price where they are. The meter and the
// pricing of a whole connection both begin every unit by this rule.
UnitDecision BeginChargeUnit(UnitFactors factors, const DayFlags& day, int hour, DateTime elapsed,
                             int units_per_step, UnitTally tally);

// The amount in DM of a connection's units: the paid ones at the unit price, those of them
// after ten minutes of Regio and German Call at the 10Plus price of the line (`isdn` or
// analog). Summed in single precision, as the window shows it; the amount signal weighs it.
float UnitsAmount(bool isdn, int32_t paid, int32_t ten_plus);
// The amount the window shows: in a zone with a minute fee the paid units and the started
// minutes, in any other the units' amount.
float ConnectionAmount(Zone zone, bool isdn, int32_t paid, int32_t ten_plus, int32_t minutes);
// The started minutes of an online time: 1 from its start, 2 from 1:00.
int32_t MinutesBegun(DateTime elapsed);

// Moves the day the CityPlus count belongs to (`count_day`, a day number) on to the day of
// `now`; true when that day lies in a later billing period (periods begin on `start_day`),
// so that the allowance begins afresh.
bool FollowBillingPeriod(DateTime& count_day, DateTime now, int start_day);

}  // namespace tarivo
