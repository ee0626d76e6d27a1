/*
 * Edits the program's settings in place while the options dialog is open. FormShow keeps a
 * snapshot, the handlers check a value and write it straight into the settings, and FormClose
 * either saves them or puts the snapshot back. Refresh derives from the settings which controls
 * are enabled and pulls the two selections back into range, so a handler whose change affects
 * either must call it. The selected connection and program are kept as indexes, -1 for none, and
 * looked up anew by each handler. The functions named Shown... turn stored texts back into what
 * the controls display.
 */
#include "program/options_page.h"

#include <algorithm>
#include <cctype>

#include "base/ini_document.h"
#include "base/number_format.h"
#include "base/text.h"
#include "budget/budget_limits.h"
#include "budget/budget_watch.h"
#include "dial/dial_menu.h"
#include "dial/stored_password.h"
#include "meter/ruleset_catalog.h"
#include "platform/masked_input.h"
#include "platform/secret_store.h"
#include "platform/services.h"
#include "program/settings_store.h"
#include "settings/scramble_password.h"
#include "state/core_state.h"
#include "tariff/zone.h"

namespace tarivo {
namespace {

// Whether `text` fills an input mask of the platform's form: "9" a digit that must be
// there, "0" one that may, any other character itself. The literals after the last digit
// may be left out (the field shows them, the stored value drops them).
bool MatchesMask(std::string_view text, std::string_view mask) {
  // `position` walks the text and `at` the mask. With the mask "09:99:99", "1:30:00" passes: the
  // first run takes "1", each further run two digits, and the colons match themselves. An empty
  // mask accepts nothing but an empty text.
  size_t position = 0;
  size_t at = 0;
  while (at < mask.size()) {
    if (mask[at] != '9' && mask[at] != '0') {
      // Text used up and no digit place left in the mask: what remains are closing literals, so
      // "15" fills "90.".
      if (position == text.size() && mask.find_first_of("90", at) == std::string_view::npos)
        return true;
      if (position >= text.size() || text[position] != mask[at])
        return false;
      ++position;
      ++at;
      continue;
    }
    // Neighbouring digit places are judged as one run, by how many digits it needs and how many it
    // can take. Place by place, the "0" of "09" would use up the single digit of "5" and leave the
    // "9" without one.
    int least = 0;
    int most = 0;
    for (; at < mask.size() && (mask[at] == '9' || mask[at] == '0'); ++at) {
      least += mask[at] == '9';
      ++most;
    }
    int count = 0;
    // Takes as many digits as the run can hold. One too many stays in the text and fails at the
    // next literal or at the final check. The cast is needed because isdigit is undefined for
    // negative char values.
    while (position < text.size() && std::isdigit(static_cast<unsigned char>(text[position])) &&
           count < most) {
      ++position;
      ++count;
    }
    if (count < least)
      return false;
  }
  // Text left over after the mask is used up, such as the last digit of "123" for "90", is
  // refused.
  return position == text.size();
}

// The amount of the signal as the settings file keeps it, two digits on each side of the
// comma ("02,50"), of what a user types: up to two digits before the comma (or none) and up
// to two after it, a point taken for the comma; nullopt for anything else.
std::optional<std::string> WarnAmountText(std::string_view typed) {
  // "2,5" splits into "2" and "5" and becomes "02,50"; ",5" becomes "00,50" and "7" becomes
  // "07,00".
  const std::string_view text = Trim(typed);
  const size_t comma = text.find_first_of(",.");
  // Without a separator `comma` is npos, and substr then takes the whole text.
  const std::string_view whole = text.substr(0, comma);
  const std::string_view cents = comma == std::string_view::npos ? "" : text.substr(comma + 1);
  const auto digits = [](std::string_view part) {
    return std::all_of(part.begin(), part.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
  };
  // all_of is true for an empty part, so a lone comma needs the test of its own at the end. A
  // second separator lands in `cents` and is refused there as too long or as no digit.
  if (text.empty() || whole.size() > 2 || cents.size() > 2 || !digits(whole) || !digits(cents) ||
      (whole.empty() && cents.empty()))
    return std::nullopt;
  // The side matters: a missing digit before the comma is a leading zero, one after it a trailing
  // zero, since ",5" means fifty hundredths and not five.
  const auto padded = [](std::string_view part, bool left) {
    std::string two(part);
    while (two.size() < 2)
      two.insert(left ? two.begin() : two.end(), '0');
    return two;
  };
  return padded(whole, true) + "," + padded(cents, false);
}

std::string RangeMessage(int least, int most) {
  return "Wert muß zwischen\r\n" + std::to_string(least) + " und " + std::to_string(most) +
         " liegen!";
}

// The one mapping from a text field to its setting, shared by reading, writing, playing sounds and
// finding budget limits. The switch has no default label, so a compiler can warn of an enumerator
// that is missing here.
std::string Settings::*TextMember(OptionsText field) {
  switch (field) {
    case OptionsText::WarnZeit:
      return &Settings::WarnZeit;
    case OptionsText::WarnZeitDM:
      return &Settings::WarnZeitDM;
    case OptionsText::WarnZeitMin:
      return &Settings::WarnZeitMin;
    case OptionsText::StartTag:
      return &Settings::StartTag;
    case OptionsText::Einheiten:
      return &Settings::Einheiten;
    case OptionsText::GridHeight:
      return &Settings::GridHeight;
    case OptionsText::WahlWdhInt:
      return &Settings::WahlWdhInt;
    case OptionsText::Sound:
      return &Settings::Sound;
    case OptionsText::SoundDM:
      return &Settings::SoundDM;
    case OptionsText::SoundZeit:
      return &Settings::SoundZeit;
    case OptionsText::SoundAnmldg:
      return &Settings::SoundAnmldg;
    case OptionsText::SoundAuflegen:
      return &Settings::SoundAuflegen;
    case OptionsText::Analyzer:
      return &Settings::Analyzer;
    case OptionsText::BudgetMonatBetrag:
      return &Settings::BudgetMonatBetrag;
    case OptionsText::BudgetMonatZeit:
      return &Settings::BudgetMonatZeit;
    case OptionsText::BudgetMonatDaten:
      return &Settings::BudgetMonatDaten;
    case OptionsText::BudgetTagBetrag:
      return &Settings::BudgetTagBetrag;
    case OptionsText::BudgetTagZeit:
      return &Settings::BudgetTagZeit;
    case OptionsText::BudgetTagDaten:
      return &Settings::BudgetTagDaten;
    case OptionsText::BudgetWarnung:
      return &Settings::BudgetWarnung;
    case OptionsText::SoundBudget:
      return &Settings::SoundBudget;
  }
  // Reached only by a value outside the enumerators; the caller still gets a pointer it can
  // dereference.
  return &Settings::Analyzer;
}

// The counterpart of TextMember for the check boxes; a new one needs its case here, or it would
// switch the fallback setting at the end.
bool Settings::*CheckMember(OptionsCheck check) {
  switch (check) {
    case OptionsCheck::ImmerVorne:
      return &Settings::ImmerVorne;
    case OptionsCheck::Minimiert:
      return &Settings::Minimiert;
    case OptionsCheck::Ausblenden:
      return &Settings::Ausblenden;
    case OptionsCheck::NameManuell:
      return &Settings::NameManuell;
    case OptionsCheck::Titelleiste:
      return &Settings::Titelleiste;
    case OptionsCheck::TitelformatLang:
      return &Settings::TitelformatLang;
    case OptionsCheck::Analog:
      return &Settings::Analog;
    case OptionsCheck::Automatik:
      return &Settings::Automatik;
    case OptionsCheck::AutoMaxMin:
      return &Settings::AutoMaxMin;
    case OptionsCheck::AutoBeenden:
      return &Settings::AutoBeenden;
    case OptionsCheck::WahlWdh:
      return &Settings::WahlWdh;
    case OptionsCheck::FehlerZeigen:
      return &Settings::FehlerZeigen;
    case OptionsCheck::BudgetAuflegen:
      return &Settings::BudgetAuflegen;
  }
  return &Settings::FehlerZeigen;
}

// The signal kind of each row, in the dialog's order.
int Settings::*const kSignalKinds[OptionsState::kSignalRows] = {
    &Settings::Signal,       &Settings::SignalDM,       &Settings::SignalZeit,
    &Settings::SignalAnmldg, &Settings::SignalAuflegen, &Settings::SignalBudget};
// Runs parallel to kSignalKinds: the same index means the same row in both tables, so they must be
// reordered or extended together.
constexpr OptionsText kSoundFields[OptionsState::kSignalRows] = {
    OptionsText::Sound,       OptionsText::SoundDM,       OptionsText::SoundZeit,
    OptionsText::SoundAnmldg, OptionsText::SoundAuflegen, OptionsText::SoundBudget};
// Rows 4 and 5 (after login, after hang-up) belong to watched connections.
bool IsConnectionRow(int row) {
  // Counted from 0 here, so 3 and 4 are the fourth and fifth row.
  return row == 3 || row == 4;
}

// The budget's limit that a field edits; nullptr for any other field.
const BudgetField* BudgetFieldOf(std::string Settings::*member) {
  // Compares which member is meant, not the text stored in it, so the result does not depend on
  // the current settings.
  for (const BudgetField& field : BudgetFields()) {
    if (field.text == member)
      return &field;
  }
  return nullptr;
}
// The signal kind that plays a sound file. It is also the highest kind accepted, so it serves as
// the upper bound in CbxSoundChange and SignalKindShown.
constexpr int kPlayFile = 2;

// Gives nullptr for -1 and for an index past the end, which callers must check. The pointer leads
// into the vector and is invalid once connections are added or removed or the vector is
// reallocated.
ConnectionSettings* Selected(Settings& settings, const OptionsState& options) {
  const int index = options.SelectedConnection;
  std::vector<ConnectionSettings>& connections = settings.Connections;
  return index >= 0 && index < static_cast<int>(connections.size()) ? &connections[index] : nullptr;
}

// Needs a valid connection as well as a valid program index. Adding or erasing a program can
// invalidate the pointer, so it must not be kept across such a change.
ConnectionProgram* SelectedProgramOf(Settings& settings, const OptionsState& options) {
  ConnectionSettings* connection = Selected(settings, options);
  const int index = options.SelectedProgram;
  if (!connection || index < 0 || index >= static_cast<int>(connection->Programs.size()))
    return nullptr;
  return &connection->Programs[index];
}

// The button of a mode text within `count` buttons, -1 for a text none of them stands for.
int ModeButton(const std::string& text, int count) {
  // With `count` 2, "1" gives button 1, while "2" or a text that is no number gives -1 and leaves
  // every button unmarked.
  const std::optional<int> mode = ParseWholeNumber(text);
  return mode && *mode >= 0 && *mode < count ? *mode : -1;
}

}  // namespace

OptionsPage::OptionsPage(const Records& records, const Services& services)
    : settings_(records.settings),
      options_(records.options),
      log_(records.log),
      dial_(records.dial),
      meter_(records.meter),
      watch_(records.watch),
      start_button_(records.start_button),
      menu_(records.menu),
      rulesets_(records.rulesets),
      services_(services) {}

// The braces fill Records by position, so this order must follow the order of its members.
OptionsPage OptionsPageOf(CoreState& state, const Services& services) {
  return OptionsPage({state.Settings, state.Options, state.Log, state.Dial, state.Meter,
                      state.Watch, state.BtnStartStop, state.Menu, state.Rulesets},
                     services);
}

// The snapshot must come first: selecting the connection can already fetch a password from the
// keyring into the settings, and a cancelled dialog takes that back too.
void OptionsPage::FormShow() {
  options_.Snapshot = settings_;
  CbxConnectionsChange(0);
  // CbxConnectionsChange returns before its own Refresh when there are no connections, so the
  // controls need this one.
  Refresh();
}

// Closing with `ok` keeps what the handlers have written and saves it; otherwise the whole
// settings object returns to its state at FormShow. Without a snapshot a cancel changes no
// setting.
void OptionsPage::FormClose(SettingsStore& store, bool ok) {
  OptionsState& options = options_;
  if (ok) {
    // The edits are in force from now on, and saved as such.
    options.Snapshot.reset();
    store.SaveSettings();
    // A connection the watcher follows, metered or still dialing, is not to be started by
    // hand as well.
    const MeterState& meter = meter_;
    // A running manual count gives false in both halves, even when a connection is seen, so the
    // button stays usable for stopping it. An automatic count, or a connection seen before
    // counting starts, gives true.
    const bool watched =
        (meter.Running && !meter.Manual) || (watch_.ConnectionSeen && !meter.Running);
    start_button_.Enabled = !watched;
    menu_.MnuManuellStarten.Enabled = !watched;
  } else if (options.Snapshot) {
    // Restores every connection and program along with the plain values, including passwords and
    // their flags. The selections live in the options state and are not part of it.
    settings_ = *options.Snapshot;
  }
  options.Snapshot.reset();
  // After a cancel the selected index may lie past the restored program list, for instance when an
  // added program has vanished again.
  Refresh();
}

// Computes the controls' state afresh from the settings, without regard to what changed, so
// calling it once too often does no harm. It disables controls but leaves the settings behind them
// as they are.
void OptionsPage::Refresh() {
  const Settings& settings = settings_;
  OptionsState& options = options_;
  const std::string currency = BudgetCurrency(meter_, menu_, rulesets_);
  options.BudgetAmountCaption = currency.empty() ? "Betrag:" : "Betrag (" + currency + "):";
  options.TitleFormatEnabled = settings.Titelleiste;
  for (int row = 0; row < OptionsState::kSignalRows; ++row) {
    SignalRowState& signal = options.SignalRows[row];
    // The rows for login and hang-up depend on the watching of connections; the others are open at
    // all times. File controls additionally need the kind that plays a file.
    signal.Enabled = !IsConnectionRow(row) || settings.Automatik;
    signal.FileControlsEnabled = signal.Enabled && settings.*kSignalKinds[row] == kPlayFile;
  }
  options.DialUpPageEnabled = !settings.Connections.empty();
  options.ChkAutomatikEnabled = dial_.DialUpAvailable;
  options.ConnectionControlsEnabled = settings.Automatik;
  // Redialing and showing errors exclude each other: with redial on, its interval can be edited
  // and the error check box is disabled; with redial off it is the other way round. Both need the
  // watching switched on.
  options.EdtRedialEnabled = settings.WahlWdh && settings.Automatik;
  options.ChkShowErrorEnabled = !settings.WahlWdh && settings.Automatik;

  const int connections = static_cast<int>(settings.Connections.size());
  // The connection is corrected before the program, because the number of programs depends on it.
  // With no connections the result is -1, which SelectedConnection answers with nullptr.
  if (options.SelectedConnection >= connections)
    options.SelectedConnection = connections - 1;
  const ConnectionSettings* connection = SelectedConnection();
  const int programs = connection ? static_cast<int>(connection->Programs.size()) : 0;
  // With index 2 and one program left this gives 0, and with none left -1. An index of -1 stays as
  // it is, even when there are programs.
  if (options.SelectedProgram >= programs)
    options.SelectedProgram = programs - 1;
  options.BtnDeleteEnabled = settings.Automatik && programs > 0;
  options.ProgramDetailsEnabled = settings.Automatik && options.SelectedProgram >= 0;
  EnableDialMenu(menu_, settings_, meter_);
}

namespace {

// Returns false so that TextExit can report and refuse in one statement.
bool RefuseRange(const Services& services, int least, int most) {
  services.dialogs.ShowMessage(MessageKind::Error, RangeMessage(least, most));
  return false;
}

// A text longer than the settings file keeps a value would come back cut at the next start.
bool RefuseTooLong(const Services& services) {
  services.dialogs.ShowMessage(MessageKind::Error, kTextTooLongMessage);
  return false;
}

}  // namespace

// Checks one field as it is left, brings it into its stored form and writes it. All checks come
// before the single write, so a refused text shows a message, returns false and leaves the setting
// unchanged.
bool OptionsPage::TextExit(OptionsText field, const std::string& text) {
  if (CharacterCount(text) > IniDocument::kMaxValueCharacters)
    return RefuseTooLong(services_);
  // `text` stays as typed, while `value` is turned step by step into the form to be stored.
  std::string value = text;
  switch (field) {
    case OptionsText::StartTag:
      // The field shows a point after the day, which is not stored.
      if (!value.empty() && value.back() == '.')
        value.pop_back();
      // The day goes on to the same mask check as the plain number below: "15." has become "15",
      // and the mask accepts it without its point.
      [[fallthrough]];
    case OptionsText::WarnZeit:
      if (!MatchesMask(value, OptionsTextMask(field)))
        return RefuseMaskedInput(services_);
      break;
    case OptionsText::WarnZeitDM:
      // The mask lets through seven or eight characters, so a length of seven means a one-digit
      // hour: "1:30:00" is stored as "01:30:00".
      if (!MatchesMask(text, OptionsTextMask(field)))
        return RefuseMaskedInput(services_);
      // The online time is compared with the display, which always shows two-digit hours.
      if (value.size() == 7)
        value.insert(0, 1, '0');
      break;
    case OptionsText::WarnZeitMin: {
      // An amount as a user types it ("2,5", "2,50", "02,50"), kept in the file's form.
      const std::optional<std::string> amount = WarnAmountText(text);
      // Nothing has been written yet, so the previous amount stays in force.
      if (!amount) {
        services_.dialogs.ShowMessage(MessageKind::Error, kWarnAmountMessage);
        return false;
      }
      value = *amount;
      break;
    }
    // The mask allows one to three digits for the first two fields and up to two, or none, for
    // GridHeight. Einheiten also has a range, checked further down.
    case OptionsText::Einheiten:
    case OptionsText::WahlWdhInt:
    case OptionsText::GridHeight:
      if (!MatchesMask(text, OptionsTextMask(field)))
        return RefuseMaskedInput(services_);
      break;
    case OptionsText::BudgetWarnung: {
      const std::optional<int> share = ParseWholeNumber(text);
      if (!share || *share < 1 || *share > 99)
        return RefuseRange(services_, 1, 99);
      // Stores the number that was read rather than the characters typed.
      value = std::to_string(*share);
      break;
    }
    // Fields without a mask get here. Sound files and the analyzer are stored as typed; budget
    // limits are read and rewritten below.
    default:
      break;
  }
  // A limit: empty for none, else kept in the form it is shown in ("30,00", "20:00").
  if (const BudgetField* limit = BudgetFieldOf(TextMember(field)); limit && !Trim(text).empty()) {
    // Reading and writing use the same measure, that of the field's table entry, so an amount, a
    // time and a data volume each get their own form and message.
    const std::optional<int64_t> read = ReadBudgetValue(limit->measure, text);
    if (!read) {
      services_.dialogs.ShowMessage(MessageKind::Error, BudgetValueMessage(limit->measure));
      return false;
    }
    value = BudgetValueText(limit->measure, *read);
  } else if (limit) {
    // Blanks alone also count as no limit and are stored as an empty text.
    value.clear();
  }
  // The mask has already ensured a leading digit and a short number, so stoi neither throws nor
  // overflows here. What is left to refuse are days such as "0" or "32".
  if (field == OptionsText::StartTag && (std::stoi(value) < 1 || std::stoi(value) > 31))
    return RefuseRange(services_, 1, 31);
  // The mask alone would let through anything from 0 to 999.
  if (field == OptionsText::Einheiten && (std::stoi(value) < 1 || std::stoi(value) > 800))
    return RefuseRange(services_, 1, 800);
  settings_.*TextMember(field) = value;
  Refresh();
  return true;
}

// An empty result means the field has no mask and must not be passed to MatchesMask, which would
// then refuse every text but an empty one. In "90" and "900" the first digit is required and the
// rest are optional.
std::string_view OptionsTextMask(OptionsText field) {
  switch (field) {
    case OptionsText::WarnZeit:
      return "90";
    case OptionsText::WarnZeitDM:
      return "09:99:99";
    case OptionsText::WarnZeitMin:
      return "";  // an amount: read by WarnAmountText
    case OptionsText::StartTag:
      return "90.";
    case OptionsText::Einheiten:
    case OptionsText::WahlWdhInt:
      return "900";
    case OptionsText::GridHeight:
      // Both digits are optional, so this field may be left empty.
      return "00";
    default:
      return "";
  }
}

std::string OptionsPage::TextValue(OptionsText field) const {
  return settings_.*TextMember(field);
}

void OptionsPage::CheckClick(OptionsCheck check, bool on) {
  // Without dial-up networking the watching switch stays off for the run.
  if (check == OptionsCheck::Automatik && !options_.ChkAutomatikEnabled)
    return;
  // Any setting can be switched here, even one whose control Refresh disables; the exception is
  // the watching switch above.
  settings_.*CheckMember(check) = on;
  // Several switches govern other controls: WahlWdh, for example, decides whether the redial
  // interval or the error check box can be used.
  Refresh();
}

// A row or kind out of range, such as -1 from a list without a choice, is ignored and the old kind
// stays.
void OptionsPage::CbxSoundChange(int row, int kind) {
  if (row < 0 || row >= OptionsState::kSignalRows || kind < 0 || kind > kPlayFile)
    return;
  settings_.*kSignalKinds[row] = kind;
  Refresh();
}

// The stored kind is checked because the settings may hold any number; one outside the list shows
// as no choice. The row is not checked and must be below kSignalRows.
int OptionsPage::SignalKindShown(int row) const {
  const int kind = settings_.*kSignalKinds[row];
  return kind >= 0 && kind <= kPlayFile ? kind : -1;
}

// `row` must be from 0 to kSignalRows - 1; it is used as an index unchecked.
OptionsText SoundFieldOfRow(int row) {
  return kSoundFields[row];
}

// Plays the file held in the settings, so a newly typed path must have passed through TextExit
// before it can be heard. `row` is used as an index unchecked.
void OptionsPage::BtnPlayClick(int row) const {
  const std::string& file = settings_.*TextMember(kSoundFields[row]);
  if (!services_.sound.PlayWave(file)) {
    services_.dialogs.ShowMessage(MessageKind::Error,
                                  row == 0 ? "Abspielfehler!" : "Fehler beim Abspielen!");
  }
}

void OptionsPage::CbxConnectionsChange(int index) {
  // The empty list is handled first, since clamp is undefined when its upper bound, here -1, lies
  // below the lower one.
  const int connections = static_cast<int>(settings_.Connections.size());
  if (connections == 0)
    return;
  OptionsState& options = options_;
  options.SelectedConnection = std::clamp(index, 0, connections - 1);
  // The index was clamped just above, so Selected cannot return nullptr here. The first program is
  // selected, or none when the connection has none.
  options.SelectedProgram = Selected(settings_, options_)->Programs.empty() ? -1 : 0;
  // Works on the selected connection, so the index must already be set.
  LookUpPassword();
  Refresh();
}

// Fetches the password when a connection is selected, not for all connections at once. A password
// already present, or an earlier answer from the keyring, makes it return without asking and
// leaves PasswordStorable as it was.
void OptionsPage::LookUpPassword() {
  ConnectionSettings* connection = Selected(settings_, options_);
  if (!connection || connection->PasswordLookedUp || !connection->Password.empty())
    return;
  const SecretStore::ReadResult read = services_.secrets.ReadSecret(connection->Name);
  if (read.status == SecretStore::Status::Unavailable) {
    // PasswordLookedUp stays false, so selecting the connection again makes another attempt. Until
    // one succeeds, CbxPasswordExit discards what is typed.
    options_.PasswordStorable = false;
    SayNoKeyringOnce(dial_, services_);
    return;
  }
  options_.PasswordStorable = true;
  // An answer of "not found" counts as looked up too, so the keyring is not asked again for a
  // connection without a password.
  connection->PasswordLookedUp = true;
  // The settings hold the scrambled form, the keyring the plain one. PasswordChanged is not set,
  // since the value came from the keyring.
  if (read.status == SecretStore::Status::Done)
    connection->Password = ScramblePassword(read.secret);
}

// An index outside the program list leaves the selection where it was.
void OptionsPage::LbxProgramsClick(int index) {
  const ConnectionSettings* connection = Selected(settings_, options_);
  if (!connection || index < 0 || index >= static_cast<int>(connection->Programs.size()))
    return;
  options_.SelectedProgram = index;
  Refresh();
}

void OptionsPage::EdtUserIdExit(const std::string& text) {
  if (ConnectionSettings* connection = Selected(settings_, options_))
    connection->UserId = text;
}

void OptionsPage::CbxPasswordExit(const std::string& typed) {
  // Without a keyring a password is not kept anywhere: it is asked for at each dial.
  if (!options_.PasswordStorable)
    return;
  ConnectionSettings* connection = Selected(settings_, options_);
  // Compares in scrambled form, as stored. Leaving the field without editing it therefore does not
  // mark the password as changed.
  if (!connection || ScramblePassword(typed) == connection->Password)
    return;
  connection->Password = ScramblePassword(typed);
  // Tells a password typed by the user from one that LookUpPassword has read.
  connection->PasswordChanged = true;
}

// The fixed choices come first, then the offered rulesets in their order. CbxTarifExit and
// ShownTarif calculate with this layout, so the three must change together.
std::vector<std::string> OptionsPage::TarifCaptions() const {
  std::vector<std::string> captions(TarifChoiceCaptions().begin(), TarifChoiceCaptions().end());
  for (const auto& ruleset : rulesets_.Offered)
    captions.push_back("Tarifdatei: " + ruleset->name + " (" + ruleset->file_name + ")");
  return captions;
}

void OptionsPage::CbxTarifExit(int index) {
  ConnectionSettings* connection = Selected(settings_, options_);
  const int codes = static_cast<int>(TarifChoiceCaptions().size());
  if (!connection || index < 0)
    return;
  // A fixed choice is stored as its number, a ruleset by its file name. If there were 4 fixed
  // choices, index 2 would store "2" and index 5 the file name of Offered[1]. The name keeps its
  // meaning when the rulesets are offered in another order.
  if (index < codes) {
    connection->Tarif = std::to_string(index);
  } else if (static_cast<size_t>(index - codes) < rulesets_.Offered.size()) {
    connection->Tarif = rulesets_.Offered[static_cast<size_t>(index - codes)]->file_name;
  }
}

// True means the text fits the mask, even when no connection is selected and nothing is stored.
bool OptionsPage::EdtVorlaufZeitExit(const std::string& text) {
  if (!MatchesMask(text, kVorlaufZeitMask))
    return RefuseMaskedInput(services_);
  if (ConnectionSettings* connection = Selected(settings_, options_))
    connection->VorlaufZeit = text;
  return true;
}

// Stores the log's name and not its index, so the choice survives a change in the list;
// ShownLogdatei finds the index again.
void OptionsPage::CbxLogdateiExit(int index) {
  ConnectionSettings* connection = Selected(settings_, options_);
  const std::vector<std::string>& names = log_.ConnectionLogNames;
  if (connection && index >= 0 && index < static_cast<int>(names.size()))
    connection->Logdatei = names[index];
}

// An empty path adds nothing. The new program keeps the defaults of its other fields and becomes
// the selected one, so the detail controls apply to it at once.
void OptionsPage::BtnAddClick(const std::string& path) {
  ConnectionSettings* connection = Selected(settings_, options_);
  if (!connection || path.empty())
    return;
  ConnectionProgram program;
  program.Path = path;
  connection->Programs.push_back(program);
  options_.SelectedProgram = static_cast<int>(connection->Programs.size()) - 1;
  Refresh();
}

void OptionsPage::BtnDeleteClick() {
  ConnectionSettings* connection = Selected(settings_, options_);
  // Ensures that the index lies within the list before it is used for erasing.
  if (!connection || !SelectedProgramOf(settings_, options_))
    return;
  const int removed = options_.SelectedProgram;
  connection->Programs.erase(connection->Programs.begin() + removed);
  const int left = static_cast<int>(connection->Programs.size());
  // The program after the removed one moves up into the selection. Of three programs, removing
  // index 1 keeps 1 selected, removing index 2 selects 1; removing the sole program gives -1.
  options_.SelectedProgram = std::min(removed, left - 1);
  Refresh();
}

void OptionsPage::EdtParameterExit(const std::string& text) {
  if (ConnectionProgram* program = SelectedProgramOf(settings_, options_))
    program->Parameter = text;
}

// The mode is kept as text, "0" or "1", the form ShownStartMode reads back; other numbers are
// ignored.
void OptionsPage::RadDialClick(int start_mode) {
  if (ConnectionProgram* program = SelectedProgramOf(settings_, options_);
      program && start_mode >= 0 && start_mode <= 1)
    program->StartMode = std::to_string(start_mode);
}

// Like the start mode, but with three values, matching the count of 3 in ShownWindowMode.
void OptionsPage::RadWindowNormalClick(int window_mode) {
  if (ConnectionProgram* program = SelectedProgramOf(settings_, options_);
      program && window_mode >= 0 && window_mode <= 2)
    program->WindowMode = std::to_string(window_mode);
}

void OptionsPage::ChkCloseAppsClick(bool on) {
  if (ConnectionProgram* program = SelectedProgramOf(settings_, options_))
    program->CloseApp = on ? "1" : "0";
}

const ConnectionSettings* OptionsPage::SelectedConnection() const {
  return Selected(settings_, options_);
}

const ConnectionProgram* OptionsPage::SelectedProgram() const {
  return SelectedProgramOf(settings_, options_);
}

// Scrambling a second time restores the plain text, which is why one function serves both for
// storing and for showing.
std::string ShownPassword(const ConnectionSettings& connection) {
  return ScramblePassword(connection.Password);
}

// Reverses CbxTarifExit: file names of offered rulesets are looked for first and placed after the
// fixed choices, then the text is tried as a number. A ruleset no longer offered gives -1 unless
// its name reads as a valid choice.
int OptionsPage::ShownTarif(const ConnectionSettings& connection) const {
  if (const auto index = OfferedRulesetIndex(rulesets_, connection.Tarif))
    return static_cast<int>(TarifChoiceCaptions().size() + *index);
  return ModeButton(connection.Tarif, static_cast<int>(TarifChoiceCaptions().size()));
}

// The first name that matches, ignoring case, wins; -1 means that the stored log is not in the
// list.
int OptionsPage::ShownLogdatei(const ConnectionSettings& connection) const {
  const std::vector<std::string>& names = log_.ConnectionLogNames;
  for (size_t i = 0; i < names.size(); ++i) {
    if (EqualsIgnoreCase(names[i], connection.Logdatei))
      return static_cast<int>(i);
  }
  return -1;
}

int ShownStartMode(const ConnectionProgram& program) {
  return ModeButton(program.StartMode, 2);
}

int ShownWindowMode(const ConnectionProgram& program) {
  return ModeButton(program.WindowMode, 3);
}

// Leaves the reading of the stored text to EndsWithConnection instead of comparing it with "1"
// here. No selected program shows as unchecked.
bool OptionsPage::ShownCloseApp() const {
  const ConnectionProgram* program = SelectedProgram();
  return program && EndsWithConnection(program->CloseApp);
}

// An address that is not for mail is returned unchanged, so it must already carry its own scheme
// if it needs one.
std::string LinkTarget(const std::string& address, bool is_email) {
  return is_email ? "mailto:" + address : address;
}

}  // namespace tarivo
