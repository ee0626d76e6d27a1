#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "tariff/zone.h"

namespace tarivo {

struct MenuItemState {
  MenuItemState() = default;
  explicit MenuItemState(std::string caption, bool checked = false, bool enabled = true,
                         bool visible = true)
      : Caption(std::move(caption)), Checked(checked), Enabled(enabled), Visible(visible) {}

  std::string Caption;
  bool Checked = false;
  bool Enabled = true;
  bool Visible = true;

  bool operator==(const MenuItemState&) const = default;
};

// The zone menu's items with the captions of the zone table, City Call marked.
std::array<MenuItemState, kZoneCount> ZoneMenuItems();

// The main window's pop-up menu as the core keeps it: captions, check marks, enabled and
// visible states. The zone and special-tariff marks are the program's memory of the
// chosen tariff; the front end only draws them.
struct PopupMenu {
  MenuItemState MnuManuellStarten{"Manuell &Starten"};
  MenuItemState MnuAutoHang{"&Automatisch Auflegen", false, true, false};
  MenuItemState MnuTarifbersicht{"&Tarifübersicht..."};
  MenuItemState MnuDatenmenge{"Daten&menge..."};  // the data the connection moves
  MenuItemState MnuBudget{"B&udget..."};          // the budget's limits as bars
  MenuItemState MnuLogDateien{"Logdatei&verwaltung"};
  MenuItemState MnuAnalyzer{"&Kostalyse starten"};
  MenuItemState MnuNewLog{"Neue Logdatei &erstellen..."};
  // One radio item per name of LogFileList, behind MnuAnalyzer and MnuNewLog.
  std::vector<MenuItemState> LogFileItems;
  MenuItemState MnuLogDatei{"&Logdatei anzeigen..."};

  // One radio item per zone, in zone order, with the captions of the zone table; those of
  // the service numbers are in MnuService's submenu. City Call is marked at first.
  std::array<MenuItemState, kZoneCount> ZoneItems = ZoneMenuItems();
  MenuItemState MnuService{"&Ser&vicenummern"};
  // The submenu of the tariffs read from ruleset files, one radio item each (in the order
  // of RulesetState::Offered); shown only when there are any. A marked one is the zone in
  // use, and then no zone item is marked.
  MenuItemState MnuWeitereTarife{"&Weitere Tarife", false, true, false};
  std::vector<MenuItemState> RulesetItems;
  // The submenu of each of RulesetItems inside "Weitere Tarife", its folders' names joined
  // by "/" ("Europa/Oesterreich"); "" for an item at its top.
  std::vector<std::string> RulesetSubmenus;

  MenuItemState MnuSonder{"Son&dertarife"};
  MenuItemState MnuCityWeekend{"City&Weekend"};
  MenuItemState MnuCityPlus{"City&Plus"};
  MenuItemState MnuBuendelung{"&ISDN-Kanalbündelung"};

  MenuItemState MnuKonfigurieren{"&Optionen..."};
  MenuItemState MnuHelp{"&Hilfe"};
  MenuItemState MnuAnleitung{"&Anleitung..."};  // in MnuHelp's submenu
  MenuItemState MnuFAQ{"&FAQ..."};
  MenuItemState MnuMinimieren{"Mi&nimieren"};
  bool MnuMinimierenIsDefault = false;  // shown in bold while the window is hidden
  MenuItemState MnuBeenden{"&Beenden"};

  // The "Verbinden" submenu with one item per phonebook entry; it exists only when the
  // phonebook has entries. While a connection is present "Verbindung beenden" takes its
  // place as the first item of the menu.
  bool DialMenuExists = false;
  MenuItemState DialMenuItem{"Verbinden"};
  std::vector<MenuItemState> DialEntryItems;
  bool DialMenuItemPlaced = false;
  MenuItemState HangUpMenuItem{"Verbindung beenden"};
  bool HangUpMenuItemPlaced = false;

  bool operator==(const PopupMenu&) const = default;

  MenuItemState& ZoneItem(Zone zone) { return ZoneItems[ZoneIndex(zone)]; }
  const MenuItemState& ZoneItem(Zone zone) const { return ZoneItems[ZoneIndex(zone)]; }
};

}  // namespace tarivo
