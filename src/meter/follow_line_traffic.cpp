#include "meter/follow_line_traffic.h"

namespace tarivo {

void FollowLineTraffic(LineTraffic& traffic, const std::optional<TrafficCounters>& now) {
  if (!now)
    return;
  if (!traffic.Known) {
    traffic = {true, *now, *now, {}};
    return;
  }
  if (now->received < traffic.Last.received || now->sent < traffic.Last.sent) {
    traffic.Before = *traffic.Bytes();
    traffic.Base = *now;
  }
  traffic.Last = *now;
}

}  // namespace tarivo
