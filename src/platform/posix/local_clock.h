#pragma once

#include "platform/clock.h"

namespace tarivo {

// The computer's clock in the local time zone. `offset` (days) moves the whole clock, so
// that a run can be placed on another date and time while it runs on in real time.
class LocalClock final : public Clock {
 public:
  explicit LocalClock(DateTime offset = 0.0) : offset_(offset) {}

  DateTime Now() const override;
  DateTime Steady() const override;

 private:
  DateTime offset_;
};

}  // namespace tarivo
