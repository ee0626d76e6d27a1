#pragma once

#include <string>

#include "platform/dialogs.h"

namespace tarivo {

// The seconds the redial dialog counts down before it dials again.
class RedialCountdown final : public RedialTicker {
 public:
  // `wahl_wdh_int`: the setting's text; 0 counts as 1, a text that is no number as 30.
  explicit RedialCountdown(const std::string& wahl_wdh_int);

  // One second has passed: returns the dialog's new text "Wahlwiederholung in %d Sekunden.".
  std::string Tick() override;
  // The countdown has reached 0: the dialog closes and dials.
  bool Done() const override { return Countdown <= 0; }

  int Countdown;
};

}  // namespace tarivo
