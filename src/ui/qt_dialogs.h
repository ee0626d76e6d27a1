#pragma once

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/dialogs.h"

class QWidget;

namespace tarivo {

class ModalWindowHost;

// The modal windows of the logic as Qt dialogs, centred on the screen. Each is shown under
// the program's modal-window rule of the host, once there is one; messages, which need no
// answer, without waiting for it.
class QtDialogs final : public Dialogs {
 public:
  QtDialogs() = default;
  // Closes the messages still open.
  ~QtDialogs() override;
  QtDialogs(const QtDialogs&) = delete;
  QtDialogs& operator=(const QtDialogs&) = delete;

  // `host` (the main window) must outlive its use here; nullptr when it is gone.
  void SetModalWindowHost(ModalWindowHost* host) { host_ = host; }
  // Waits until every message shown is closed: for a program that ends after saying why.
  void WaitForMessages();
  // Messages are shown without waiting for them, one at a time; this many are open.
  int open_messages() const { return static_cast<int>(open_messages_.size()); }

  void ShowMessage(MessageKind kind, const std::string& text) override;
  std::optional<std::string> AskConnectionName(const std::string& name,
                                               const std::vector<std::string>& history) override;
  std::optional<std::string> AskPassword(const std::string& entry_name) override;
  bool Confirm(const std::string& text) override;
  std::optional<std::string> AskMinutes(const std::string& text) override;
  bool ShowRedialDialog(const std::string& error_text, RedialTicker& countdown) override;
  bool ShowHangUpCountdown(const std::string& reason, RedialTicker& countdown) override;

 private:
  void ShowNextMessage();

  ModalWindowHost* host_ = nullptr;
  std::vector<QWidget*> open_messages_;
  std::deque<std::pair<MessageKind, std::string>> waiting_messages_;
  bool closing_ = false;
};

}  // namespace tarivo
