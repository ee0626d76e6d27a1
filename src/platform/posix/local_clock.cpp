/*
 * Shifts the system clock by the offset; Steady takes UTC, which daylight saving doesn't move.
 */
#include "platform/posix/local_clock.h"

#include <chrono>

namespace tarivo {

DateTime LocalClock::Now() const {
  return ToLocalDateTime(std::chrono::system_clock::now()) + offset_;
}

DateTime LocalClock::Steady() const {
  return ToUtcDateTime(std::chrono::system_clock::now()) + offset_;
}

}  // namespace tarivo
