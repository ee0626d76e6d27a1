/*
 * Counts nested modal windows so that only the outermost opening and closing touch the main
 * window.
 */
#include "meter/modal_window.h"

#include "state/window_state.h"

namespace tarivo {

void ModalWindowOpening(WindowState& window) {
  if (window.OpenModalWindows++ > 0)
    return;
  window.TrayMenuDetached = true;
  if (!window.WindowHidden)
    window.StayOnTop = false;
}

void ModalWindowClosed(WindowState& window, bool immer_vorne) {
  // The zero test comes first, so a surplus close cannot take the count below zero.
  if (window.OpenModalWindows == 0 || --window.OpenModalWindows > 0)
    return;
  window.TrayMenuDetached = false;
  if (!window.WindowHidden)
    window.StayOnTop = immer_vorne;
}

}  // namespace tarivo
