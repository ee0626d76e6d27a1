#include "meter/zone_selection.h"

#include <gtest/gtest.h>

#include "state/core_state.h"
#include "support/meter_world.h"

namespace tarivo {
namespace {

TEST(ZoneSelection, OneZoneIsMarkedAndTheServiceParentFollows) {
  CoreState state;
  MnuCityZoneClick(state, Zone::WU94);
  EXPECT_FALSE(state.Menu.ZoneItem(Zone::City).Checked);
  EXPECT_TRUE(state.Menu.ZoneItem(Zone::WU94).Checked);
  EXPECT_TRUE(state.Menu.MnuService.Checked);
  EXPECT_EQ(MarkedZone(state), Zone::WU94);
  MnuCityZoneClick(state, Zone::Region50);
  EXPECT_FALSE(state.Menu.ZoneItem(Zone::WU94).Checked);
  EXPECT_FALSE(state.Menu.MnuService.Checked);
  MnuCityZoneClick(state, Zone::TOnline);
  EXPECT_TRUE(state.Menu.MnuService.Checked);
}

TEST(ZoneSelection, SpecialTariffParentIsMarkedWhileAnyOptionIs) {
  CoreState state;
  ToggleSpecialTariff(state, SpecialTariff::CityWeekend);
  EXPECT_TRUE(state.Menu.MnuSonder.Checked);
  ToggleSpecialTariff(state, SpecialTariff::Buendelung);
  ToggleSpecialTariff(state, SpecialTariff::CityWeekend);
  EXPECT_TRUE(state.Menu.MnuSonder.Checked);
  ToggleSpecialTariff(state, SpecialTariff::Buendelung);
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
    MnuCityZoneClick(state, Zone::Region200);
    state.Settings.Connections.push_back(testing::Entry("Arcor", c.tarif));
    state.Meter.ConnectionName = "ARCOR";
    ShowZoneLetter(state);
    EXPECT_EQ(state.Meter.ActiveZone, c.zone) << c.tarif;
    EXPECT_EQ(state.Display.LblZone.Caption, c.letter) << c.tarif;
    EXPECT_EQ(state.Menu.MnuCityPlus.Checked, c.city_plus) << c.tarif;
  }
}

TEST(ZoneSelection, WithoutAKnownEntryTheMenuZoneApplies) {
  CoreState state;
  MnuCityZoneClick(state, Zone::Region50);
  state.Settings.Connections.push_back(testing::Entry("Arcor", "12"));
  ShowZoneLetter(state);
  EXPECT_EQ(state.Meter.ActiveZone, Zone::Region50);
  EXPECT_EQ(state.Display.LblZone.Caption, "5");
  EXPECT_EQ(state.Display.LblZone.Hint, "RegioCall");
}

TEST(ZoneSelection, DoubleClickSwitchesBetweenTariffAndZoneLetter) {
  CoreState state;
  SwitchTariffAndZoneLetters(state);
  EXPECT_FALSE(state.Display.LblTarif.Visible);
  EXPECT_FALSE(state.Display.LblTarif2.Visible);
  EXPECT_TRUE(state.Display.LblZone.Visible);
  EXPECT_TRUE(state.Display.LblZone2.Visible);
  SwitchTariffAndZoneLetters(state);
  EXPECT_TRUE(state.Display.LblTarif.Visible);
  EXPECT_FALSE(state.Display.LblZone.Visible);
}

}  // namespace
}  // namespace tarivo
