#pragma once

namespace tarivo {

struct DialState;
struct MeterState;
struct PopupMenu;
struct Settings;
class DialUpNetwork;

// Reads the phonebook once at start: one settings record per entry in Connections and one
// item per entry in the "Verbinden" submenu, which becomes the menu's first item. Without
// dial-up networking Automatik is switched off and no dial menu is made.
void BuildDialMenu(DialState& dial, Settings& settings, PopupMenu& menu, DialUpNetwork& dialup);

// "Verbinden" can be used while connections are watched (a dial that is not watched would
// never be metered, redialed or hung up), and not while a meter started by hand runs.
void EnableDialMenu(PopupMenu& menu, const Settings& settings, const MeterState& meter);

}  // namespace tarivo
