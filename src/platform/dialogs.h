#pragma once

#include <optional>
#include <string>

namespace tarivo {

enum class MessageKind { Error, Warning, Information, Confirmation };

// The modal windows the logic opens. Each call returns when the user has answered; the
// meter's timer keeps running meanwhile.
class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // A message box with the symbol of `kind` and an OK button.
  virtual void ShowMessage(MessageKind kind, const std::string& text) = 0;
  // The connection-name prompt, showing `name` at first: the entered text after OK,
  // nullopt after Cancel.
  virtual std::optional<std::string> AskConnectionName(const std::string& name) = 0;
  // The password prompt ("#" for every character): the typed text after OK, nullopt after
  // Cancel. The text is never shown or kept anywhere else.
  virtual std::optional<std::string> AskPassword() = 0;
};

}  // namespace tarivo
