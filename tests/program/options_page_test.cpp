/*
 * Runs the options dialog's page against a started program core on fake platform services, calling
 * the handlers as a user's clicks and edits would and then reading the records they changed. The
 * page is made anew for each call, so whatever lasts from one call to the next lives in the core's
 * state: the settings themselves, and the options record with its selection and enabled flags.
 * Show sets up that record and comes before the handlers that depend on a selection. Close ends a
 * showing, either saving through the settings store or giving the opened settings back. Refusals
 * show in the handler's result and in the dialogs and sounds that the fakes record.
 */
#include "program/options_page.h"

#include <gtest/gtest.h>

#include "budget/budget_limits.h"
#include "program/core.h"
#include "program/settings_store.h"
#include "program/startup.h"
#include "settings/scramble_password.h"
#include "support/fake_platform.h"
#include "support/meter_world.h"
#include "support/temp_folder.h"
#include "tariff/ruleset_reader.h"

namespace tarivo {
namespace {

using testing::At;

// The program started on a phonebook of two entries, its settings in a fresh folder.
struct OptionsWorld : testing::FakePlatform {
  // The three phonebook forms are distinct cases: a list of names, an empty list for a phonebook
  // without entries, and nullopt for a system without dial-up networking.
  explicit OptionsWorld(std::optional<std::vector<std::string>> phonebook =
                            std::vector<std::string>{"Arcor", "T-Online"})
      : FakePlatform(At(1999, 3, 17, 10)) {
    // The phonebook and the program folder must be in place before FormCreate, since the start
    // makes the connection records and settles where the settings file lies. The core member is
    // already constructed here, but has not started yet.
    network.phonebook = std::move(phonebook);
    core.state().ProgramFolder = folder.path();
    // Fatal gtest assertions cannot be used in a constructor, so a failed start ends the test
    // process here instead of letting a test go on with half-built state.
    if (!FormCreate(core, CommandLine()))
      std::abort();
  }
  CoreState& state() { return core.state(); }
  OptionsState& options() { return core.state().Options; }
  // The index is the entry's place in the phonebook. The result refers into the settings' vector,
  // so it must not be held across a call that could rebuild the list.
  ConnectionSettings& entry(int i) { return core.state().Settings.Connections[i]; }
  // The page over the run's records, as the dialog makes it.
  OptionsPage page() { return OptionsPageOf(state(), services()); }
  void Show() { page().FormShow(); }
  void Close(bool ok) { page().FormClose(core.settings_store(), ok); }

  // Members are destroyed in reverse order, so the folder declared first outlasts the core that
  // keeps its settings there.
  testing::TempFolder folder;
  Core core{services()};
};

// A second showing resets the selected entry but not the page in front. Both are moved off their
// first values before the dialog is closed, as otherwise a reset and a kept value would look
// alike.
TEST(OptionsPage, TheFirstShowingIsOnInfoAndSelectsTheFirstEntry) {
  OptionsWorld world;
  world.Show();
  EXPECT_EQ(world.options().PageIndex, 0);
  EXPECT_EQ(world.options().SelectedConnection, 0);
  EXPECT_TRUE(world.options().DialUpPageEnabled);
  world.page().CbxConnectionsChange(1);
  world.options().PageIndex = 2;
  world.Close(false);
  world.Show();
  EXPECT_EQ(world.options().SelectedConnection, 0) << "each showing begins with the first";
  EXPECT_EQ(world.options().PageIndex, 2) << "the page last in front";
}

// Switching a group off only disables its controls and leaves the stored choices alone, so
// switching it on again brings back what the user had.
TEST(OptionsPage, TitleFormatAndSignalRowsFollowTheirSwitches) {
  OptionsWorld world;
  world.Show();
  world.page().CheckClick(OptionsCheck::Titelleiste, false);
  EXPECT_FALSE(world.options().TitleFormatEnabled);
  EXPECT_FALSE(world.state().Settings.TitelformatLang) << "the choice itself stays";
  world.page().CheckClick(OptionsCheck::Titelleiste, true);
  EXPECT_TRUE(world.options().TitleFormatEnabled);

  world.state().Settings.Sound = "/klang/ende.wav";
  // Only kind 2 needs a sound file, so only it enables the file controls. The loop ends with kind
  // 2 in each row, which leaves them all enabled for the Automatik check further down.
  for (int kind : {0, 1, 2}) {
    for (int row = 0; row < OptionsState::kSignalRows; ++row) {
      world.page().CbxSoundChange(row, kind);
      EXPECT_EQ(world.options().SignalRows[row].FileControlsEnabled, kind == 2) << row;
    }
  }
  EXPECT_EQ(world.state().Settings.Sound, "/klang/ende.wav") << "the path stays stored";
  // Rows 4 and 5 belong to watched connections; the budget's row 6 does not.
  world.page().CheckClick(OptionsCheck::Automatik, false);
  // The index counts from 0, so rows 4 and 5 are indices 3 and 4 here, and index 5 is the budget's
  // row that stays enabled.
  for (int row = 0; row < OptionsState::kSignalRows; ++row) {
    EXPECT_EQ(world.options().SignalRows[row].Enabled, row != 3 && row != 4) << row;
    EXPECT_EQ(world.options().SignalRows[row].FileControlsEnabled, row != 3 && row != 4) << row;
  }
  // A kind no choice shows is kept until the user chooses.
  world.state().Settings.SignalDM = 7;
  // The stored 7 matches no choice and is shown as -1, which means none selected. The change to 9
  // is no choice either and must not overwrite the 7.
  EXPECT_EQ(world.page().SignalKindShown(1), -1);
  world.page().CbxSoundChange(1, 9);
  EXPECT_EQ(world.state().Settings.SignalDM, 7);
}

// The budget's limits are kept in the form they are shown in, an empty field sets none, a
// text of another form is refused with what to type and changes nothing.
TEST(OptionsPage, BudgetLimitsAreCheckedWhenLeft) {
  OptionsWorld world;
  world.Show();
  // The cases run in order on one world, so a refused text keeps what an earlier case stored:
  // "dreißig" leaves the "30,50" made from "30,5". The warning's 80 comes from no case and is its
  // starting value. Times need two digits for the minutes, so "2:5" is refused, while "02:05" is
  // taken and loses its leading zero.
  const struct {
    OptionsText field;
    const char* typed;
    bool taken;
    const char* kept;
  } cases[] = {
      {OptionsText::BudgetMonatBetrag, "30", true, "30,00"},
      {OptionsText::BudgetMonatBetrag, "30,5", true, "30,50"},
      {OptionsText::BudgetMonatBetrag, "dreißig", false, "30,50"},
      {OptionsText::BudgetMonatBetrag, "", true, ""},
      {OptionsText::BudgetTagZeit, "2:5", false, ""},
      {OptionsText::BudgetTagZeit, "02:05", true, "2:05"},
      {OptionsText::BudgetMonatDaten, "1,5", false, ""},
      {OptionsText::BudgetMonatDaten, " 500 ", true, "500"},
      {OptionsText::BudgetWarnung, "100", false, "80"},
      {OptionsText::BudgetWarnung, "90", true, "90"},
  };
  for (const auto& c : cases) {
    // Messages add up in the recorder, so they are cleared to let the count below speak for this
    // case alone.
    world.dialogs.Clear();
    EXPECT_EQ(world.page().TextExit(c.field, c.typed), c.taken) << c.typed;
    EXPECT_EQ(world.page().TextValue(c.field), c.kept) << c.typed;
    ASSERT_EQ(world.dialogs.messages().size(), c.taken ? 0u : 1u) << c.typed;
    // 100 is the first value above the allowed range, and the message names both ends of it.
    if (!c.taken && c.field == OptionsText::BudgetWarnung) {
      EXPECT_EQ(world.dialogs.messages().front().text, "Wert muß zwischen\r\n1 und 99 liegen!");
    }
    if (!c.taken && c.field == OptionsText::BudgetTagZeit) {
      EXPECT_EQ(world.dialogs.messages().front().text,
                BudgetValueMessage(BudgetMeasure::OnlineTime));
    }
  }
}

// Watching governs all the connection controls. With watching on, the redial field and the error
// box exclude each other: redial on gives the field, redial off gives the box. With watching off,
// neither can be used, whatever the redial choice is.
TEST(OptionsPage, WatchingAndRedialSwitchTheConnectionControls) {
  const struct {
    bool automatik, redial;
    bool connection, redial_field, show_error;
  } cases[] = {
      {true, true, true, true, false},
      {true, false, true, false, true},
      {false, true, false, false, false},
      {false, false, false, false, false},
  };
  for (const auto& c : cases) {
    OptionsWorld world;
    world.Show();
    // Redial is clicked first, so the Automatik click has to work out the redial field and the
    // error box from the stored redial choice and not only from its own value.
    world.page().CheckClick(OptionsCheck::WahlWdh, c.redial);
    world.page().CheckClick(OptionsCheck::Automatik, c.automatik);
    const OptionsState& options = world.options();
    EXPECT_EQ(options.ConnectionControlsEnabled, c.connection);
    EXPECT_EQ(options.EdtRedialEnabled, c.redial_field);
    EXPECT_EQ(options.ChkShowErrorEnabled, c.show_error);
    // The same click also reaches beyond the dialog: the main menu's dial item follows the
    // watching choice at once.
    EXPECT_EQ(world.state().Menu.DialMenuItem.Enabled, c.automatik) << "Verbinden";
  }
}

TEST(OptionsPage, WithoutDialUpNetworkingWatchingIsLockedOff) {
  OptionsWorld world(std::nullopt);
  world.Show();
  EXPECT_FALSE(world.options().ChkAutomatikEnabled);
  EXPECT_FALSE(world.options().DialUpPageEnabled);
  // A click on the locked box must not get through to the setting, or the program would try to
  // watch connections that the system cannot provide.
  world.page().CheckClick(OptionsCheck::Automatik, true);
  EXPECT_FALSE(world.state().Settings.Automatik);
  // An empty phonebook: watching works, the entry page cannot be used.
  OptionsWorld empty(std::vector<std::string>{});
  empty.Show();
  EXPECT_TRUE(empty.options().ChkAutomatikEnabled);
  EXPECT_FALSE(empty.options().DialUpPageEnabled);
  // Index 0 is already past the end of an empty list, so the change is ignored and the selection
  // stays at -1 for none.
  empty.page().CbxConnectionsChange(0);
  EXPECT_EQ(empty.options().SelectedConnection, -1);
}

TEST(OptionsPage, TextFieldsAreTakenOnlyWithValidValues) {
  // Each case has a world of its own, so the stored text of a refused case is the field's default,
  // such as "15" for WarnZeit. Refusals come in two kinds. A text that does not fit the field's
  // form, like "1200" in a three-digit field, gets the general message. A well-formed number
  // outside its limits, like 32 for StartTag, gets the range. Amounts are padded to two digits on
  // both sides of the comma, so ",5" becomes "00,50", and a point counts as a comma.
  const struct {
    OptionsText field;
    const char* text;
    const char* message;  // nullptr: taken
    const char* stored;
  } cases[] = {
      {OptionsText::StartTag, "0", "Wert muß zwischen\r\n1 und 31 liegen!", "1"},
      {OptionsText::StartTag, "32", "Wert muß zwischen\r\n1 und 31 liegen!", "1"},
      {OptionsText::StartTag, "1", nullptr, "1"},
      {OptionsText::StartTag, "31", nullptr, "31"},
      {OptionsText::StartTag, "15.", nullptr, "15"},
      {OptionsText::Einheiten, "0", "Wert muß zwischen\r\n1 und 800 liegen!", "400"},
      {OptionsText::Einheiten, "801", "Wert muß zwischen\r\n1 und 800 liegen!", "400"},
      {OptionsText::Einheiten, "800", nullptr, "800"},
      {OptionsText::Einheiten, "1", nullptr, "1"},
      {OptionsText::WarnZeit, "", "Ungültiger Eingabewert", "15"},
      {OptionsText::WarnZeit, "8", nullptr, "8"},
      // An amount as a user types it, kept in the file's form.
      {OptionsText::WarnZeitMin, "5,", nullptr, "05,00"},
      {OptionsText::WarnZeitMin, "12,34", nullptr, "12,34"},
      {OptionsText::WarnZeitMin, "2,5", nullptr, "02,50"},
      {OptionsText::WarnZeitMin, "2,50", nullptr, "02,50"},
      {OptionsText::WarnZeitMin, "02,50", nullptr, "02,50"},
      {OptionsText::WarnZeitMin, " 3 ", nullptr, "03,00"},
      {OptionsText::WarnZeitMin, ",5", nullptr, "00,50"},
      {OptionsText::WarnZeitMin, "1.25", nullptr, "01,25"},
      {OptionsText::WarnZeitMin, "abc", kWarnAmountMessage, "05,00"},
      {OptionsText::WarnZeitMin, "123", kWarnAmountMessage, "05,00"},
      {OptionsText::WarnZeitMin, "2,505", kWarnAmountMessage, "05,00"},
      {OptionsText::WarnZeitMin, ",", kWarnAmountMessage, "05,00"},
      {OptionsText::WarnZeitMin, "", kWarnAmountMessage, "05,00"},
      {OptionsText::WarnZeitDM, "1:30:00", nullptr, "01:30:00"},
      {OptionsText::WarnZeitDM, "1:3:00", "Ungültiger Eingabewert", "01:00:00"},
      {OptionsText::GridHeight, "", nullptr, ""},
      {OptionsText::WahlWdhInt, "120", nullptr, "120"},
      {OptionsText::WahlWdhInt, "1200", "Ungültiger Eingabewert", "30"},
      {OptionsText::WarnZeit, "123", "Ungültiger Eingabewert", "15"},
      {OptionsText::GridHeight, "123", "Ungültiger Eingabewert", ""},
      {OptionsText::StartTag, "1.5", "Ungültiger Eingabewert", "1"},
      {OptionsText::WarnZeitDM, "01:30:00:", "Ungültiger Eingabewert", "01:00:00"},
  };
  for (const auto& c : cases) {
    OptionsWorld world;
    world.Show();
    // Anything the start or the showing may have reported is dropped, so that only this field's
    // message is counted.
    world.dialogs.Clear();
    const bool taken = world.page().TextExit(c.field, c.text);
    EXPECT_EQ(taken, c.message == nullptr) << c.text;
    if (c.message) {
      ASSERT_EQ(world.dialogs.messages().size(), 1u) << c.text;
      // Searching backwards from position 0 can match only at the start, which makes this a prefix
      // test: the message may go on after the expected text.
      EXPECT_EQ(world.dialogs.messages()[0].text.rfind(c.message, 0), 0u) << c.text;
      // Only a text that does not fill the mask beeps.
      const bool beep = std::string(c.message) == "Ungültiger Eingabewert";
      EXPECT_EQ(world.sound.sounds().size(), beep ? 1u : 0u) << c.text;
    } else {
      EXPECT_TRUE(world.dialogs.messages().empty()) << c.text;
    }
    EXPECT_EQ(world.page().TextValue(c.field), c.stored) << c.text;
  }
}

TEST(OptionsPage, TheTestButtonsReportASoundThatCannotBePlayed) {
  OptionsWorld world;
  world.state().Settings.Sound = "/klang/kaputt.wav";
  world.state().Settings.SoundAuflegen = "/klang/ende.wav";
  world.sound.waves_fail = true;
  // The two rows report the same failure with different texts, so both are tried while the fake
  // refuses to play wave files.
  world.page().BtnPlayClick(0);
  world.page().BtnPlayClick(4);
  ASSERT_EQ(world.dialogs.messages().size(), 2u);
  EXPECT_EQ(world.dialogs.messages()[0].text, "Abspielfehler!");
  EXPECT_EQ(world.dialogs.messages()[1].text, "Fehler beim Abspielen!");
  world.sound.waves_fail = false;
  // The two earlier messages must go first, or the check for no message after a successful play
  // could not hold.
  world.dialogs.Clear();
  world.page().BtnPlayClick(4);
  EXPECT_TRUE(world.dialogs.messages().empty());
  ASSERT_FALSE(world.sound.sounds().empty());
}

// A text the settings file would cut at the next start is refused whole, not saved cut.
TEST(OptionsPage, ATextLongerThanTheSettingsFileKeepsIsRefused) {
  OptionsWorld world;
  world.Show();
  // The slash and 1022 letters make 1023 characters, the longest value that the settings file
  // gives back whole. Adding "b.wav" brings it to 1028 and must be refused.
  const std::string fits = "/" + std::string(1022, 'a');
  EXPECT_TRUE(world.page().TextExit(OptionsText::Sound, fits));
  EXPECT_EQ(world.state().Settings.Sound, fits);
  EXPECT_FALSE(world.page().TextExit(OptionsText::Sound, fits + "b.wav"));
  EXPECT_EQ(world.state().Settings.Sound, fits);
  EXPECT_EQ(world.dialogs.messages().back().text, kTextTooLongMessage);
}

TEST(OptionsPage, EntryFieldsWriteIntoTheSelectedEntry) {
  OptionsWorld world;
  world.Show();
  world.page().EdtUserIdExit("anna");  // typed for Arcor, then T-Online chosen
  // The first name was left while entry 0 was selected. Changing the selection must neither move
  // it to the new entry nor lose it, which the checks of both user names show.
  world.page().CbxConnectionsChange(1);
  world.page().EdtUserIdExit("bert");
  // The record holds the password in its scrambled form, and ShownPassword turns it back for the
  // field.
  world.page().CbxPasswordExit("Sesam");
  // For the fixed zones the item's index is itself the stored code, so item 12 is kept as the text
  // "12".
  world.page().CbxTarifExit(12);
  EXPECT_TRUE(world.page().EdtVorlaufZeitExit("30"));
  // An empty lead time is refused, so the "30" taken just before is still there in the check
  // below.
  EXPECT_FALSE(world.page().EdtVorlaufZeitExit(""));
  EXPECT_EQ(world.entry(0).UserId, "anna");
  EXPECT_EQ(world.entry(1).UserId, "bert");
  EXPECT_EQ(world.entry(1).Password, ScramblePassword("Sesam"));
  EXPECT_EQ(ShownPassword(world.entry(1)), "Sesam");
  EXPECT_EQ(world.entry(1).Tarif, "12");
  EXPECT_EQ(world.entry(1).VorlaufZeit, "30");
  // Nothing selected keeps a value; a value no item has shows none and is kept.
  world.entry(1).Tarif = "x";
  EXPECT_EQ(world.page().ShownTarif(world.entry(1)), -1);
  world.page().CbxTarifExit(-1);
  EXPECT_EQ(world.entry(1).Tarif, "x");
  // A ruleset offered is an item after the zones, kept by its file.
  const int codes = static_cast<int>(TarifChoiceCaptions().size());
  world.state().Rulesets.Offered = {std::make_shared<const Ruleset>(
      *ReadRuleset("name=Euro\ndefault=(0.01,60)\n", "Ausland/euro.rst").ruleset)};
  EXPECT_EQ(world.page().TarifCaptions().back(), "Tarifdatei: Euro (Ausland/euro.rst)");
  world.page().CbxTarifExit(codes);
  EXPECT_EQ(world.entry(1).Tarif, "Ausland/euro.rst");
  EXPECT_EQ(world.page().ShownTarif(world.entry(1)), codes);
  // One ruleset is offered, which makes codes the last valid index. The next one names no item,
  // and the stored file stays.
  world.page().CbxTarifExit(codes + 1);
  EXPECT_EQ(world.entry(1).Tarif, "Ausland/euro.rst");
  // A log choice that is no longer offered is treated like an unknown tariff: shown as none, and
  // kept when the field is left without a selection.
  world.entry(1).Logdatei = "verschwunden";
  EXPECT_EQ(world.page().ShownLogdatei(world.entry(1)), -1);
  world.page().CbxLogdateiExit(-1);
  EXPECT_EQ(world.entry(1).Logdatei, "verschwunden");
  world.page().CbxLogdateiExit(0);
  EXPECT_EQ(world.entry(1).Logdatei, "(Kontextmenü)");
}

// Follows the selection through adding and removing programs. The detail handlers carry no program
// index, so they edit whichever program the selection points to, and a wrong selection after a
// removal would change another program.
TEST(OptionsPage, AddingAndRemovingPrograms) {
  OptionsWorld world;
  world.Show();
  EXPECT_FALSE(world.options().BtnDeleteEnabled);
  // Adding also selects the new program, so the four detail calls that follow apply to /opt/a.
  world.page().BtnAddClick("/opt/a");
  world.page().RadDialClick(1);
  world.page().RadWindowNormalClick(2);
  world.page().ChkCloseAppsClick(true);
  world.page().EdtParameterExit("-x");
  world.page().BtnAddClick("/opt/b");
  EXPECT_EQ(world.options().SelectedProgram, 1) << "the new last program";
  // Both references are taken after the second add and used only before the removal, because
  // adding or removing can move the elements of the vector.
  const ConnectionProgram& b = world.entry(0).Programs[1];
  EXPECT_EQ(b.StartMode, "0");
  EXPECT_EQ(b.WindowMode, "0");
  EXPECT_EQ(b.CloseApp, "0");
  EXPECT_EQ(b.Parameter, "");
  const ConnectionProgram& a = world.entry(0).Programs[0];
  EXPECT_EQ(a.StartMode, "1");
  EXPECT_EQ(a.WindowMode, "2");
  EXPECT_EQ(a.CloseApp, "1");
  EXPECT_EQ(a.Parameter, "-x");

  // Removing the first: the second moves up, is selected, keeps its values.
  world.page().LbxProgramsClick(0);
  world.page().BtnDeleteClick();
  ASSERT_EQ(world.entry(0).Programs.size(), 1u);
  EXPECT_EQ(world.entry(0).Programs[0].Path, "/opt/b");
  EXPECT_EQ(world.options().SelectedProgram, 0);
  // Removing the last of three selects the new last one.
  world.page().BtnAddClick("/opt/c");
  world.page().BtnAddClick("/opt/d");
  // The list is now b, c, d with d selected at index 2. Removing it leaves no index 2, so the
  // selection falls back to 1, which is /opt/c.
  world.page().BtnDeleteClick();
  EXPECT_EQ(world.options().SelectedProgram, 1);
  EXPECT_EQ(world.page().SelectedProgram()->Path, "/opt/c");
  // Removing the only program leaves the details disabled.
  world.entry(0).Programs.resize(1);
  world.page().LbxProgramsClick(0);
  world.page().BtnDeleteClick();
  EXPECT_EQ(world.options().SelectedProgram, -1);
  EXPECT_FALSE(world.options().ProgramDetailsEnabled);
  EXPECT_FALSE(world.options().BtnDeleteEnabled);
  world.page().BtnDeleteClick();  // nothing selected: nothing happens
  // Mode texts no button stands for show none.
  ConnectionProgram odd;
  odd.StartMode = "5";
  odd.WindowMode = "x";
  EXPECT_EQ(ShownStartMode(odd), -1);
  EXPECT_EQ(ShownWindowMode(odd), -1);
}

// The "Programm bei Verbindungsende schließen" box shows the selected program's choice,
// and the Info page's e-mail link opens as a mail.
TEST(OptionsPage, TheCloseBoxShowsTheProgramsChoiceAndTheMailLinkIsAMail) {
  OptionsWorld world;
  world.Show();
  EXPECT_FALSE(world.page().ShownCloseApp()) << "no program selected";
  world.page().BtnAddClick("/opt/a");
  EXPECT_FALSE(world.page().ShownCloseApp());
  world.page().ChkCloseAppsClick(true);
  EXPECT_TRUE(world.page().ShownCloseApp());
  world.entry(0).Programs[0].CloseApp = "2";  // an edited file: not "1"
  EXPECT_FALSE(world.page().ShownCloseApp());
  // The flag alone decides whether the mail prefix is added. A web address is passed on unchanged.
  EXPECT_EQ(LinkTarget("tarivo@example.org", true), "mailto:tarivo@example.org");
  EXPECT_EQ(LinkTarget("https://tarivo.example.org/", false), "https://tarivo.example.org/");
}

TEST(OptionsPage, OkSavesAndCancelGivesTheOpenedSettingsBack) {
  OptionsWorld world;
  // Cancel reads the settings back from the file, so one is written first. Its bytes also serve to
  // show that Cancel does not write.
  ASSERT_TRUE(world.core.settings_store().SaveSettings());
  const std::string saved = world.folder.Read("tarivo.INI");
  world.Show();
  world.page().TextExit(OptionsText::WarnZeit, "7");
  world.page().EdtUserIdExit("anna");
  world.page().BtnAddClick("/opt/a");
  // The changes reach a plain setting, an entry's field and an entry's program list, and all three
  // have to be undone.
  world.Close(false);
  EXPECT_EQ(world.state().Settings.WarnZeit, "15");
  EXPECT_EQ(world.entry(0).UserId, "");
  EXPECT_TRUE(world.entry(0).Programs.empty());
  EXPECT_EQ(world.folder.Read("tarivo.INI"), saved) << "Cancel writes nothing";

  world.Show();
  world.page().TextExit(OptionsText::WarnZeit, "7");
  world.Close(true);
  EXPECT_NE(world.folder.Read("tarivo.INI").find("WarnZeit=7\r\n"), std::string::npos);
}

// Closing with OK works out the start button again from the meter and watch records. A running
// meter that was started by hand keeps the button usable, as it is also the way to stop it, while
// a connection seen by the watching disables it.
TEST(OptionsPage, OkEnablesTheStartButtonOnlyWithoutAWatchedConnection) {
  const struct {
    bool running, manual, seen;
    bool enabled;
  } cases[] = {
      {false, false, false, true},
      {true, true, false, true},
      {true, false, true, false},
      {false, false, true, false},  // dialing: seen, not metered yet
  };
  for (const auto& c : cases) {
    OptionsWorld world;
    world.Show();
    // The records are set directly after the showing, in place of a real connection that comes up
    // while the dialog is open.
    world.state().Meter.Running = c.running;
    world.state().Meter.Manual = c.manual;
    world.state().Watch.ConnectionSeen = c.seen;
    // The button starts disabled, so in the enabled cases it is surely the closing that turned it
    // on.
    world.state().BtnStartStop.Enabled = false;
    world.Close(true);
    EXPECT_EQ(world.state().BtnStartStop.Enabled, c.enabled);
    EXPECT_EQ(world.state().Menu.MnuManuellStarten.Enabled, c.enabled);
  }
}

}  // namespace
}  // namespace tarivo
