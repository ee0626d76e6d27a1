/*
 * Drives the zone and tariff handling of the pop-up menu on a fresh CoreState, without any window.
 * Menu clicks change only check marks and labels in that state; ShowZoneLetter then combines the
 * menu's choice with the tariff of the entry named by Meter.ConnectionName and writes the result
 * to Meter.ActiveZone and the display labels. The menu, the settings and the connection name must
 * therefore be set before ShowZoneLetter is called. A tariff that names neither a known code nor
 * an offered ruleset leaves the menu's choice in force.
 */
#include "meter/zone_selection.h"

#include <gtest/gtest.h>

#include "state/core_state.h"
#include "support/meter_world.h"
#include "tariff/ruleset_reader.h"

namespace tarivo {
namespace {

TEST(ZoneSelection, OneZoneIsMarkedAndTheServiceParentFollows) {
  CoreState state;
  MnuCityZoneClick(state.Menu, state.Display, Zone::WU94);
  // City carries the mark in a new menu, so this shows that the click removed the old mark as well
  // as setting the new one.
  EXPECT_FALSE(state.Menu.ZoneItem(Zone::City).Checked);
  EXPECT_TRUE(state.Menu.ZoneItem(Zone::WU94).Checked);
  EXPECT_TRUE(state.Menu.MnuService.Checked);
  EXPECT_EQ(MarkedZone(state.Menu), Zone::WU94);
  MnuCityZoneClick(state.Menu, state.Display, Zone::Region50);
  EXPECT_FALSE(state.Menu.ZoneItem(Zone::WU94).Checked);
  // Region50 stands in the main menu, not in the service submenu, so the parent must lose its mark
  // together with WU94.
  EXPECT_FALSE(state.Menu.MnuService.Checked);
  MnuCityZoneClick(state.Menu, state.Display, Zone::TOnline);
  EXPECT_TRUE(state.Menu.MnuService.Checked);
}

TEST(ZoneSelection, SpecialTariffParentIsMarkedWhileAnyOptionIs) {
  CoreState state;
  ToggleSpecialTariff(state.Menu, SpecialTariff::CityWeekend);
  EXPECT_TRUE(state.Menu.MnuSonder.Checked);
  ToggleSpecialTariff(state.Menu, SpecialTariff::Buendelung);
  // Two options are on and one goes off again: the parent has to stay marked for Buendelung and
  // loses its mark only with the last option.
  ToggleSpecialTariff(state.Menu, SpecialTariff::CityWeekend);
  EXPECT_TRUE(state.Menu.MnuSonder.Checked);
  ToggleSpecialTariff(state.Menu, SpecialTariff::Buendelung);
  EXPECT_FALSE(state.Menu.MnuSonder.Checked);
}

TEST(ZoneSelection, AnEntrysOwnZoneOverridesTheMenu) {
  const struct {
    const char* tarif;
    Zone zone;
    const char* letter;
    bool city_plus;
  } cases[] = {
      {"0", Zone::Region200, "2", false},  {"1", Zone::City, "C", false},
      {"4", Zone::WU82, "S", false},       {"10", Zone::WU98, "S", false},
      {"11", Zone::City, "C", true},       {"12", Zone::TOnline, "T", false},
      {"13", Zone::TOnline, "T", true},    {"abc", Zone::Region200, "2", false},
      {"14", Zone::Region200, "2", false},
  };
  for (const auto& c : cases) {
    CoreState state;
    // No code in the table stands for Region200, so a result of Region200 can only have come from
    // the menu.
    MnuCityZoneClick(state.Menu, state.Display, Zone::Region200);
    state.Settings.Connections.push_back(testing::Entry("Arcor", c.tarif));
    // Written unlike the entry's "Arcor" on purpose: the entry is found whatever the case of its
    // name.
    state.Meter.ConnectionName = "ARCOR";
    ShowZoneLetter(state.Meter, state.Display, state.Menu, state.Settings, state.Rulesets);
    EXPECT_EQ(state.Meter.ActiveZone, c.zone) << c.tarif;
    EXPECT_EQ(state.Display.LblZone.Caption, c.letter) << c.tarif;
    EXPECT_EQ(state.Menu.MnuCityPlus.Checked, c.city_plus) << c.tarif;
  }
}

// An entry's own tariff may be an offered ruleset, named by its file; one no longer
// offered leaves the menu's tariff in force.
TEST(ZoneSelection, AnEntrysOwnRulesetOverridesTheMenu) {
  const struct {
    const char* tarif;
    const char* letter;
    const char* hint;
    const char* currency;
  } cases[] = {
      {"Ausland/euro.rst", "R", "Euro-Tarif", "EUR"},
      {"weg.rst", "2", "GermanCall", "DM"},
  };
  for (const auto& c : cases) {
    CoreState state;
    // The second argument is the name an entry's tariff is matched against, folder included; the
    // name inside the text becomes the hint, and its currency symbol goes to Label1.
    state.Rulesets.Offered = {std::make_shared<const Ruleset>(
        *ReadRuleset("name=Euro-Tarif\ncurrency_symbol=EUR\ndefault=(0.01,60)\n",
                     "Ausland/euro.rst")
             .ruleset)};
    state.Menu.RulesetItems = {MenuItemState("Euro-Tarif")};
    MnuCityZoneClick(state.Menu, state.Display, Zone::Region200);
    state.Settings.Connections.push_back(testing::Entry("Arcor", c.tarif));
    state.Meter.ConnectionName = "Arcor";
    ShowZoneLetter(state.Meter, state.Display, state.Menu, state.Settings, state.Rulesets);
    EXPECT_EQ(state.Display.LblZone.Caption, c.letter) << c.tarif;
    EXPECT_EQ(state.Display.LblZone.Hint, c.hint) << c.tarif;
    EXPECT_EQ(state.Display.Label1.Caption, c.currency) << c.tarif;
  }
}

TEST(ZoneSelection, WithoutAKnownEntryTheMenuZoneApplies) {
  CoreState state;
  MnuCityZoneClick(state.Menu, state.Display, Zone::Region50);
  // Code 12 would give TOnline and "T", but ConnectionName is not set to "Arcor", so the entry
  // must have no effect.
  state.Settings.Connections.push_back(testing::Entry("Arcor", "12"));
  ShowZoneLetter(state.Meter, state.Display, state.Menu, state.Settings, state.Rulesets);
  EXPECT_EQ(state.Meter.ActiveZone, Zone::Region50);
  EXPECT_EQ(state.Display.LblZone.Caption, "5");
  EXPECT_EQ(state.Display.LblZone.Hint, "RegioCall");
}

TEST(ZoneSelection, DoubleClickSwitchesBetweenTariffAndZoneLetter) {
  CoreState state;
  SwitchTariffAndZoneLetters(state.Display);
  EXPECT_FALSE(state.Display.LblTarif.Visible);
  EXPECT_FALSE(state.Display.LblTarif2.Visible);
  EXPECT_TRUE(state.Display.LblZone.Visible);
  EXPECT_TRUE(state.Display.LblZone2.Visible);
  // Each call turns the current state round, so a second one brings the tariff letters back.
  SwitchTariffAndZoneLetters(state.Display);
  EXPECT_TRUE(state.Display.LblTarif.Visible);
  EXPECT_FALSE(state.Display.LblZone.Visible);
}

}  // namespace
}  // namespace tarivo
