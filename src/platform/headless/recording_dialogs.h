#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs.h"

namespace tarivo {

// Remembers every message box, in order, and answers prompts from a queue (an empty queue
// answers Cancel): for tests and tarivo-cli.
class RecordingDialogs final : public Dialogs {
 public:
  struct Message {
    MessageKind kind;
    std::string text;
    bool operator==(const Message&) const = default;
  };

  void ShowMessage(MessageKind kind, const std::string& text) override {
    messages_.push_back({kind, text});
    // What happens while the message is open (a window's message runs the event loop).
    if (while_message_open)
      while_message_open(messages_.back());
  }

  std::optional<std::string> AskConnectionName(const std::string& name,
                                               const std::vector<std::string>& history) override {
    asked_names.push_back(name);
    shown_history = history;
    if (name_answers.empty())
      return std::nullopt;
    std::optional<std::string> answer = name_answers.front();
    name_answers.pop_front();
    return answer;
  }

  std::optional<std::string> AskPassword(const std::string& entry_name) override {
    ++password_prompts;
    password_entries.push_back(entry_name);
    if (password_answers.empty())
      return std::nullopt;
    std::optional<std::string> answer = password_answers.front();
    password_answers.pop_front();
    return answer;
  }

  bool Confirm(const std::string& text) override {
    asked_confirmations.push_back(text);
    if (confirm_answers.empty())
      return false;
    const bool answer = confirm_answers.front();
    confirm_answers.pop_front();
    return answer;
  }

  std::optional<std::string> AskMinutes(const std::string& text) override {
    asked_minutes.push_back(text);
    if (minute_answers.empty())
      return std::nullopt;
    std::optional<std::string> answer = minute_answers.front();
    minute_answers.pop_front();
    return answer;
  }

  // Lets `redial_ticks` seconds pass in the dialog (a callback may run the program's
  // ticks meanwhile), then answers from the queue; an empty queue waits for the countdown.
  bool ShowRedialDialog(const std::string& error_text, RedialTicker& countdown) override;
  // Lets `hang_up_ticks` seconds pass (running `while_hang_up_open` after each), then
  // answers from the queue; an empty queue waits for the countdown.
  bool ShowHangUpCountdown(const std::string& reason, RedialTicker& countdown) override;

  const std::vector<Message>& messages() const { return messages_; }
  std::deque<bool> confirm_answers;  // an empty queue answers No
  std::vector<std::string> asked_confirmations;
  std::deque<std::optional<std::string>> minute_answers;
  std::vector<std::string> asked_minutes;
  std::vector<std::string> shown_history;
  std::vector<std::string> redial_texts;  // error text of every redial dialog shown
  std::deque<bool> redial_answers;
  int redial_ticks = 0;
  std::function<void()> while_redial_open;
  std::vector<std::string> hang_up_reasons;  // of every hang-up countdown shown
  std::vector<std::string> hang_up_texts;    // every text its countdown showed
  std::deque<bool> hang_up_answers;
  int hang_up_ticks = 0;
  std::function<void()> while_hang_up_open;
  std::function<void(const Message&)> while_message_open;
  std::deque<std::optional<std::string>> password_answers;
  int password_prompts = 0;
  std::vector<std::string> password_entries;  // the entries asked for, in order
  std::deque<std::optional<std::string>> name_answers;
  std::vector<std::string> asked_names;
  void Clear() { messages_.clear(); }

 private:
  std::vector<Message> messages_;
};

}  // namespace tarivo
