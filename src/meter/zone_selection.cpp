#include "meter/zone_selection.h"

#include <string>

#include "state/core_state.h"

namespace tarivo {
Zone MarkedZone(const CoreState& state) {
  Zone marked = Zone::City;
  for (int i = 0; i < kZoneCount; ++i) {
    if (state.Menu.ZoneItem(static_cast<Zone>(i)).Checked)
      marked = static_cast<Zone>(i);
  }
  return marked;
}

void ShowZoneLetter(CoreState& state) {
  MeterState& meter = state.Meter;
  meter.ActiveZone = MarkedZone(state);

  // An entry's own choice that is no code of a zone (0, or an edited file) leaves the
  // menu's zone in force.
  const ConnectionSettings* connection = FindConnection(state.Settings, meter.ConnectionName);
  if (const auto choice = TarifChoiceOf(connection ? WholeNumberOr(connection->Tarif, 0) : 0)) {
    meter.ActiveZone = choice->zone;
    if (choice->city_plus)
      state.Menu.MnuCityPlus.Checked = true;
  }

  const ZoneLetterText letter = ZoneLetter(meter.ActiveZone);
  state.Display.LblZone.Caption = std::string(letter.letter);
  state.Display.LblZone.Hint = std::string(letter.hint);
}

void MnuCityZoneClick(CoreState& state, Zone clicked) {
  PopupMenu& menu = state.Menu;
  menu.MnuService.Checked = false;
  for (const ZoneRow& row : ZoneRows()) {
    menu.ZoneItem(row.zone).Checked = row.zone == clicked;
    if (row.zone == clicked && row.menu_place == ZoneMenuPlace::Service)
      menu.MnuService.Checked = true;
  }
}

void ToggleSpecialTariff(CoreState& state, SpecialTariff clicked) {
  PopupMenu& menu = state.Menu;
  MenuItemState& item = clicked == SpecialTariff::CityWeekend ? menu.MnuCityWeekend
                        : clicked == SpecialTariff::CityPlus  ? menu.MnuCityPlus
                                                              : menu.MnuBuendelung;
  item.Checked = !item.Checked;
  menu.MnuSonder.Checked =
      menu.MnuCityWeekend.Checked || menu.MnuCityPlus.Checked || menu.MnuBuendelung.Checked;
}

void SwitchTariffAndZoneLetters(CoreState& state) {
  MeterDisplay& display = state.Display;
  for (LabelState* label :
       {&display.LblTarif, &display.LblTarif2, &display.LblZone, &display.LblZone2}) {
    label->Visible = !label->Visible;
  }
}

}  // namespace tarivo
