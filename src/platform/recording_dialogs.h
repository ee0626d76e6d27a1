#pragma once

#include <string>
#include <vector>

#include "platform/dialogs.h"

namespace tarivo {

// Answers nothing and remembers every message box, in order: for tests and tarivo-cli.
class RecordingDialogs final : public Dialogs {
 public:
  struct Message {
    MessageKind kind;
    std::string text;
    bool operator==(const Message&) const = default;
  };

  void ShowMessage(MessageKind kind, const std::string& text) override {
    messages_.push_back({kind, text});
  }

  const std::vector<Message>& messages() const { return messages_; }
  void Clear() { messages_.clear(); }

 private:
  std::vector<Message> messages_;
};

}  // namespace tarivo
