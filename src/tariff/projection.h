#pragma once

#include <cstdint>
#include <optional>

#include "base/date_time.h"
#include "tariff/billing_period.h"

namespace tarivo {

// How far a period has come on a day: the days from its first up to that day, both
// counted, of all its days.
struct ProjectionSpan {
  DateRange period;
  int64_t days_elapsed = 0;
  int64_t days_in_period = 0;
};

// The span of `period` on `today`; nullopt when today lies outside it.
std::optional<ProjectionSpan> ProjectionOf(const DateRange& period, DateTime today);

// A figure of the days so far projected to the period's last day: value ÷ days elapsed ×
// days in the period, in whole units (hundredths, seconds, bytes) rounded half up, so
// that the projection of a figure of the whole period is the figure itself. nullopt when
// 64 bits cannot hold it.
std::optional<int64_t> Projected(int64_t value, const ProjectionSpan& span);

}  // namespace tarivo
