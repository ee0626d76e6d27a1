#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services.h"

namespace tarivo {

struct CoreState;
struct ConnectionProgram;
struct ConnectionSettings;
struct Settings;
struct OptionsState;
struct LogState;
struct DialState;
struct MeterState;
struct WatchState;
struct ButtonState;
struct PopupMenu;
struct RulesetState;
class SettingsStore;

// The text fields of the general and signal pages, and what each writes.
enum class OptionsText {
  WarnZeit,     // EdtWarnZeit: 1 or 2 digits
  WarnZeitDM,   // EdtSoundDM: hh:mm:ss
  WarnZeitMin,  // EdtSoundTime: 00,00
  StartTag,     // EdtCPTag: 1 to 31
  Einheiten,    // EdtCPEinheiten: 1 to 800
  GridHeight,   // EdtGridHeight: empty or 1 or 2 digits
  WahlWdhInt,   // EdtRedial: 1 to 3 digits
  Sound,        // EdtSound ... EdtSound5, in row order
  SoundDM,
  SoundZeit,
  SoundAnmldg,
  SoundAuflegen,
  Analyzer,  // EdtAnalyzer
  // The budget page: the limits, each empty for none, and the share warned of.
  BudgetMonatBetrag,  // EdtBudgetMonatBetrag: an amount
  BudgetMonatZeit,    // EdtBudgetMonatZeit: hours:minutes
  BudgetMonatDaten,   // EdtBudgetMonatDaten: whole MB
  BudgetTagBetrag,
  BudgetTagZeit,
  BudgetTagDaten,
  BudgetWarnung,  // EdtBudgetWarnung: 1 to 99
  SoundBudget,    // the budget's signal row
};

// The check boxes and two-way choices.
enum class OptionsCheck {
  ImmerVorne,
  Minimiert,
  Ausblenden,
  NameManuell,
  Titelleiste,
  TitelformatLang,
  Analog,
  Automatik,
  AutoMaxMin,
  AutoBeenden,
  WahlWdh,
  FehlerZeigen,
  BudgetAuflegen,
};

// The input mask of a field in the platform's form ("9" a digit that must be there, "0"
// one that may, any other character itself): the field shows it, and a text left there is
// checked against it. Empty for a field without one.
std::string_view OptionsTextMask(OptionsText field);
inline constexpr const char* kWarnAmountMessage =
    "Bitte geben Sie den Betrag mit höchstens zwei Stellen vor und nach dem Komma ein, zum "
    "Beispiel 2,50.";
inline constexpr const char* kTextTooLongMessage =
    "Der Text ist zu lang: die Einstellungsdatei nimmt höchstens 1023 Zeichen je Wert auf.";

// The mask of the phonebook entry's lead time, EdtVorlaufZeit: 1 or 2 digits.
inline constexpr std::string_view kVorlaufZeitMask = "90";

// The rules of the options dialog ("Info/Optionen"). The dialog edits the live Settings
// record: a field's value is taken into it when the field is left with a valid value, OK
// saves the file, Cancel gives back the record as the dialog was opened with it.
class OptionsPage {
 public:
  // The records the page reads and writes.
  struct Records {
    Settings& settings;       // edited
    OptionsState& options;    // the page's own: selection, snapshot, derived states
    const LogState& log;      // the log names offered per entry
    DialState& dial;          // whether dial-up networking is there; the keyring said once
    const MeterState& meter;  // OK: a watched connection keeps the start button off
    const WatchState& watch;
    ButtonState& start_button;
    PopupMenu& menu;               // "Manuell Starten" and the dial menu follow the settings
    const RulesetState& rulesets;  // an entry's tariff may be one of them
  };
  // `services`: the sound and the messages. The records must outlive the page.
  OptionsPage(const Records& records, const Services& services);

  // Each showing: remembers the settings for Cancel, selects the first phonebook entry and
  // brings the derived control states up to date.
  void FormShow();
  // The dialog has closed. OK (`ok`) saves the settings and enables the start button
  // unless the connection watcher follows a connection (metered or not yet); Cancel
  // restores the settings as the dialog was opened with them.
  void FormClose(SettingsStore& store, bool ok);
  // Every control state the rules derive from the settings: the title-format buttons, the
  // signal rows and everything that follows the watching switch. Runs after each load.
  void Refresh();

  // A changed field is left with `text`: true when it is taken. Otherwise the record stays
  // unchanged and the message is shown (a text that does not fill the field's mask with a
  // beep, a value out of range with the range message); the dialog keeps the focus there.
  bool TextExit(OptionsText field, const std::string& text);
  std::string TextValue(OptionsText field) const;
  void CheckClick(OptionsCheck check, bool on);

  // A signal row's choice list: the kind 0 to 2 is taken; row 0 to 5 in the dialog's order
  // (unit end, online time, amount, after login, after hang-up; the budget's on its page).
  void CbxSoundChange(int row, int kind);
  // The kind a row's choice list shows: 0 to 2, or -1 for a kind the list has not (an
  // edited file), which is kept until the user chooses.
  int SignalKindShown(int row) const;
  // The row's test button: plays its sound file once, without waiting; a file that cannot
  // be played gives the row's message ("Abspielfehler!" for the unit end, else "Fehler beim
  // Abspielen!").
  void BtnPlayClick(int row) const;

  // The dial-up page; every handler acts on the entry selected in CbxConnections.
  void CbxConnectionsChange(int index);
  void LbxProgramsClick(int index);
  void EdtUserIdExit(const std::string& text);
  void CbxPasswordExit(const std::string& typed);
  // `index` -1 (nothing selected) keeps the value.
  // The items of CbxTarif: the zone choices by code, "(Kontextmenü)" first, then the
  // offered rulesets ("Tarifdatei: Name (datei.rst)").
  std::vector<std::string> TarifCaptions() const;
  // The CbxTarif item of the entry, -1 for a value no item has (a ruleset gone).
  int ShownTarif(const ConnectionSettings& connection) const;
  // An item chosen: a zone's code, or the ruleset's file.
  void CbxTarifExit(int index);
  // The lead time: 1 or 2 digits, else refused as a text field is.
  bool EdtVorlaufZeitExit(const std::string& text);
  // `index` into the log names of the page (LogState::ConnectionLogNames); -1 keeps it.
  void CbxLogdateiExit(int index);
  // Appends the program `path` with the values of a new program and selects it.
  void BtnAddClick(const std::string& path);
  // Removes the selected program; the one now at its place, or the new last one, is
  // selected.
  void BtnDeleteClick();
  void EdtParameterExit(const std::string& text);
  void RadDialClick(int start_mode);
  void RadWindowNormalClick(int window_mode);
  void ChkCloseAppsClick(bool on);

  // What the page shows of the selected entry and program.
  const ConnectionSettings* SelectedConnection() const;
  // Reads the selected entry's password from the keyring, the first time it is selected in
  // a run; without a keyring the password field cannot be used, which is said once.
  void LookUpPassword();
  const ConnectionProgram* SelectedProgram() const;
  // The CbxLogdatei item equal to the entry's log name (letter case ignored), -1 for none.
  int ShownLogdatei(const ConnectionSettings& connection) const;
  // The "Programm bei Verbindungsende schließen" box: checked when a program is selected
  // that is ended with its connection.
  bool ShownCloseApp() const;

 private:
  Settings& settings_;
  OptionsState& options_;
  const LogState& log_;
  DialState& dial_;
  const MeterState& meter_;
  const WatchState& watch_;
  ButtonState& start_button_;
  PopupMenu& menu_;
  const RulesetState& rulesets_;
  Services services_;
};

// The page over the records of the run.
OptionsPage OptionsPageOf(CoreState& state, const Services& services);

// The row's sound file field.
OptionsText SoundFieldOfRow(int row);
std::string ShownPassword(const ConnectionSettings& connection);

// The button of a program's start moment (0, 1) and window mode (0 to 2), -1 for none.
int ShownStartMode(const ConnectionProgram& program);
int ShownWindowMode(const ConnectionProgram& program);
// The address a link field of the Info page opens: the e-mail address as a "mailto:" link,
// the web address as it is.
std::string LinkTarget(const std::string& address, bool is_email);

}  // namespace tarivo
