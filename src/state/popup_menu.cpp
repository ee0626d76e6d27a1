/*
 * Captions each zone's item from the zone table, placed by zone index, then marks the default
 * zone.
 */
#include "state/popup_menu.h"

namespace tarivo {

std::array<MenuItemState, kZoneCount> ZoneMenuItems() {
  std::array<MenuItemState, kZoneCount> items;
  for (const ZoneRow& row : ZoneRows())
    items[ZoneIndex(row.zone)] = MenuItemState(std::string(row.menu_caption));
  items[ZoneIndex(Zone::City)].Checked = true;
  return items;
}

}  // namespace tarivo
