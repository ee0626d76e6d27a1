#pragma once

#include <optional>

#include "state/line_traffic.h"

namespace tarivo {

// Takes the line's counters as they are now into `traffic`: the first ones seen are the
// base the connection's bytes count from; counters lower than the last seen (a device made
// anew) begin a new difference, and what was counted before is kept. nullopt: the line
// shows none now, and what was counted stays.
void FollowLineTraffic(LineTraffic& traffic, const std::optional<TrafficCounters>& now);

}  // namespace tarivo
