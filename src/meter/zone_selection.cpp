#include "meter/zone_selection.h"

#include <string>

#include "state/core_state.h"

namespace tarivo {
namespace {

// The per-entry zone choice "Tarif": 0 is the menu's zone, 1 to 10 the zones 0 to 9,
// 11 City Call with CityPlus, 12 T-Online, 13 T-Online with CityPlus.
constexpr int kTarifCityPlus = 11;
constexpr int kTarifTOnline = 12;
constexpr int kTarifTOnlineCityPlus = 13;

}  // namespace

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

  // An entry's own choice that is no number from 1 to 13 (an edited file) leaves the
  // menu's zone in force.
  const ConnectionSettings* connection = FindConnection(state.Settings, meter.ConnectionName);
  const int tarif = connection ? WholeNumberOr(connection->Tarif, 0) : 0;
  if (tarif >= 1 && tarif <= kTarifTOnlineCityPlus) {
    meter.ActiveZone = ZoneFromIndex(tarif - 1);
    if (tarif == kTarifCityPlus || tarif == kTarifTOnlineCityPlus) {
      meter.ActiveZone = Zone::City;
      state.Menu.MnuCityPlus.Checked = true;
    }
    if (tarif == kTarifTOnline || tarif == kTarifTOnlineCityPlus)
      meter.ActiveZone = Zone::TOnline;
  }

  const ZoneLetterText letter = ZoneLetter(meter.ActiveZone);
  state.Display.LblZone.Caption = std::string(letter.letter);
  state.Display.LblZone.Hint = std::string(letter.hint);
}

void MnuCityZoneClick(CoreState& state, Zone clicked) {
  PopupMenu& menu = state.Menu;
  for (int i = 0; i < kZoneCount; ++i) {
    menu.ZoneItem(static_cast<Zone>(i)).Checked = static_cast<Zone>(i) == clicked;
  }
  menu.MnuService.Checked =
      !menu.MnuCityZone.Checked && !menu.MnuRegion50Zone.Checked && !menu.MnuRegion200Zone.Checked;
}

void MnuMondscheinClick(CoreState& state, SpecialTariff clicked) {
  PopupMenu& menu = state.Menu;
  MenuItemState& item = clicked == SpecialTariff::CityWeekend ? menu.MnuCityWeekend
                        : clicked == SpecialTariff::CityPlus  ? menu.MnuCityPlus
                                                              : menu.MnuBuendelung;
  item.Checked = !item.Checked;
  menu.MnuSonder.Checked =
      menu.MnuCityWeekend.Checked || menu.MnuCityPlus.Checked || menu.MnuBuendelung.Checked;
}

void LblZone2DblClick(CoreState& state) {
  MeterDisplay& display = state.Display;
  for (LabelState* label :
       {&display.LblTarif, &display.LblTarif2, &display.LblZone, &display.LblZone2}) {
    label->Visible = !label->Visible;
  }
}

}  // namespace tarivo
