#pragma once

#include <string>

namespace tarivo {

// The latching start/stop button of the main window: it stays down after a click and comes
// up at the next.
struct ButtonState {
  bool Down = false;
  bool Enabled = true;
  std::string Hint = "manuell Starten";
};

}  // namespace tarivo
