#include "dial/dial_menu.h"

#include "platform/dial_up_network.h"
#include "state/core_state.h"

namespace tarivo {

void BuildDialMenu(CoreState& state, DialUpNetwork& dialup) {
  const std::optional<std::vector<std::string>> entries = dialup.PhonebookEntries();
  if (!entries) {
    state.Dial.DialUpAvailable = false;
    state.Settings.Automatik = false;
    return;
  }
  state.Dial.DialUpAvailable = true;
  PopupMenu& menu = state.Menu;
  menu.DialMenuExists = !entries->empty();
  menu.DialMenuItemPlaced = menu.DialMenuExists;
  for (const std::string& name : *entries) {
    ConnectionSettings connection;
    connection.Name = name;
    state.Settings.Connections.push_back(connection);
    menu.DialEntryItems.emplace_back(name);
  }
}

void EnableDialMenu(PopupMenu& menu, const Settings& settings, const MeterState& meter) {
  menu.DialMenuItem.Enabled = settings.Automatik && !(meter.Manual && meter.Running);
}

}  // namespace tarivo
