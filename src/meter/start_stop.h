#pragma once

namespace tarivo {

struct CoreState;
class ChargeMeter;

enum class StartStopSender { Button, MenuItem };

// Starts or stops the meter by hand, from the latching button or its menu item. A click on
// the button itself has already turned the button over (the front end forwards it after
// the button's own change); the menu item turns it over here.
void BtnStartStopClick(CoreState& state, ChargeMeter& meter, StartStopSender sender);

}  // namespace tarivo
