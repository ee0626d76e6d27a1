#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "tariff/zone.h"

namespace tarivo {

// The special tariffs and the line a connection is charged under.
struct PriceOptions {
  bool city_weekend = false;
  bool city_plus = false;
  bool buendelung = false;  // two units a step
  bool isdn = false;        // false: analog, with its own 10Plus price
};

// The CityPlus allowance: units per billing period, those of them used before the
// connection, and the first day of a billing period in the month.
struct Allowance {
  int units = 0;
  int32_t used = 0;
  int start_day = 1;
};

// One charge unit (or step of two with channel bundling) as the meter begins it.
struct PricedStep {
  DateTime start = 0.0;     // online time at its beginning
  std::string_view letter;  // the tariff letter: "M", "$", "F", "V", "N", "S", "P"
  float seconds = 0;
  int counted = 0;  // units it added to the window's count
};

struct ConnectionPrice {
  int32_t paid_units = 0;  // at a price, 10Plus units included
  int32_t cityplus_units = 0;
  int32_t tenplus_units = 0;
  int32_t tonline_minutes = 0;
  int32_t cityplus_used = 0;  // the allowance used after the connection
  float amount = 0;           // DM, as the window shows it at the end
  std::vector<PricedStep> steps;
};

// The charge of a connection that begins at the local time `start` and lasts `duration_ms`,
// metered by a window whose timer ticks every `tick_ms`: the figures the meter shows after
// its last tick, reached by the same rules at the same ticks, without a window. A unit
// begins at the first tick that finds the previous one over, by the time of day of that
// tick; an allowance counted into a new billing period begins afresh at the unit that
// finds it. `with_steps` keeps every unit begun.
ConnectionPrice PriceConnection(Zone zone, DateTime start, int64_t duration_ms,
                                const PriceOptions& options, const Allowance& allowance,
                                bool with_steps = false, int tick_ms = 988);

}  // namespace tarivo
