#include "meter/chart_form.h"

#include <algorithm>

#include "base/text.h"
#include "meter/zone_selection.h"
#include "settings/settings.h"
#include "state/chart_state.h"
#include "state/popup_menu.h"
#include "state/ruleset_state.h"
#include "tariff/tariff_tables.h"

namespace tarivo {

void TariffChartFormShow(TariffChartState& chart, const PopupMenu& menu,
                         const RulesetState& rulesets, const Settings& settings, DateTime now) {
  chart.RulesetCount = static_cast<int>(rulesets.Offered.size());
  const std::optional<size_t> ruleset = MarkedRulesetIndex(menu, rulesets);
  chart.ChkZone = ruleset ? kZoneCount + static_cast<int>(*ruleset) : ZoneIndex(MarkedZone(menu));
  const DayFlags today = DayFlagsOf(now, DecodeDate(now).year);
  chart.EdtDatum = FormatLongDate(now);
  if (today.holiday)
    chart.RadTarif = static_cast<int>(ChartDay::Feiertag);
  if (today.weekend)
    chart.RadTarif = static_cast<int>(ChartDay::Wochenende);
  // A special day is no kind of day: its own date shows the rules the meter uses today.
  if (today.special)
    chart.RadTarif = static_cast<int>(ChartDay::Datum);
  chart.ChkCityWeekend = menu.MnuCityWeekend.Checked;
  chart.ChkCityPlus = menu.MnuCityPlus.Checked;
  chart.RadAnschluss = settings.Analog ? 0 : 1;
  ChkZoneChange(chart);
}

void ChkZoneChange(TariffChartState& chart) {
  chart.DarstArt = std::clamp(chart.DarstArt, 0, kChartDisplayCount - 1);
  chart.ChkZone = std::clamp(chart.ChkZone, 0, kZoneCount + std::max(chart.RulesetCount, 0) - 1);
  // A ruleset knows no kinds of day: its chart shows the rules of the date.
  chart.RadTarifKindsEnabled = chart.ChkZone < kZoneCount;
  if (!chart.RadTarifKindsEnabled)
    chart.RadTarif = static_cast<int>(ChartDay::Datum);
  chart.RadTarif = std::clamp(chart.RadTarif, 0, kChartDayChoices - 1);
  chart.RadAnschluss = std::clamp(chart.RadAnschluss, 0, 1);
  chart.RadAnschlussEnabled = chart.RadTarifKindsEnabled;
  chart.ChkCityWeekendEnabled = chart.RadTarifKindsEnabled;
  chart.ChkCityPlusEnabled =
      chart.RadTarifKindsEnabled && CityPlusCounts(static_cast<ChartDisplay>(chart.DarstArt));
  if (!chart.ChkCityPlusEnabled)
    chart.ChkCityPlus = false;
}

std::optional<DateTime> ChartDate(std::string_view text) {
  // Four digits of a year: the field's mask has them, and no century is guessed.
  if (Trim(text).size() != 10)
    return std::nullopt;
  return ParseDate(text, 1999);
}

ChartChoice ChartChoiceOf(const TariffChartState& chart, const RulesetState& rulesets) {
  ChartChoice choice;
  choice.zone = ZoneFromIndex(chart.ChkZone);
  const int ruleset = chart.ChkZone - kZoneCount;
  if (ruleset >= 0 && ruleset < static_cast<int>(rulesets.Offered.size()))
    choice.ruleset = rulesets.Offered[ruleset].get();
  choice.day = static_cast<ChartDay>(std::clamp(chart.RadTarif, 0, kChartDayChoices - 1));
  if (choice.day == ChartDay::Datum) {
    // A date field that holds no date shows the working day.
    const std::optional<DateTime> date = ChartDate(chart.EdtDatum);
    choice.date = date.value_or(0.0);
    if (!date)
      choice.day = ChartDay::Werktag;
  }
  // A ruleset shows a date's rules; without one, those of a working day, 22.03.1999.
  if (choice.ruleset && choice.day != ChartDay::Datum)
    choice.date = *EncodeDate(1999, 3, 22);
  choice.display = static_cast<ChartDisplay>(std::clamp(chart.DarstArt, 0, kChartDisplayCount - 1));
  choice.isdn = chart.RadAnschluss == 1;
  choice.city_weekend = chart.ChkCityWeekend;
  choice.city_plus = chart.ChkCityPlus;
  return choice;
}

}  // namespace tarivo
