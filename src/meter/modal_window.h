#pragma once

namespace tarivo {

struct WindowState;

// Every modal window of the program (a dialog, a prompt, a message box) is shown between
// these two calls. While one is open the main window does not stay on top, unless it is
// hidden in the tray, so that the modal window can come in front of it; and the tray icon's
// menu is detached. Calls nest: a message shown from inside an open dialog changes nothing,
// and only the close of the outermost window restores the main window.
void ModalWindowOpening(WindowState& window);
// Attaches the tray menu again; unless the window is hidden it stays on top again when
// `immer_vorne` (the ImmerVorne setting) is on, else it stays an ordinary window.
void ModalWindowClosed(WindowState& window, bool immer_vorne);

}  // namespace tarivo
