#pragma once

#include <cstdint>
#include <limits>
#include <optional>

namespace tarivo {

// Sums of counts (bytes, units, hundredths) that never wrap: exact as far as 64 bits reach,
// and nullopt, or the largest value where a limit is only compared against, past that.

inline std::optional<int64_t> AddExactly(int64_t a, int64_t b) {
  int64_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum))
    return std::nullopt;
  return sum;
}

inline int64_t AddSaturated(int64_t a, int64_t b) {
  int64_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum))
    return sum;
  return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

}  // namespace tarivo
