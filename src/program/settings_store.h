#pragma once

#include <string>

#include "platform/services.h"
#include "settings/ini_file.h"

namespace tarivo {

struct ConnectionSettings;
struct CoreState;

inline constexpr const char* kIniReadError = "Fehler beim Lesen der Inidatei!";
inline constexpr const char* kIniWriteError = "Fehler beim Schreiben der Inidatei!";
inline constexpr int kProgramVersion = 720;

// The settings file name of a phonebook entry's section: the entry's name as it stands
// when a header can carry it. An entry named like one of the program's own sections
// ("Konfiguration", ...), one whose name begins with "@" or "[", has a blank at either end,
// holds a "]" or is empty gets "@" before its name, with "%XX" for the characters that a
// header cannot carry and for "%", so that no entry shares a section with anything else.
std::string ConnectionSectionName(const std::string& entry_name);

// Moves the settings between the record (and the records that own some of the stored
// values: the menu marks, the CityPlus count, the log file in use, the window position,
// the chart's display) and the settings file at state.Startup.IniFileName.
// What the user is told when the settings file names a log by a path too long to be read
// whole; `default_log` is used instead.
std::string LogPathTooLongMessage(const std::string& default_log);

class SettingsStore {
 public:
  SettingsStore(CoreState& state, const Services& services);

  // Reads the file. With `AtStart` everything is read, otherwise only what the options
  // dialog edits (the values of group B and the connections). A missing file, section or
  // key gives the defaults. When the file cannot be read, or Datum is no date or Einheiten
  // no whole number, the read error is shown and false returned: the program must end.
  [[nodiscard]] bool LoadSettings(bool AtStart);

  // Writes every value into the file in one step. When the file cannot be written the write
  // error is shown and false returned; the previous file stays as it was and the record is
  // unchanged.
  bool SaveSettings();
  // The same as the program ends, when nobody may be there to answer: the keyring is not
  // asked (it may want to be unlocked, or not answer), a password stays where it was, and
  // nothing is shown. What still matters is said at the next start.
  void SaveSettingsAtTheEnd();
  // An older copy's passwords kept in the file go to the keyring now (at start), so that a
  // keyring that cannot take them is said at once.
  void MovePasswordsToTheKeyring();

 private:
  bool Load(bool at_start);
  void LoadStartValues(const IniDocument& ini, bool* ok);
  void LoadConnections(const IniDocument& ini);
  void LoadComparedRulesets(const IniDocument& ini);
  bool Save(bool ending = false);
  // The value of an entry's password key: the password goes to the keyring (typed since
  // the last save, or kept in the file by an older copy); empty unless it must stay. While
  // `ending` the keyring is not asked and an older copy's password stays in the file.
  std::string PasswordForFile(ConnectionSettings& connection, bool ending);

  CoreState& state_;
  Services services_;
};

}  // namespace tarivo
