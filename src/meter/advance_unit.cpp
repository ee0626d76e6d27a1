/*
 * Gathers the connection's zone, menu marks and counters for one BeginChargeUnit call, then
 * carries the decision into the tariff label and the unit's end.
 */
#include "meter/advance_unit.h"

#include "settings/settings.h"
#include "state/meter_display.h"
#include "state/meter_state.h"
#include "state/popup_menu.h"
#include "tariff/charge_rules.h"

namespace tarivo {

UnitDecision AdvanceUnit(MeterState& meter, MeterDisplay& display, const PopupMenu& menu,
                         const Settings& settings, DateTime now) {
  const UnitFactors choice{meter.ActiveZone, menu.MnuCityWeekend.Checked, menu.MnuCityPlus.Checked,
                           CityPlusAllowance(settings)};
  // The hour is taken once, at the unit's start: one begun at 17:59 is decided for hour 17 even if
  // it outlasts 18:00.
  const UnitDecision unit = BeginChargeUnit(
      choice, DayFlagsOf(now, DecodeDate(now).year), DecodeTime(now).hour, meter.Elapsed,
      meter.UnitsPerStep,
      {meter.PaidUnits, meter.CityPlusUnits, meter.TenPlusUnits, meter.CityPlusUsed});
  display.LblTarif.Caption = std::string(unit.letter);
  display.LblTarif.Hint = std::string(unit.hint);
  meter.UnitLength = SecondsToDays(unit.seconds);
  // Added to the old end, not to Elapsed, so late ticks don't accumulate: an end at 90 s noticed
  // at 91 s plus 60 s gives 150 s.
  meter.UnitEnd += meter.UnitLength;
  return unit;
}

}  // namespace tarivo
