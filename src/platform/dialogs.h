#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tarivo {

// What the redial dialog counts down: a text for each second that passes, until it is done.
class RedialTicker {
 public:
  virtual ~RedialTicker() = default;
  // One second has passed: the dialog's new text.
  virtual std::string Tick() = 0;
  // The countdown has run out: the dialog closes and dials.
  virtual bool Done() const = 0;
};

enum class MessageKind { Error, Warning, Information };

// The platform's refusal of a masked input field that is left before it is filled.
inline constexpr const char* kInvalidInputMessage =
    "Ungültiger Eingabewert. Benutzen Sie die ESC-Taste, um die Änderungen rückgängig zu "
    "machen.";

// The modal windows the logic opens. Each call returns when the user has answered; the
// meter's timer keeps running meanwhile.
class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // A message box with the symbol of `kind` and an OK button.
  virtual void ShowMessage(MessageKind kind, const std::string& text) = 0;
  // The connection-name prompt, showing `name` at first and the names typed before in its
  // list: the entered text after OK, nullopt after Cancel.
  virtual std::optional<std::string> AskConnectionName(const std::string& name,
                                                       const std::vector<std::string>& history) = 0;
  // The password prompt for the phonebook entry `entry_name` ("#" for every character):
  // the typed text after OK, nullopt after Cancel. The text is never shown or kept anywhere
  // else.
  virtual std::optional<std::string> AskPassword(const std::string& entry_name) = 0;
  // A question with the buttons "&Ja" and "&Nein": true for Yes.
  virtual bool Confirm(const std::string& text) = 0;
  // The question "Nach wieviel Minuten?" of the automatic hang-up, showing `text` at
  // first: the typed text after OK, nullopt after Cancel.
  virtual std::optional<std::string> AskMinutes(const std::string& text) = 0;
  // The redial dialog: shows the error text and counts `countdown` down once a second
  // while the program goes on. True when it closed to redial (by "&Sofort wählen" or the
  // countdown), false after "&Abbrechen".
  virtual bool ShowRedialDialog(const std::string& error_text, RedialTicker& countdown) = 0;
  // The hang-up when a budget is used up: shows `reason` and counts `countdown` down once
  // a second while the program goes on. True when it closed to hang up (by "&Jetzt
  // auflegen" or the countdown), false after "&Verbunden bleiben".
  virtual bool ShowHangUpCountdown(const std::string& reason, RedialTicker& countdown) = 0;
};

}  // namespace tarivo
