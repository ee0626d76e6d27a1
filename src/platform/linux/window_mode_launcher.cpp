/*
 * Starts programs through the POSIX launcher and afterwards gives their windows the wanted mode. A
 * start in minimized or maximized mode leaves an entry in a waiting list, and a timer looks for a
 * window of each listed process until it is found or its searches are used up. The timer runs only
 * while the list has entries. Ending and releasing go straight to the POSIX launcher.
 */
#include "platform/linux/window_mode_launcher.h"

#include "platform/window_manager.h"

namespace tarivo {

namespace {

constexpr int kSearchInterval = 100;
constexpr int kWindowMinimized = 1;
constexpr int kWindowMaximized = 2;

}  // namespace

WindowModeLauncher::WindowModeLauncher(PosixProcessLauncher& processes, WindowManager& windows)
    : processes_(processes), windows_(windows) {
  search_timer_.setInterval(kSearchInterval);
  connect(&search_timer_, &QTimer::timeout, this, &WindowModeLauncher::SearchWindows);
}

std::optional<ProcessHandle> WindowModeLauncher::Start(const std::string& path,
                                                       const std::string& parameters,
                                                       const std::string& folder, int window_mode) {
  const std::optional<ProcessHandle> handle =
      processes_.Start(path, parameters, folder, window_mode);
  if (!handle || (window_mode != kWindowMinimized && window_mode != kWindowMaximized))
    return handle;
  if (const std::optional<int64_t> pid = PosixProcessLauncher::ProcessId(*handle)) {
    // 5000 ms at one search per 100 ms gives each program 50 searches.
    waiting_.push_back({*pid, window_mode, kSearchMilliseconds / kSearchInterval});
    // On a running timer this begins the interval anew, so programs already waiting may be
    // searched for slightly later.
    search_timer_.start();
  }
  return handle;
}

void WindowModeLauncher::End(ProcessHandle handle) {
  processes_.End(handle);
}

void WindowModeLauncher::Release(ProcessHandle handle) {
  processes_.Release(handle);
}

void WindowModeLauncher::SearchWindows() {
  for (auto waiting = waiting_.begin(); waiting != waiting_.end();) {
    if (const std::optional<WindowHandle> window = windows_.TopLevelWindowOf(waiting->pid)) {
      if (waiting->window_mode == kWindowMinimized) {
        windows_.Minimize(*window);
      } else {
        windows_.Maximize(*window);
      }
      // erase() returns the next entry, so the loop steps forward itself only where an entry
      // stays.
      waiting = waiting_.erase(waiting);
    } else if (--waiting->searches_left <= 0) {
      waiting = waiting_.erase(waiting);
    } else {
      ++waiting;
    }
  }
  if (waiting_.empty())
    search_timer_.stop();
}

}  // namespace tarivo
