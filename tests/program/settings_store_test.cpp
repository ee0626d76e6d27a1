/*
 * Writes and reads the settings file through SettingsStore and compares the program's state before
 * and after. A test changes the state, saves it, resets it to that of a new start and loads it
 * again, while the folder, the clock and the keyring carry on as they would across a restart. Load
 * with at_start true stands for the program's start, and with false for Cancel in the options
 * dialog. Passwords take a path of their own: they go to the keyring, and the file holds one only
 * as long as no keyring has taken it. The later tests refuse writes or kill a child process in the
 * middle of a save, to show that the file on disk stays whole.
 */
#include "program/settings_store.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>
#include <set>

#include "base/cp1252.h"
#include "base/ini_document.h"
#include "dial/stored_password.h"
#include "meter/zone_selection.h"
#include "platform/dial_up_network.h"
#include "platform/headless/null_services.h"
#include "platform/headless/recording_dialogs.h"
#include "platform/headless/recording_sound_output.h"
#include "platform/headless/scripted_clock.h"
#include "platform/process_launcher.h"
#include "platform/shell.h"
#include "platform/title_bar.h"
#include "settings/scramble_password.h"
#include "state/core_state.h"
#include "support/fake_platform.h"
#include "support/faulty_file_system.h"
#include "support/file_system_wrapper.h"
#include "support/meter_world.h"
#include "support/temp_folder.h"

namespace tarivo {
namespace {

using testing::At;
using testing::TempFolder;

// A program's state with its settings file in a fresh folder and a phonebook of entries.
struct SettingsWorld : testing::FakePlatform {
  explicit SettingsWorld(std::vector<std::string> phonebook = {"Arcor", "T-Online"})
      : FakePlatform(At(1999, 3, 15, 12)) {
    Reset(std::move(phonebook));
  }
  // The state of a newly started program: one empty settings record per phonebook entry.
  void Reset(std::vector<std::string> phonebook) {
    // The state is assigned in place and not replaced by another object, because the store was
    // built on this one and goes on reading and writing it. The keyring and the files are left
    // alone, so a reset followed by a load acts as a restart.
    state = CoreState();
    state.ProgramFolder = folder.path();
    state.Startup.IniFileName = folder.File("tarivo.INI");
    // The start date comes from the scripted clock, so the date that a save writes is known:
    // 15.03.99 with the clock set by the constructor.
    state.Startup.RunStartDate = static_cast<double>(DayNumber(clock.Now()));
    for (std::string& name : phonebook) {
      ConnectionSettings entry;
      entry.Name = std::move(name);
      state.Settings.Connections.push_back(entry);
    }
  }
  bool Load(bool at_start = true) { return store.LoadSettings(at_start); }
  bool Save() { return store.SaveSettings(); }
  std::string Ini() const { return folder.Read("tarivo.INI"); }

  // The store is declared last because it is built from the state and the file system. Both must
  // exist before it and outlive it.
  TempFolder folder;
  testing::FaultyFileSystem files;
  CoreState state;
  SettingsStore store{state, services(files)};
};

// Makes an entry with a value in each field, so that a field lost or swapped on the way through
// the file is noticed.
ConnectionSettings EntryWithPrograms(const std::string& name, int programs) {
  ConnectionSettings entry;
  entry.Name = name;
  entry.UserId = "user-" + name;
  entry.Password = ScramblePassword("geheim");
  // A save passes a password to the keyring as newly typed when this mark is set.
  entry.PasswordChanged = true;  // typed in the options
  entry.Tarif = "11";
  entry.VorlaufZeit = "30";
  entry.Logdatei = name;
  // The values alternate with the index, so neighbouring programs differ: three programs get the
  // window modes 0, 1 and 2. The first parameter holds blanks and quotes, which the file must give
  // back unchanged, and the second is empty.
  for (int i = 0; i < programs; ++i) {
    ConnectionProgram program;
    program.Path = "/usr/bin/prog" + std::to_string(i);
    program.StartMode = std::to_string(i % 2);
    program.WindowMode = std::to_string(i % 3);
    program.CloseApp = i % 2 ? "0" : "1";
    program.Parameter = i % 2 ? "" : "--a \"b c\"";
    entry.Programs.push_back(program);
  }
  return entry;
}

// Compares all that the file keeps of the entries. The password and its changed mark are left out,
// since a save moves the password to the keyring and the loaded record then has none.
bool SameConnections(const std::vector<ConnectionSettings>& a,
                     const std::vector<ConnectionSettings>& b) {
  // The sizes are compared first because the loop uses the indices of one list for both.
  if (a.size() != b.size())
    return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto& x = a[i];
    const auto& y = b[i];
    if (x.Name != y.Name || x.UserId != y.UserId || x.Tarif != y.Tarif ||
        x.VorlaufZeit != y.VorlaufZeit || x.Logdatei != y.Logdatei ||
        x.Programs.size() != y.Programs.size()) {
      return false;
    }
    for (size_t k = 0; k < x.Programs.size(); ++k) {
      const auto& p = x.Programs[k];
      const auto& q = y.Programs[k];
      if (p.Path != q.Path || p.StartMode != q.StartMode || p.WindowMode != q.WindowMode ||
          p.CloseApp != q.CloseApp || p.Parameter != q.Parameter) {
        return false;
      }
    }
  }
  return true;
}

TEST(SettingsStore, WithoutAFileEverythingHasItsDefaultAndTheFirstSaveWritesAllKeys) {
  SettingsWorld world;
  ASSERT_TRUE(world.Load());
  EXPECT_TRUE(world.dialogs.messages().empty());
  EXPECT_EQ(world.state.Meter.LogFileName, world.folder.File("tarivo.LOG"));
  EXPECT_EQ(world.state.Settings.WarnZeitMin, "05,00");
  EXPECT_TRUE(world.state.Menu.ZoneItem(Zone::City).Checked);
  // Without a stored date the last start counts as today, so a first run does not look like one
  // after a long pause.
  EXPECT_EQ(world.state.Startup.LastRunStartDate, *EncodeDate(1999, 3, 15));
  EXPECT_EQ(world.state.Settings.Connections[0].Logdatei, "(Kontextmenü)");

  ASSERT_TRUE(world.Save());
  const std::string ini = world.Ini();
  // The longer texts hold several lines on purpose: finding them shows the order of the keys and
  // that nothing stands between them. The file is in Windows-1252, so the ü of the default log
  // choice is the single byte FC.
  for (const char* line : {"[Fenster]\r\nXPos=336\r\nYPos=338\r\n", "Zone=City\r\n",
                           "Datum=15.03.99\r\n", "WarnZeitDM=01:00:00\r\n", "Einheiten=400\r\n",
                           "[Arcor]\r\n0=\r\n1=\r\n2=0\r\n3=0\r\n4=(Kontextmen\xFC)\r\n",
                           "[T-Online]\r\n", "DarstArt=0\r\nVer=720\r\n"}) {
    EXPECT_NE(ini.find(line), std::string::npos) << line;
  }
}

TEST(SettingsStore, ASavedRecordLoadsAsTheSameRecord) {
  SettingsWorld world({"Arcor", "T-Online", "Leer"});
  ASSERT_TRUE(world.Load());
  CoreState& state = world.state;
  state.Settings.Connections[0] = EntryWithPrograms("Arcor", 3);
  // Each program takes five keys from 5 on, so twelve of them reach key 64. That checks keys of
  // two digits as well as the end of the list. The third entry keeps its defaults and shows that
  // the long list does not run over into it.
  state.Settings.Connections[1] = EntryWithPrograms("T-Online", 12);
  state.Settings.TitelformatLang = true;
  state.Settings.Signal = 2;
  state.Settings.Sound = "/home/anna/klingel.wav";
  state.Settings.WarnZeit = "7";
  state.Settings.Einheiten = "150";
  state.Settings.Analog = false;
  state.Settings.GridHeight = "";
  state.Window.Left = 12;
  state.Window.Top = -4;
  state.Chart.DarstArt = 2;
  state.Meter.CityPlusUsed = 77;
  // What two data tariffs counted; a file name may hold the separator.
  state.Meter.VolumeAccounts["daten.rst"] = {1'500'000'000'000, 36234, 36235};
  state.Meter.VolumeAccounts["Mobil/a;b.rst"] = {0, 0, -1};
  MnuCityZoneClick(state.Menu, state.Display, Zone::WU91);
  ToggleSpecialTariff(state.Menu, SpecialTariff::CityPlus);
  // The expected values are copied out, because Reset overwrites the state that the test has set
  // up. The copy is taken before the save, which may change the entries' password fields.
  const CoreState saved = state;
  ASSERT_TRUE(world.Save());

  world.Reset({"Arcor", "T-Online", "Leer"});
  ASSERT_TRUE(world.Load());
  const CoreState& loaded = world.state;
  EXPECT_TRUE(SameConnections(loaded.Settings.Connections, saved.Settings.Connections));
  // The passwords are the keyring's; the file keeps none.
  EXPECT_EQ(world.secrets.secrets,
            (std::map<std::string, std::string>{{"Arcor", "geheim"}, {"T-Online", "geheim"}}));
  EXPECT_NE(world.Ini().find("[Arcor]\r\n0=user-Arcor\r\n1=\r\n2=11\r\n"), std::string::npos);
  EXPECT_TRUE(loaded.Settings.Connections[0].Password.empty());
  EXPECT_TRUE(loaded.Settings.TitelformatLang);
  EXPECT_EQ(loaded.Settings.Signal, 2);
  EXPECT_EQ(loaded.Settings.Sound, "/home/anna/klingel.wav");
  EXPECT_EQ(loaded.Settings.WarnZeit, "7");
  EXPECT_EQ(loaded.Settings.Einheiten, "150");
  EXPECT_FALSE(loaded.Settings.Analog);
  EXPECT_EQ(loaded.Window.Left, 12);
  EXPECT_EQ(loaded.Window.Top, -4);
  EXPECT_EQ(loaded.Chart.DarstArt, 2);
  EXPECT_EQ(loaded.Meter.CityPlusUsed, 77);
  EXPECT_EQ(loaded.Meter.VolumeAccounts, saved.Meter.VolumeAccounts);
  // The zone and the special tariff are menu marks and not fields of the settings, so a load has
  // to set the marks again, including those of the group items above them.
  EXPECT_EQ(MarkedZone(loaded.Menu), Zone::WU91);
  EXPECT_TRUE(loaded.Menu.MnuService.Checked);
  EXPECT_TRUE(loaded.Menu.MnuCityPlus.Checked);
  EXPECT_TRUE(loaded.Menu.MnuSonder.Checked);
  EXPECT_FALSE(loaded.Menu.MnuCityWeekend.Checked);
}

// Every password comes back exactly as typed: from the keyring, where the options put it,
// and from a file of an older copy, which keeps it (in its scrambled, encoded form) as long
// as no keyring can take it; it is moved on the first save that can. Among them passwords
// whose scrambled form holds a line break, a NUL, a blank at either end, or begins with the
// mark of the hexadecimal form.
TEST(SettingsStore, PasswordsComeBackExactlyAsTyped) {
  // Scrambling twice gives the text back, so a password made by scrambling "gehe " has that very
  // text, with its blank at the end, as its scrambled form. Some literals are split in two because
  // a hex escape takes in all the hex digits that follow: "\x9B" directly before "abc" would be
  // read as one number.
  const std::vector<std::string> passwords = {"geheim", " mit Blanks ", "\xC2\xA5yen",
                                              "Ende\xC2\xAF",
                                              "\xC3\x9B"
                                              "abc",
                                              "\xC2\xA8"
                                              "x",
                                              "\xE2\x80\xA6"
                                              "dots",
                                              "äöüß€", std::string(256, 'p'),
                                              // stored with a blank at its end, its start
                                              ScramblePassword("gehe "), ScramblePassword(" gehe")};
  for (const std::string& password : passwords) {
    const auto number = &password - passwords.data();
    SettingsWorld world({"Arcor"});
    ASSERT_TRUE(world.Load());
    ConnectionSettings& typed = world.state.Settings.Connections[0];
    // The options leave a typed password scrambled and marked as changed, so the test does the
    // same. The keyring must then receive the plain text, and the file an empty key 1.
    typed.Password = ScramblePassword(password);
    typed.PasswordChanged = true;
    ASSERT_TRUE(world.Save());
    EXPECT_TRUE(world.secrets.secrets["Arcor"] == password) << "password number " << number;
    EXPECT_NE(world.Ini().find("[Arcor]\r\n0=\r\n1=\r\n"), std::string::npos) << number;

    // The file of an older copy, read while no keyring answers: it stays as it was.
    world.secrets.secrets.clear();
    world.secrets.available = false;
    // The older form is built in the order the store uses: scrambled, then encoded so that it fits
    // on one line, then turned into the file's character set.
    const std::string old_file =
        "[Arcor]\r\n0=\r\n1=" + Utf8ToCp1252(EncodeStoredPassword(ScramblePassword(password))) +
        "\r\n";
    world.folder.Write("tarivo.INI", old_file);
    world.Reset({"Arcor"});
    ASSERT_TRUE(world.Load());
    // With no keyring to take the password, a save must write the same section again. An encoding
    // that changed with each save would ruin the password after a few runs.
    ASSERT_TRUE(world.Save());
    EXPECT_NE(world.Ini().find(old_file), std::string::npos) << number;
    world.Reset({"Arcor"});
    ASSERT_TRUE(world.Load());
    // The loaded record holds the scrambled form, so scrambling it once more yields what was
    // typed.
    EXPECT_TRUE(ScramblePassword(world.state.Settings.Connections[0].Password) == password)
        << "password number " << number;
    // A keyring that answers takes it, and the file lets it go.
    world.secrets.available = true;
    // No password is typed and nothing is loaded in between: the save itself moves the password
    // that the record still carries.
    ASSERT_TRUE(world.Save());
    EXPECT_TRUE(world.secrets.secrets["Arcor"] == password) << "password number " << number;
    EXPECT_NE(world.Ini().find("[Arcor]\r\n0=\r\n1=\r\n"), std::string::npos) << number;
  }
}

TEST(SettingsStore, AHandWrittenFileReadsAsProfileFilesDo) {
  SettingsWorld world({"Arcor", "Sprung", "Kurz", "Fehlt"});
  // The file mixes what hand editing brings: section and key names in another case, blanks around
  // the equals sign, hexadecimal numbers, words in place of numbers and sections in any order. In
  // [Sprung] the keys 5 to 9 form one program and 10 to 14 are absent, so the program at 15 lies
  // behind a gap.
  world.folder.Write("tarivo.INI",
                     "[KONFIGURATION]\r\n"
                     "zone = city\r\n"
                     "Signal = 0x2\r\n"
                     "titelleiste=0\r\n"
                     "Minimiert=2\r\n"
                     "AutoMaxMin=ja\r\n"
                     "Analyzer=" +
                         std::string(1100, 'a') +
                         "\r\n"
                         "[cityplus]\r\n"
                         "Verbraucht=0x10\r\n"
                         "[Sprung]\r\n"
                         "0=u\r\n1=\r\n2=0\r\n3=0\r\n4=log\r\n"
                         "5=/bin/a\r\n6=1\r\n7=0\r\n8=1\r\n9=\r\n"
                         "15=/bin/verloren\r\n"
                         "[Kurz]\r\n"
                         "0=nur\r\n"
                         "[Arcor]\r\n"
                         "0=x\r\n1=\r\n2=4\r\n3=5\r\n4=(Kontextmenü)\r\n5=/bin/halb\r\n6=1\r\n");
  ASSERT_TRUE(world.Load());
  const CoreState& state = world.state;
  // "city" is no stored zone text: City Call is selected.
  EXPECT_EQ(MarkedZone(state.Menu), Zone::City);
  EXPECT_EQ(state.Settings.Signal, 2);
  EXPECT_FALSE(state.Settings.Titelleiste);
  // A switch is read as a number and any value but zero turns it on, so 2 counts as on. The word
  // "ja" is read as zero and counts as off.
  EXPECT_TRUE(state.Settings.Minimiert);
  EXPECT_FALSE(state.Settings.AutoMaxMin);
  // A value longer than 1023 characters is cut to that length when read.
  EXPECT_EQ(state.Settings.Analyzer.size(), 1023u);
  EXPECT_EQ(state.Meter.CityPlusUsed, 16);

  const auto& connections = state.Settings.Connections;
  // Reading stops at the first group without a program, so the one behind the gap is not taken up.
  ASSERT_EQ(connections[1].Programs.size(), 1u);
  EXPECT_EQ(connections[1].Programs[0].Path, "/bin/a");
  EXPECT_EQ(connections[1].Programs[0].CloseApp, "1");
  // A section with only its first key, and an entry without a section, both get the defaults for
  // whatever is absent.
  EXPECT_EQ(connections[2].UserId, "nur");
  EXPECT_EQ(connections[2].Tarif, "0");
  EXPECT_EQ(connections[2].Logdatei, "(Kontextmenü)");
  EXPECT_TRUE(connections[2].Programs.empty());
  EXPECT_EQ(connections[3].VorlaufZeit, "0");
  EXPECT_TRUE(connections[3].Programs.empty());
  // A group of five cut short keeps what it has.
  ASSERT_EQ(connections[0].Programs.size(), 1u);
  EXPECT_EQ(connections[0].Programs[0].Path, "/bin/halb");
  EXPECT_EQ(connections[0].Programs[0].StartMode, "1");
  EXPECT_EQ(connections[0].Programs[0].WindowMode, "0");
}

TEST(SettingsStore, ReadErrorsEndTheProgram) {
  // A date that no calendar has, a date that is no date and a number that is no number each make
  // the load fail. The last one fails in both kinds of load, as the units are read by both.
  const struct {
    const char* file;
    bool at_start;
  } cases[] = {
      {"[CityPlus]\r\nDatum=31.02.99\r\n", true},
      {"[CityPlus]\r\nDatum=gestern\r\n", true},
      {"[CityPlus]\r\nEinheiten=viel\r\n", true},
      {"[CityPlus]\r\nEinheiten=viel\r\n", false},
  };
  for (const auto& c : cases) {
    SettingsWorld world;
    world.folder.Write("tarivo.INI", c.file);
    // A failed load returns false and reports one error, and it is for the caller to end the
    // program on that result.
    EXPECT_FALSE(world.Load(c.at_start)) << c.file;
    EXPECT_EQ(world.dialogs.messages(),
              (std::vector<RecordingDialogs::Message>{{MessageKind::Error, kIniReadError}}));
  }
  // Datum is only read at the start: Cancel in the options dialog does not look at it.
  SettingsWorld cancel;
  cancel.folder.Write("tarivo.INI", "[CityPlus]\r\nDatum=31.02.99\r\n");
  EXPECT_TRUE(cancel.Load(false));
}

// One start without dial-up networking switches watching off for that run only: the user's
// stored choice is saved unchanged, so that the next start with a network meters again.
TEST(SettingsStore, WithoutDialUpNetworkingAutomatikIsOffForTheRunAndKeptInTheFile) {
  // Both stored choices are tried: a "1" must not be lost through the run without a network, and a
  // "0" must not become a "1" when the file is written.
  for (const char* stored : {"1", "0"}) {
    SettingsWorld world;
    world.folder.Write("tarivo.INI",
                       std::string("[Konfiguration]\r\nAutomatik=") + stored + "\r\n");
    // This has to be known before the load, which is what switches watching off for the run.
    world.state.Dial.DialUpAvailable = false;
    ASSERT_TRUE(world.Load());
    EXPECT_FALSE(world.state.Settings.Automatik);
    ASSERT_TRUE(world.Save());
    EXPECT_NE(world.Ini().find(std::string("Automatik=") + stored + "\r\n"), std::string::npos);
    // The new state no longer says that dial-up networking is absent, so this load takes the
    // stored choice as it stands.
    world.Reset({"Arcor", "T-Online"});
    ASSERT_TRUE(world.Load());
    EXPECT_EQ(world.state.Settings.Automatik, std::string(stored) == "1");
  }
}

TEST(SettingsStore, CancelRestoresWhatTheDialogEditsAndKeepsTheRest) {
  SettingsWorld world;
  ASSERT_TRUE(world.Load());
  ASSERT_TRUE(world.Save());
  // Two changes are of the kind the dialog edits, and two are not: the window's place and the
  // marked zone can change while the dialog is open. Cancel must bring back only the first two.
  world.state.Settings.WarnZeit = "99";
  world.state.Settings.Connections[0].UserId = "geändert";
  world.state.Window.Left = 5;
  MnuCityZoneClick(world.state.Menu, world.state.Display, Zone::Region50);
  ASSERT_TRUE(world.Load(false));
  EXPECT_EQ(world.state.Settings.WarnZeit, "15");
  EXPECT_EQ(world.state.Settings.Connections[0].UserId, "");
  EXPECT_EQ(world.state.Window.Left, 5);
  EXPECT_EQ(MarkedZone(world.state.Menu), Zone::Region50);
}

TEST(SettingsStore, LogFileFromTheCommandLineIsKeptAndSaved) {
  SettingsWorld world;
  world.folder.Write("tarivo.INI", "[Konfiguration]\r\nLogFile=/alt/alt.LOG\r\n");
  // The flag is set before the load, so the load keeps the path already in the state and passes
  // over the file's own. The next save then writes the path from the command line in place of the
  // old one.
  world.state.Startup.LogFromCommandLine = true;
  world.state.Meter.LogFileName = world.folder.File("test.LOG");
  ASSERT_TRUE(world.Load());
  EXPECT_EQ(world.state.Meter.LogFileName, world.folder.File("test.LOG"));
  ASSERT_TRUE(world.Save());
  EXPECT_NE(world.Ini().find("LogFile=" + world.folder.File("test.LOG") + "\r\n"),
            std::string::npos);
}

// A log path longer than the file keeps whole (an edited file) is not cut to another path:
// the default log is used, and that is said; one just within is taken as it is.
TEST(SettingsStore, ALogPathTooLongToBeReadWholeFallsBackToTheDefaultLog) {
  // The two lengths lie on either side of the limit: the longest path that is read whole, and one
  // well beyond it.
  for (const size_t length : {IniDocument::kMaxValueCharacters, size_t{1252}}) {
    SettingsWorld world;
    world.state.Startup.ProgramName = "tarivo";
    // The slash, the letters and the four characters of the ending add up to exactly the given
    // length.
    const std::string path = "/" + std::string(length - 5, 'a') + ".LOG";
    world.folder.Write("tarivo.INI", "[Konfiguration]\r\nLogFile=" + path + "\r\n");
    ASSERT_TRUE(world.Load());
    if (length <= IniDocument::kMaxValueCharacters) {
      EXPECT_EQ(world.state.Meter.LogFileName, path);
      EXPECT_TRUE(world.dialogs.messages().empty());
      continue;
    }
    EXPECT_EQ(world.state.Meter.LogFileName, world.folder.File("tarivo.LOG"));
    EXPECT_EQ(world.dialogs.messages(),
              (std::vector<RecordingDialogs::Message>{
                  {MessageKind::Warning, LogPathTooLongMessage(world.folder.File("tarivo.LOG"))}}));
  }
}

TEST(SettingsStore, RemovingTheLastProgramLeavesOnlyTheFixedKeys) {
  SettingsWorld world({"Arcor"});
  ASSERT_TRUE(world.Load());
  world.state.Settings.Connections[0] = EntryWithPrograms("Arcor", 2);
  ASSERT_TRUE(world.Save());
  // The file already holds the keys 5 to 14 of two programs. A save that only wrote the current
  // keys would leave those behind, and the next load would bring the removed programs back.
  world.state.Settings.Connections[0].Programs.clear();
  ASSERT_TRUE(world.Save());
  const std::string ini = world.Ini();
  const size_t section = ini.find("[Arcor]\r\n");
  ASSERT_NE(section, std::string::npos);
  // The search covers everything from the section's header to the end of the file. The text "5="
  // would also be found in a key such as 15, so no key ending in 5 may be left.
  const std::string rest = ini.substr(section);
  EXPECT_EQ(rest.find("5="), std::string::npos);
  EXPECT_NE(rest.find("4=Arcor\r\n"), std::string::npos);
}

TEST(SettingsStore, EntriesNamedLikeTheProgramsSectionsKeepTheirOwnSection) {
  SettingsWorld world({"Konfiguration", "@home"});
  ASSERT_TRUE(world.Load());
  world.state.Settings.Connections[0].UserId = "anna";
  world.state.Settings.Connections[1].UserId = "bert";
  ASSERT_TRUE(world.Save());
  const std::string ini = world.Ini();
  // An entry named like one of the program's own sections gets an @ before its name. A name that
  // starts with @ already gets another one, or an entry called "@Konfiguration" would share the
  // section made for "Konfiguration".
  EXPECT_NE(ini.find("[@Konfiguration]\r\n0=anna\r\n"), std::string::npos);
  EXPECT_NE(ini.find("[@@home]\r\n0=bert\r\n"), std::string::npos);
  EXPECT_NE(ini.find("WarnZeit=15\r\n"), std::string::npos);
  world.Reset({"Konfiguration", "@home"});
  ASSERT_TRUE(world.Load());
  EXPECT_EQ(world.state.Settings.Connections[0].UserId, "anna");
  EXPECT_EQ(world.state.Settings.Connections[1].UserId, "bert");
  EXPECT_EQ(world.state.Settings.WarnZeit, "15");
}

TEST(SettingsStore, SectionsOfEntriesNotInThePhonebookStayUntouched) {
  SettingsWorld world({"Arcor"});
  world.folder.Write("tarivo.INI", "[Alt]\r\n0=bleibt\r\n");
  ASSERT_TRUE(world.Load());
  ASSERT_TRUE(world.Save());
  // Position 0 shows more than that the section survives: it also keeps its place, and the new
  // sections come after it.
  EXPECT_EQ(world.Ini().find("[Alt]\r\n0=bleibt\r\n"), 0u);
}

// An older copy's password leaves the file only once the keyring has it: a keyring that
// refuses the write, and a file that cannot be written after the keyring took it (as when
// the program dies between the two), each leave it in one place at least.
TEST(SettingsStore, AnOlderFilesPasswordMovesToTheKeyringWithoutALoss) {
  const std::string stored = Utf8ToCp1252(EncodeStoredPassword(ScramblePassword("geheim")));
  const std::string old_file = "[Arcor]\r\n0=anna\r\n1=" + stored + "\r\n";
  // The keyring is written before the file. If it refuses, the file keeps the password. If only
  // the file write fails, the password is in both places, which does no harm. Only when both
  // succeed does it leave the file.
  const struct {
    bool keyring_takes_it;
    bool file_written;
    bool in_keyring, in_file;
  } cases[] = {
      {false, true, false, true},
      {true, false, true, true},
      {true, true, true, false},
  };
  for (const auto& c : cases) {
    SettingsWorld world({"Arcor"});
    world.folder.Write("tarivo.INI", old_file);
    ASSERT_TRUE(world.Load());
    EXPECT_TRUE(ScramblePassword(world.state.Settings.Connections[0].Password) == "geheim");
    world.secrets.writes_fail = !c.keyring_takes_it;
    world.files.writes_done = 0;
    // With no writes allowed, the save of the file fails. The large number stands for no limit.
    world.files.writes_allowed = c.file_written ? 1 << 30 : 0;
    // The result speaks only of the file: a keyring that refuses does not make the save fail, as
    // the password then simply stays in the file.
    EXPECT_EQ(world.Save(), c.file_written);
    EXPECT_EQ(world.secrets.secrets.count("Arcor") == 1, c.in_keyring) << c.keyring_takes_it;
    EXPECT_EQ(world.Ini().find("1=" + stored) != std::string::npos, c.in_file)
        << c.keyring_takes_it << c.file_written;
    // Loaded again, the entry dials with it, wherever it is.
    world.Reset({"Arcor"});
    world.secrets.writes_fail = false;
    world.files.writes_allowed = 1 << 30;
    ASSERT_TRUE(world.Load());
    // PasswordToDial has to find the password in either place, so the same check holds for all
    // three cases.
    EXPECT_TRUE(PasswordToDial(world.state.Settings.Connections[0], world.state.Dial,
                               world.services(world.files)) == "geheim");
  }
}

TEST(SettingsStore, AFailedSaveLeavesThePreviousFileAsItWas) {
  SettingsWorld world({"Arcor"});
  ASSERT_TRUE(world.Load());
  ASSERT_TRUE(world.Save());
  const std::string before = world.Ini();
  // The changes touch an entry, the window and a plain setting, so a file written in part would
  // differ from the earlier one in at least one place.
  world.state.Settings.Connections[0] = EntryWithPrograms("Arcor", 1);
  world.state.Window.Left = 1;
  world.state.Settings.WarnZeitMin = "01,00";
  world.files.writes_done = 0;
  world.files.writes_allowed = 0;
  world.dialogs.Clear();
  EXPECT_FALSE(world.Save());
  EXPECT_EQ(world.dialogs.messages(),
            (std::vector<RecordingDialogs::Message>{{MessageKind::Error, kIniWriteError}}));
  EXPECT_EQ(world.files.writes_done, 1) << "the whole file is one write";
  EXPECT_EQ(world.Ini(), before);
  EXPECT_EQ(world.state.Settings.WarnZeitMin, "01,00") << "the record is unchanged";
  // The record still holds the changes, so a second save writes them without the user entering
  // anything again.
  world.files.writes_allowed = 1 << 30;
  ASSERT_TRUE(world.Save());
  EXPECT_NE(world.Ini().find("WarnZeitMin=01,00\r\n"), std::string::npos);
}

// Phonebook entries may be named freely (NetworkManager profiles are free text); a name
// that a section header cannot carry as it stands gets a form of its own, read back alike.
TEST(SettingsStore, EntryNamesASectionCannotCarryKeepTheirSettings) {
  // The names hold brackets, blanks at the ends, nothing at all, and the percent sign that the
  // escaped form itself uses.
  const std::vector<std::string> names = {"Provider [O2]", " Arcor ", "[x", "", "a]b", "100%"};
  SettingsWorld world(names);
  ASSERT_TRUE(world.Load());
  for (size_t i = 0; i < names.size(); ++i)
    world.state.Settings.Connections[i].UserId = "kunde" + std::to_string(i);
  size_t sections = 0;
  // A name that was written in one form and looked for in another would add a new section with
  // each save, so the count of sections must stay the same over three saves.
  for (int save = 0; save < 3; ++save) {
    ASSERT_TRUE(world.Save());
    const std::string ini = world.Ini();
    size_t count = 0;
    // Only headers after a line break are counted. One at the very start of the file is missed,
    // but it is missed in each save alike, so the comparison holds.
    for (size_t at = ini.find("\r\n["); at != std::string::npos; at = ini.find("\r\n[", at + 1))
      ++count;
    if (save == 0)
      sections = count;
    EXPECT_EQ(count, sections) << "save " << save;
  }
  world.Reset(names);
  ASSERT_TRUE(world.Load());
  for (size_t i = 0; i < names.size(); ++i)
    EXPECT_EQ(world.state.Settings.Connections[i].UserId, "kunde" + std::to_string(i)) << names[i];
  // Distinct names never share a section, plain names keep their plain one.
  std::set<std::string> distinct;
  // The names come in pairs that a careless form would merge: "a]" becomes "a%5D" when escaped,
  // which is also a plain name in the list. Eight names must therefore give eight sections.
  for (const char* name : {"a]", "a%5D", "@a]", "@a%5D", "x", " x", "x ", "Konfiguration"})
    distinct.insert(ConnectionSectionName(name));
  EXPECT_EQ(distinct.size(), 8u);
  EXPECT_EQ(ConnectionSectionName("T-Online"), "T-Online");
  EXPECT_EQ(ConnectionSectionName("Provider [O2]"), "@Provider [O2%5D");
}

TEST(SettingsStore, KillingTheProgramDuringSavesNeverDamagesTheFile) {
  TempFolder folder;
  // The wait before the kill grows with the round, from 2 milliseconds to 30.5, so that the kills
  // fall at different moments of the saving.
  for (int round = 0; round < 20; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child saves in an endless loop and never gets back to the test code. It ends only
    // through the parent's kill.
    if (child == 0) {
      SettingsWorld world({"Arcor", "T-Online"});
      // This process ends by SIGKILL: its own folder goes now, the shared one stays.
      std::filesystem::remove_all(world.folder.path());
      world.state.Startup.IniFileName = folder.File("tarivo.INI");
      world.state.Settings.Connections[0] = EntryWithPrograms("Arcor", 4);
      for (int i = 0;; ++i) {
        // The changing number makes each saved file differ from the one before, so that every
        // round of the loop has something new to write.
        world.state.Meter.CityPlusUsed = i;
        world.Save();
      }
    }
    ::usleep(2000 + round * 1500);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);

    // The parent reads the file with a world of its own, as the next start of the program would.
    // No file at all also loads, which covers a child killed before its first save was done.
    SettingsWorld reader({"Arcor", "T-Online"});
    reader.state.Startup.IniFileName = folder.File("tarivo.INI");
    ASSERT_TRUE(reader.Load()) << "round " << round;
    const std::string ini = folder.Read("tarivo.INI");
    if (!ini.empty()) {
      // The first section's header and the last line break are both there only if the file was
      // neither cut at its end nor begun in the middle.
      EXPECT_EQ(ini.substr(0, 9), "[Fenster]") << "round " << round;
      EXPECT_EQ(ini.substr(ini.size() - 2), "\r\n") << "round " << round;
    }
  }
}

// A file system that ends the process with SIGKILL at its first replace of a file, right
// before the rename or right after it.
class KillAtReplace final : public testing::FileSystemWrapper {
 public:
  explicit KillAtReplace(bool after) : FileSystemWrapper(disk_), after_(after) {}
  bool ReplaceFile(const std::string& path, std::string_view bytes, bool owner_only) override {
    // SIGKILL cannot be caught, so nothing after it runs: no destructor, no cleanup of a temporary
    // file. That is as close to a sudden end of the program as a test can get.
    if (!after_)
      ::kill(::getpid(), SIGKILL);
    // The real replace is carried out completely before the kill, so the new file is in place
    // although the store never learns of it.
    FileSystemWrapper::ReplaceFile(path, bytes, owner_only);
    ::kill(::getpid(), SIGKILL);
    // Not reached in practice, since the process has ended by then, but the function needs a
    // result.
    return false;
  }

 private:
  PosixFileSystem disk_;
  bool after_;
};

TEST(SettingsStore, AKillAtTheRenameLeavesTheOldOrTheNewSettingsWhole) {
  for (bool after : {false, true}) {
    SettingsWorld old_world({"Arcor", "T-Online"});
    // Three programs in the old settings and ten in the new make it plain which of the two a later
    // load has read.
    old_world.state.Settings.Connections[0] = EntryWithPrograms("Arcor", 3);
    ASSERT_TRUE(old_world.Save());
    const std::string old_file = old_world.Ini();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child works on a copy of the state that names the same settings file, and only its own
      // store uses the file system that kills.
      KillAtReplace files(after);
      CoreState state = old_world.state;
      state.Settings.Connections[0] = EntryWithPrograms("Arcor", 10);
      state.Settings.WarnZeit = "42";
      SettingsStore store(state, old_world.services(files));
      // The save does not return, because the replace inside it ends the process. Should it
      // return, the child exits normally, and the check for a signal in the parent fails.
      store.SaveSettings();
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::string file = old_world.Ini();
    if (!after) {
      EXPECT_EQ(file, old_file);
    } else {
      EXPECT_NE(file.find("WarnZeit=42\r\n"), std::string::npos);
      // Ten programs of five keys from 5 on end with key 54, so finding it shows that the list was
      // written to its end.
      EXPECT_NE(file.find("54="), std::string::npos) << "all ten programs of the new settings";
    }
    SettingsWorld reader({"Arcor", "T-Online"});
    reader.state.Startup.IniFileName = old_world.state.Startup.IniFileName;
    ASSERT_TRUE(reader.Load());
    EXPECT_EQ(reader.state.Settings.Connections[0].Programs.size(), after ? 10u : 3u);
  }
}

// The last run's start date has a two-digit year: it is the year nearest to today, so a
// file of 1999 read in 2026 still starts a new CityPlus period.
TEST(SettingsStore, TheLastStartDateIsReadInTheYearNearestToday) {
  SettingsWorld world;
  // Seen from December 2026, 1999 is 27 years away and 2099 is 73, so "99" is read as 1999. Read
  // as 2099, the last start would lie in the future.
  world.clock.SetLocal(At(2026, 12, 20, 12));
  world.folder.Write("tarivo.INI", "[CityPlus]\r\nDatum=15.03.99\r\n");
  ASSERT_TRUE(world.Load());
  EXPECT_EQ(FormatLongDate(world.state.Startup.LastRunStartDate), "15.03.1999");
}

TEST(Settings, AGridHeightOfNoneOrZeroIsTheAutomaticHeight) {
  // Only a number above zero is a height. Text that is no number and a negative number count as
  // automatic too, so an edited file cannot give rows without height.
  const std::pair<const char*, std::optional<int>> cases[] = {{"", std::nullopt},
                                                              {"0", std::nullopt},
                                                              {"00", std::nullopt},
                                                              {"ab", std::nullopt},
                                                              {"-3", std::nullopt},
                                                              {"7", 7},
                                                              {"18", 18}};
  for (const auto& [text, height] : cases) {
    Settings settings;
    settings.GridHeight = text;
    EXPECT_EQ(GridRowHeight(settings), height) << "'" << text << "'";
  }
}

TEST(ScramblePassword, TwiceGivesTheTextBack) {
  const std::string typed = "Sesam öffne dich!";
  const std::string stored = ScramblePassword(typed);
  // The scrambled form has to differ from the typed text and may not be shorter. Applying the same
  // function again undoes it, which is why one function serves for both storing and showing a
  // password.
  EXPECT_FALSE(stored == typed);
  EXPECT_EQ(stored.size() >= typed.size(), true);
  EXPECT_TRUE(ScramblePassword(stored) == typed);
}

}  // namespace
}  // namespace tarivo
