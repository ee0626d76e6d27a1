/*
 * Plays a redial dialog without a window: lets the scripted seconds tick by, then takes a queued
 * answer.
 */
#include "platform/headless/recording_dialogs.h"

#include "platform/dialogs.h"

namespace tarivo {

bool RecordingDialogs::ShowRedialDialog(const std::string& error_text, RedialTicker& countdown) {
  redial_texts.push_back(error_text);
  for (int second = 0; second < redial_ticks && !countdown.Done(); ++second) {
    countdown.Tick();
    if (while_redial_open)
      while_redial_open();
  }
  // A queued answer counts even when the countdown has already ended.
  if (!redial_answers.empty()) {
    const bool redial = redial_answers.front();
    redial_answers.pop_front();
    return redial;
  }
  while (!countdown.Done())
    countdown.Tick();
  return true;
}

}  // namespace tarivo
