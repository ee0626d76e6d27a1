#include "tariff/projection.h"

namespace tarivo {

std::optional<ProjectionSpan> ProjectionOf(const DateRange& period, DateTime today) {
  const int64_t first = DayNumber(period.first);
  const int64_t last = DayNumber(period.last);
  const int64_t day = DayNumber(today);
  if (day < first || day > last)
    return std::nullopt;
  return ProjectionSpan{period, day - first + 1, last - first + 1};
}

std::optional<int64_t> Projected(int64_t value, const ProjectionSpan& span) {
  // Exact in 128 bits: a figure of bytes times the days of a period may pass 2^63.
  const __int128 scaled = static_cast<__int128>(value) * span.days_in_period;
  const __int128 elapsed = span.days_elapsed;
  const __int128 rounded = (2 * scaled + (value < 0 ? -elapsed : elapsed)) / (2 * elapsed);
  if (rounded > INT64_MAX || rounded < INT64_MIN)
    return std::nullopt;
  return static_cast<int64_t>(rounded);
}

}  // namespace tarivo
