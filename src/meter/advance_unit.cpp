#include "meter/advance_unit.h"

#include "state/core_state.h"

namespace tarivo {

UnitDecision AdvanceUnit(CoreState& state, DateTime now) {
  MeterState& meter = state.Meter;
  const TariffChoice choice{meter.ActiveZone, state.Menu.MnuCityWeekend.Checked,
                            state.Menu.MnuCityPlus.Checked,
                            WholeNumberOr(state.Settings.Einheiten, 0), meter.CityPlusUsed};
  const int hour = DecodeTime(now).hour;
  const DayFlags day = DayFlagsOf(now, DecodeDate(now).year);

  const UnitDecision unit = DecideUnit(choice, day, hour);
  state.Display.LblTarif.Caption = std::string(unit.letter);
  state.Display.LblTarif.Hint = std::string(unit.hint);
  meter.UnitLength = SecondsToDays(unit.seconds);
  meter.UnitEnd += meter.UnitLength;
  return unit;
}

}  // namespace tarivo
