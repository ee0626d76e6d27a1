#pragma once

#include <string>

namespace tarivo {

// The computer's sound.
class SoundOutput {
 public:
  virtual ~SoundOutput() = default;

  // Starts playing the wave file at `path` and returns at once; false when the file cannot
  // be played (missing, unreadable, no sound device).
  virtual bool PlayWave(const std::string& path) = 0;
  // The system's default beep; returns at once.
  virtual void Beep() = 0;
};

}  // namespace tarivo
