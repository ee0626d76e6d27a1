#include "meter/start_stop.h"

#include "meter/charge_meter.h"
#include "state/button_state.h"
#include "state/meter_display.h"
#include "state/meter_state.h"
#include "state/popup_menu.h"

namespace tarivo {

void BtnStartStopClick(ButtonState& button, MeterState& meter_state, PopupMenu& menu,
                       MeterDisplay& display, ChargeMeter& meter, StartStopSender sender) {
  if (sender == StartStopSender::MenuItem)
    button.Down = !button.Down;
  if (button.Down)
    meter_state.Manual = true;
  meter.ToggleMeter();
  if (button.Down) {
    button.Hint = "manuell Stoppen";
    menu.MnuManuellStarten.Caption = "Manuell &Stoppen";
    display.LblTarivo.Color = TextColor::Red;
  } else {
    button.Hint = "manuell Starten";
    menu.MnuManuellStarten.Caption = "Manuell &Starten";
    display.LblTarivo.Color = TextColor::WindowText;
    // Cleared only now, so that the meter's end and the log writer still see a manual meter.
    meter_state.Manual = false;
  }
}

}  // namespace tarivo
