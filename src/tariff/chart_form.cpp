/*
 * Carries the menu's marks, the kind of day and the line setting into the overview's choices, and
 * turns those choices into the chart model's input. Showing the form ends with the same range and
 * CityPlus check as a changed choice, so both leave a consistent state.
 */
#include "tariff/chart_form.h"

#include <algorithm>

#include "state/core_state.h"
#include "tariff/tariff_tables.h"
#include "tariff/zone_selection.h"

namespace tarivo {

void TariffChartFormShow(CoreState& state, DateTime now) {
  TariffChartState& chart = state.Chart;
  chart.ChkZone = ZoneIndex(MarkedZone(state));
  const DayFlags today = DayFlagsOf(now, DecodeDate(now).year);
  if (today.holiday)
    chart.RadTarif = static_cast<int>(ChartDay::Feiertag);
  // Tested after the holiday, so a holiday that falls on a Sunday ends as Wochenende.
  if (today.weekend)
    chart.RadTarif = static_cast<int>(ChartDay::Wochenende);
  chart.ChkCityWeekend = state.Menu.MnuCityWeekend.Checked;
  chart.ChkCityPlus = state.Menu.MnuCityPlus.Checked;
  chart.RadAnschluss = state.Settings.Analog ? 0 : 1;
  ChkZoneChange(chart);
}

void ChkZoneChange(TariffChartState& chart) {
  chart.DarstArt = std::clamp(chart.DarstArt, 0, kChartDisplayCount - 1);
  chart.ChkZone = std::clamp(chart.ChkZone, 0, kZoneCount - 1);
  chart.RadTarif = std::clamp(chart.RadTarif, 0, kChartDayCount - 1);
  chart.RadAnschluss = std::clamp(chart.RadAnschluss, 0, 1);
  chart.ChkCityPlusEnabled = CityPlusCounts(static_cast<ChartDisplay>(chart.DarstArt));
  if (!chart.ChkCityPlusEnabled)
    chart.ChkCityPlus = false;
}

ChartChoice ChartChoiceOf(const TariffChartState& chart) {
  ChartChoice choice;
  choice.zone = ZoneFromIndex(chart.ChkZone);
  // Clamped here too, so that the cast stays in range even for choices ChkZoneChange has not yet
  // corrected.
  choice.day = static_cast<ChartDay>(std::clamp(chart.RadTarif, 0, kChartDayCount - 1));
  choice.display = static_cast<ChartDisplay>(std::clamp(chart.DarstArt, 0, kChartDisplayCount - 1));
  choice.isdn = chart.RadAnschluss == 1;
  choice.city_weekend = chart.ChkCityWeekend;
  choice.city_plus = chart.ChkCityPlus;
  return choice;
}

}  // namespace tarivo
