#pragma once

#include <array>
#include <optional>
#include <string>

#include "settings/settings.h"

namespace tarivo {

// One signal row of the options dialog: its choice list and threshold, and the file field
// with its two buttons.
struct SignalRowState {
  bool Enabled = true;               // rows 4 and 5 follow the dial-up watching switch
  bool FileControlsEnabled = false;  // only while the row plays a sound file
};

// The options dialog as the core keeps it: which page and which entry and program are
// shown, and the enabled states its rules derive from the settings. The values of the
// fields are the Settings record itself.
struct OptionsState {
  static constexpr int kSignalRows = 6;

  // The page in front: 0 "&Info", 1 "&Allgemein", 2 "&Signale", 3 the dial-up page.
  int PageIndex = 0;
  bool TitleFormatEnabled = true;  // RadTitleShort, RadTitleLong
  std::array<SignalRowState, kSignalRows> SignalRows;

  // The dial-up page can be used only when the phonebook has entries.
  bool DialUpPageEnabled = false;
  // ChkAutomatik can be changed only with dial-up networking.
  bool ChkAutomatikEnabled = true;
  // Every control that follows ChkAutomatik, but for the exceptions below.
  bool ConnectionControlsEnabled = true;
  bool EdtRedialEnabled = false;
  bool ChkShowErrorEnabled = true;
  bool BtnDeleteEnabled = false;
  // A keyring keeps the passwords: the password field can be used. Without one it is
  // disabled with kNoKeyringReason.
  bool PasswordStorable = true;
  bool ProgramDetailsEnabled = false;  // start moment, window mode, parameter, close flag
  int SelectedConnection = -1;         // CbxConnections
  int SelectedProgram = -1;            // LbxPrograms

  // The caption of the budget's amount fields, with the currency of the tariff in use:
  // "Betrag (DM):".
  std::string BudgetAmountCaption = "Betrag:";
  // The settings as the dialog was opened with them: Cancel gives them back.
  std::optional<Settings> Snapshot;
};

}  // namespace tarivo
