#include "state/popup_menu.h"

namespace tarivo {
namespace {

constexpr MenuItemState PopupMenu::*kZoneItems[kZoneCount] = {
    &PopupMenu::MnuCityZone, &PopupMenu::MnuRegion50Zone, &PopupMenu::MnuRegion200Zone,
    &PopupMenu::MnuWU82,     &PopupMenu::MnuWU83,         &PopupMenu::MnuWU85,
    &PopupMenu::MnuWU91,     &PopupMenu::MnuWU94,         &PopupMenu::MnuWU97,
    &PopupMenu::MnuWU98,     &PopupMenu::MnuTOnline};

}  // namespace

MenuItemState& PopupMenu::ZoneItem(Zone zone) {
  return this->*kZoneItems[ZoneIndex(zone)];
}

const MenuItemState& PopupMenu::ZoneItem(Zone zone) const {
  return this->*kZoneItems[ZoneIndex(zone)];
}

}  // namespace tarivo
