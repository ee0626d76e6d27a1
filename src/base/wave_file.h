#pragma once

#include <string_view>

namespace tarivo {

// Whether the bytes of a file are a RIFF/WAVE sound that can be played: a format chunk
// with sensible values (PCM or floating point, 1 to 8 channels, a usual sample rate and
// sample size, block alignment and byte rate that agree) and a data chunk holding at least
// one whole frame. A header alone, as a damaged or cut file may have, is not enough.
bool IsPlayableWave(std::string_view file);

}  // namespace tarivo
