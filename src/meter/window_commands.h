#pragma once

#include <string>

#include "platform/services.h"

namespace tarivo {

struct PopupMenu;
struct Settings;
struct StartupValues;
struct WindowState;

// Hides the main window in the tray or shows it again ("Mi&nimieren" / "&Wiederherstellen");
// the menu item is the default item while the window is hidden. The front end shows or
// hides the window as WindowState says.
void MnuMinimierenClick(WindowState& window, PopupMenu& menu);

// First step of every tick: a window the desktop minimized is hidden in the tray instead,
// or put back on the screen where there is no tray.
void HandleMinimizedWindow(WindowState& window, PopupMenu& menu);

// The desktop's tray came or went. A window hidden in a tray that went away is shown again.
void TrayAvailabilityChanged(WindowState& window, PopupMenu& menu, bool available);

// A double click on the window shows or hides the start button.
void PnlMainDblClick(Settings& settings);

// The help and companion program commands. A help file is looked for in the program's
// folder, then in the documentation folders of the start; a missing one is reported.
void MnuTarivoTxtClick(const std::string& program_folder, const StartupValues& startup,
                       const Services& services);
void MnuFAQClick(const std::string& program_folder, const StartupValues& startup,
                 const Services& services);
inline constexpr const char* kNoAnalyzerMessage =
    "Es ist kein Programm für die Kostalyse eingetragen. Wählen Sie es in den Optionen auf der "
    "Seite \"Allgemein\".";
void MnuAnalyzerClick(const Settings& settings, const Services& services);

// A second start of the program asks for the running copy's window: shown again when it is
// hidden in the tray (or put back when minimized), so that it can come to the front.
void BringWindowToFront(WindowState& window, PopupMenu& menu);

}  // namespace tarivo
