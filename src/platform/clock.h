#pragma once

#include "base/date_time.h"

namespace tarivo {

// The clock every rule reads.
class Clock {
 public:
  virtual ~Clock() = default;

  // The local wall-clock date-time: picks the tariff period, the day and the log's times.
  virtual DateTime Now() const = 0;
  // The same moment on a scale that runs evenly with real time and never jumps when the
  // local time is moved (daylight saving time): online time is measured on it.
  virtual DateTime Steady() const = 0;
};

}  // namespace tarivo
