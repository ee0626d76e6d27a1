#pragma once

#include "platform/services.h"

namespace tarivo {

struct CoreState;

// Hides the main window in the tray or shows it again ("Mi&nimieren" / "&Wiederherstellen");
// the menu item is the default item while the window is hidden. The front end shows or
// hides the window as WindowState says.
void MnuMinimierenClick(CoreState& state);

// First step of every tick: a window the desktop minimized is hidden in the tray instead,
// or put back on the screen where there is no tray.
void HandleMinimizedWindow(CoreState& state);

// The desktop's tray came or went. A window hidden in a tray that went away is shown again.
void TrayAvailabilityChanged(CoreState& state, bool available);

// A double click on the window shows or hides the start button.
void PnlMainDblClick(CoreState& state);

// The help and companion program commands. A missing help file is reported.
void MnuTarivoTxtClick(CoreState& state, const Services& services);
void MnuFAQClick(CoreState& state, const Services& services);
void MnuAnalyzerClick(CoreState& state, const Services& services);

}  // namespace tarivo
