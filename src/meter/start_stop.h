#pragma once

namespace tarivo {

struct ButtonState;
struct MeterDisplay;
struct MeterState;
struct PopupMenu;
class ChargeMeter;

enum class StartStopSender { Button, MenuItem };

// Starts or stops the meter by hand, from the latching button or its menu item. A click on
// the button itself has already turned the button over (the front end forwards it after
// the button's own change); the menu item turns it over here.
// `meter` meters the connection of `meter_state`.
void BtnStartStopClick(ButtonState& button, MeterState& meter_state, PopupMenu& menu,
                       MeterDisplay& display, ChargeMeter& meter, StartStopSender sender);

}  // namespace tarivo
