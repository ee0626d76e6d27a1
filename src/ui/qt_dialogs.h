#pragma once

#include "platform/dialogs.h"

namespace tarivo {

class ModalWindowHost;

// The modal windows of the logic as Qt dialogs, centred on the screen. Each is shown under
// the program's modal-window rule of the host, once there is one.
class QtDialogs final : public Dialogs {
 public:
  // `host` (the main window) must outlive its use here; nullptr when it is gone.
  void SetModalWindowHost(ModalWindowHost* host) { host_ = host; }

  void ShowMessage(MessageKind kind, const std::string& text) override;
  std::optional<std::string> AskConnectionName(const std::string& name,
                                               const std::vector<std::string>& history) override;
  std::optional<std::string> AskPassword(const std::string& entry_name) override;
  bool Confirm(const std::string& text) override;
  std::optional<std::string> AskMinutes(const std::string& text) override;
  bool ShowRedialDialog(const std::string& error_text, RedialTicker& countdown) override;
  bool ShowHangUpCountdown(const std::string& reason, RedialTicker& countdown) override;

 private:
  ModalWindowHost* host_ = nullptr;
};

}  // namespace tarivo
