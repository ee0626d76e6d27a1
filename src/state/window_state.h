#pragma once

namespace tarivo {

// The main window as the core keeps it.
struct WindowState {
  int Left = 336;  // position on the screen, pixels
  int Top = 338;
  bool StayOnTop = true;
  bool WindowHidden = false;  // hidden in the tray
  // The desktop has a tray. Without one the window is never hidden, so that the program
  // stays reachable.
  bool TrayAvailable = true;
  // The desktop minimized the window (a "minimize all" command); the next tick puts it
  // back to normal and hides it in the tray.
  bool MinimizedBySystem = false;
  // Without a tray such a window is put back on the screen instead; the window clears this
  // once it has done so.
  bool RestoreRequested = false;
  // The meter ended a connection with AutoBeenden set: the window closes, which ends the
  // program.
  bool CloseRequested = false;
  // The program ends by a signal (a desktop logging out): nobody is there to answer a
  // prompt, so none is shown.
  bool ClosingUnattended = false;
  // Modal windows open now, nested ones counted; while any is open the tray icon's menu is
  // detached.
  int OpenModalWindows = 0;
  bool TrayMenuDetached = false;

  // The window has an entry in the taskbar exactly when there is no tray to reach it by.
  bool TaskbarEntry() const { return !TrayAvailable; }
};

}  // namespace tarivo
