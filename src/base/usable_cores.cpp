/*
 * Finds how many cores the process may use and spreads independent jobs over that many threads,
 * which share the work through one atomic counter.
 */
#include "base/usable_cores.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace tarivo {

size_t UsableCores() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0)
    return std::max(1, CPU_COUNT(&allowed));
  return std::max(1u, std::thread::hardware_concurrency());
}

void RunInParallel(size_t count, const std::function<void(size_t)>& job) {
  std::atomic<size_t> next{0};
  const auto work = [&] {
    for (size_t index = next++; index < count; index = next++)
      job(index);
  };
  const size_t workers = std::min(UsableCores(), count);
  std::vector<std::thread> threads;
  // Starts at 1 because the calling thread runs work() too; a count of 0 starts no thread and runs
  // no job.
  for (size_t w = 1; w < workers; ++w)
    threads.emplace_back(work);
  work();
  for (std::thread& thread : threads)
    thread.join();
}

}  // namespace tarivo
