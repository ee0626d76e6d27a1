#include "meter/advance_unit.h"

#include "settings/settings.h"
#include "state/meter_display.h"
#include "state/meter_state.h"
#include "state/popup_menu.h"

namespace tarivo {

UnitDecision AdvanceUnit(MeterState& meter, MeterDisplay& display, const PopupMenu& menu,
                         const Settings& settings, DateTime now) {
  const UnitFactors choice{meter.ActiveZone, menu.MnuCityWeekend.Checked, menu.MnuCityPlus.Checked,
                           CityPlusAllowance(settings), meter.CityPlusUsed};
  const int hour = DecodeTime(now).hour;
  const DayFlags day = DayFlagsOf(now, DecodeDate(now).year);

  const UnitDecision unit = DecideUnit(choice, day, hour);
  display.LblTarif.Caption = std::string(unit.letter);
  display.LblTarif.Hint = std::string(unit.hint);
  meter.UnitLength = SecondsToDays(unit.seconds);
  meter.UnitEnd += meter.UnitLength;
  return unit;
}

}  // namespace tarivo
