#pragma once

#include <string>

namespace tarivo {

// The tariff overview's choices. The window is created once for the run, so each showing
// begins with what the last one left; FormShow presets some of them.
struct TariffChartState {
  // RadDarstellung, stored in the settings: 0 seconds per unit, 1 DM per minute, 2 DM per
  // hour.
  int DarstArt = 0;
  // The zone, 0 to 10 as the Zone values, then the offered rulesets (11 the first).
  int ChkZone = 0;
  int RulesetCount = 0;  // how many rulesets the zone list offers after the zones
  int RadTarif = 0;      // 0 working day, 1 weekend, 2 holiday, 3 the date of EdtDatum
  std::string EdtDatum;  // "dd.mm.yyyy"; today when the overview is shown
  int RadAnschluss = 0;  // 0 analog, 1 ISDN
  bool ChkCityWeekend = false;
  bool ChkCityPlus = false;
  bool ChkCityPlusEnabled = true;  // only with the seconds display, for a zone
  // The line type and CityWeekend belong to the zones; a ruleset has neither.
  bool RadAnschlussEnabled = true;
  bool ChkCityWeekendEnabled = true;
  bool RadTarifKindsEnabled = true;  // the kinds of day; a ruleset shows dates only
};

}  // namespace tarivo
