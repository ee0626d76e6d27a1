#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/sound_output.h"

namespace tarivo {

// Plays nothing and remembers every request, in order. Wave files fail when
// `waves_fail` is set.
class RecordingSoundOutput final : public SoundOutput {
 public:
  struct Sound {
    bool is_beep = false;
    std::string path;  // the wave file; empty for a beep
    bool operator==(const Sound&) const = default;
  };

  bool PlayWave(const std::string& path) override;
  void Beep() override;

  const std::vector<Sound>& sounds() const { return sounds_; }
  void Clear() { sounds_.clear(); }
  bool waves_fail = false;
  // Runs at every request, as it comes: what else is true at the moment a sound is asked for.
  std::function<void()> on_request;

 private:
  std::vector<Sound> sounds_;
};

}  // namespace tarivo
