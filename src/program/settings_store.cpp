#include "program/settings_store.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <variant>

#include "base/number_format.h"
#include "base/text.h"
#include "budget/budget_limits.h"
#include "dial/stored_password.h"
#include "meter/chart_form.h"
#include "meter/zone_selection.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/secret_store.h"
#include "program/options_page.h"
#include "settings/scramble_password.h"
#include "state/core_state.h"

namespace tarivo {
namespace {

constexpr const char* kKonfiguration = "Konfiguration";
constexpr const char* kCityPlus = "CityPlus";
constexpr const char* kHistory = "History";
constexpr const char* kTarifvergleich = "Tarifvergleich";
constexpr const char* kComparedRulesetCount = "Tarifdateien";
const std::string kComparedRuleset = "Tarifdatei";
// What the volume statements of each ruleset have counted: "N=BYTES;DAY;PAID;FILE", the
// included bytes used, the day they count for, the last day whose day rate is paid (dates
// "dd.mm.yyyy", empty for none) and the ruleset's file last (it may hold a ";").
constexpr const char* kDatenvolumen = "Datenvolumen";
constexpr const char* kDatenvolumenCount = "Anzahl";
constexpr const char* kBudget = "Budget";
// The budget's warnings given: "KEY=dd.mm.yyyy;SHARE;LIMIT", the day the limit's period
// began and the values the share's warning and the limit's were given at (empty: not
// given).
constexpr const char* kBudgetwarnungen = "Budgetwarnungen";

// A count day of 0 and a paid day of -1 both become an empty text; ReadVolumeAccount tells them
// apart by their position.
std::string DayText(int64_t day) {
  return day > 0 ? FormatLongDate(static_cast<DateTime>(day)) : std::string();
}

// Splits at the first three semicolons and gives nothing if any part cannot be read.
// "1500;03.05.1999;;a;b.rst" yields 1500 bytes used, count day 3 May 1999, paid day -1 and the
// file "a;b.rst".
std::optional<std::pair<std::string, VolumeAccount>> ReadVolumeAccount(const std::string& text) {
  std::array<std::string, 3> fields;
  size_t from = 0;
  for (std::string& field : fields) {
    const size_t end = text.find(';', from);
    if (end == std::string::npos)
      return std::nullopt;
    field = text.substr(from, end - from);
    from = end + 1;
  }
  const std::string file = text.substr(from);
  // An empty date is valid and gives `none`; a date that is there but cannot be parsed makes the
  // whole account unreadable.
  const auto day = [](const std::string& date, int64_t none) -> std::optional<int64_t> {
    if (date.empty())
      return none;
    const std::optional<DateTime> read = ParseDate(date, 2000);
    if (!read)
      return std::nullopt;
    return DayNumber(*read);
  };
  const std::optional<int64_t> count_day = day(fields[1], 0);
  const std::optional<int64_t> paid_day = day(fields[2], -1);
  int64_t used = -1;
  const auto [end, error] =
      std::from_chars(fields[0].data(), fields[0].data() + fields[0].size(), used);
  // from_chars stops at the first character that is no digit without reporting an error, so "12x"
  // is caught only by the comparison of `end`. It also accepts a minus sign, hence the check for a
  // negative count.
  if (file.empty() || !count_day || !paid_day || error != std::errc() ||
      end != fields[0].data() + fields[0].size() || used < 0)
    return std::nullopt;
  return std::pair{file, VolumeAccount{used, *count_day, *paid_day}};
}

std::optional<int64_t> GivenValue(const std::string& text) {
  if (text.empty())
    return -1;
  int64_t value = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0)
    return std::nullopt;
  return value;
}

std::optional<BudgetWarningsGiven> ReadBudgetWarnings(const std::string& text) {
  const size_t first = text.find(';');
  const size_t second = first == std::string::npos ? first : text.find(';', first + 1);
  if (second == std::string::npos)
    return std::nullopt;
  const std::optional<DateTime> day = ParseDate(text.substr(0, first), 2000);
  const std::optional<int64_t> share_at = GivenValue(text.substr(first + 1, second - first - 1));
  const std::optional<int64_t> limit_at = GivenValue(text.substr(second + 1));
  if (!day || !share_at || !limit_at)
    return std::nullopt;
  return BudgetWarningsGiven{DayNumber(*day), *share_at, *limit_at};
}

std::string BudgetWarningsText(const BudgetWarningsGiven& given) {
  const auto value = [](int64_t at) { return at < 0 ? std::string() : std::to_string(at); };
  return FormatLongDate(static_cast<DateTime>(given.period_first)) + ";" + value(given.share_at) +
         ";" + value(given.limit_at);
}

// The values the options dialog edits, in the order they are written.
struct Field {
  const char* section;
  const char* key;
  // The type of the member held here decides how the text is read and written, so a row in the
  // table needs no separate type mark.
  std::variant<bool Settings::*, int Settings::*, std::string Settings::*> member;
};

const std::array<Field, 44> kEditedFields = {{
    {kKonfiguration, "ImmerVorne", &Settings::ImmerVorne},
    {kKonfiguration, "Minimiert", &Settings::Minimiert},
    {kKonfiguration, "Titelleiste", &Settings::Titelleiste},
    {kKonfiguration, "TitelformatLang", &Settings::TitelformatLang},
    {kKonfiguration, "Signal", &Settings::Signal},
    {kKonfiguration, "SignalAnmldg", &Settings::SignalAnmldg},
    {kKonfiguration, "SignalZeit", &Settings::SignalZeit},
    {kKonfiguration, "SignalDM", &Settings::SignalDM},
    {kKonfiguration, "SignalAuflegen", &Settings::SignalAuflegen},
    {kKonfiguration, "WarnZeit", &Settings::WarnZeit},
    {kKonfiguration, "WarnZeitMin", &Settings::WarnZeitMin},
    {kKonfiguration, "WarnZeitDM", &Settings::WarnZeitDM},
    {kKonfiguration, "Sound", &Settings::Sound},
    {kKonfiguration, "SoundAnmldg", &Settings::SoundAnmldg},
    {kKonfiguration, "SoundZeit", &Settings::SoundZeit},
    {kKonfiguration, "SoundDM", &Settings::SoundDM},
    {kKonfiguration, "SoundAuflegen", &Settings::SoundAuflegen},
    {kKonfiguration, "Analyzer", &Settings::Analyzer},
    {kKonfiguration, "Automatik", &Settings::Automatik},
    {kKonfiguration, "AutoMaxMin", &Settings::AutoMaxMin},
    {kKonfiguration, "AutoBeenden", &Settings::AutoBeenden},
    {kKonfiguration, "Ausblenden", &Settings::Ausblenden},
    {kKonfiguration, "NameManuell", &Settings::NameManuell},
    {kKonfiguration, "GridHeight", &Settings::GridHeight},
    {kKonfiguration, "WahlWdh", &Settings::WahlWdh},
    {kKonfiguration, "WahlWdhInt", &Settings::WahlWdhInt},
    {kKonfiguration, "FehlerZeigen", &Settings::FehlerZeigen},
    {kCityPlus, "StartTag", &Settings::StartTag},
    {kCityPlus, "Einheiten", &Settings::Einheiten},
    {kKonfiguration, "Analog", &Settings::Analog},
    {kTarifvergleich, "GebuehrCityWeekend", &Settings::GebuehrCityWeekend},
    {kTarifvergleich, "GebuehrCityPlus", &Settings::GebuehrCityPlus},
    {kTarifvergleich, "GebuehrISDN", &Settings::GebuehrISDN},
    {kTarifvergleich, "GebuehrBuendelung", &Settings::GebuehrBuendelung},
    {kBudget, "MonatBetrag", &Settings::BudgetMonatBetrag},
    {kBudget, "MonatZeit", &Settings::BudgetMonatZeit},
    {kBudget, "MonatDaten", &Settings::BudgetMonatDaten},
    {kBudget, "TagBetrag", &Settings::BudgetTagBetrag},
    {kBudget, "TagZeit", &Settings::BudgetTagZeit},
    {kBudget, "TagDaten", &Settings::BudgetTagDaten},
    {kBudget, "Warnung", &Settings::BudgetWarnung},
    {kBudget, "Auflegen", &Settings::BudgetAuflegen},
    {kBudget, "Signal", &Settings::SignalBudget},
    {kBudget, "Sound", &Settings::SoundBudget},
}};

// The keys "0" to "4" of a connection section, then five a program.
constexpr int kConnectionFixedKeys = 5;
// The first program has the keys 5 to 9, the second 10 to 14. Another value here or in the
// constant above would shift the programs in files already written.
constexpr int kKeysPerProgram = 5;

std::string BoolText(bool value) {
  return value ? "1" : "0";
}

// Reads one edited field from `ini` into `settings`, the record's default when missing.
void ReadField(const Field& field, const IniDocument& ini, Settings& settings) {
  // A missing key sets the member back to its default even when the record held another value, so
  // a repeated load does not keep unsaved edits.
  static const Settings kDefaults;
  const std::optional<std::string> value = ini.Value(field.section, field.key);
  std::visit(
      [&](auto member) {
        using Value = std::decay_t<decltype(settings.*member)>;
        // The branch is chosen at compile time because the assignments in the other branches would
        // not compile for every member type.
        if constexpr (std::is_same_v<Value, bool>) {
          settings.*member = ReadBoolValue(value, kDefaults.*member);
        } else if constexpr (std::is_same_v<Value, int>) {
          settings.*member = ReadIntegerValue(value, kDefaults.*member);
        } else {
          settings.*member = value.value_or(kDefaults.*member);
        }
      },
      field.member);
}

// The counterpart of ReadField: what it returns for a member must be readable there for the same
// type.
std::string FieldText(const Field& field, const Settings& settings) {
  return std::visit(
      [&](auto member) -> std::string {
        using Value = std::decay_t<decltype(settings.*member)>;
        if constexpr (std::is_same_v<Value, bool>) {
          return BoolText(settings.*member);
        } else if constexpr (std::is_same_v<Value, int>) {
          return std::to_string(settings.*member);
        } else {
          return settings.*member;
        }
      },
      field.member);
}

// The values of one program in key order.
std::array<std::string ConnectionProgram::*, kKeysPerProgram> ProgramFields() {
  // The order is part of the file format. The position in this list is the key's offset within a
  // program's group, used alike by LoadConnections and Save.
  return {&ConnectionProgram::Path, &ConnectionProgram::StartMode, &ConnectionProgram::WindowMode,
          &ConnectionProgram::CloseApp, &ConnectionProgram::Parameter};
}

}  // namespace

std::string ConnectionSectionName(const std::string& entry_name) {
  const auto is_blank = [](char c) { return c == ' ' || c == '\t'; };
  bool plain = !entry_name.empty() && entry_name.front() != '@' && entry_name.front() != '[' &&
               !is_blank(entry_name.front()) && !is_blank(entry_name.back()) &&
               entry_name.find(']') == std::string::npos;
  for (const char* own : {kFenster, kKonfiguration, kCityPlus, kHistory, kTarifvergleich,
                          kDatenvolumen, kBudget, kBudgetwarnungen})
    plain = plain && !EqualsIgnoreCase(entry_name, own);
  if (plain)
    return entry_name;
  // "@" and the name with "%XX" for what a header cannot carry: the "]" that would end it,
  // a leading "[" and the blanks at either end that reading would drop; "%" itself, so
  // that no two names share a form.
  std::string section = "@";
  for (size_t i = 0; i < entry_name.size(); ++i) {
    const char c = entry_name[i];
    const bool at_end = i == 0 || i + 1 == entry_name.size();
    if (c == '%' || c == ']' || (c == '[' && i == 0) || (is_blank(c) && at_end)) {
      section += '%';
      AppendHexByte(section, static_cast<unsigned char>(c));
    } else {
      section += c;
    }
  }
  return section;
}

// The state is held by reference and must outlive the store.
SettingsStore::SettingsStore(CoreState& state, const Services& services)
    : state_(state), services_(services) {}

bool SettingsStore::LoadSettings(bool AtStart) {
  if (Load(AtStart))
    return true;
  services_.dialogs.ShowMessage(MessageKind::Error, kIniReadError);
  return false;
}

// A false result may come after some records have been filled, and nothing is rolled back, so the
// caller must not carry on with them.
bool SettingsStore::Load(bool at_start) {
  const std::optional<IniDocument> ini =
      IniFile(services_.files, state_.Startup.IniFileName).Read();
  if (!ini)
    return false;

  // Stays true when the start values are not asked for; otherwise LoadStartValues clears it if the
  // stored date cannot be parsed.
  bool ok = true;
  if (at_start)
    LoadStartValues(*ini, &ok);
  if (!ok)
    return false;

  Settings& settings = state_.Settings;
  for (const Field& field : kEditedFields)
    ReadField(field, *ini, settings);
  // Without dial-up networking there is nothing to watch in this run; the stored choice is
  // kept for the next run that has it.
  state_.Dial.StoredAutomatik = settings.Automatik;
  if (!state_.Dial.DialUpAvailable)
    settings.Automatik = false;
  // Einheiten is held as text, so reading it accepts anything; whether it is a whole number is
  // settled here.
  if (!ParseWholeNumber(settings.Einheiten))
    return false;
  // This only switches the state off. With ImmerVorne set, the window keeps the state it has.
  if (!settings.ImmerVorne)
    state_.Window.StayOnTop = false;

  LoadConnections(*ini);
  LoadComparedRulesets(*ini);
  OptionsPageOf(state_, services_).Refresh();
  return true;
}

// The rulesets the comparison weighs: a count, then one key each, so that no value grows
// with a collection's size.
void SettingsStore::LoadComparedRulesets(const IniDocument& ini) {
  std::optional<std::vector<std::string>>& compared = state_.Settings.VergleichTarifdateien;
  // No list and an empty list differ. Without a usable count the list stays absent and Save leaves
  // the stored keys alone; a count of 0 gives an empty list, which Save writes as 0.
  compared.reset();
  const std::optional<int> count =
      ParseWholeNumber(ini.Value(kTarifvergleich, kComparedRulesetCount).value_or(std::string()));
  if (!count || *count < 0)
    return;
  compared.emplace();
  for (int number = 1; number <= *count; ++number) {
    // A missing number is skipped, so the list can be shorter than the count. With a count of 3
    // and no "Tarifdatei2", two files are loaded; the next save numbers them 1 and 2 and blanks
    // key 3.
    if (auto file = ini.Value(kTarifvergleich, kComparedRuleset + std::to_string(number)))
      compared->push_back(std::move(*file));
  }
}

void SettingsStore::LoadStartValues(const IniDocument& ini, bool* ok) {
  WindowState& window = state_.Window;
  window.Left = ReadIntegerValue(ini.Value(kFenster, "XPos"), window.Left);
  window.Top = ReadIntegerValue(ini.Value(kFenster, "YPos"), window.Top);

  PopupMenu& menu = state_.Menu;
  menu.MnuCityWeekend.Checked = ReadBoolValue(ini.Value(kKonfiguration, "CityWeekend"), false);
  menu.MnuCityPlus.Checked = ReadBoolValue(ini.Value(kCityPlus, "CityPlus"), false);
  menu.MnuBuendelung.Checked = ReadBoolValue(ini.Value(kKonfiguration, "Buendelung"), false);
  menu.MnuSonder.Checked =
      menu.MnuCityWeekend.Checked || menu.MnuCityPlus.Checked || menu.MnuBuendelung.Checked;

  state_.Meter.CityPlusUsed = ReadIntegerValue(ini.Value(kCityPlus, "Verbraucht"), 0);
  // An entry that cannot be read (an edited file) counts nothing yet.
  const int accounts = ReadIntegerValue(ini.Value(kDatenvolumen, kDatenvolumenCount), 0);
  for (int number = 1; number <= accounts; ++number) {
    if (auto account = ReadVolumeAccount(
            ini.Value(kDatenvolumen, std::to_string(number)).value_or(std::string())))
      state_.Meter.VolumeAccounts[account->first] = account->second;
  }

  // A warning that cannot be read (an edited file) counts as not given.
  state_.Budget.Given.clear();
  for (const BudgetField& field : BudgetFields()) {
    if (auto given = ReadBudgetWarnings(ini.Value(kBudgetwarnungen, field.key).value_or("")))
      state_.Budget.Given[field.key] = *given;
  }

  const DateTime now = services_.clock.Now();
  const std::string datum = ini.Value(kCityPlus, "Datum").value_or(FormatShortDate(now));
  const std::optional<DateTime> last_start = ParseDateNear(datum, now);
  if (!last_start) {
    *ok = false;
    return;
  }
  state_.Startup.LastRunStartDate = *last_start;

  const std::string zone = ini.Value(kKonfiguration, "Zone").value_or("City");
  state_.Chart.DarstArt = ReadIntegerValue(ini.Value(kKonfiguration, "DarstArt"), 0);
  ChkZoneChange(state_.Chart);
  if (!state_.Startup.LogFromCommandLine) {
    const std::string default_log = state_.ProgramFolder + state_.Startup.ProgramName + ".LOG";
    state_.Meter.LogFileName = ini.Value(kKonfiguration, "LogFile").value_or(default_log);
    // A path cut short would name a log nobody chose.
    if (ini.ValueTooLong(kKonfiguration, "LogFile")) {
      state_.Meter.LogFileName = default_log;
      services_.dialogs.ShowMessage(MessageKind::Warning, LogPathTooLongMessage(default_log));
    }
  }
  if (!MarkZoneText(state_.Menu, state_.Display, state_.Rulesets, zone)) {
    services_.dialogs.ShowMessage(MessageKind::Warning,
                                  "Die Tarifdatei „" + zone +
                                      "“ ist nicht mehr vorhanden oder "
                                      "fehlerhaft. Es gilt wieder City Call.");
  }
}

void SettingsStore::LoadConnections(const IniDocument& ini) {
  const ConnectionSettings defaults;
  for (ConnectionSettings& connection : state_.Settings.Connections) {
    const IniDocument::SectionValues values = ini.ValuesOf(ConnectionSectionName(connection.Name));
    const auto key = [&](int number) { return values(std::to_string(number)); };
    ConnectionSettings read;
    read.Name = connection.Name;
    read.UserId = key(0).value_or(defaults.UserId);
    // A password an older copy kept here is used, and moved to the keyring on saving.
    read.Password = DecodeStoredPassword(key(1).value_or(defaults.Password));
    read.PasswordInFile = !read.Password.empty();
    read.Tarif = key(2).value_or(defaults.Tarif);
    read.VorlaufZeit = key(3).value_or(defaults.VorlaufZeit);
    read.Logdatei = key(4).value_or(defaults.Logdatei);
    // Programs follow in groups of five until the first missing key. A last group cut
    // short (an edited file) keeps what it has; its missing fields take the values a newly
    // added program gets.
    const auto fields = ProgramFields();
    for (int number = kConnectionFixedKeys;; ++number) {
      const std::optional<std::string> value = key(number);
      if (!value)
        break;
      const int field = (number - kConnectionFixedKeys) % kKeysPerProgram;
      if (field == 0)
        read.Programs.emplace_back();
      read.Programs.back().*fields[field] = *value;
    }
    connection = std::move(read);
  }
}

std::string LogPathTooLongMessage(const std::string& default_log) {
  return "Der Pfad der Logdatei (LogFile) in der Einstellungsdatei ist länger als " +
         std::to_string(IniDocument::kMaxValueCharacters) +
         " Zeichen und wird nicht verwendet. Es gilt die Logdatei \"" + default_log + "\".";
}

bool SettingsStore::SaveSettings() {
  if (Save())
    return true;
  services_.dialogs.ShowMessage(MessageKind::Error, kIniWriteError);
  return false;
}

void SettingsStore::SaveSettingsAtTheEnd() {
  Save(true);
}

void SettingsStore::MovePasswordsToTheKeyring() {
  const std::vector<ConnectionSettings>& connections = state_.Settings.Connections;
  if (std::any_of(connections.begin(), connections.end(),
                  [](const ConnectionSettings& c) { return c.PasswordInFile; }))
    SaveSettings();
}

bool SettingsStore::Save(bool ending) {
  // The whole file is built in memory and replaces the old one in one step: a save that
  // fails, or is cut short, leaves the previous settings whole.
  IniFile file(services_.files, state_.Startup.IniFileName);
  std::optional<IniDocument> read = file.Read();
  if (!read)
    return false;
  IniDocument& ini = *read;
  const PopupMenu& menu = state_.Menu;
  const std::pair<const char*, std::pair<const char*, std::string>> start_values[] = {
      {kFenster, {"XPos", std::to_string(state_.Window.Left)}},
      {kFenster, {"YPos", std::to_string(state_.Window.Top)}},
      {kKonfiguration, {"Zone", MarkedZoneText(state_.Menu, state_.Rulesets)}},
      {kKonfiguration, {"CityWeekend", BoolText(menu.MnuCityWeekend.Checked)}},
      {kCityPlus, {"CityPlus", BoolText(menu.MnuCityPlus.Checked)}},
      {kKonfiguration, {"Buendelung", BoolText(menu.MnuBuendelung.Checked)}},
      {kCityPlus, {"Verbraucht", std::to_string(state_.Meter.CityPlusUsed)}},
      {kCityPlus, {"Datum", FormatShortDate(state_.Startup.RunStartDate)}},
      {kKonfiguration, {"LogFile", state_.Meter.LogFileName}},
  };
  for (const auto& [section, entry] : start_values)
    ini.Set(section, entry.first, entry.second);
  // While the options are open, what they edit is saved as it was confirmed: an edit counts
  // from OK on, and Cancel leaves the file as it was.
  Settings stored = state_.Options.Snapshot ? *state_.Options.Snapshot : state_.Settings;
  // Without dial-up networking watching is off for this run only; the user's choice stays.
  if (!state_.Dial.DialUpAvailable)
    stored.Automatik = state_.Dial.StoredAutomatik;
  for (const Field& field : kEditedFields)
    ini.Set(field.section, field.key, FieldText(field, stored));

  // What the file keeps of each entry's password once it is written: nothing, but for one
  // an older copy kept there that the keyring could not take yet.
  std::vector<bool> passwords_in_file;
  for (ConnectionSettings& connection : state_.Settings.Connections) {
    const std::string section = ConnectionSectionName(connection.Name);
    ini.EraseSection(section);
    const std::string password = PasswordForFile(connection, ending);
    passwords_in_file.push_back(!password.empty());
    std::vector<std::string> values = {connection.UserId, password, connection.Tarif,
                                       connection.VorlaufZeit, connection.Logdatei};
    for (const ConnectionProgram& program : connection.Programs) {
      for (auto field : ProgramFields())
        values.push_back(program.*field);
    }
    for (size_t number = 0; number < values.size(); ++number)
      ini.Set(section, std::to_string(number), values[number]);
  }

  if (const auto& compared = state_.Settings.VergleichTarifdateien) {
    // Keys of a longer earlier list are blanked past the count, which alone is read.
    const int earlier = ReadIntegerValue(ini.Value(kTarifvergleich, kComparedRulesetCount), 0);
    ini.Set(kTarifvergleich, kComparedRulesetCount, std::to_string(compared->size()));
    for (size_t i = 0; i < compared->size(); ++i)
      ini.Set(kTarifvergleich, kComparedRuleset + std::to_string(i + 1), (*compared)[i]);
    for (int number = static_cast<int>(compared->size()) + 1; number <= earlier; ++number)
      ini.Set(kTarifvergleich, kComparedRuleset + std::to_string(number), "");
  }

  ini.EraseSection(kDatenvolumen);
  if (!state_.Meter.VolumeAccounts.empty()) {
    int number = 0;
    for (const auto& [ruleset, account] : state_.Meter.VolumeAccounts) {
      ini.Set(kDatenvolumen, std::to_string(++number),
              std::to_string(account.included_used) + ";" + DayText(account.count_day) + ";" +
                  DayText(account.paid_day) + ";" + ruleset);
    }
    ini.Set(kDatenvolumen, kDatenvolumenCount, std::to_string(number));
  }

  ini.EraseSection(kBudgetwarnungen);
  for (const auto& [key, given] : state_.Budget.Given) {
    if (given.share_at >= 0 || given.limit_at >= 0)
      ini.Set(kBudgetwarnungen, key, BudgetWarningsText(given));
  }

  ini.Set(kKonfiguration, "DarstArt", std::to_string(state_.Chart.DarstArt));
  ini.Set(kKonfiguration, "Ver", std::to_string(kProgramVersion));
  if (!file.Write(ini))
    return false;
  for (size_t i = 0; i < passwords_in_file.size(); ++i)
    state_.Settings.Connections[i].PasswordInFile = passwords_in_file[i];
  return true;
}

std::string SettingsStore::PasswordForFile(ConnectionSettings& connection, bool ending) {
  if (!connection.PasswordChanged && !connection.PasswordInFile)
    return {};  // the keyring keeps it, or there is none
  if (ending) {
    // One typed this run that the keyring did not take was never to be kept in the file.
    return connection.PasswordInFile && !connection.PasswordChanged
               ? EncodeStoredPassword(connection.Password)
               : std::string();
  }
  // The keyring first: the file lets the password go only once the keyring has it, so
  // that a save that fails or is cut short leaves it in one place at least.
  const std::string password = ScramblePassword(connection.Password);
  const SecretStore::Status stored = password.empty()
                                         ? services_.secrets.RemoveSecret(connection.Name)
                                         : services_.secrets.WriteSecret(connection.Name, password);
  if (stored == SecretStore::Status::Done) {
    connection.PasswordChanged = false;
    connection.PasswordLookedUp = true;
    return {};
  }
  SayNoKeyringOnce(state_.Dial, services_);
  // One an older copy kept in the file stays there until it can move; one typed now is
  // written nowhere in a form that could be read back: it is asked for at each dial.
  if (connection.PasswordInFile && !connection.PasswordChanged)
    return EncodeStoredPassword(connection.Password);
  return {};
}

}  // namespace tarivo
