/*
 * Logs each sound request after on_request has run, so the callback sees the list without it.
 */
#include "platform/headless/recording_sound_output.h"

namespace tarivo {

bool RecordingSoundOutput::PlayWave(const std::string& path) {
  if (on_request)
    on_request();
  sounds_.push_back({false, path});
  return !waves_fail;
}

void RecordingSoundOutput::Beep() {
  if (on_request)
    on_request();
  sounds_.push_back({true, {}});
}

}  // namespace tarivo
