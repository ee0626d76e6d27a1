#include "meter/window_commands.h"

#include <vector>

#include "platform/dialogs.h"
#include "platform/file_system.h"
#include "platform/shell.h"
#include "state/core_state.h"

namespace tarivo {

void MnuMinimierenClick(CoreState& state) {
  WindowState& window = state.Window;
  if (!window.WindowHidden && !window.TrayAvailable)
    return;
  state.Menu.MnuMinimieren.Caption = window.WindowHidden ? "Mi&nimieren" : "&Wiederherstellen";
  window.WindowHidden = !window.WindowHidden;
  state.Menu.MnuMinimierenIsDefault = window.WindowHidden;
}

namespace {

// Opens a help file from the program's folder, else from the folder of the executable or
// the installed documentation.
void OpenHelpFile(CoreState& state, const Services& services, const std::string& name) {
  std::vector<std::string> folders{state.ProgramFolder};
  folders.insert(folders.end(), state.Startup.DocumentationFolders.begin(),
                 state.Startup.DocumentationFolders.end());
  for (const std::string& folder : folders) {
    if (!folder.empty() && services.files.FileExists(folder + name)) {
      services.shell.OpenTextFile(folder + name);
      return;
    }
  }
  services.dialogs.ShowMessage(MessageKind::Error, name + " ist nicht vorhanden!");
}

}  // namespace

void HandleMinimizedWindow(CoreState& state) {
  if (!state.Window.MinimizedBySystem)
    return;
  state.Window.MinimizedBySystem = false;
  // Without a tray the window has nowhere to wait and no taskbar entry: it comes back.
  if (!state.Window.TrayAvailable) {
    state.Window.RestoreRequested = true;
    return;
  }
  if (!state.Window.WindowHidden)
    MnuMinimierenClick(state);
}

void TrayAvailabilityChanged(CoreState& state, bool available) {
  if (state.Window.TrayAvailable == available)
    return;
  state.Window.TrayAvailable = available;
  if (!available && state.Window.WindowHidden)
    MnuMinimierenClick(state);
}

void PnlMainDblClick(CoreState& state) {
  state.Settings.Ausblenden = !state.Settings.Ausblenden;
}

void MnuTarivoTxtClick(CoreState& state, const Services& services) {
  OpenHelpFile(state, services, "TARIVO.TXT");
}

void MnuFAQClick(CoreState& state, const Services& services) {
  OpenHelpFile(state, services, "FAQ.TXT");
}

void MnuAnalyzerClick(CoreState& state, const Services& services) {
  if (!state.Settings.Analyzer.empty())
    services.shell.StartProgram(state.Settings.Analyzer);
}

}  // namespace tarivo
