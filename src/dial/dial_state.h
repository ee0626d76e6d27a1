#pragma once

namespace tarivo {

// Dialing state for the whole run.
struct DialState {
  // Dial-up networking answered when the phonebook was read at start.
  bool DialUpAvailable = true;
  // Position in Connections of the entry dialed last; -1 for none.
  int DialIndex = -1;
};

}  // namespace tarivo
