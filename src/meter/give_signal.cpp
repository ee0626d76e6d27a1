/*
 * Plays a signal by its kind, falling back to the beep when PlayWave reports failure.
 */
#include "meter/give_signal.h"

#include "platform/sound_output.h"

namespace tarivo {

void GiveSignal(SoundOutput& sound, int kind, const std::string& file) {
  if (kind == kSignalWaveFile) {
    if (!sound.PlayWave(file))
      sound.Beep();
  } else if (kind == kSignalBeep) {
    sound.Beep();
  }
}

}  // namespace tarivo
