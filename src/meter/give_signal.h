#pragma once

#include <string>

namespace tarivo {

class SoundOutput;

// Signal kinds of the settings.
inline constexpr int kSignalNone = 0;
inline constexpr int kSignalBeep = 1;
inline constexpr int kSignalWaveFile = 2;

// The one way a signal sounds: kind 1 the default beep, kind 2 the wave file `file` (the
// beep when it cannot be played), any other kind nothing. Returns at once.
void GiveSignal(SoundOutput& sound, int kind, const std::string& file);

}  // namespace tarivo
