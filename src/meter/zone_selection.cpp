#include "meter/zone_selection.h"

#include <string>

#include "meter/ruleset_catalog.h"
#include "state/core_state.h"

namespace tarivo {
namespace {

// The currency beside the amount: that of the ruleset in use, or DM.
void ShowCurrency(CoreState& state, const Ruleset* ruleset) {
  state.Display.Label1.Caption = ruleset ? ruleset->currency_symbol : "DM";
}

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
  meter.ActiveRuleset = nullptr;

  // An entry's own choice that is no code of a zone (0, or an edited file) leaves the
  // menu's zone in force.
  const ConnectionSettings* connection = FindConnection(state.Settings, meter.ConnectionName);
  if (const auto choice = TarifChoiceOf(connection ? WholeNumberOr(connection->Tarif, 0) : 0)) {
    meter.ActiveZone = choice->zone;
    if (choice->city_plus)
      state.Menu.MnuCityPlus.Checked = true;
  } else {
    meter.ActiveRuleset = MarkedRuleset(state);
  }
  ShowCurrency(state, meter.ActiveRuleset.get());

  if (meter.ActiveRuleset) {
    state.Display.LblZone.Caption = std::string(kRulesetZoneLetter);
    state.Display.LblZone.Hint = meter.ActiveRuleset->name;
    return;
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
  for (MenuItemState& item : menu.RulesetItems)
    item.Checked = false;
  menu.MnuWeitereTarife.Checked = false;
  ShowCurrency(state, nullptr);
}

void MnuRulesetClick(CoreState& state, size_t index) {
  PopupMenu& menu = state.Menu;
  if (index >= menu.RulesetItems.size())
    return;
  menu.MnuService.Checked = false;
  for (MenuItemState& item : menu.ZoneItems)
    item.Checked = false;
  for (size_t i = 0; i < menu.RulesetItems.size(); ++i)
    menu.RulesetItems[i].Checked = i == index;
  menu.MnuWeitereTarife.Checked = true;
  ShowCurrency(state, state.Rulesets.Offered[index].get());
}

std::shared_ptr<const Ruleset> MarkedRuleset(const CoreState& state) {
  const std::vector<MenuItemState>& items = state.Menu.RulesetItems;
  for (size_t i = 0; i < items.size() && i < state.Rulesets.Offered.size(); ++i) {
    if (items[i].Checked)
      return state.Rulesets.Offered[i];
  }
  return nullptr;
}

std::string MarkedZoneText(const CoreState& state) {
  if (const auto ruleset = MarkedRuleset(state))
    return ruleset->file_name;
  return std::string(ZoneStoredText(MarkedZone(state)));
}

bool MarkZoneText(CoreState& state, std::string_view text) {
  if (IsRulesetFileName(text)) {
    if (const auto index = OfferedRulesetIndex(state.Rulesets, text)) {
      MnuRulesetClick(state, *index);
      return true;
    }
    MnuCityZoneClick(state, Zone::City);
    return false;
  }
  MnuCityZoneClick(state, ZoneFromStoredText(text).value_or(Zone::City));
  return true;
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
