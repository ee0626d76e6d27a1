#pragma once

#include <optional>
#include <string_view>

namespace tarivo {

// The tariff zone of a connection. City, Region50 and Region200 are charged by the
// time-of-day tables, WU82 to WU98 are service numbers with one fixed unit length, and
// TOnline is charged like City Call plus a fee per started minute.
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
constexpr bool IsServiceZone(Zone zone) {
  return ZoneIndex(zone) >= ZoneIndex(Zone::WU82) && ZoneIndex(zone) <= ZoneIndex(Zone::WU98);
}

// Regio Call and German Call: the zones with the 10Plus price and their own special days.
constexpr bool IsRegioOrGerman(Zone zone) {
  return zone == Zone::Region50 || zone == Zone::Region200;
}

// The text the settings file stores for a zone ("City", "01901/2/3/5", ...).
std::string_view ZoneStoredText(Zone zone);
// The zone whose stored text equals `text` exactly, letter case included.
std::optional<Zone> ZoneFromStoredText(std::string_view text);

// The zone letter of the main window and the log, and its hint: "C" "CityCall", ...
struct ZoneLetterText {
  std::string_view letter;
  std::string_view hint;
};
ZoneLetterText ZoneLetter(Zone zone);

}  // namespace tarivo
