#pragma once

#include "platform/dialogs.h"
#include "platform/services.h"
#include "platform/sound_output.h"

namespace tarivo {

// The platform's refusal of a masked input field that is left before it is filled: a beep
// and kInvalidInputMessage. Returns false, for the leave handler that refuses.
inline bool RefuseMaskedInput(const Services& services) {
  services.sound.Beep();
  services.dialogs.ShowMessage(MessageKind::Error, kInvalidInputMessage);
  return false;
}

}  // namespace tarivo
