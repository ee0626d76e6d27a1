#pragma once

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

}  // namespace tarivo
