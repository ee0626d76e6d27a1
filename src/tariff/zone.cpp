#include "tariff/zone.h"

#include <algorithm>
#include <string>

namespace tarivo {
namespace {

// Unit lengths of the time-of-day zones in seconds: Mondschein, Nacht, Freizeit, Vormittag,
// Nachmittag. T-Online is charged by City Call's lengths.
constexpr UnitLengthRow kCityDays = {240, 240, 150, 90, 90};
constexpr UnitLengthRow kCityHolidays = {240, 240, 150, 90, 90};
constexpr UnitLengthRow kRegioDays = {60, 120, 45, 26, 30};
constexpr UnitLengthRow kRegioHolidays = {60, 120, 45, 36, 36};
constexpr UnitLengthRow kGermanDays = {36, 120, 22.5f, 13, 14};
constexpr UnitLengthRow kGermanHolidays = {36, 120, 36, 36, 36};

constexpr ZoneOptions kCityOptions{.city_weekend = true, .city_plus = true, .buendelung = true};
constexpr ZoneOptions kLongDistanceOptions{.ten_plus = true, .buendelung = true};
constexpr ZoneOptions kServiceOptions{.buendelung = true};

// The null length pointers are what makes IsService() true for the row, so `seconds` is its only
// unit length. One caption serves the menu, the chart and the phonebook, and the CityPlus code 0
// means there is no such choice.
constexpr ZoneRow Service(Zone zone, std::string_view stored, std::string_view caption, int code,
                          float seconds, bool per_call = false) {
  return {zone,     stored,
          "S",      "Servicenummer",
          caption,  ZoneMenuPlace::Service,
          caption,  code,
          caption,  0,
          "",       nullptr,
          nullptr,  seconds,
          per_call, false,
          false,    0,
          0,        kServiceOptions};
}

constexpr ZoneRow kRows[] = {
    {Zone::City,
     "City",
     "C",
     "CityCall",
     "&City Call",
     ZoneMenuPlace::Main,
     "City Call",
     1,
     "City Call",
     11,
     "CityPlus",
     &kCityDays,
     &kCityHolidays,
     0,
     false,
     false,
     false,
     0,
     0,
     kCityOptions},
    {Zone::Region50,
     "Region50",
     "5",
     "RegioCall",
     "Regio Call",
     ZoneMenuPlace::Main,
     "Regio Call",
     2,
     "Regio Call",
     0,
     "",
     &kRegioDays,
     &kRegioHolidays,
     0,
     false,
     true,
     false,
     0,
     0,
     kLongDistanceOptions},
    {Zone::Region200,
     "Region200",
     "2",
     "GermanCall",
     "German Call",
     ZoneMenuPlace::Main,
     "German Call",
     3,
     "German Call",
     0,
     "",
     &kGermanDays,
     &kGermanHolidays,
     0,
     false,
     true,
     true,
     30,
     0,
     kLongDistanceOptions},
    Service(Zone::WU82, "01802", "01802x", 4, 100, true),
    Service(Zone::WU83, "01803", "01803x", 5, 30),
    Service(Zone::WU85, "01805", "01805x", 6, 15),
    Service(Zone::WU91, "01901/2/3/5", "01901x/2x/3x/5x", 7, 6),
    Service(Zone::WU94, "01904/6", "01904x/6x", 8, 9),
    Service(Zone::WU97, "01907/9", "01907x/9x", 9, 3),
    Service(Zone::WU98, "01908", "01908x", 10, 2),
    {Zone::TOnline,
     "01910",
     "T",
     "T-Online",
     "01910x T-Online ab V2.0",
     ZoneMenuPlace::Service,
     "01910x (T-Online)",
     12,
     "01910x T-Online",
     13,
     "01910x T-Online + CityPlus",
     &kCityDays,
     &kCityHolidays,
     0,
     false,
     false,
     false,
     0,
     0.05,
     kCityOptions},
};

// ZoneRowOf indexes the table without searching, so a row out of place would charge one zone by
// another's lengths.
constexpr bool RowsInZoneOrder() {
  if (std::size(kRows) != kZoneCount)
    return false;
  for (int i = 0; i < kZoneCount; ++i) {
    if (ZoneIndex(kRows[i].zone) != i)
      return false;
  }
  return true;
}
static_assert(RowsInZoneOrder(), "one row per zone, in the order of the Zone values");

// The phonebook's choices: code 0 and every code of a row, each once and none left out.
constexpr int kTarifChoiceCount = [] {
  // The highest code in the rows is 13, T-Online with CityPlus, which gives 14 choices with code
  // 0.
  int highest = 0;
  for (const ZoneRow& row : kRows)
    highest = std::max({highest, row.tarif_code, row.tarif_code_city_plus});
  return highest + 1;
}();

constexpr std::array<std::string_view, kTarifChoiceCount> kTarifCaptions = [] {
  std::array<std::string_view, kTarifChoiceCount> captions{};
  captions[0] = "(Kontextmenü)";
  for (const ZoneRow& row : kRows) {
    captions[row.tarif_code] = row.tarif_caption;
    // Without this test, a row that has no CityPlus choice would overwrite caption 0 with its
    // empty text.
    if (row.tarif_code_city_plus != 0)
      captions[row.tarif_code_city_plus] = row.tarif_caption_city_plus;
  }
  return captions;
}();

constexpr bool EveryCodeOnce() {
  int uses[kTarifChoiceCount] = {};
  for (const ZoneRow& row : kRows) {
    ++uses[row.tarif_code];
    if (row.tarif_code_city_plus != 0)
      ++uses[row.tarif_code_city_plus];
  }
  // Code 0 belongs to no row, so the check begins at 1. A gap would leave an empty caption, and a
  // duplicate would hide the later row's choice.
  for (int code = 1; code < kTarifChoiceCount; ++code) {
    if (uses[code] != 1)
      return false;
  }
  return true;
}
static_assert(EveryCodeOnce(), "each phonebook zone code chooses exactly one zone");

}  // namespace

std::span<const ZoneRow> ZoneRows() {
  return kRows;
}

const ZoneRow& ZoneRowOf(Zone zone) {
  // There is no range check, so `zone` must be one of the enumerators; a number from outside goes
  // through ZoneFromIndex first.
  return kRows[ZoneIndex(zone)];
}

Zone ZoneFromIndex(int index) {
  return index >= 0 && index < kZoneCount ? static_cast<Zone>(index) : Zone::City;
}

std::string_view ZoneStoredText(Zone zone) {
  return ZoneRowOf(zone).stored_text;
}

std::optional<Zone> ZoneFromStoredText(std::string_view text) {
  for (const ZoneRow& row : kRows) {
    if (row.stored_text == text)
      return row.zone;
  }
  return std::nullopt;
}

std::string ZoneStoredTexts() {
  std::string texts;
  for (const ZoneRow& row : kRows) {
    if (!texts.empty())
      texts += ", ";
    texts += row.stored_text;
  }
  return texts;
}

// True needs at least one row with the letter and no such row outside the service numbers: "S"
// passes, "C" fails at its first row, and an unknown letter leaves `service` false.
bool IsServiceZoneLetter(std::string_view letter) {
  bool service = false;
  for (const ZoneRow& row : kRows) {
    if (row.letter == letter) {
      if (!row.IsService())
        return false;
      service = true;
    }
  }
  return service;
}

std::optional<Zone> ZoneOfLetter(std::string_view letter) {
  std::optional<Zone> found;
  for (const ZoneRow& row : kRows) {
    if (row.letter != letter)
      continue;
    if (found)
      return std::nullopt;  // a letter several zones share tells none of them
    found = row.zone;
  }
  return found;
}

ZoneLetterText ZoneLetter(Zone zone) {
  const ZoneRow& row = ZoneRowOf(zone);
  return {row.letter, row.letter_hint};
}

std::optional<TarifChoice> TarifChoiceOf(int code) {
  for (const ZoneRow& row : kRows) {
    if (row.tarif_code == code)
      return TarifChoice{row.zone, false};
    // The test for 0 keeps code 0 from matching Region50, the first row without a CityPlus code.
    // So 0 gives nullopt, 2 gives Region50, and 11 gives City with CityPlus.
    if (row.tarif_code_city_plus != 0 && row.tarif_code_city_plus == code)
      return TarifChoice{row.zone, true};
  }
  return std::nullopt;
}

std::span<const std::string_view> TarifChoiceCaptions() {
  return kTarifCaptions;
}

}  // namespace tarivo
