/*
 * Runs the program's core on fake platform services and checks what a start, a metered connection,
 * a shutdown and the menu commands leave behind. A test puts its INI, ruleset or text files into
 * the temporary folder of a ProgramWorld, sets state that must exist beforehand, and calls Start,
 * which parses the arguments and hands them to FormCreate. It then looks at the core state, the
 * files and what the fakes recorded. Time moves only by hand: the clock is advanced, then
 * Timer1Timer is called for the tick. Dialing a start entry needs StartupComplete after Start, and
 * FormDestroy ends a run.
 */
#include "program/startup.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "base/cp1252.h"
#include "base/file_names.h"
#include "dial/dial_entry.h"
#include "log/log_entry.h"
#include "meter/window_commands.h"
#include "platform/headless/null_services.h"
#include "platform/headless/recording_dialogs.h"
#include "platform/headless/recording_sound_output.h"
#include "platform/headless/scripted_clock.h"
#include "platform/posix/posix_file_system.h"
#include "platform/process_launcher.h"
#include "program/core.h"
#include "replay/advisor.h"
#include "settings/scramble_password.h"
#include "support/fake_dial_up_network.h"
#include "support/fake_platform.h"
#include "support/meter_world.h"
#include "support/temp_folder.h"

namespace tarivo {
namespace {

using testing::At;
using testing::TempFolder;

// The whole core on fakes, with its files in a fresh folder.
struct ProgramWorld : testing::FakePlatform {
  // The folder must be known before Start, because the INI file is looked up and the log file is
  // created there. The base takes the start time, by default 15.03.1999 14:05:33, which the
  // expected log lines and the CityPlus cases build on.
  explicit ProgramWorld(DateTime now = At(1999, 3, 15, 14, 5, 33)) : FakePlatform(now) {
    core.state().ProgramFolder = folder.path();
  }
  // The parsed options stay in the member so that a test can pass the same ones to StartupComplete
  // later. False means that FormCreate gave up the start.
  bool Start(std::vector<std::string> arguments = {}) {
    command_line = ParseCommandLine(arguments);
    return FormCreate(core, command_line);
  }
  CoreState& state() { return core.state(); }

  // Members are built in this order and destroyed in reverse, so the folder outlives the core,
  // which still writes files while it closes.
  TempFolder folder;
  // Must stand before core, whose initializer passes it to services().
  NoProcessLauncher processes;
  Core core{services(processes)};
  CommandLine command_line;
};

// Option letters count in either case, while their values keep the spelling given.
TEST(CommandLine, OptionsAsTheProgramReadsThem) {
  // The bare word and the unknown /X: option are passed over without setting Error. With no /N:
  // given, the network is "sim".
  const CommandLine a = ParseCommandLine({"/l:test", "/X:foo", "foo", "/i:other", "/V:T-Online"});
  EXPECT_EQ(a.LogName, "test");
  EXPECT_EQ(a.IniName, "other");
  EXPECT_EQ(a.StartEntryName, "T-Online");
  EXPECT_EQ(a.Network, "sim");
  EXPECT_FALSE(a.Error);
  // When an option is repeated, the last one wins.
  EXPECT_EQ(ParseCommandLine({"/L:abc", "/L:def"}).LogName, "def");
  // What follows the second colon is the folder of the simulated network; it gets a closing slash,
  // so file names can be appended directly.
  const CommandLine sim = ParseCommandLine({"/N:sim:/tmp/netz"});
  EXPECT_EQ(sim.SimFolder, "/tmp/netz/");
  EXPECT_EQ(ParseCommandLine({"/n:none"}).Network, "none");
  EXPECT_EQ(ParseCommandLine({"/N:nm"}).Network, "nm");
  // An unknown network sets Error instead of falling back to "sim"; an unreadable /T: time does
  // the same.
  EXPECT_TRUE(ParseCommandLine({"/N:modem"}).Error);
  EXPECT_EQ(ParseCommandLine({"/T:15.03.1999 14:05:33"}).ClockStart,
            EncodeDateTime(1999, 3, 15, 14, 5, 33));
  EXPECT_TRUE(ParseCommandLine({"/T:gestern"}).Error);
  EXPECT_TRUE(ParseCommandLine({"--help"}).Help);
  // Only a dot after the last slash begins an extension. In "a.b/c" the dot belongs to the folder,
  // so .INI is appended and nothing is cut off.
  EXPECT_EQ(WithExtension("abc", ".LOG"), "abc.LOG");
  EXPECT_EQ(WithExtension("logs/abc.txt", ".LOG"), "logs/abc.LOG");
  EXPECT_EQ(WithExtension("a.b/c", ".INI"), "a.b/c.INI");
}

TEST(Startup, FilesFollowTheCommandLine) {
  ProgramWorld world;
  // Written before Start, since FormCreate reads the settings. The values 7 for WarnZeit and the
  // name without extension on the command line show that this file was the one read.
  world.folder.Write("other.INI", "[Konfiguration]\r\nWarnZeit=7\r\n");
  ASSERT_TRUE(world.Start({"/l:test", "/I:other"}));
  EXPECT_EQ(world.state().Meter.LogFileName, world.folder.File("test.LOG"));
  EXPECT_EQ(world.state().Startup.IniFileName, world.folder.File("other.INI"));
  EXPECT_EQ(world.state().Settings.WarnZeit, "7");
  // A log that did not exist is created at start with just its header line, ended by CR LF.
  EXPECT_EQ(world.folder.Read("test.LOG"), std::string(kLogHeaderLine) + "\r\n");
}

TEST(Startup, TheYearMessageFrom2000On) {
  ProgramWorld in1999;
  ASSERT_TRUE(in1999.Start());
  EXPECT_TRUE(in1999.dialogs.messages().empty());
  // The first hour of the year 2000 is already enough for the warning, and it must be the only
  // message.
  ProgramWorld in2000(At(2000, 1, 1, 0));
  ASSERT_TRUE(in2000.Start());
  EXPECT_EQ(in2000.dialogs.messages(),
            (std::vector<RecordingDialogs::Message>{{MessageKind::Warning, kYear2000Message}}));
}

TEST(Startup, ANewCityPlusPeriodStartsTheCountAgain) {
  // Today is 15.03.1999 in each case. The count falls to 0 if a period began after the last run,
  // up to and including today. Start day 1 with a last run on 20.02. passes 1 March, so 0; a last
  // run on 01.03. is already in the new period, so 42 stays. Start day 15 begins today, so 0.
  // Start day 20 last came on 20 February, before 10.03., so 42 stays. A start day that is no
  // number gives what the 1st would give here.
  const struct {
    const char* start_day;
    const char* last_run;
    int expected;
  } cases[] = {{"1", "20.02.99", 0},
               {"1", "01.03.99", 42},
               {"15", "10.03.99", 0},
               {"20", "10.03.99", 42},
               {"kein", "28.02.99", 0}};
  for (const auto& c : cases) {
    ProgramWorld world;
    // Verbraucht is the stored count, which either survives as 42 or is reset. Datum is the day of
    // the last run, with a two-digit year.
    world.folder.Write("tarivo.INI", std::string("[CityPlus]\r\nVerbraucht=42\r\nDatum=") +
                                         c.last_run + "\r\nStartTag=" + c.start_day + "\r\n");
    ASSERT_TRUE(world.Start());
    EXPECT_EQ(world.state().Meter.CityPlusUsed, c.expected) << c.start_day << " " << c.last_run;
  }
}

// Rulesets are read at start from the data folder and the program's: the accepted ones are
// offered by name, the first of two files of one name counts, a refused one is named once,
// and the settings keep the one in use by its file name.
TEST(Startup, RulesetsAreOfferedAndTheOneInUseIsKept) {
  ProgramWorld world;
  // The closing slash matters below, where file names are appended to these strings directly.
  const std::string own = world.folder.File("Tarife/");
  const std::string shipped = world.folder.File("shipped/");
  std::filesystem::create_directories(own);
  std::filesystem::create_directories(shipped);
  world.folder.Write("Tarife/billig.rst", "name=Billig\ndefault=(0.05,60)\n");
  world.folder.Write("Tarife/kaputt.rst", "name=Kaputt\ndefault=(0,05;60)\n");
  // Another extension is ignored without a refusal, which is why just one message is expected
  // below. Abend.RST in the other folder shows that the case of the extension does not matter.
  world.folder.Write("Tarife/notiz.txt", "kein Tarif");
  world.folder.Write("shipped/billig.rst", "name=Billig vom Programm\ndefault=(0.5,60)\n");
  world.folder.Write("shipped/Abend.RST", "name=Abendtarif\ndefault=(0.02,60)\n");
  world.folder.Write("tarivo.INI", "[Konfiguration]\r\nZone=billig.rst\r\n");
  // The order decides between files of one name: own comes first, so its billig.rst hides the
  // shipped one, and "Billig vom Programm" is not offered.
  world.state().Rulesets.Folders = {own, shipped};
  ASSERT_TRUE(world.Start());

  const RulesetState& rulesets = world.state().Rulesets;
  // ASSERT instead of EXPECT, because the next lines index the list and would read past its end if
  // it were shorter.
  ASSERT_EQ(rulesets.Offered.size(), 2u);
  // The list is sorted by the name inside the file, not by folder order: Abendtarif comes from the
  // second folder and still stands first.
  EXPECT_EQ(rulesets.Offered[0]->name, "Abendtarif");
  EXPECT_EQ(rulesets.Offered[1]->name, "Billig");
  const PopupMenu& menu = world.state().Menu;
  EXPECT_TRUE(menu.MnuWeitereTarife.Visible);
  EXPECT_TRUE(menu.MnuWeitereTarife.Checked);
  ASSERT_EQ(menu.RulesetItems.size(), 2u);
  EXPECT_TRUE(menu.RulesetItems[1].Checked);
  // The ruleset in use takes the check mark away from the built-in zones, so City must not be
  // marked beside it.
  EXPECT_FALSE(menu.ZoneItem(Zone::City).Checked);
  EXPECT_EQ(world.state().Display.Label1.Caption, "$");
  ASSERT_EQ(world.dialogs.messages().size(), 1u);
  EXPECT_NE(world.dialogs.messages()[0].text.find("kaputt.rst, Zeile 2: "), std::string::npos)
      << world.dialogs.messages()[0].text;

  world.core.settings_store().SaveSettings();
  // The search text includes the line end, so a longer value that merely begins with this name
  // would not match.
  EXPECT_NE(world.folder.Read("tarivo.INI").find("Zone=billig.rst\r\n"), std::string::npos);

  // The file gone (both of its name), the next start meters City Call again and says why.
  std::filesystem::remove(own + "billig.rst");
  // With only the own file removed, the shipped billig.rst would be found under the same file name
  // and used without a message.
  std::filesystem::remove(shipped + "billig.rst");
  ProgramWorld next;
  next.folder.Write("tarivo.INI", world.folder.Read("tarivo.INI"));
  // These folders belong to the first world, which must still exist here because its temporary
  // folder holds them.
  next.state().Rulesets.Folders = {own, shipped};
  ASSERT_TRUE(next.Start());
  EXPECT_TRUE(next.state().Menu.ZoneItem(Zone::City).Checked);
  EXPECT_FALSE(next.state().Menu.MnuWeitereTarife.Checked);
  bool told = false;
  for (const auto& message : next.dialogs.messages())
    told = told || message.text.find("„billig.rst“ ist nicht mehr vorhanden") != std::string::npos;
  EXPECT_TRUE(told);
}

// A collection copied into the ruleset folder, a folder per country: each folder is a
// submenu, sorted by name; items of one name show their file; a ruleset is known by its
// path inside the folder, in the settings and the refusals alike; a link to a huge file
// is refused unread.
TEST(Startup, RulesetFoldersBecomeSubmenus) {
  ProgramWorld world;
  const std::string own = world.folder.File("Tarife/");
  std::filesystem::create_directories(own + "Oesterreich/Wien");
  std::filesystem::create_directories(own + "Deutschland");
  world.folder.Write("Tarife/Oesterreich/lokal2.rst", "name=Ortstarif\ndefault=(0.05,60)\n");
  world.folder.Write("Tarife/Oesterreich/lokal1.rst", "name=Ortstarif\ndefault=(0.06,60)\n");
  world.folder.Write("Tarife/Oesterreich/fern.rst", "name=Fern\ndefault=(0.2,60)\n");
  world.folder.Write("Tarife/Oesterreich/Wien/nacht.rst", "name=Nacht\ndefault=(0.01,60)\n");
  world.folder.Write("Tarife/Oesterreich/kaputt.rst", "name=Kaputt\n");
  world.folder.Write("Tarife/Deutschland/ort.rst", "name=Ortstarif\ndefault=(0.12,90)\n");
  world.folder.Write("Tarife/oben.rst", "name=Oben\ndefault=(0.1,60)\n");
  world.folder.Write("riesig.bin", "");
  // Stretches the empty file to 3 GiB without writing its contents. The off_t operand matters: 3
  // << 30 is 3221225472, more than a 32-bit int can hold.
  ASSERT_EQ(::truncate(world.folder.File("riesig.bin").c_str(), off_t{3} << 30), 0);
  // The target lies outside the ruleset folder and has another extension; only the link's own name
  // makes it a candidate.
  std::filesystem::create_symlink(world.folder.File("riesig.bin"), own + "riesig.rst");
  world.folder.Write("tarivo.INI", "[Konfiguration]\r\nZone=Oesterreich/lokal2.rst\r\n");
  world.state().Rulesets.Folders = {own};
  ASSERT_TRUE(world.Start());

  const PopupMenu& menu = world.state().Menu;
  std::vector<std::string> items;
  // RulesetSubmenus and RulesetItems run in parallel, one folder per item, with an empty string
  // for the top level. at() throws if the folder list is shorter than the items.
  for (size_t i = 0; i < menu.RulesetItems.size(); ++i)
    items.push_back(menu.RulesetSubmenus.at(i) + ": " + menu.RulesetItems[i].Caption);
  // Items at the top level come first, then the folders in order, a subfolder after its parent.
  // Ortstarif shows its file only where the name occurs twice in one folder, so Deutschland's
  // single one stays plain.
  EXPECT_EQ(items, (std::vector<std::string>{
                       ": Oben", "Deutschland: Ortstarif", "Oesterreich: Fern",
                       "Oesterreich: Ortstarif (lokal1.rst)", "Oesterreich: Ortstarif (lokal2.rst)",
                       "Oesterreich/Wien: Nacht"}));
  // Index 4 counts from Oben at 0, so it is lokal2.rst, the file named in the settings. Offered
  // uses the same order, so one index serves both lists.
  EXPECT_TRUE(menu.RulesetItems[4].Checked);
  EXPECT_EQ(world.state().Rulesets.Offered[4]->file_name, "Oesterreich/lokal2.rst");
  // Both refusals are gathered in a single message, so a folder full of bad files does not open a
  // dialog for each one.
  ASSERT_EQ(world.dialogs.messages().size(), 1u);
  const std::string& refusals = world.dialogs.messages()[0].text;
  EXPECT_NE(refusals.find("Oesterreich/kaputt.rst, Zeile 1: "), std::string::npos) << refusals;
  EXPECT_NE(refusals.find("riesig.rst, die Datei ist größer als 4 MB"), std::string::npos)
      << refusals;
  world.core.settings_store().SaveSettings();
  EXPECT_NE(world.folder.Read("tarivo.INI").find("Zone=Oesterreich/lokal2.rst\r\n"),
            std::string::npos);

  // The comparison weighs the one in use and the others of its folder until the user
  // chooses; then what the settings keep, read again at the next start.
  const auto files_of = [](const std::vector<std::shared_ptr<const Ruleset>>& rulesets) {
    std::vector<std::string> files;
    for (const auto& ruleset : rulesets)
      files.push_back(ruleset->file_name);
    return files;
  };
  CoreState& state = world.state();
  // Same folder means exactly that: Wien lies below Oesterreich and is left out, as are the top
  // level and Deutschland.
  EXPECT_EQ(files_of(ComparedRulesets(state.Menu, state.Settings, state.Rulesets)),
            (std::vector<std::string>{"Oesterreich/fern.rst", "Oesterreich/lokal1.rst",
                                      "Oesterreich/lokal2.rst"}));
  // weg.rst does not exist. It is saved with the others, and the next start's comparison leaves it
  // out instead of failing.
  state.Settings.VergleichTarifdateien = {{"oben.rst", "Oesterreich/Wien/nacht.rst", "weg.rst"}};
  world.core.settings_store().SaveSettings();
  ProgramWorld next;
  next.folder.Write("tarivo.INI", world.folder.Read("tarivo.INI"));
  next.state().Rulesets.Folders = {own};
  ASSERT_TRUE(next.Start());
  CoreState& again = next.state();
  EXPECT_EQ(files_of(ComparedRulesets(again.Menu, again.Settings, again.Rulesets)),
            (std::vector<std::string>{"oben.rst", "Oesterreich/Wien/nacht.rst"}));
}

TEST(Startup, AHiddenStartShowsOnlyTheTrayIcon) {
  ProgramWorld world;
  // Start alone must apply the stored flag, without a click or a tick, and the menu caption has to
  // change together with the window.
  world.folder.Write("tarivo.INI", "[Konfiguration]\r\nMinimiert=1\r\n");
  ASSERT_TRUE(world.Start());
  EXPECT_TRUE(world.state().Window.WindowHidden);
  EXPECT_EQ(world.state().Menu.MnuMinimieren.Caption, "&Wiederherstellen");
}

TEST(Startup, AnUnreadableSettingsFileEndsTheProgram) {
  ProgramWorld world;
  // February has no 31st, so the date cannot be read and Start reports false instead of going on
  // with a guessed value.
  world.folder.Write("tarivo.INI", "[CityPlus]\r\nDatum=31.02.99\r\n");
  EXPECT_FALSE(world.Start());
}

TEST(Startup, ThePhonebookBuildsTheDialMenu) {
  ProgramWorld world;
  // Set before Start, which copies the names into the dial menu and into Settings.Connections.
  // Position i in the phonebook is position i in both.
  world.network.phonebook = std::vector<std::string>{"Arcor", "T-Online", "Uni"};
  ASSERT_TRUE(world.Start());
  const PopupMenu& menu = world.state().Menu;
  EXPECT_TRUE(menu.DialMenuItemPlaced);
  ASSERT_EQ(menu.DialEntryItems.size(), 3u);
  EXPECT_EQ(menu.DialEntryItems[1].Caption, "T-Online");
  EXPECT_EQ(world.state().Settings.Connections[2].Name, "Uni");

  ProgramWorld empty;
  empty.folder.Write("tarivo.INI", "[Konfiguration]\r\nAutomatik=0\r\n");
  ASSERT_TRUE(empty.Start());
  EXPECT_FALSE(empty.state().Menu.DialMenuExists);
  EXPECT_FALSE(empty.state().Settings.Automatik) << "stays as loaded";

  ProgramWorld none;
  // No phonebook at all turns Automatik off, even though the file says 1. In the world before, the
  // menu is missing as well, but Automatik keeps its loaded value.
  none.network.phonebook = std::nullopt;
  none.folder.Write("tarivo.INI", "[Konfiguration]\r\nAutomatik=1\r\n");
  ASSERT_TRUE(none.Start());
  EXPECT_FALSE(none.state().Settings.Automatik);
  EXPECT_FALSE(none.state().Menu.DialMenuExists);
}

TEST(Startup, TheEntryNamedOnTheCommandLineIsDialed) {
  ProgramWorld world;
  // The entry differs from the /V: argument in case. It is found all the same, and the dial uses
  // the phonebook's spelling.
  world.network.phonebook = std::vector<std::string>{"Arcor", "t-online"};
  // The settings file is code page 1252.
  world.folder.Write("tarivo.INI", "[t-online]\r\n0=anna\r\n1=" +
                                       Utf8ToCp1252(ScramblePassword("geheim")) + "\r\n");
  ASSERT_TRUE(world.Start({"/V:T-Online"}));
  // Start only notes the entry; the dial itself happens here.
  StartupComplete(world.core, world.command_line);
  EXPECT_EQ(world.network.dials.size(), 1u);
  EXPECT_EQ(world.network.dials[0].entry, "t-online");
  EXPECT_EQ(world.network.dials[0].user, "anna");
  EXPECT_TRUE(world.network.dials[0].password == "geheim");
  EXPECT_EQ(world.dialogs.password_prompts, 0);

  ProgramWorld unknown;
  unknown.network.phonebook = std::vector<std::string>{"Arcor"};
  ASSERT_TRUE(unknown.Start({"/V:Nirgendwo"}));
  StartupComplete(unknown.core, unknown.command_line);
  EXPECT_TRUE(unknown.network.dials.empty());
  EXPECT_TRUE(unknown.dialogs.messages().empty());
  // Called without a position, DialEntry repeats the last entry. The unknown name left none, so
  // there is nothing to repeat.
  DialEntry(unknown.state().Dial, unknown.state().Settings,
            unknown.core.services());  // a redial dials nothing either
  EXPECT_TRUE(unknown.network.dials.empty());
}

// An unknown /V: name is no position: a later redial must not dial the first entry, even
// when that entry has its password stored and so would be dialed without a prompt.
TEST(Startup, AnUnknownStartEntryLeavesNothingToRedial) {
  ProgramWorld world;
  world.network.phonebook = std::vector<std::string>{"Arcor"};
  ASSERT_TRUE(world.Start({"/V:Nirgendwo"}));
  // Set after Start, because the connection at index 0 exists only once the phonebook has been
  // read. With the password present no prompt could stop a wrong dial, so an empty dial list is
  // real evidence.
  world.state().Settings.Connections[0].Password = ScramblePassword("geheim");
  StartupComplete(world.core, world.command_line);
  DialEntry(world.state().Dial, world.state().Settings, world.core.services());
  EXPECT_TRUE(world.network.dials.empty());
  EXPECT_EQ(world.dialogs.password_prompts, 0);
}

TEST(DialEntry, AsksForAMissingPasswordAndCutsLongFields) {
  ProgramWorld world;
  world.network.phonebook = std::vector<std::string>{"Arcor"};
  ASSERT_TRUE(world.Start());
  world.state().Settings.Connections[0].UserId = std::string(300, 'u');
  // The answers are used in order: the first prompt is cancelled, the second gets 300 characters.
  // A cancelled prompt stores no password, so the second call asks again.
  world.dialogs.password_answers = {std::nullopt, std::string(300, 'p')};
  DialEntry(world.state().Dial, world.state().Settings, world.core.services(), 0);
  EXPECT_TRUE(world.network.dials.empty()) << "Cancel dials nothing";
  DialEntry(world.state().Dial, world.state().Settings, world.core.services(), 0);
  ASSERT_EQ(world.network.dials.size(), 1u);
  // Both fields are cut from 300 to 256 characters before they reach the network.
  EXPECT_EQ(world.network.dials[0].user.size(), 256u);
  EXPECT_EQ(world.network.dials[0].password.size(), 256u);
  EXPECT_EQ(world.dialogs.password_prompts, 2);
  EXPECT_EQ(world.dialogs.password_entries, (std::vector<std::string>{"Arcor", "Arcor"}))
      << "the prompt names the entry";
}

TEST(Shutdown, SavesTheSettingsAndCompletesARunningConnectionsLine) {
  ProgramWorld world;
  ASSERT_TRUE(world.Start());
  // The click handler reads the button's position, so Down must be set first: true starts the
  // meter, false stops it.
  world.state().BtnStartStop.Down = true;
  world.core.BtnStartStopClick(StartStopSender::Button);
  for (int i = 0; i < 100; ++i) {
    // The clock moves before the tick, as the tick reads the time. A hundred steps of 988 ms make
    // 98.8 seconds.
    world.clock.AdvanceMilliseconds(988);
    world.core.Timer1Timer();
  }
  FormDestroy(world.core);
  // 98.8 seconds count as 98 whole ones: 14:05:33 becomes 14:07:11 and the duration is 00:01:38.
  // Two units at 0,12 give 0,24.
  EXPECT_EQ(world.folder.Read("tarivo.LOG"),
            std::string(kLogHeaderLine) +
                "\r\nMo. 15.03.1999 14:05:33 14:07:11 00:01:38 C N   2   0,24\r\n");
  EXPECT_NE(world.folder.Read("tarivo.INI").find("Ver=720"), std::string::npos);
  EXPECT_EQ(::access(world.folder.File("tarivo.ERR").c_str(), F_OK), -1);
}

TEST(Shutdown, BySignalAsksNoNameAndCompletesTheLine) {
  // A desktop logging out sends SIGTERM: a name prompt would hold the shutdown until the
  // desktop kills the program, and the line would be left to the crash repair.
  ProgramWorld world;
  ASSERT_TRUE(world.Start());
  world.state().Settings.NameManuell = true;
  // The answer is ready, so a prompt would succeed and show up in asked_names; the empty list
  // below therefore proves that nobody was asked.
  world.dialogs.name_answers.push_back("Nachbar");
  world.state().BtnStartStop.Down = true;
  world.core.BtnStartStopClick(StartStopSender::Button);
  for (int i = 0; i < 100; ++i) {
    world.clock.AdvanceMilliseconds(988);
    world.core.Timer1Timer();
  }
  // Must be set before FormDestroy, which completes the running line and would otherwise ask for
  // the name there.
  world.state().Window.ClosingUnattended = true;
  FormDestroy(world.core);
  EXPECT_TRUE(world.dialogs.asked_names.empty());
  EXPECT_EQ(world.folder.Read("tarivo.LOG"),
            std::string(kLogHeaderLine) +
                "\r\nMo. 15.03.1999 14:05:33 14:07:11 00:01:38 C N   2   0,24\r\n");
}

TEST(TitleBarDisplay, TheMeterTextStandsInFrontOfTheCaption) {
  ProgramWorld world;
  testing::FakeTitleBar& desktop = world.titlebar;
  desktop.captions = {{1, "Editor - a.txt"}, {2, "Rechner"}, {3, "Speichern unter"}};
  // Window 3 is owned by window 1, so a reading meant for the dialog goes to the editor's caption.
  desktop.owners = {{3, 1}};
  desktop.foreground = 1;
  TitleBarDisplay display(desktop);
  display.ShowInTitleBar("1,45 DM / 00:12:34");
  EXPECT_EQ(desktop.captions[1], "1,45 DM / 00:12:34    Editor - a.txt");
  // The old reading is replaced, not pushed along: the four spaces separate it from the window's
  // own caption, which must stay intact.
  display.ShowInTitleBar("1,46 DM / 00:12:35");
  EXPECT_EQ(desktop.captions[1], "1,46 DM / 00:12:35    Editor - a.txt");
  desktop.foreground = 3;  // a dialog of the editor: its owner's caption is used
  display.ShowInTitleBar("1,46 DM / 00:12:36");
  EXPECT_EQ(desktop.captions[1], "1,46 DM / 00:12:36    Editor - a.txt");
  EXPECT_EQ(desktop.captions[3], "Speichern unter");
  // While the dialog stays in front its owner is not asked again at every tick; the
  // caption is, which its program may have changed meanwhile.
  const int questions = desktop.owner_questions;
  // The program has changed its caption behind the old reading. The next tick must keep "b.txt"
  // and not bring back a remembered "a.txt".
  desktop.captions[1] = "1,46 DM / 00:12:36    Editor - b.txt";
  display.ShowInTitleBar("1,46 DM / 00:12:37");
  EXPECT_EQ(desktop.owner_questions, questions);
  EXPECT_EQ(desktop.captions[1], "1,46 DM / 00:12:37    Editor - b.txt");
  // Now the program has written a caption without a reading. When the front window changes, this
  // caption must stay as it is, with no older text put back over it.
  desktop.captions[1] = "Editor - a.txt";
  desktop.foreground = 2;
  display.ShowInTitleBar("1,46 DM / 00:12:37");
  EXPECT_EQ(desktop.captions[1], "Editor - a.txt");
  EXPECT_EQ(desktop.captions[2], "1,46 DM / 00:12:37    Rechner");
  display.ClearTitleBar();
  EXPECT_EQ(desktop.captions[2], "Rechner");
  // Clearing and showing must both cope with a window that has vanished. The final size of 2 shows
  // that no caption was written for it anew.
  desktop.captions.erase(2);  // the window is gone
  display.ClearTitleBar();
  display.ShowInTitleBar("x");
  EXPECT_EQ(desktop.captions.size(), 2u);
}

// The meter started by hand and one tick gone, with an editor in front.
void MeterATickBeforeAnEditor(ProgramWorld& world) {
  // The ASSERTs here return from this helper only, so callers wrap it in ASSERT_NO_FATAL_FAILURE;
  // otherwise a test would go on with a world that is only half set up.
  world.titlebar.captions = {{5, "Editor - a.txt"}};
  world.titlebar.foreground = 5;
  ASSERT_TRUE(world.Start());
  world.state().BtnStartStop.Down = true;
  world.core.BtnStartStopClick(StartStopSender::Button);
  world.clock.AdvanceMilliseconds(988);
  world.core.Timer1Timer();
  // The first unit is charged at once, and 988 ms are not yet a full second, hence 0,12 DM at
  // 00:00:00.
  ASSERT_EQ(world.titlebar.captions[5], "0,12 DM / 00:00:00    Editor - a.txt");
}

TEST(TitleBarDisplay, TheMeterWritesAndClearsTheCaption) {
  ProgramWorld world;
  ASSERT_NO_FATAL_FAILURE(MeterATickBeforeAnEditor(world));
  world.state().BtnStartStop.Down = false;
  world.core.BtnStartStopClick(StartStopSender::Button);
  EXPECT_EQ(world.titlebar.captions[5], "Editor - a.txt");
  // The title bar is laid to rest once per metered run.
  EXPECT_EQ(world.titlebar.rests, 1);
}

// The display switched off in the options while the meter runs: the window in front gets
// its own caption back at the next tick, not a reading that stays there.
TEST(TitleBarDisplay, SwitchedOffWhileMeteringTheCaptionIsGivenBack) {
  ProgramWorld world;
  ASSERT_NO_FATAL_FAILURE(MeterATickBeforeAnEditor(world));
  world.state().Settings.Titelleiste = false;
  world.clock.AdvanceMilliseconds(988);
  world.core.Timer1Timer();
  EXPECT_EQ(world.titlebar.captions[5], "Editor - a.txt");
  EXPECT_EQ(world.titlebar.rests, 1);
  // A second tick with the display still off must find nothing left to do, or the title bar would
  // be put to rest at every tick.
  world.clock.AdvanceMilliseconds(988);
  world.core.Timer1Timer();
  EXPECT_EQ(world.titlebar.captions[5], "Editor - a.txt");
  EXPECT_EQ(world.titlebar.rests, 1) << "nothing more to give back";
}

TEST(WindowCommands, HelpFilesAndTheCompanionProgram) {
  ProgramWorld world;
  ASSERT_TRUE(world.Start());
  MnuTarivoTxtClick(world.state().ProgramFolder, world.state().Startup, world.core.services());
  EXPECT_EQ(world.dialogs.messages().back().text, "TARIVO.TXT ist nicht vorhanden!");
  // Written after Start: the help files are looked up at the click, not remembered from the start.
  world.folder.Write("FAQ.TXT", "Fragen");
  MnuFAQClick(world.state().ProgramFolder, world.state().Startup, world.core.services());
  EXPECT_EQ(world.shell.opened, std::vector<std::string>{"text " + world.folder.File("FAQ.TXT")});
  // Drops the message about TARIVO.TXT so that the counts below start from zero.
  world.dialogs.Clear();
  MnuAnalyzerClick(world.state().Settings, world.core.services());
  EXPECT_EQ(world.shell.opened.size(), 1u) << "an empty path starts nothing";
  ASSERT_EQ(world.dialogs.messages().size(), 1u) << "and says why";
  EXPECT_EQ(world.dialogs.messages()[0].text, kNoAnalyzerMessage);
  world.state().Settings.Analyzer = "/opt/kostalyse";
  MnuAnalyzerClick(world.state().Settings, world.core.services());
  EXPECT_EQ(world.shell.opened.back(), "program /opt/kostalyse");
  EXPECT_EQ(world.dialogs.messages().size(), 1u);
  // A program that does not start is said, with its path.
  world.shell.opens = false;
  MnuAnalyzerClick(world.state().Settings, world.core.services());
  ASSERT_EQ(world.dialogs.messages().size(), 2u);
  EXPECT_NE(world.dialogs.messages()[1].text.find("\"/opt/kostalyse\" ließ sich nicht starten"),
            std::string::npos);
}

TEST(WindowCommands, TheManualBesideTheProgramIsFoundWhenTheDataLiveElsewhere) {
  // A copy run from a read-only folder keeps its data in the user's folder; the manual
  // still lies beside the executable, and the installed one under share/doc.
  TempFolder program;
  TempFolder installed;
  program.Write("TARIVO.TXT", "Anleitung");
  installed.Write("FAQ.TXT", "Fragen");
  ProgramWorld world;
  // One file lies in each folder and neither in the program folder, so both entries have to be
  // searched. They are given before Start, and the start must keep them.
  world.state().Startup.DocumentationFolders = {program.path(), installed.path()};
  ASSERT_TRUE(world.Start());
  MnuTarivoTxtClick(world.state().ProgramFolder, world.state().Startup, world.core.services());
  MnuFAQClick(world.state().ProgramFolder, world.state().Startup, world.core.services());
  EXPECT_EQ(world.shell.opened, (std::vector<std::string>{"text " + program.File("TARIVO.TXT"),
                                                          "text " + installed.File("FAQ.TXT")}));
  EXPECT_TRUE(world.dialogs.messages().empty());
}

TEST(WindowCommands, AWindowMinimizedByTheDesktopIsHiddenInTheTray) {
  ProgramWorld world;
  ASSERT_TRUE(world.Start());
  // The flag is only a notice from the desktop. The next tick takes it back and hides the window,
  // which also switches the menu to its restoring entry.
  world.state().Window.MinimizedBySystem = true;
  world.core.Timer1Timer();
  EXPECT_FALSE(world.state().Window.MinimizedBySystem);
  EXPECT_TRUE(world.state().Window.WindowHidden);
  EXPECT_EQ(world.state().Menu.MnuMinimieren.Caption, "&Wiederherstellen");
  EXPECT_TRUE(world.state().Menu.MnuMinimierenIsDefault);
  // The same menu command works both ways: on a hidden window it restores, and the caption returns
  // with it.
  MnuMinimierenClick(world.state().Window, world.state().Menu);
  EXPECT_FALSE(world.state().Window.WindowHidden);
  EXPECT_EQ(world.state().Menu.MnuMinimieren.Caption, "Mi&nimieren");
}

TEST(WindowCommands, WithoutATrayAMinimizedWindowComesBack) {
  // A window without a taskbar entry, minimized where no tray can hold it, could never be
  // reached again.
  ProgramWorld world;
  ASSERT_TRUE(world.Start());
  world.state().Window.TrayAvailable = false;
  world.state().Window.MinimizedBySystem = true;
  world.core.Timer1Timer();
  EXPECT_FALSE(world.state().Window.WindowHidden);
  // Hiding is not possible here, so the tick asks for the window to be restored instead and leaves
  // the menu caption alone.
  EXPECT_TRUE(world.state().Window.RestoreRequested);
  EXPECT_EQ(world.state().Menu.MnuMinimieren.Caption, "Mi&nimieren");
}

TEST(WindowCommands, ATrayThatComesLateHoldsTheWindowAndOneThatGoesGivesItBack) {
  ProgramWorld world;
  ASSERT_TRUE(world.Start());
  // A reference to the live state, so the later checks see what each call changed.
  WindowState& window = world.state().Window;
  TrayAvailabilityChanged(world.state().Window, world.state().Menu, false);
  MnuMinimierenClick(world.state().Window, world.state().Menu);
  EXPECT_FALSE(window.WindowHidden) << "no tray to hide in";
  TrayAvailabilityChanged(world.state().Window, world.state().Menu, true);
  MnuMinimierenClick(world.state().Window, world.state().Menu);
  EXPECT_TRUE(window.WindowHidden);
  // A tray that disappears takes the icon with it, so the hidden window must be shown in the same
  // step, caption included; no further click could reach it.
  TrayAvailabilityChanged(world.state().Window, world.state().Menu, false);
  EXPECT_FALSE(window.WindowHidden);
  EXPECT_FALSE(window.TrayAvailable);
  EXPECT_EQ(world.state().Menu.MnuMinimieren.Caption, "Mi&nimieren");
}

}  // namespace
}  // namespace tarivo
