#pragma once

#include <string>

namespace tarivo {

// What the meter asks of the rest of the program. Every call does nothing here; the
// program's core overrides each one as its part is built: the window step by the main
// window, PollConnections by the connection watcher, the log calls by the log writer, the
// title-bar calls by the title-bar display.
class MeterPeers {
 public:
  virtual ~MeterPeers() = default;

  // First step of every tick: a main window minimized by the system is hidden in the tray.
  virtual void HandleMinimizedWindow() {}
  // Looks at the dial-up connections once; true when the followed one is established.
  virtual bool PollConnections() { return false; }
  // Writes the connection's line into the log file (true) or its tail into the crash
  // marker (false). Called only while logging is enabled.
  virtual void WriteLogEntry(bool /*ToLogFile*/) {}
  // Makes sure the log file in use exists and completes a line a crash left unfinished.
  virtual void PrepareLogFile() {}
  // Writes the meter's reading at the front of the caption of the window in front.
  virtual void ShowInTitleBar(const std::string& /*text*/) {}
  virtual void ClearTitleBar() {}
  // The countdown has just turned red: the window paints it before the signal sounds.
  virtual void RepaintCountdown() {}
  // Closes the main window, which ends the program.
  virtual void CloseMainWindow() {}
};

}  // namespace tarivo
