#include "meter/zone_selection.h"

#include <gtest/gtest.h>

#include "state/core_state.h"
#include "support/meter_world.h"

namespace tarivo {
namespace {

TEST(ZoneSelection, OneZoneIsMarkedAndTheServiceParentFollows) {
  CoreState state;
  MnuCityZoneClick(state.Menu, state.Display, Zone::WU94);
  EXPECT_FALSE(state.Menu.ZoneItem(Zone::City).Checked);
  EXPECT_TRUE(state.Menu.ZoneItem(Zone::WU94).Checked);
  EXPECT_TRUE(state.Menu.MnuService.Checked);
  EXPECT_EQ(MarkedZone(state.Menu), Zone::WU94);
  MnuCityZoneClick(state.Menu, state.Display, Zone::Region50);
  EXPECT_FALSE(state.Menu.ZoneItem(Zone::WU94).Checked);
  EXPECT_FALSE(state.Menu.MnuService.Checked);
  MnuCityZoneClick(state.Menu, state.Display, Zone::TOnline);
  EXPECT_TRUE(state.Menu.MnuService.Checked);
}

TEST(ZoneSelection, SpecialTariffParentIsMarkedWhileAnyOptionIs) {
  CoreState state;
  ToggleSpecialTariff(state.Menu, SpecialTariff::CityWeekend);
  EXPECT_TRUE(state.Menu.MnuSonder.Checked);
  ToggleSpecialTariff(state.Menu, SpecialTariff::Buendelung);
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
    MnuCityZoneClick(state.Menu, state.Display, Zone::Region200);
    state.Settings.Connections.push_back(testing::Entry("Arcor", c.tarif));
    state.Meter.ConnectionName = "ARCOR";
    ShowZoneLetter(state.Meter, state.Display, state.Menu, state.Settings, state.Rulesets);
    EXPECT_EQ(state.Meter.ActiveZone, c.zone) << c.tarif;
    EXPECT_EQ(state.Display.LblZone.Caption, c.letter) << c.tarif;
    EXPECT_EQ(state.Menu.MnuCityPlus.Checked, c.city_plus) << c.tarif;
  }
}

TEST(ZoneSelection, WithoutAKnownEntryTheMenuZoneApplies) {
  CoreState state;
  MnuCityZoneClick(state.Menu, state.Display, Zone::Region50);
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
  SwitchTariffAndZoneLetters(state.Display);
  EXPECT_TRUE(state.Display.LblTarif.Visible);
  EXPECT_FALSE(state.Display.LblZone.Visible);
}

}  // namespace
}  // namespace tarivo
