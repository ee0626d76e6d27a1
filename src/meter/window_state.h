#pragma once

namespace tarivo {

// The main window as the core keeps it.
struct WindowState {
  int Left = 336;  // position on the screen, pixels
  int Top = 338;
  bool StayOnTop = true;
  bool WindowHidden = false;  // hidden in the tray
};

}  // namespace tarivo
