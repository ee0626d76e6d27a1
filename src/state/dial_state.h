#pragma once

#include <string>
#include <vector>

#include "platform/process_launcher.h"

namespace tarivo {

// A program started for the current connection.
struct StartedProgram {
  ProcessHandle Handle = 0;  // 0 when the start gave none
  std::string CloseApp;      // "1": ended when the connection ends
};

// Dialing state for the whole run.
struct DialState {
  // Dial-up networking answered when the phonebook was read at start.
  bool DialUpAvailable = true;
  // The Automatik setting the file holds. Without dial-up networking watching is off for the
  // run, and this value is saved unchanged.
  bool StoredAutomatik = true;
  // Position in Connections of the entry dialed last.
  int DialIndex = 0;
  // Programs started for a dial stay running, and are not started again, while a failed
  // dial is redialed.
  bool KeepPrograms = false;
  std::vector<StartedProgram> StartedPrograms;
  // The minute timer of the automatic hang-up runs.
  bool TmrHangUpEnabled = false;
  int HangUpMinutes = 0;  // minutes left until the automatic hang-up
  // A redial dialog is open: a failed dial seen meanwhile opens no second one.
  bool RedialDialogOpen = false;
  // That no keyring can keep passwords has been said in this run.
  bool NoKeyringSaid = false;
};

}  // namespace tarivo
