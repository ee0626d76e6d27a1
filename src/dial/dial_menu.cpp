/*
 * Fills the connection settings and the dial submenu from the phonebook, and decides when that
 * submenu can be used.
 */
#include "dial/dial_menu.h"

#include "platform/dial_up_network.h"
#include "settings/settings.h"
#include "state/dial_state.h"
#include "state/meter_state.h"
#include "state/popup_menu.h"

namespace tarivo {

void BuildDialMenu(DialState& dial, Settings& settings, PopupMenu& menu, DialUpNetwork& dialup) {
  const std::optional<std::vector<std::string>> entries = dialup.PhonebookEntries();
  // No value means no dial-up networking; an empty list means a phonebook without entries, which
  // leaves Automatik as it is.
  if (!entries) {
    dial.DialUpAvailable = false;
    settings.Automatik = false;
    return;
  }
  dial.DialUpAvailable = true;
  menu.DialMenuExists = !entries->empty();
  menu.DialMenuItemPlaced = menu.DialMenuExists;
  for (const std::string& name : *entries) {
    ConnectionSettings connection;
    connection.Name = name;
    // Record and menu item are added in the same pass, so both lists follow the phonebook's order.
    settings.Connections.push_back(connection);
    menu.DialEntryItems.emplace_back(name);
  }
}

void EnableDialMenu(PopupMenu& menu, const Settings& settings, const MeterState& meter) {
  menu.DialMenuItem.Enabled = settings.Automatik && !(meter.Manual && meter.Running);
}

}  // namespace tarivo
