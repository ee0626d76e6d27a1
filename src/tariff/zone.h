#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tarivo {

// The tariff zone of a connection, the index of its row in the zone table. City, Region50
// and Region200 are charged by the time-of-day tables, WU82 to WU98 are service numbers
// with one fixed unit length, and TOnline is charged like City Call plus a fee per started
// minute.
enum class Zone : int {
  City = 0,
  Region50 = 1,
  Region200 = 2,
  WU82 = 3,
  WU83 = 4,
  WU85 = 5,
  WU91 = 6,
  WU94 = 7,
  WU97 = 8,
  WU98 = 9,
  TOnline = 10,
};

inline constexpr int kZoneCount = 11;

constexpr int ZoneIndex(Zone zone) {
  return static_cast<int>(zone);
}
// The zone of a number 0 to 10; any other number gives City.
Zone ZoneFromIndex(int index);

// The time-of-day period of a charge unit, the columns of a zone's unit lengths.
enum class TariffPeriod : int {
  Mondschein = 0,
  Nacht = 1,
  Freizeit = 2,
  Vormittag = 3,
  Nachmittag = 4,
};
inline constexpr int kTariffPeriodCount = 5;
// Unit lengths in seconds, one per TariffPeriod.
using UnitLengthRow = std::array<float, kTariffPeriodCount>;

// Where the main window's zone menu shows a zone: in the menu itself or in the submenu of
// service numbers.
enum class ZoneMenuPlace { Main, Service };

// The special tariffs that change the charge of a zone's connections.
struct ZoneOptions {
  bool city_weekend = false;  // CityWeekend: Mondschein at the weekend
  bool city_plus = false;     // CityPlus: 90-second units from the allowance
  bool ten_plus = false;      // 10Plus: the units after ten minutes cheaper
  bool buendelung = false;    // ISDN channel bundling: two units a step
};

// Everything the program knows of a zone. A zone is added by adding its row.
struct ZoneRow {
  Zone zone;
  std::string_view stored_text;  // the settings file's "Zone" and the command line's --zone
  std::string_view letter;       // the zone letter of the window and the log: "C"
  std::string_view letter_hint;  // its hint: "CityCall"
  std::string_view menu_caption;
  ZoneMenuPlace menu_place;
  std::string_view chart_caption;  // the tariff overview's zone list
  // The phonebook entry's own zone choice ("Tarif"): the code that chooses the zone, and
  // the code and caption that choose it with CityPlus (0: none).
  int tarif_code;
  std::string_view tarif_caption;
  int tarif_code_city_plus;
  std::string_view tarif_caption_city_plus;
  // How a unit is charged: by the time of day (the lengths of working days, weekends and
  // the special days, and those of holidays), or, for a service number, by one length.
  const UnitLengthRow* day_lengths;
  const UnitLengthRow* holiday_lengths;
  float service_seconds;
  bool per_call;  // one unit for the whole call, however long it lasts
  // Special days are charged by the weekend rules, with Mondschein from 09 to 18.
  bool special_day_rules;
  // Holidays and special days are Mondschein all day, on the holiday lengths.
  bool holidays_at_mondschein;
  // The unit on Saturdays and Sundays from 05 to 21 (0: the table's length).
  float weekend_day_seconds;
  double minute_fee;  // DM per started minute online (0: none)
  ZoneOptions options;

  bool IsService() const { return day_lengths == nullptr; }
  bool HasMinuteFee() const { return minute_fee > 0; }
};

// The rows in zone order: ZoneRows()[ZoneIndex(zone)].zone == zone.
std::span<const ZoneRow> ZoneRows();
const ZoneRow& ZoneRowOf(Zone zone);

// The text the settings file stores for a zone ("City", "01901/2/3/5", ...).
std::string_view ZoneStoredText(Zone zone);
// The zone whose stored text equals `text` exactly, letter case included.
std::optional<Zone> ZoneFromStoredText(std::string_view text);
// The stored texts of all zones: "City, Region50, ..., 01910".
std::string ZoneStoredTexts();
// The zone a letter of the log names alone; nullopt for "S", which every service number
// shares, and for a letter no zone has.
std::optional<Zone> ZoneOfLetter(std::string_view letter);
// Whether a letter of the log is that of the service numbers, charged by the call: "S".
bool IsServiceZoneLetter(std::string_view letter);

// The zone letter of the main window and the log, and its hint: "C" "CityCall", ...
struct ZoneLetterText {
  std::string_view letter;
  std::string_view hint;
};
ZoneLetterText ZoneLetter(Zone zone);

// A phonebook entry's zone choice: 0 leaves the menu's zone, the others are the codes of
// the rows, and the highest is the number of choices less one.
struct TarifChoice {
  Zone zone;
  bool city_plus;
};
std::optional<TarifChoice> TarifChoiceOf(int code);
// The captions of the choices by code, "(Kontextmenü)" first.
std::span<const std::string_view> TarifChoiceCaptions();

}  // namespace tarivo
