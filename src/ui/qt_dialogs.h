#pragma once

#include "platform/dialogs.h"

namespace tarivo {

// The modal windows of the logic as Qt dialogs, centred on the screen and staying on top.
class QtDialogs final : public Dialogs {
 public:
  void ShowMessage(MessageKind kind, const std::string& text) override;
  std::optional<std::string> AskConnectionName(const std::string& name,
                                               const std::vector<std::string>& history) override;
  std::optional<std::string> AskPassword() override;
  std::optional<std::string> AskMinutes(const std::string& text) override;
  bool ShowRedialDialog(const std::string& error_text, RedialCountdown& countdown) override;
};

}  // namespace tarivo
