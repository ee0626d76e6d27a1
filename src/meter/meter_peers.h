#pragma once

#include <string>

namespace tarivo {

// What the meter asks of the rest of the program: the program's core answers each (the
// window step, PollConnections through the connection watcher, the log calls through the
// log writer, the title-bar calls through the title-bar display, the repaint through the
// window). All are to be answered, so that none is forgotten silently.
class MeterPeers {
 public:
  virtual ~MeterPeers() = default;

  // First step of every tick: a main window minimized by the system is hidden in the tray.
  virtual void HandleMinimizedWindow() = 0;
  // Looks at the dial-up connections once; true when the followed one is established.
  virtual bool PollConnections() = 0;
  // Writes the connection's line into the log file (true) or its tail into the crash
  // marker (false). Called only while logging is enabled.
  virtual void WriteLogEntry(bool ToLogFile) = 0;
  // The connection's bytes may have changed: the crash marker follows them, a few seconds
  // behind at most. Called only while logging is enabled.
  virtual void KeepBytesInMarker() = 0;
  // Saves the settings with what a data tariff has counted so far (the day rate paid, the
  // allowance used), so that a crash does not charge them again.
  virtual void SaveVolumeAccounts() = 0;
  // Makes sure the log file in use exists and completes a line a crash left unfinished.
  virtual void PrepareLogFile() = 0;
  // Writes the meter's reading at the front of the caption of the window in front.
  virtual void ShowInTitleBar(const std::string& text) = 0;
  virtual void ClearTitleBar() = 0;
  // The countdown has just turned red: the window paints it before the signal sounds.
  virtual void RepaintCountdown() = 0;
  // Closes the main window, which ends the program.
  virtual void CloseMainWindow() = 0;
};

}  // namespace tarivo
