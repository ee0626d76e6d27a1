#pragma once

#include <optional>
#include <string_view>

#include "base/date_time.h"
#include "tariff/tariff_chart.h"

namespace tarivo {

struct PopupMenu;
struct Settings;
struct TariffChartState;
struct RulesetState;

// Presets the tariff overview as it is shown at `now`: the zone marked in the menu, the
// kind of today (a holiday gives "Feiertagstarif", then a Saturday or Sunday
// "Wochenendtarif", a special day its own date; other days keep the last choice), today in
// the date field, the CityWeekend and CityPlus marks of
// the menu and the line type of the settings.
void TariffChartFormShow(TariffChartState& chart, const PopupMenu& menu,
                         const RulesetState& rulesets, const Settings& settings, DateTime now);

// A choice of the overview changed: CityPlus is offered, and kept, only with the seconds
// display. Also keeps every choice within its range (a DarstArt edited into the settings
// file included).
void ChkZoneChange(TariffChartState& chart);

// The date of the overview's date field ("dd.mm.yyyy"), or nullopt when it holds none.
std::optional<DateTime> ChartDate(std::string_view text);

// The choices as the chart model reads them; a ruleset chosen is one of `rulesets`.
ChartChoice ChartChoiceOf(const TariffChartState& chart, const RulesetState& rulesets);

}  // namespace tarivo
