#pragma once

namespace tarivo {

struct CoreState;

// Hides the main window in the tray or shows it again ("Mi&nimieren" / "&Wiederherstellen");
// the menu item is the default item while the window is hidden. The front end shows or
// hides the window as WindowState says.
void MnuMinimierenClick(CoreState& state);

}  // namespace tarivo
