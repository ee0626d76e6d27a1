/*
 * Keeps the redial wait at 1 second or more and lowers it before making each text, so 30 first
 * reads 29.
 */
#include "dial/redial_countdown.h"

#include "base/number_format.h"

namespace tarivo {

RedialCountdown::RedialCountdown(const std::string& wahl_wdh_int)
    : Countdown(ParseWholeNumber(wahl_wdh_int).value_or(30)) {
  if (Countdown <= 0)
    Countdown = 1;
}

std::string RedialCountdown::Tick() {
  --Countdown;
  return "Wahlwiederholung in " + std::to_string(Countdown) + " Sekunden.";
}

}  // namespace tarivo
