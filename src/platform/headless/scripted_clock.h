#pragma once

#include <cstdint>

#include "platform/clock.h"

namespace tarivo {

// A clock that stands still until it is moved: for tests and replays. Local time is the
// steady time plus a zone offset, which a script may change to play a daylight saving
// switch.
class ScriptedClock final : public Clock {
 public:
  explicit ScriptedClock(DateTime local_start) : steady_(local_start) {}

  DateTime Now() const override { return steady_ + zone_offset_; }
  DateTime Steady() const override { return steady_; }

  void AdvanceMilliseconds(int64_t milliseconds);
  void AdvanceSeconds(double seconds);
  // Places the clock at a local date-time, keeping the zone offset.
  void SetLocal(DateTime local) { steady_ = local - zone_offset_; }
  // Moves the local time by `hours` without moving the steady time.
  void ShiftLocalHours(double hours);

 private:
  DateTime steady_;
  DateTime zone_offset_ = 0.0;
};

}  // namespace tarivo
