#include "tariff/zone.h"

namespace tarivo {
namespace {

constexpr std::string_view kStoredTexts[kZoneCount] = {
    "City",        "Region50", "Region200", "01802", "01803", "01805",
    "01901/2/3/5", "01904/6",  "01907/9",   "01908", "01910"};

}  // namespace

Zone ZoneFromIndex(int index) {
  return index >= 0 && index < kZoneCount ? static_cast<Zone>(index) : Zone::City;
}

std::string_view ZoneStoredText(Zone zone) {
  return kStoredTexts[ZoneIndex(zone)];
}

std::optional<Zone> ZoneFromStoredText(std::string_view text) {
  for (int i = 0; i < kZoneCount; ++i) {
    if (kStoredTexts[i] == text)
      return static_cast<Zone>(i);
  }
  return std::nullopt;
}

ZoneLetterText ZoneLetter(Zone zone) {
  switch (zone) {
    case Zone::City:
      return {"C", "CityCall"};
    case Zone::Region50:
      return {"5", "RegioCall"};
    case Zone::Region200:
      return {"2", "GermanCall"};
    case Zone::TOnline:
      return {"T", "T-Online"};
    default:
      return {"S", "Servicenummer"};
  }
}

}  // namespace tarivo
