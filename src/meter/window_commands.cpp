#include "meter/window_commands.h"

#include "meter/core_state.h"

namespace tarivo {

void MnuMinimierenClick(CoreState& state) {
  WindowState& window = state.Window;
  state.Menu.MnuMinimieren.Caption = window.WindowHidden ? "Mi&nimieren" : "&Wiederherstellen";
  window.WindowHidden = !window.WindowHidden;
  state.Menu.MnuMinimierenIsDefault = window.WindowHidden;
}

}  // namespace tarivo
