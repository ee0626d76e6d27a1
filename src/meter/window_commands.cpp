/*
 * Carries out the window, tray and help commands by changing WindowState and PopupMenu or by
 * calling Services. MnuMinimierenClick is the one place that flips WindowHidden; the tick, the
 * tray change and BringWindowToFront go through it, and each checks the flag first because the
 * call toggles. The two help commands share one folder search, and failures reach the user as
 * message boxes.
 */
#include "meter/window_commands.h"

#include <vector>

#include "platform/dialogs.h"
#include "platform/file_system.h"
#include "platform/shell.h"
#include "settings/settings.h"
#include "state/popup_menu.h"
#include "state/startup_values.h"
#include "state/window_state.h"

namespace tarivo {

// Refused only for a visible window without a tray. A hidden one can be shown even then, which
// TrayAvailabilityChanged relies on: it has already cleared TrayAvailable when it calls.
void MnuMinimierenClick(WindowState& window, PopupMenu& menu) {
  if (!window.WindowHidden && !window.TrayAvailable)
    return;
  // The caption names what the next click will do, so it is picked before the flag flips: a window
  // hidden until now gets "Mi&nimieren".
  menu.MnuMinimieren.Caption = window.WindowHidden ? "Mi&nimieren" : "&Wiederherstellen";
  window.WindowHidden = !window.WindowHidden;
  menu.MnuMinimierenIsDefault = window.WindowHidden;
}

namespace {

// Opens a help file from the program's folder, else from the folder of the executable or
// the installed documentation.
void OpenHelpFile(const std::string& program_folder, const StartupValues& startup,
                  const Services& services, const std::string& name) {
  std::vector<std::string> folders{program_folder};
  folders.insert(folders.end(), startup.DocumentationFolders.begin(),
                 startup.DocumentationFolders.end());
  for (const std::string& folder : folders) {
    // Folder and name are joined as they stand, so a folder must end in a slash. An empty folder
    // is passed over, or the bare name would be tried as a relative path.
    if (!folder.empty() && services.files.FileExists(folder + name)) {
      services.shell.OpenTextFile(folder + name);
      return;
    }
  }
  services.dialogs.ShowMessage(MessageKind::Error, name + " ist nicht vorhanden!");
}

}  // namespace

void HandleMinimizedWindow(WindowState& window, PopupMenu& menu) {
  if (!window.MinimizedBySystem)
    return;
  // Used up here, or the next tick would act on the same minimizing again.
  window.MinimizedBySystem = false;
  // Without a tray the window has nowhere to wait and no taskbar entry: it comes back.
  if (!window.TrayAvailable) {
    window.RestoreRequested = true;
    return;
  }
  if (!window.WindowHidden)
    MnuMinimierenClick(window, menu);
}

void TrayAvailabilityChanged(WindowState& window, PopupMenu& menu, bool available) {
  if (window.TrayAvailable == available)
    return;
  window.TrayAvailable = available;
  if (!available && window.WindowHidden)
    MnuMinimierenClick(window, menu);
}

void PnlMainDblClick(Settings& settings) {
  settings.Ausblenden = !settings.Ausblenden;
}

void MnuTarivoTxtClick(const std::string& program_folder, const StartupValues& startup,
                       const Services& services) {
  OpenHelpFile(program_folder, startup, services, "TARIVO.TXT");
}

void MnuFAQClick(const std::string& program_folder, const StartupValues& startup,
                 const Services& services) {
  OpenHelpFile(program_folder, startup, services, "FAQ.TXT");
}

void BringWindowToFront(WindowState& window, PopupMenu& menu) {
  if (window.WindowHidden)
    MnuMinimierenClick(window, menu);
  window.RestoreRequested = true;
}

void MnuAnalyzerClick(const Settings& settings, const Services& services) {
  if (settings.Analyzer.empty()) {
    services.dialogs.ShowMessage(MessageKind::Information, kNoAnalyzerMessage);
    return;
  }
  if (!services.shell.StartProgram(settings.Analyzer))
    services.dialogs.ShowMessage(MessageKind::Error,
                                 "Das Programm \"" + settings.Analyzer +
                                     "\" ließ sich nicht starten. Prüfen Sie den Eintrag auf der "
                                     "Seite \"Allgemein\" der Optionen.");
}

}  // namespace tarivo
