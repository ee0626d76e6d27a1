#pragma once

#include <optional>
#include <string>

#include "state/line_traffic.h"

namespace tarivo {

// Takes the line's counters as they are now into `traffic`: the first ones seen are the
// base the connection's bytes count from; counters lower than the last seen (a device made
// anew) begin a new difference, and what was counted before is kept. nullopt: the line
// shows none now, and what was counted stays.
void FollowLineTraffic(LineTraffic& traffic, const std::optional<TrafficCounters>& now);

// Takes the connection's bytes at the online time `elapsed_ms` into its throughput: the
// bytes a second since the counters seen before.
void FollowThroughput(Throughput& throughput, const std::optional<TrafficCounters>& bytes,
                      int64_t elapsed_ms);

// The bytes a second the whole height of the throughput graph stands for: the highest of
// the ticks kept, at least 1 kB a second.
int64_t ThroughputScale(const Throughput& throughput);

// What the data window shows of the metered connection's bytes: each figure as text,
// "–" while the line counts none.
struct TrafficTexts {
  std::string received, sent, total, current, highest;
};
TrafficTexts TrafficTextsOf(const LineTraffic& traffic, const Throughput& throughput);

}  // namespace tarivo
