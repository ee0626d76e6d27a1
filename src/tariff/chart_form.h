#pragma once

#include "base/date_time.h"
#include "tariff/tariff_chart.h"

namespace tarivo {

struct CoreState;
struct TariffChartState;

// Presets the tariff overview as it is shown at `now`: the zone marked in the menu, the
// kind of today (a holiday gives "Feiertagstarif", then a Saturday or Sunday
// "Wochenendtarif"; other days keep the last choice), the CityWeekend and CityPlus marks of
// the menu and the line type of the settings.
void TariffChartFormShow(CoreState& state, DateTime now);

// A choice of the overview changed: CityPlus is offered, and kept, only with the seconds
// display. Also keeps every choice within its range (a DarstArt edited into the settings
// file included).
void ChkZoneChange(TariffChartState& chart);

// The choices as the chart model reads them.
ChartChoice ChartChoiceOf(const TariffChartState& chart);

}  // namespace tarivo
