#include "meter/start_stop.h"

#include "meter/charge_meter.h"
#include "state/core_state.h"

namespace tarivo {

void BtnStartStopClick(CoreState& state, ChargeMeter& meter, StartStopSender sender) {
  ButtonState& button = state.BtnStartStop;
  if (sender == StartStopSender::MenuItem)
    button.Down = !button.Down;
  if (button.Down)
    state.Meter.Manual = true;
  meter.ToggleMeter();
  if (button.Down) {
    button.Hint = "manuell Stoppen";
    state.Menu.MnuManuellStarten.Caption = "Manuell &Stoppen";
    state.Display.LblTarivo.Color = TextColor::Red;
  } else {
    button.Hint = "manuell Starten";
    state.Menu.MnuManuellStarten.Caption = "Manuell &Starten";
    state.Display.LblTarivo.Color = TextColor::WindowText;
    // Cleared only now, so that the meter's end and the log writer still see a manual meter.
    state.Meter.Manual = false;
  }
}

}  // namespace tarivo
