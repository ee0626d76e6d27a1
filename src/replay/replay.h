#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "meter/meter_events.h"
#include "platform/dial_up_network.h"
#include "tariff/ruleset.h"
#include "tariff/zone.h"

namespace tarivo {

// The longest connection a replay takes, in hours.
inline constexpr int64_t kLongestReplayHours = 999;

// A connection metered by hand from `start` for `duration_ms`, replayed on a scripted
// clock: the start click at time 0, a tick every `tick_ms`, one last tick at exactly the
// duration, then the stop click.
// The counters of a replayed connection's line at a second of the connection, held until
// the next.
struct TrafficSample {
  int64_t second = 0;
  TrafficCounters counters;
};

// The bytes a replayed connection moves: `total`, spread evenly over its duration, or,
// when `trace` has samples, the counters of the trace.
struct ReplayTraffic {
  TrafficCounters total;
  std::vector<TrafficSample> trace;  // by second, ascending
};

struct ReplayRequest {
  DateTime start = 0.0;  // local date-time
  int64_t duration_ms = 0;
  int tick_ms = 988;
  Zone zone = Zone::City;
  // Metered under this ruleset instead of `zone` when given.
  std::shared_ptr<const Ruleset> ruleset;
  bool city_weekend = false;
  bool city_plus = false;
  bool buendelung = false;
  bool analog = true;
  std::string einheiten = "400";
  int32_t city_plus_used = 0;
  std::string warn_zeit = "15";
  std::string warn_zeit_min = "05,00";
  std::string warn_zeit_dm = "01:00:00";
  std::string name;      // the connection name of the log line
  std::string log_file;  // also append the line to this file; empty for none
  int start_day = 1;     // the billing period's first day of the month
  // The bytes the connection moves; none: its line counts none.
  std::optional<ReplayTraffic> traffic;
  // Every unit begun in ReplayResult::steps; without, the memory stays the same however
  // long the connection.
  bool keep_steps = true;
};

struct SignalRecord {
  MeterSignal signal;
  std::string zeit;
};

// What the window shows after the end, the counters, the log line and what happened.
struct ReplayResult {
  std::string betrag, einheiten, zeit, countdown, tarif, tarif_hint, zone, zone_hint;
  std::string currency;  // beside the amount: "DM", or the ruleset's symbol
  bool countdown_red = false;
  int64_t paid_units = 0;
  int32_t cityplus_units = 0, tenplus_units = 0, tonline_minutes = 0;
  int32_t cityplus_used = 0;
  std::string log_line;
  std::optional<TrafficCounters> bytes;  // the bytes logged, when the line counted them
  std::vector<SignalRecord> signals;
  std::vector<UnitStep> steps;
  std::vector<DataCharge> data_charges;  // a data tariff's blocks and days, with the steps
  // Messages the program showed: error messages of the log writer, the crash notice.
  std::vector<std::string> errors;
  std::vector<std::string> notices;
};

ReplayResult ReplayConnection(const ReplayRequest& request);

}  // namespace tarivo
