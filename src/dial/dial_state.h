#pragma once

namespace tarivo {

// Dialing state for the whole run.
struct DialState {
  // Dial-up networking answered when the phonebook was read at start.
  bool DialUpAvailable = true;
  // Position in Connections of the entry dialed last.
  int DialIndex = 0;
  // Programs started for a dial stay running, and are not started again, while a failed
  // dial is redialed.
  bool KeepPrograms = false;
  // The minute timer of the automatic hang-up runs.
  bool TmrHangUpEnabled = false;
};

}  // namespace tarivo
