#pragma once

#include <QObject>
#include <QTimer>
#include <vector>

#include "platform/posix/posix_process_launcher.h"

namespace tarivo {

class WindowManager;

// Starts the programs of a connection and gives a program started "minimized" or
// "maximized" that window mode: its first top-level window (found by its process number)
// is minimized or maximized as soon as it appears, within a few seconds of the start.
// A program that shows no window by then is left as it is.
class WindowModeLauncher final : public QObject, public ProcessLauncher {
 public:
  WindowModeLauncher(PosixProcessLauncher& processes, WindowManager& windows);

  std::optional<ProcessHandle> Start(const std::string& path, const std::string& parameters,
                                     const std::string& folder, int window_mode) override;
  void End(ProcessHandle handle) override;
  void Release(ProcessHandle handle) override;

 private:
  static constexpr int kSearchMilliseconds = 5000;

  struct Waiting {
    int64_t pid;
    int window_mode;
    int searches_left;
  };
  void SearchWindows();

  PosixProcessLauncher& processes_;
  WindowManager& windows_;
  std::vector<Waiting> waiting_;
  QTimer search_timer_;
};

}  // namespace tarivo
