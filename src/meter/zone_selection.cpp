/*
 * Keeps the choice of zone or ruleset as check marks in the menu and turns it into the tariff of a
 * connection. The click functions set the marks so that a zone and a ruleset exclude each other,
 * and the Marked functions read them back. ShowZoneLetter settles ActiveZone and ActiveRuleset
 * when metering begins, where a phonebook entry's own choice goes before the marks. Items in
 * RulesetItems and rulesets in Offered belong together by index.
 */
#include "meter/zone_selection.h"

#include <string>

#include "meter/ruleset_catalog.h"
#include "settings/settings.h"
#include "state/meter_display.h"
#include "state/meter_state.h"
#include "state/popup_menu.h"
#include "state/ruleset_state.h"

namespace tarivo {
namespace {

// The currency beside the amount: that of the ruleset in use, or DM.
void ShowCurrency(MeterDisplay& display, const Ruleset* ruleset) {
  display.Label1.Caption = ruleset ? ruleset->currency_symbol : "DM";
}

// A tariff chosen: the currency and the nothing metered yet follow it, unless a
// connection's amount is shown, whose currency stays beside it.
void ShowChosenCurrency(MeterDisplay& display, const Ruleset* ruleset) {
  // With AmountMetered set, a click changes the marks but not the amount shown or its currency.
  if (display.AmountMetered)
    return;
  ShowCurrency(display, ruleset);
  display.LblBetrag.Caption = ruleset ? RulesetCost().Format(ruleset->currency_digits) : "0,00";
}

}  // namespace

Zone MarkedZone(const PopupMenu& menu) {
  // City is also the answer when no zone is marked, as after MnuRulesetClick, so callers that must
  // tell the two apart ask for the ruleset first.
  Zone marked = Zone::City;
  for (int i = 0; i < kZoneCount; ++i) {
    if (menu.ZoneItem(static_cast<Zone>(i)).Checked)
      marked = static_cast<Zone>(i);
  }
  return marked;
}

void ShowZoneLetter(MeterState& meter, MeterDisplay& display, PopupMenu& menu,
                    const Settings& settings, const RulesetState& rulesets) {
  meter.ActiveZone = MarkedZone(menu);
  meter.ActiveRuleset = nullptr;

  // An entry's own choice that is no code of a zone nor an offered ruleset (0, a ruleset
  // gone, or an edited file) leaves the menu's zone in force.
  const ConnectionSettings* connection = FindConnection(settings, meter.ConnectionName);
  // Tarif holds either a ruleset's file name or a zone code as a number. The file name is tried
  // first; text that is neither ends as 0 through WholeNumberOr.
  const std::optional<size_t> own_ruleset =
      connection ? OfferedRulesetIndex(rulesets, connection->Tarif) : std::nullopt;
  if (own_ruleset) {
    meter.ActiveRuleset = rulesets.Offered[*own_ruleset];
  } else if (const auto choice =
                 TarifChoiceOf(connection ? WholeNumberOr(connection->Tarif, 0) : 0)) {
    meter.ActiveZone = choice->zone;
    // Only ever switched on here: an entry without CityPlus leaves the user's own mark as it is.
    if (choice->city_plus)
      menu.MnuCityPlus.Checked = true;
  } else {
    meter.ActiveRuleset = MarkedRuleset(menu, rulesets);
  }
  // Called directly, because ShowChosenCurrency would do nothing while the amount of an earlier
  // connection is still shown. From the next line on, menu clicks leave this currency alone.
  ShowCurrency(display, meter.ActiveRuleset.get());
  display.AmountMetered = true;

  if (meter.ActiveRuleset) {
    display.LblZone.Caption = std::string(kRulesetZoneLetter);
    display.LblZone.Hint = meter.ActiveRuleset->name;
    return;
  }
  const ZoneLetterText letter = ZoneLetter(meter.ActiveZone);
  display.LblZone.Caption = std::string(letter.letter);
  display.LblZone.Hint = std::string(letter.hint);
}

void MnuCityZoneClick(PopupMenu& menu, MeterDisplay& display, Zone clicked) {
  menu.MnuService.Checked = false;
  for (const ZoneRow& row : ZoneRows()) {
    // Every zone item is rewritten, so the old mark goes without being looked up. The submenu's
    // mark, cleared above, returns only if the clicked row itself lies in it.
    menu.ZoneItem(row.zone).Checked = row.zone == clicked;
    if (row.zone == clicked && row.menu_place == ZoneMenuPlace::Service)
      menu.MnuService.Checked = true;
  }
  for (MenuItemState& item : menu.RulesetItems)
    item.Checked = false;
  menu.MnuWeitereTarife.Checked = false;
  ShowChosenCurrency(display, nullptr);
}

void MnuRulesetClick(PopupMenu& menu, MeterDisplay& display, const RulesetState& rulesets,
                     size_t index) {
  if (index >= menu.RulesetItems.size())
    return;
  menu.MnuService.Checked = false;
  for (MenuItemState& item : menu.ZoneItems)
    item.Checked = false;
  for (size_t i = 0; i < menu.RulesetItems.size(); ++i)
    menu.RulesetItems[i].Checked = i == index;
  menu.MnuWeitereTarife.Checked = true;
  ShowChosenCurrency(display, rulesets.Offered[index].get());
}

std::optional<size_t> MarkedRulesetIndex(const PopupMenu& menu, const RulesetState& rulesets) {
  const std::vector<MenuItemState>& items = menu.RulesetItems;
  // Bounded by both lists, so that the index found is valid in Offered too, where MarkedRuleset
  // uses it unchecked.
  for (size_t i = 0; i < items.size() && i < rulesets.Offered.size(); ++i) {
    if (items[i].Checked)
      return i;
  }
  return std::nullopt;
}

std::shared_ptr<const Ruleset> MarkedRuleset(const PopupMenu& menu, const RulesetState& rulesets) {
  const std::optional<size_t> index = MarkedRulesetIndex(menu, rulesets);
  return index ? rulesets.Offered[*index] : nullptr;
}

std::string MarkedZoneText(const PopupMenu& menu, const RulesetState& rulesets) {
  // The ruleset has to be asked first: with one marked, MarkedZone answers City, and that would be
  // stored in its place.
  if (const auto ruleset = MarkedRuleset(menu, rulesets))
    return ruleset->file_name;
  return std::string(ZoneStoredText(MarkedZone(menu)));
}

bool MarkZoneText(PopupMenu& menu, MeterDisplay& display, const RulesetState& rulesets,
                  std::string_view text) {
  // The file ending alone decides how the text is read. An unoffered "citycall.rst" marks City and
  // returns false, while an unknown zone text also falls back to City but returns true. Both ways
  // go through the click functions, so marks and currency change as they do on a click.
  if (IsRulesetFileName(text)) {
    if (const auto index = OfferedRulesetIndex(rulesets, text)) {
      MnuRulesetClick(menu, display, rulesets, *index);
      return true;
    }
    MnuCityZoneClick(menu, display, Zone::City);
    return false;
  }
  MnuCityZoneClick(menu, display, ZoneFromStoredText(text).value_or(Zone::City));
  return true;
}

void ToggleSpecialTariff(PopupMenu& menu, SpecialTariff clicked) {
  // A reference, so that the flip below reaches the menu's own item and is seen when the parent's
  // mark is worked out.
  MenuItemState& item = clicked == SpecialTariff::CityWeekend ? menu.MnuCityWeekend
                        : clicked == SpecialTariff::CityPlus  ? menu.MnuCityPlus
                                                              : menu.MnuBuendelung;
  item.Checked = !item.Checked;
  menu.MnuSonder.Checked =
      menu.MnuCityWeekend.Checked || menu.MnuCityPlus.Checked || menu.MnuBuendelung.Checked;
}

void SwitchTariffAndZoneLetters(MeterDisplay& display) {
  for (LabelState* label :
       {&display.LblTarif, &display.LblTarif2, &display.LblZone, &display.LblZone2}) {
    // Each label is flipped on its own, so tariff and zone letters alternate only if one pair
    // starts visible and the other hidden.
    label->Visible = !label->Visible;
  }
}

}  // namespace tarivo
