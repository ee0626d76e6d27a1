#pragma once

#include <cstdint>
#include <deque>
#include <optional>

#include "platform/dial_up_network.h"

namespace tarivo {

// The bytes a metered connection has moved, taken from its line's counters, which run from
// before the connection: the difference to their value when metering began, and what was
// counted before they last went back (a device made anew starts again at 0).
struct LineTraffic {
  bool Known = false;  // the line has counters
  TrafficCounters Base;
  TrafficCounters Last;
  TrafficCounters Before;
  bool operator==(const LineTraffic&) const = default;

  // The connection's bytes so far; nullopt while its line counts none.
  std::optional<TrafficCounters> Bytes() const {
    if (!Known)
      return std::nullopt;
    return TrafficCounters{Before.received + Last.received - Base.received,
                           Before.sent + Last.sent - Base.sent};
  }
};

// How fast the connection moves data, received and sent together, in bytes a second: at
// each tick of the last minutes (oldest first), the latest and the highest.
struct Throughput {
  static constexpr size_t kTicksKept = 300;  // about five minutes of the window's ticks
  std::deque<int64_t> History;
  int64_t Current = 0;
  int64_t Highest = 0;
  int64_t LastBytes = 0;
  int64_t LastMs = -1;  // the online time of the last counters seen; -1: none yet
  bool operator==(const Throughput&) const = default;
};

}  // namespace tarivo
