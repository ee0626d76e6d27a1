#pragma once

#include <cstddef>
#include <functional>

namespace tarivo {

// The cores this process may run on (its CPU affinity, as `taskset` or a container sets
// it), at least 1: the number of worker threads worth starting.
size_t UsableCores();

// Runs `job(0)` to `job(count - 1)` on up to UsableCores() threads, the calling one among
// them, each taking the next job as it is done with one; returns when all are done. Jobs
// must be independent of each other.
void RunInParallel(size_t count, const std::function<void(size_t)>& job);

}  // namespace tarivo
