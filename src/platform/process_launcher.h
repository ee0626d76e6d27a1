#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tarivo {

// A started program, as the launcher knows it; 0 is none.
using ProcessHandle = int64_t;

// Starts the programs of a dial-up entry and ends them again.
class ProcessLauncher {
 public:
  virtual ~ProcessLauncher() = default;

  // Starts `path` in `folder` with `parameters` split into words as a shell splits them
  // (quotes and backslashes; nothing is expanded, no shell runs). `window_mode` 0 normal,
  // 1 minimized, 2 maximized is passed on as far as the desktop allows. The program keeps
  // running when Tarivo ends. nullopt when it cannot be started.
  virtual std::optional<ProcessHandle> Start(const std::string& path, const std::string& parameters,
                                             const std::string& folder, int window_mode) = 0;
  // Ends exactly the process started under `handle`, at once. A process that has ended
  // already is left alone, and no other process is ever hit.
  virtual void End(ProcessHandle handle) = 0;
  // The handle is no longer needed.
  virtual void Release(ProcessHandle handle) = 0;
};

}  // namespace tarivo
