#pragma once

#include "platform/process_launcher.h"

namespace tarivo {

// Starts programs without a shell, each in its own session so that it outlives Tarivo, and
// holds each one by a process file descriptor: ending it can only ever reach that process,
// even after it has exited and its number has been given to another.
class PosixProcessLauncher final : public ProcessLauncher {
 public:
  std::optional<ProcessHandle> Start(const std::string& path, const std::string& parameters,
                                     const std::string& folder, int window_mode) override;
  void End(ProcessHandle handle) override;
  void Release(ProcessHandle handle) override;

  // The process number of a started program that still runs; nullopt otherwise.
  static std::optional<int64_t> ProcessId(ProcessHandle handle);
};

}  // namespace tarivo
