#pragma once

#include "base/date_time.h"
#include "tariff/decide_unit.h"

namespace tarivo {

struct MeterDisplay;
struct MeterState;
struct PopupMenu;
struct Settings;

// Begins the next charge unit of the metered connection at the local time `now`, at its
// online time Elapsed: counts its units (paid, 10Plus or from the CityPlus allowance), sets
// the caption and hint of LblTarif, UnitLength, and moves UnitEnd on by it. Reads the zone
// of the connection, the CityWeekend and CityPlus marks of the menu and the CityPlus
// allowance as they are at this moment. Returns what it decided.
UnitDecision AdvanceUnit(MeterState& meter, MeterDisplay& display, const PopupMenu& menu,
                         const Settings& settings, DateTime now);

}  // namespace tarivo
