#include "tariff/price_connection.h"

#include <algorithm>
#include <limits>

#include "tariff/charge_rules.h"
#include "tariff/decide_unit.h"
#include "tariff/tariff_tables.h"

namespace tarivo {
namespace {

// A connection on the scripted clock of a window's timer: its figures as they stand, and
// the moment of each tick as the clock gives it.
class PricedConnection {
 public:
  PricedConnection(Zone zone, DateTime start, const PriceOptions& options,
                   const Allowance& allowance, bool with_steps)
      : zone_(zone),
        row_(ZoneRowOf(zone)),
        start_(start),
        options_(options),
        allowance_(allowance),
        units_per_step_(UnitsPerStep(options.buendelung)),
        count_day_(static_cast<DateTime>(DayNumber(start))),
        with_steps_(with_steps) {
    price_.cityplus_used = allowance.used;
  }

  // The first unit, at the start.
  void Begin() { BeginUnit(start_, 0.0); }

  // The tick `elapsed_ms` after the start.
  void Tick(int64_t elapsed_ms) {
    if (row_.per_call)
      return;  // one unit for the call: the countdown never runs
    const DateTime now =
        start_ + static_cast<double>(elapsed_ms) / static_cast<double>(kMillisecondsPerDay);
    const DateTime elapsed = now - start_;
    if (CountdownAtZero(UnitCountdown(unit_end_ - elapsed))) {
      // A count of the allowance that belongs to an earlier billing period begins afresh.
      if (FollowBillingPeriod(count_day_, now, allowance_.start_day))
        price_.cityplus_used = 0;
      BeginUnit(now, elapsed);
    }
    if (row_.HasMinuteFee() && MinutesBegun(elapsed) > price_.tonline_minutes)
      price_.tonline_minutes += 1;
  }

  // The first tick from `next` on that can change a figure: the first past the current
  // unit's end, and with a minute fee the one at or before the next minute's beginning.
  int64_t NextFigureTick(int64_t next, int tick_ms) const {
    if (row_.per_call)
      return std::numeric_limits<int64_t>::max();
    int64_t tick = std::max(next, ToMilliseconds(unit_end_) / tick_ms + 1);
    if (row_.HasMinuteFee()) {
      const int64_t minute = static_cast<int64_t>(price_.tonline_minutes) * 60'000 / tick_ms;
      tick = std::min(tick, std::max(next, minute));
    }
    return tick;
  }

  ConnectionPrice Finish() {
    price_.amount = ConnectionAmount(zone_, options_.isdn, price_.paid_units, price_.tenplus_units,
                                     price_.tonline_minutes);
    return std::move(price_);
  }

 private:
  // The calendar's flags of the day `now` falls on, read once a day of the connection.
  const DayFlags& FlagsOfDay(int64_t day, DateTime now) {
    if (day != flags_day_) {
      flags_ = DayFlagsOf(now, DecodeDate(now).year);
      flags_day_ = day;
    }
    return flags_;
  }

  void BeginUnit(DateTime now, DateTime elapsed) {
    const UnitFactors choice{zone_, options_.city_weekend, options_.city_plus, allowance_.units};
    // The day and the hour as DayNumber and DecodeTime split the moment, from one rounding.
    const int64_t milliseconds = ToMilliseconds(now);
    const int64_t day = milliseconds >= 0 ? milliseconds / kMillisecondsPerDay : DayNumber(now);
    const int hour = milliseconds >= 0
                         ? static_cast<int>(milliseconds % kMillisecondsPerDay / 3'600'000)
                         : DecodeTime(now).hour;
    const int32_t before = price_.paid_units + price_.cityplus_units;
    const UnitDecision unit = BeginChargeUnit(
        choice, FlagsOfDay(day, now), hour, elapsed, units_per_step_,
        {price_.paid_units, price_.cityplus_units, price_.tenplus_units, price_.cityplus_used});
    unit_end_ += SecondsToDays(unit.seconds);
    if (with_steps_) {
      price_.steps.push_back(
          {elapsed, unit.letter, unit.seconds, price_.paid_units + price_.cityplus_units - before});
    }
  }

  Zone zone_;
  const ZoneRow& row_;
  DateTime start_;
  PriceOptions options_;
  Allowance allowance_;
  int units_per_step_;
  DateTime count_day_;  // the day the allowance's count belongs to
  bool with_steps_;
  DateTime unit_end_ = 0.0;  // the online time at which the current unit ends
  int64_t flags_day_ = -1;
  DayFlags flags_;
  ConnectionPrice price_;
};

}  // namespace

ConnectionPrice PriceConnection(Zone zone, DateTime start, int64_t duration_ms,
                                const PriceOptions& options, const Allowance& allowance,
                                bool with_steps, int tick_ms) {
  PricedConnection connection(zone, start, options, allowance, with_steps);
  connection.Begin();
  // Ticks k × tick_ms come while they are before the end; one last tick comes at the end.
  // Those that can change no figure are left out.
  const int64_t last_tick = (duration_ms - 1) / tick_ms;
  for (int64_t tick = connection.NextFigureTick(1, tick_ms); tick <= last_tick;
       tick = connection.NextFigureTick(tick + 1, tick_ms)) {
    connection.Tick(tick * tick_ms);
  }
  connection.Tick(duration_ms);
  return connection.Finish();
}

}  // namespace tarivo
