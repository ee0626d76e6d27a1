#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tarivo {

// One program started with a dial-up connection. The mode and flag fields keep the text the
// settings file holds.
struct ConnectionProgram {
  std::string Path;
  std::string StartMode = "0";   // "0" when dialing begins, "1" once connected
  std::string WindowMode = "0";  // "0" normal, "1" minimized, "2" maximized
  std::string CloseApp = "0";    // "1": ended when the connection ends
  std::string Parameter;
};

// Whether a program started with a connection is ended when the connection ends: its
// CloseApp text is "1".
bool EndsWithConnection(const std::string& close_app);

// The settings of one dial-up phonebook entry.
struct ConnectionSettings {
  std::string Name;    // the phonebook entry, and the name of its settings section
  std::string UserId;  // user name sent when dialing
  // The password known to this run, scrambled: typed in the options, read from the
  // keyring, or kept in the settings file by an older copy; empty: none known (the keyring
  // may hold one, else the user is asked when dialing).
  std::string Password;
  bool PasswordInFile = false;    // the settings file holds it: moved to the keyring on saving
  bool PasswordChanged = false;   // typed in the options since the last save
  bool PasswordLookedUp = false;  // the keyring has answered for the entry in this run
  std::string Tarif = "0";        // index 0 to 13 of the zone choices, as decimal text
  std::string VorlaufZeit = "0";  // lead time of the dial-up in seconds, as decimal text
  std::string Logdatei = "(Kontextmenü)";  // or a log file name without folder and ".LOG"
  std::vector<ConnectionProgram> Programs;
};

inline constexpr const char* kLogFileOfMenu = "(Kontextmenü)";

// The user's settings, each field named like its key in the settings file, with the
// defaults that apply when the key is missing. The few stored values that belong to other
// records (the zone and special-tariff marks of the menu, the CityPlus units used, the log
// file in use, the window position, the chart's display choice) live with their owners and
// are handed over when the file is read and written.
struct Settings {
  bool ImmerVorne = true;
  bool Minimiert = false;
  bool Titelleiste = true;
  bool TitelformatLang = false;
  // Signal kinds: 0 none, 1 the default beep, 2 the wave file of the matching Sound* field.
  int Signal = 1;                       // end of a charge unit
  int SignalAnmldg = 1;                 // after login
  int SignalZeit = 0;                   // amount reached WarnZeitMin
  int SignalDM = 0;                     // online time reached WarnZeitDM
  int SignalAuflegen = 0;               // after hang-up
  std::string WarnZeit = "15";          // seconds before a unit ends
  std::string WarnZeitMin = "05,00";    // amount in DM
  std::string WarnZeitDM = "01:00:00";  // online time
  std::string Sound;
  std::string SoundAnmldg;
  std::string SoundZeit;
  std::string SoundDM;
  std::string SoundAuflegen;
  std::string Analyzer;
  bool Automatik = true;
  bool AutoMaxMin = false;
  bool AutoBeenden = false;
  bool Ausblenden = false;
  bool NameManuell = false;
  std::string GridHeight;
  bool WahlWdh = false;
  std::string WahlWdhInt = "30";
  bool FehlerZeigen = true;
  std::string StartTag = "1";     // day of the month the billing period begins
  std::string Einheiten = "400";  // CityPlus units per billing period
  bool Analog = true;             // false: ISDN line
  // The monthly fees of the special tariffs as the user entered them in the tariff
  // comparison, in DM ("4,90").
  std::string GebuehrCityWeekend = "0,00";
  std::string GebuehrCityPlus = "0,00";
  std::string GebuehrISDN = "0,00";
  std::string GebuehrBuendelung = "0,00";
  // The rulesets the tariff comparison weighs, by their file ("oesterreich/lokal.rst");
  // nullopt until the user chose: then the one in use and those of its folder.
  std::optional<std::vector<std::string>> VergleichTarifdateien;
  // The budget: limits for the billing period ("Monat") and for the day ("Tag"), each
  // empty for none: an amount in the currency of the tariff in use ("30,00"), an online
  // time in hours and minutes ("20:00"), a data volume in MB of 1,000,000 bytes ("500").
  std::string BudgetMonatBetrag;
  std::string BudgetMonatZeit;
  std::string BudgetMonatDaten;
  std::string BudgetTagBetrag;
  std::string BudgetTagZeit;
  std::string BudgetTagDaten;
  std::string BudgetWarnung = "80";  // the share of a limit, in percent, that is warned of
  bool BudgetAuflegen = false;       // a limit reached hangs up, after a countdown
  int SignalBudget = 1;              // the signal of a budget's warning
  std::string SoundBudget;
  std::vector<ConnectionSettings> Connections;
};

// The settings of the entry named `name` (letter case ignored, first match), or nullptr.
const ConnectionSettings* FindConnection(const Settings& settings, const std::string& name);

// The whole-number value of a numeric text setting, or `fallback` when the text is none.
int WholeNumberOr(const std::string& text, int fallback);

// The CityPlus units of a billing period that Einheiten sets; a text that is no number (an
// edited file) gives the default's 400.
int CityPlusAllowance(const Settings& settings);

// The row height of the log table in pixels that GridHeight sets, or nullopt for the
// automatic height: when it is empty, no number, or 0 (a table of rows 0 pixels high could
// not be read).
std::optional<int> GridRowHeight(const Settings& settings);

}  // namespace tarivo
