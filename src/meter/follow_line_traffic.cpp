/*
 * Turns raw line counters into the connection's byte totals, a rate per tick and the texts shown
 * for them. FollowLineTraffic keeps the totals steady when the counters restart; FollowThroughput
 * derives rates from successive totals.
 */
#include "meter/follow_line_traffic.h"

#include <algorithm>

#include "base/number_format.h"

namespace tarivo {

void FollowLineTraffic(LineTraffic& traffic, const std::optional<TrafficCounters>& now) {
  if (!now)
    return;
  if (!traffic.Known) {
    traffic = {true, *now, *now, {}};
    return;
  }
  if (now->received < traffic.Last.received || now->sent < traffic.Last.sent) {
    // Bytes() has to be taken before Base moves, while Base and Last still belong to the old
    // count.
    traffic.Before = *traffic.Bytes();
    traffic.Base = *now;
  }
  traffic.Last = *now;
}

void FollowThroughput(Throughput& throughput, const std::optional<TrafficCounters>& bytes,
                      int64_t elapsed_ms) {
  if (!bytes)
    return;
  const int64_t total = bytes->received + bytes->sent;
  // A negative LastMs means no earlier reading, so the first call only stores one. Unchanged time
  // is skipped too, as it would divide by zero.
  if (throughput.LastMs >= 0 && elapsed_ms > throughput.LastMs) {
    // Multiplying first keeps the precision: 3000 bytes in 988 ms give 3000000 / 988 = 3036 bytes
    // a second.
    const int64_t rate = (total - throughput.LastBytes) * 1000 / (elapsed_ms - throughput.LastMs);
    throughput.Current = rate;
    throughput.Highest = std::max(throughput.Highest, rate);
    throughput.History.push_back(rate);
    if (throughput.History.size() > Throughput::kTicksKept)
      throughput.History.pop_front();
  }
  throughput.LastBytes = total;
  throughput.LastMs = elapsed_ms;
}

int64_t ThroughputScale(const Throughput& throughput) {
  int64_t highest = 1000;
  // Reads the history, not Highest, so the scale shrinks again once a peak has dropped out.
  for (const int64_t rate : throughput.History)
    highest = std::max(highest, rate);
  return highest;
}

TrafficTexts TrafficTextsOf(const LineTraffic& traffic, const Throughput& throughput) {
  const std::optional<TrafficCounters> bytes = traffic.Bytes();
  if (!bytes)
    return {"\u2013", "\u2013", "\u2013", "\u2013", "\u2013"};
  return {FormatBytes(bytes->received), FormatBytes(bytes->sent),
          FormatBytes(bytes->received + bytes->sent), FormatBytes(throughput.Current) + "/s",
          FormatBytes(throughput.Highest) + "/s"};
}

}  // namespace tarivo
