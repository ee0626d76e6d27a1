#include "tariff/zone.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "state/popup_menu.h"

namespace tarivo {
namespace {

// Every zone keeps its stored text, letter, phonebook codes and menu place; what the
// settings files and logs hold reads back to the same zone.
TEST(ZoneTable, EachZoneIsOneRowThatReadsBack) {
  const struct {
    Zone zone;
    const char* stored;
    const char* letter;
    int code;
    int code_city_plus;
    ZoneMenuPlace place;
  } cases[] = {
      {Zone::City, "City", "C", 1, 11, ZoneMenuPlace::Main},
      {Zone::Region50, "Region50", "5", 2, 0, ZoneMenuPlace::Main},
      {Zone::Region200, "Region200", "2", 3, 0, ZoneMenuPlace::Main},
      {Zone::WU82, "01802", "S", 4, 0, ZoneMenuPlace::Service},
      {Zone::WU91, "01901/2/3/5", "S", 7, 0, ZoneMenuPlace::Service},
      {Zone::WU98, "01908", "S", 10, 0, ZoneMenuPlace::Service},
      {Zone::TOnline, "01910", "T", 12, 13, ZoneMenuPlace::Service},
  };
  for (const auto& c : cases) {
    const ZoneRow& row = ZoneRowOf(c.zone);
    EXPECT_EQ(row.stored_text, c.stored);
    EXPECT_EQ(ZoneFromStoredText(c.stored), c.zone) << c.stored;
    EXPECT_EQ(row.letter, c.letter) << c.stored;
    EXPECT_EQ(row.menu_place, c.place) << c.stored;
    ASSERT_TRUE(TarifChoiceOf(c.code)) << c.stored;
    EXPECT_EQ(TarifChoiceOf(c.code)->zone, c.zone) << c.stored;
    EXPECT_FALSE(TarifChoiceOf(c.code)->city_plus) << c.stored;
    if (c.code_city_plus != 0) {
      EXPECT_EQ(TarifChoiceOf(c.code_city_plus)->zone, c.zone) << c.stored;
      EXPECT_TRUE(TarifChoiceOf(c.code_city_plus)->city_plus) << c.stored;
    }
  }
  EXPECT_EQ(ZoneFromStoredText("city"), std::nullopt);
  EXPECT_EQ(TarifChoiceOf(0), std::nullopt);
  EXPECT_EQ(TarifChoiceOf(14), std::nullopt);
  EXPECT_EQ(TarifChoiceCaptions().size(), 14u);
  EXPECT_EQ(TarifChoiceCaptions()[0], "(Kontextmenü)");
  EXPECT_EQ(TarifChoiceCaptions()[11], "CityPlus");
}

// The advisor prices a logged line anew only when its letter names one zone.
TEST(ZoneTable, ALetterNamesAZoneOnlyWhenNoOtherShares) {
  EXPECT_EQ(ZoneOfLetter("C"), Zone::City);
  EXPECT_EQ(ZoneOfLetter("5"), Zone::Region50);
  EXPECT_EQ(ZoneOfLetter("2"), Zone::Region200);
  EXPECT_EQ(ZoneOfLetter("T"), Zone::TOnline);
  EXPECT_EQ(ZoneOfLetter("S"), std::nullopt);
  EXPECT_EQ(ZoneOfLetter("X"), std::nullopt);
}

// The menu has an item per zone with the table's caption; the service submenu holds the
// seven service numbers and T-Online, in zone order.
TEST(ZoneTable, TheZoneMenuIsTheTable) {
  const PopupMenu menu;
  std::vector<std::string> service;
  for (const ZoneRow& row : ZoneRows()) {
    EXPECT_EQ(menu.ZoneItem(row.zone).Caption, row.menu_caption);
    EXPECT_EQ(menu.ZoneItem(row.zone).Checked, row.zone == Zone::City);
    if (row.menu_place == ZoneMenuPlace::Service)
      service.emplace_back(row.menu_caption);
  }
  EXPECT_EQ(service,
            (std::vector<std::string>{"01802x", "01803x", "01805x", "01901x/2x/3x/5x", "01904x/6x",
                                      "01907x/9x", "01908x", "01910x T-Online ab V2.0"}));
}

}  // namespace
}  // namespace tarivo
