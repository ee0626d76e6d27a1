#include "platform/headless/recording_dialogs.h"

#include "platform/dialogs.h"

namespace tarivo {
namespace {

// A countdown dialog as the tests script it: `ticks` seconds pass (`while_open` runs after
// each), then the first of `answers` closes it; without one the countdown runs out, which
// counts as the dialog's OK. Every text the countdown shows goes to `texts`.
bool RunCountdown(RedialTicker& countdown, int ticks, const std::function<void()>& while_open,
                  std::deque<bool>& answers, std::vector<std::string>* texts) {
  const auto tick = [&] {
    std::string text = countdown.Tick();
    if (texts)
      texts->push_back(std::move(text));
  };
  for (int second = 0; second < ticks && !countdown.Done(); ++second) {
    tick();
    if (while_open)
      while_open();
  }
  if (!answers.empty()) {
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
  }
  while (!countdown.Done())
    tick();
  return true;
}

}  // namespace

bool RecordingDialogs::ShowRedialDialog(const std::string& error_text, RedialTicker& countdown) {
  redial_texts.push_back(error_text);
  return RunCountdown(countdown, redial_ticks, while_redial_open, redial_answers, nullptr);
}

bool RecordingDialogs::ShowHangUpCountdown(const std::string& reason, RedialTicker& countdown) {
  hang_up_reasons.push_back(reason);
  return RunCountdown(countdown, hang_up_ticks, while_hang_up_open, hang_up_answers,
                      &hang_up_texts);
}

}  // namespace tarivo
