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
  if (!redial_answers.empty()) {
    const bool redial = redial_answers.front();
    redial_answers.pop_front();
    return redial;
  }
  while (!countdown.Done())
    countdown.Tick();
  return true;
}

bool RecordingDialogs::ShowHangUpCountdown(const std::string& reason, RedialTicker& countdown) {
  hang_up_reasons.push_back(reason);
  for (int second = 0; second < hang_up_ticks && !countdown.Done(); ++second) {
    hang_up_texts.push_back(countdown.Tick());
    if (while_hang_up_open)
      while_hang_up_open();
  }
  if (!hang_up_answers.empty()) {
    const bool hang_up = hang_up_answers.front();
    hang_up_answers.pop_front();
    return hang_up;
  }
  while (!countdown.Done())
    hang_up_texts.push_back(countdown.Tick());
  return true;
}

}  // namespace tarivo
