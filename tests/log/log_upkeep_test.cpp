// The log viewer's window rules and the upkeep of log files: deleting, copying, CSV,
// printing, other and new log files.
#include <gtest/gtest.h>

#include "log/log_entry.h"
#include "log/log_export.h"
#include "log/log_files.h"
#include "log/log_print.h"
#include "log/log_viewer.h"
#include "platform/clipboard.h"
#include "platform/headless/memory_file_system.h"
#include "program/core.h"
#include "program/core_records.h"
#include "state/core_state.h"
#include "support/fake_platform.h"
#include "support/file_system_wrapper.h"
#include "support/meter_world.h"
#include "tariff/ruleset.h"

namespace tarivo {
namespace {

using testing::At;

// A log holding this text alone has no entries. Tests append entry lines to it, so the header is
// row 0 of the viewer and the first entry is row 1.
const std::string kHeader = std::string(kLogHeaderLine) + "\r\n";

// Builds one entry of March 1999 in the fixed columns of a log file. The weekday stays "Mo."
// whatever the day, so tests must not expect it to match the date. An empty name also drops the
// blank before it, and the line then ends with the amount.
std::string Line(int day, const char* duration, int units, const char* amount,
                 const char* name = "Arcor") {
  // The text up to the amount takes 56 characters, so a name of up to 68 still fits with its blank
  // and CR LF. A longer one would be cut by snprintf and lose the line end, joining two entries.
  char line[128];
  std::snprintf(line, sizeof line, "Mo. %02d.03.1999 10:00:00 10:00:00 %s C V %3d %6s%s%s\r\n", day,
                duration, units, amount, *name ? " " : "", name);
  return line;
}

// Files in memory in which the log itself, or its backup, cannot be replaced.
class RefusingFiles final : public testing::FileSystemWrapper {
 public:
  // The base is constructed before the member memory, so at this point it is handed an object that
  // does not exist yet. The base's constructor must do no more than keep the reference.
  RefusingFiles() : FileSystemWrapper(memory) {}
  bool ReplaceFile(const std::string& path, std::string_view bytes, bool owner_only) override {
    // A refused path fails without reaching the files in memory, so the old content stays to be
    // checked. The path is compared exactly, letter case included.
    return path != refused && FileSystemWrapper::ReplaceFile(path, bytes, owner_only);
  }
  bool CreateFile(const std::string& path, std::string_view bytes, bool owner_only) override {
    return path != refused && FileSystemWrapper::CreateFile(path, bytes, owner_only);
  }
  bool KeepCopyAs(const std::string& path, const std::string& copy) override {
    // Here the target of the copy is compared, not its source. Refusing "/d/tarivo.OLD" therefore
    // makes the backup fail while the log itself can still be written.
    return copy != refused && FileSystemWrapper::KeepCopyAs(path, copy);
  }
  // Tests read and change the files through this member directly, which goes around the refusal
  // above. That is how they play another program changing a log.
  MemoryFileSystem memory;
  std::string refused;
};

// Keeps each text in the order it was set, so a test can tell "nothing was copied" (no texts) from
// "an empty text was copied" (one text).
class RecordingClipboard final : public Clipboard {
 public:
  void SetText(const std::string& text) override { texts.push_back(text); }
  std::vector<std::string> texts;
};

// A viewer on /d/tarivo.LOG in memory, as the main window opens it.
struct UpkeepWorld : testing::FakePlatform {
  // The log goes straight into memory and the state is filled by hand, without the program's own
  // start. LogFileList holds names without extension and LogFileNames the real file names. Tests
  // that change one of them alone do so because the function under test reads that one.
  explicit UpkeepWorld(const std::string& log, DateTime today = At(1999, 3, 20, 12))
      : FakePlatform(today) {
    files.memory.files["/d/tarivo.LOG"] = log;
    state.ProgramFolder = "/d/";
    state.Meter.LogFileName = "/d/tarivo.LOG";
    state.Startup.IniFileName = "/d/tarivo.INI";
    state.Log.LogFileList = {"tarivo"};
    state.Log.LogFileNames = {"tarivo.LOG"};
  }
  // FormCreate has to come first: it settles the layout, the buttons and the log to view, and
  // FormShow then loads that log. The entries are all selected afterwards, which several tests
  // rely on when they click without selecting anything.
  bool Open() {
    viewer.FormCreate(390, 11);
    return viewer.FormShow();
  }
  // The map's operator[] makes an empty file if there is none. To check that the log is gone, use
  // count on the map, as this accessor would bring it back.
  std::string& Log() { return files.memory.files["/d/tarivo.LOG"]; }

  // The order of these three members matters. The viewer is initialized from the records of state
  // and from services on files, so both must be declared before it, and they outlive it at
  // destruction.
  RefusingFiles files;
  CoreState state;
  LogViewer viewer{LogViewerRecordsOf(state), services(files)};
};

// Row n is day n with n + 1 units and n times ten minutes, so a wrong row shows up in the date,
// the units and the amount alike.
const std::string kFive = kHeader + Line(1, "00:10:00", 2, "0,24") +
                          Line(2, "00:20:00", 3, "0,36") + Line(3, "00:30:00", 4, "0,48") +
                          Line(4, "00:40:00", 5, "0,61") + Line(5, "00:50:00", 6, "0,73");

TEST(LogViewerWindow, TheWindowsRulesAtCreation) {
  UpkeepWorld world(kFive);
  // Set before FormCreate, because the state of the delete button is worked out there and not
  // asked for again by the check below.
  world.state.Meter.Running = true;
  world.state.Settings.GridHeight = "0";
  world.viewer.FormCreate(780, 11);
  EXPECT_FALSE(world.viewer.BtnLoeschEnabled) << "a meter runs as the viewer opens";
  EXPECT_FALSE(world.viewer.BtnChangeLogEnabled) << "only one log file";
  // The widths follow the first argument of FormCreate. With 390 this column is 22 wide, as the
  // stored layout in a later test shows, and with 780 it is twice that.
  EXPECT_EQ(world.viewer.Layout.ColumnWidths[0], 44);
  EXPECT_EQ(world.viewer.Layout.ColumnWidths[9], 130);
  EXPECT_EQ(world.viewer.Layout.RowHeight, 16) << "GridHeight 0 is the automatic height";
  EXPECT_EQ(world.viewer.ViewedLogFile, "/d/tarivo.LOG");

  UpkeepWorld other(kFive);
  // A second name in LogFileList is enough to enable changing the log. LogFileNames still has one
  // entry here.
  other.state.Log.LogFileList = {"arcor", "tarivo"};
  other.state.Settings.GridHeight = "20";
  other.viewer.FormCreate(390, 11);
  EXPECT_TRUE(other.viewer.BtnLoeschEnabled);
  EXPECT_TRUE(other.viewer.BtnChangeLogEnabled);
  EXPECT_EQ(other.viewer.Layout.RowHeight, 20);
  ASSERT_TRUE(other.viewer.FormShow());
  EXPECT_EQ(other.viewer.Caption(), "Logdatei anzeigen / tarivo.LOG");
}

// While a connection is metered into one log, the entries of another may be deleted.
TEST(LogDeletion, AnotherLogThanTheMeteredOneMayLoseEntries) {
  UpkeepWorld world(kFive);
  world.files.memory.files["/d/arcor.LOG"] = kFive;
  // ViewLogFile takes an index into this list: 0 is arcor.LOG, and 1 is tarivo.LOG, the log being
  // metered.
  world.state.Log.LogFileNames = {"arcor.LOG", "tarivo.LOG"};
  world.state.Meter.Running = true;
  world.viewer.FormCreate(390, 11);
  ASSERT_TRUE(world.viewer.FormShow());
  // The viewer starts on the metered log, so deleting is off until another log is viewed.
  EXPECT_FALSE(world.viewer.BtnLoeschEnabled);
  world.viewer.ViewLogFile(0);
  EXPECT_TRUE(world.viewer.BtnLoeschEnabled);
  world.viewer.SelectRows(1, 1);
  world.dialogs.confirm_answers = {true};
  EXPECT_TRUE(world.viewer.BtnLoeschClick());
  // What remains is the header and everything from the second entry on, so exactly the first entry
  // was cut.
  EXPECT_EQ(world.files.memory.files["/d/arcor.LOG"], kHeader + kFive.substr(kFive.find("Mo. 02")));
  world.viewer.ViewLogFile(1);
  EXPECT_FALSE(world.viewer.BtnLoeschEnabled);
  world.viewer.SelectRows(1, 1);
  // A yes is waiting, and the click is made although the button is disabled. The refusal must
  // therefore come from the click handler itself, not just from the greyed button.
  world.dialogs.confirm_answers = {true};
  EXPECT_FALSE(world.viewer.BtnLoeschClick());
  EXPECT_EQ(world.Log(), kFive);
}

TEST(LogViewerWindow, TheViewerOpensOnlyWhileLoggingIsOn) {
  UpkeepWorld world(kFive);
  EXPECT_TRUE(LogViewerMayOpen(world.state.Log, world.services(world.files)));
  // Switching logging off is the one change between the two calls, so it alone explains the
  // refusal and its message.
  world.state.Log.LogEnabled = false;
  EXPECT_FALSE(LogViewerMayOpen(world.state.Log, world.services(world.files)));
  EXPECT_EQ(world.dialogs.messages().back().text, "Zugriff nicht möglich!");
}

TEST(LogViewerWindow, CityPlusRowsAreTakenWhenShown) {
  // The units used are capped at the allowance: 412 of 400 show as 400 used and 0 left, not as
  // -12. With 12 used, 400 - 12 = 388 are left.
  const struct {
    const char* allowance;
    int used;
    bool marked;
    const char* verbraucht;
    const char* verfuegbar;
  } cases[] = {{"400", 412, true, "400", "0"}, {"400", 12, false, "12", "388"}};
  for (const auto& c : cases) {
    UpkeepWorld world(kFive);
    // These values have to be in the state before the viewer opens, since they are read into its
    // fields at that point. Whether the group is enabled follows the check mark in the menu, not
    // the units.
    world.state.Settings.Einheiten = c.allowance;
    world.state.Meter.CityPlusUsed = c.used;
    world.state.Menu.MnuCityPlus.Checked = c.marked;
    ASSERT_TRUE(world.Open());
    EXPECT_EQ(world.viewer.CityPlus.EdtCPEinheiten, c.allowance);
    EXPECT_EQ(world.viewer.CityPlus.EdtCPVerbraucht, c.verbraucht);
    EXPECT_EQ(world.viewer.CityPlus.EdtCPVerfuegbar, c.verfuegbar);
    EXPECT_EQ(world.viewer.CityPlus.Enabled, c.marked);
  }
}

TEST(LogViewerWindow, TheLayoutIsStoredOnlyWhileLoggingIsOn) {
  UpkeepWorld world(kFive);
  ASSERT_TRUE(world.Open());
  // A changed copy stands for the window as the user left it. FormDestroy is given that layout and
  // writes it, and the viewer's own Layout stays as it was.
  ViewerLayout layout = world.viewer.Layout;
  layout.Width = 600;
  layout.Height = 400;
  layout.ColumnWidths[9] = 99;
  world.viewer.FormDestroy(layout);
  const std::string ini = world.files.memory.files["/d/tarivo.INI"];
  EXPECT_NE(ini.find("[Fenster]\r\nLog_Width=600\r\nLog_Height=400\r\nLog_Row0=22\r\n"),
            std::string::npos);
  EXPECT_NE(ini.find("Log_Row9=99\r\n"), std::string::npos);
  // Each world has files of its own, so the INI is carried over by hand to act as the next start
  // of the program.
  UpkeepWorld again(kFive);
  again.files.memory.files["/d/tarivo.INI"] = ini;
  again.viewer.FormCreate(390, 11);
  EXPECT_EQ(again.viewer.Layout.Width, 600);
  EXPECT_EQ(again.viewer.Layout.ColumnWidths[9], 99);

  // With logging off the INI is not even created, so a layout from such a run cannot overwrite a
  // stored one.
  UpkeepWorld off(kFive);
  off.state.Log.LogEnabled = false;
  off.viewer.FormCreate(390, 11);
  off.viewer.FormDestroy(layout);
  EXPECT_FALSE(off.files.memory.files.count("/d/tarivo.INI"));
}

TEST(LogViewerWindow, TopRows) {
  UpkeepWorld world(kFive);
  ASSERT_TRUE(world.Open());
  // Five entries in a window of three rows: 5 - 3 + 1 = 3, so rows 3 to 5 are seen. When they all
  // fit, as with ten rows, the top is row 1.
  EXPECT_EQ(world.viewer.LoadedTopRow(3), 3u) << "the last entry at the bottom";
  EXPECT_EQ(world.viewer.LoadedTopRow(10), 1u);
  world.viewer.SelectRows(4, 5);
  // Two rows fit, so the selection of rows 4 and 5 is shown from row 4. With ten rows there is
  // nothing to scroll, and the result is empty rather than a row number.
  EXPECT_EQ(world.viewer.RangeTopRow(2), std::optional<size_t>(4));
  EXPECT_EQ(world.viewer.RangeTopRow(10), std::nullopt);
  UpkeepWorld header(kHeader);
  ASSERT_TRUE(header.Open());
  // Without entries the top is row 0, the header, as there is no row 1 to show.
  EXPECT_EQ(header.viewer.LoadedTopRow(10), 0u);
}

TEST(LogViewerWindow, SelectionsPastTheTableAreClamped) {
  UpkeepWorld world(kHeader + Line(1, "00:10:00", 2, "0,24") + Line(2, "00:20:00", 3, "0,36"));
  ASSERT_TRUE(world.Open());
  world.viewer.SelectRows(1, 5);
  EXPECT_EQ(world.viewer.last(), 2u);
  EXPECT_EQ(world.viewer.Fields.EdtEintraege, "2");
  // A range given backwards is not swapped. It counts as no selection, and the field for the
  // number of entries is emptied rather than set to "0".
  world.viewer.SelectRows(2, 1);
  EXPECT_FALSE(world.viewer.HasSelection());
  EXPECT_EQ(world.viewer.Fields.EdtEintraege, "");
}

// In 2026, a 1999 log's own dates select its entries: a two-digit year is the one nearest
// to today. Blank padding as the date mask allows it is read; a damaged line outside the
// range does not stop the selection.
TEST(LogViewerWindow, DateFieldsOfAnOldLogTodayAndTheirPadding) {
  // The damaged line takes row 6 and the entry of the 9th row 7, since a line that cannot be read
  // still counts as a row. In 2026, "99" is 1999, 27 years back, because 2099 would be 73 years
  // ahead.
  UpkeepWorld world(kFive + "Mo. xx.03.1999 damaged line that is long enough\r\n" +
                        Line(9, "00:10:00", 2, "0,24"),
                    At(2026, 12, 20, 12));
  ASSERT_TRUE(world.Open());
  world.dialogs.Clear();  // all rows, the damaged one included, were summed at the opening
  world.viewer.Fields.EdtDatumVon = " 2. 3.99";
  world.viewer.Fields.EdtDatumBis = "04.03.99";
  // Leaving the date field applies both dates at once, so both must be filled in before the call.
  // " 2. 3.99" is read as 02.03.1999, which selects rows 2 to 4.
  world.viewer.EdtDatumVonExit();
  EXPECT_EQ(world.viewer.first(), 2u);
  EXPECT_EQ(world.viewer.last(), 4u);
  EXPECT_EQ(world.viewer.Fields.EdtEintraege, "3");
  world.viewer.Fields.EdtDatumVon = "09.03.99";
  world.viewer.Fields.EdtDatumBis = "09.03.99";
  world.viewer.EdtDatumVonExit();
  EXPECT_EQ(world.viewer.first(), 7u);
  EXPECT_EQ(world.viewer.Fields.EdtEintraege, "1");
  EXPECT_TRUE(world.dialogs.messages().empty());
}

TEST(LogDeletion, TheSelectedEntriesGoAndABackupKeepsTheLogAsItWas) {
  UpkeepWorld world(kFive);
  ASSERT_TRUE(world.Open());
  world.viewer.SelectRows(2, 3);
  world.dialogs.confirm_answers = {true};
  // A connection metered meanwhile appended a line and began another.
  world.Log() += Line(6, "00:01:00", 1, "0,12") + "Mo. 06.03.1999 11:00:00";
  // Taken after the append, so the backup is expected to hold the log as it is at the click,
  // including the lines the viewer has not loaded.
  const std::string before = world.Log();
  EXPECT_TRUE(world.viewer.BtnLoeschClick());
  // Comparing the whole list also proves that the question was asked once. Its dates are those of
  // the selected rows.
  EXPECT_EQ(world.dialogs.asked_confirmations,
            std::vector<std::string>{
                "Sollen die 2 markierten Einträge vom 02.03.1999 bis 03.03.1999 gelöscht werden?"});
  // The cut is made in the file as it now is, not in the text loaded at the opening. Writing the
  // loaded text back would lose the new entry and the line just begun.
  EXPECT_EQ(world.Log(), kHeader + Line(1, "00:10:00", 2, "0,24") + Line(4, "00:40:00", 5, "0,61") +
                             Line(5, "00:50:00", 6, "0,73") + Line(6, "00:01:00", 1, "0,12") +
                             "Mo. 06.03.1999 11:00:00");
  EXPECT_EQ(world.files.memory.files["/d/tarivo.OLD"], before);
  // Entries 1, 4, 5 and 6 remain. The line without its end stays in the file but is not counted as
  // an entry.
  EXPECT_EQ(world.viewer.EntryCount(), 4u);
  EXPECT_EQ(world.viewer.Fields.EdtEintraege, "4") << "reloaded, all selected";
}

// A second deletion keeps the rows of the first: each deletion's backup moves one place
// back, the last five kept.
TEST(LogDeletion, EveryDeletionOfTheRunKeepsItsBackup) {
  UpkeepWorld world(kFive);
  ASSERT_TRUE(world.Open());
  std::vector<std::string> befores;
  for (int deletion = 0; deletion < 4; ++deletion) {
    befores.push_back(world.Log());
    // After each deletion the log has been loaded again, so row 1 is the next oldest entry. Four
    // of the five entries go this way, one at a time.
    world.viewer.SelectRows(1, 1);
    world.dialogs.confirm_answers = {true};
    ASSERT_TRUE(world.viewer.BtnLoeschClick());
  }
  auto& files = world.files.memory.files;
  EXPECT_EQ(files["/d/tarivo.OLD"], befores[3]);
  EXPECT_EQ(files["/d/tarivo.OLD.1"], befores[2]);
  // After four deletions the backups run from .OLD, the newest, to .OLD.3, the oldest, so .OLD.4
  // is not there yet.
  EXPECT_EQ(files["/d/tarivo.OLD.3"], befores[0]) << "the first deletion's rows are kept";
  EXPECT_FALSE(files.count("/d/tarivo.OLD.4"));
}

TEST(LogDeletion, NothingIsDeletedWithoutAYesASelectionOrWhileMetering) {
  for (int variant = 0; variant < 3; ++variant) {
    UpkeepWorld world(kFive);
    ASSERT_TRUE(world.Open());
    // The user says no in the first variant only. The other two have a yes waiting, so there the
    // missing selection or the running meter must be what stops the deletion.
    world.dialogs.confirm_answers = {variant != 0};
    if (variant == 1)
      world.viewer.SelectRows(6, 6);
    // Row 6 lies past the five entries, which leaves nothing selected in the variant above. This
    // one sets the meter after the opening, so the handler must look at it at the click.
    if (variant == 2)
      world.state.Meter.Running = true;  // a meter began while the viewer was open
    EXPECT_FALSE(world.viewer.BtnLoeschClick()) << variant;
    EXPECT_EQ(world.Log(), kFive) << variant;
    // The backup is made only for a deletion that goes ahead. Otherwise each refused click would
    // push an older backup one place back.
    EXPECT_FALSE(world.files.memory.files.count("/d/tarivo.OLD")) << variant;
  }
}

TEST(LogDeletion, AFailedWriteLeavesTheLogAsItWas) {
  // The backup comes before the cut, and each step has its own message. If the backup fails, the
  // log is not touched at all.
  const struct {
    const char* refused;
    const char* message;
  } cases[] = {{"/d/tarivo.OLD", "Zeilen konnten nicht gelöscht werden!"},
               {"/d/tarivo.LOG", "Logdatei konnte nicht gelöscht werden!"}};
  for (const auto& c : cases) {
    UpkeepWorld world(kFive);
    ASSERT_TRUE(world.Open());
    world.viewer.SelectRows(2, 3);
    world.dialogs.confirm_answers = {true};
    // Refused only after the viewer is open, so the opening is the same in both cases and just the
    // deletion meets the failure.
    world.files.refused = c.refused;
    EXPECT_FALSE(world.viewer.BtnLoeschClick());
    EXPECT_EQ(world.Log(), kFive);
    EXPECT_EQ(world.dialogs.messages().back().text, c.message);
    // A failed deletion must not switch logging off, or later connections would go unrecorded.
    EXPECT_TRUE(world.state.Log.LogEnabled);
  }
  // A log changed behind the viewer's back (lines deleted elsewhere) is not cut blindly.
  UpkeepWorld changed(kFive);
  ASSERT_TRUE(changed.Open());
  changed.dialogs.confirm_answers = {true};
  // The five rows loaded are still selected, but the file now holds one entry. Cutting by row
  // number would hit lines the user did not choose, so the click gives up and leaves the file
  // alone.
  changed.Log() = kHeader + Line(1, "00:10:00", 2, "0,24");
  EXPECT_FALSE(changed.viewer.BtnLoeschClick());
  EXPECT_EQ(changed.Log(), kHeader + Line(1, "00:10:00", 2, "0,24"));
  // A log removed meanwhile is not made anew, empty, by the deletion.
  UpkeepWorld removed(kFive);
  ASSERT_TRUE(removed.Open());
  removed.dialogs.confirm_answers = {true};
  removed.files.memory.files.erase("/d/tarivo.LOG");
  EXPECT_FALSE(removed.viewer.BtnLoeschClick());
  EXPECT_FALSE(removed.files.memory.files.count("/d/tarivo.LOG"));
}

TEST(LogCopy, TheTitleRowAndTheSelectedRowsWithTheColumnsOfTheFile) {
  UpkeepWorld world(kFive);
  ASSERT_TRUE(world.Open());
  world.viewer.SelectRows(2, 3);
  RecordingClipboard clipboard;
  world.viewer.BtnClipBrdClick(clipboard);
  ASSERT_EQ(clipboard.texts.size(), 1u);
  // The title row is copied although only rows 2 and 3 are selected. With one currency and no
  // ruleset the columns are exactly those of the file, so the file's own lines serve as the
  // expected text.
  EXPECT_EQ(clipboard.texts[0],
            kHeader + Line(2, "00:20:00", 3, "0,36") + Line(3, "00:30:00", 4, "0,48"));
}

// With nothing selected (a date range without entries) nothing is copied, and the user is
// told why rather than handed empty totals.
TEST(LogCopy, NothingSelectedIsSaidAndNothingCopied) {
  UpkeepWorld world(kFive);
  ASSERT_TRUE(world.Open());
  // The entries run from the 1st to the 5th, so this range is valid but matches none of them.
  world.viewer.Fields.EdtDatumVon = "20.03.99";
  world.viewer.Fields.EdtDatumBis = "21.03.99";
  world.viewer.EdtDatumVonExit();
  ASSERT_FALSE(world.viewer.HasSelection());
  RecordingClipboard clipboard;
  world.viewer.BtnClipBrdClick(clipboard);
  EXPECT_TRUE(clipboard.texts.empty());
  ASSERT_FALSE(world.dialogs.messages().empty());
  EXPECT_EQ(world.dialogs.messages().back().text, kNothingSelectedMessage);
  EXPECT_FALSE(world.viewer.SelectionToActOn());
  EXPECT_FALSE(world.viewer.MayPrint());
  world.viewer.BtnAllesMarkClick();
  EXPECT_TRUE(world.viewer.MayPrint());
  // A log of nothing but its header prints nothing, and says nothing.
  UpkeepWorld empty(kHeader);
  ASSERT_TRUE(empty.Open());
  // Counted after the opening, so that a message from loading the log is not mistaken for one from
  // MayPrint.
  const size_t said = empty.dialogs.messages().size();
  EXPECT_FALSE(empty.viewer.MayPrint());
  EXPECT_EQ(empty.dialogs.messages().size(), said);
}

TEST(LogExport, CsvOfTheSelection) {
  UpkeepWorld world(kHeader + Line(1, "00:10:00", 2, "0,24", "Uni; Mensa \"Nord\"") +
                    Line(2, "00:20:00", 3, "0,36", ""));
  ASSERT_TRUE(world.Open());
  // A name holding a semicolon or quotes is put in quotes, with its own quotes doubled. The
  // weekday loses its dot and the amount its padding. Without a ruleset the currency is DM, and an
  // entry without byte counts leaves the last two fields empty, so each row keeps its thirteen
  // fields.
  EXPECT_EQ(
      world.viewer.SelectedCsv(),
      "Wochentag;Datum;Login;Logout;Dauer;Zone;Tarif;Einheiten;Betrag;Verbindung;Währung;Empfangen;"
      "Gesendet\r\n"
      "Mo;01.03.1999;10:00:00;10:00:00;00:10:00;C;V;2;0,24;\"Uni; Mensa \"\"Nord\"\"\";DM;;\r\n"
      "Mo;02.03.1999;10:00:00;10:00:00;00:20:00;C;V;3;0,36;;DM;;\r\n");
}

// "Als CSV speichern" writes the selection to the file chosen; a file that cannot be written
// is said, and nothing else changes.
TEST(LogExport, SavingTheSelectionAsCsv) {
  UpkeepWorld world(kHeader + Line(1, "00:10:00", 2, "0,24", "Uni"));
  ASSERT_TRUE(world.Open());
  EXPECT_TRUE(world.viewer.SaveSelectionAsCsv("/d/auswahl.csv"));
  EXPECT_EQ(world.files.memory.files["/d/auswahl.csv"], world.viewer.SelectedCsv());
  // The count before the refused save shows that the failure gives exactly one message, and that
  // the successful save is not part of it.
  const size_t said = world.dialogs.messages().size();
  world.files.refused = "/d/gesperrt.csv";
  EXPECT_FALSE(world.viewer.SaveSelectionAsCsv("/d/gesperrt.csv"));
  ASSERT_EQ(world.dialogs.messages().size(), said + 1);
  EXPECT_EQ(world.dialogs.messages().back().text, kCsvWriteError);
  EXPECT_EQ(world.dialogs.messages().back().kind, MessageKind::Error);
}

TEST(LogPrint, TitleColumnsRowsTotalsAndPageBreaks) {
  // The entries come to 200 × 1 + 7 = 207 units and 200 × 0,12 + 12,34 = 36,34 DM. That is enough
  // rows for more than one page, and the last one carries larger figures than the others.
  std::string log = kHeader;
  for (int i = 0; i < 200; ++i)
    log += Line(1 + i % 28, "00:01:00", 1, "0,12");
  log += Line(28, "00:01:00", 7, "12,34");
  UpkeepWorld world(log);
  ASSERT_TRUE(world.Open());
  // At 600 dots per inch a distance given in 1/300 inch is doubled: the top margin of 60/300 inch
  // is y = 120. The page is 6600 dots high, which is 11 inches.
  const PrintLayout layout = LayoutLogPrint(world.viewer, PrinterMetrics{600, 600, 6600});
  ASSERT_GT(layout.pages, 1);
  const PrintedText& title = layout.texts[0];
  EXPECT_EQ(title.text, "Logdatei vom 01.03.99 bis 28.03.99");
  EXPECT_EQ(title.x, 1600);
  EXPECT_EQ(title.y, 120);
  EXPECT_EQ(layout.texts[1].text, "WT:");
  EXPECT_EQ(layout.texts[1].x, 500);
  EXPECT_EQ(layout.texts[1].y, 360);
  // Text 0 is the title and texts 1 to 10 are the ten column titles, so the first entry begins at
  // 11. A column for rulesets would shift this index, but no entry here names one.
  EXPECT_EQ(layout.texts[11].text, "Mo.");  // the first entry, one step further down
  EXPECT_EQ(layout.texts[11].y, 480);
  // A page ends 150/300 inch above its bottom; the next begins 60/300 inch from its top
  // with the column titles; every page ends with its number.
  int last_y_on_first_page = 0;
  bool titles_on_second_page = false;
  std::vector<std::string> page_numbers;
  for (const PrintedText& text : layout.texts) {
    // Page numbers stand below the printable rows, 180 dots above the bottom. They are skipped for
    // the lowest row, since 6420 would break the limit of 6300 checked below.
    if (text.text.rfind("Seite ", 0) == 0) {
      page_numbers.push_back(text.text);
      EXPECT_EQ(text.y, 6600 - 180);
      continue;
    }
    if (text.page == 0)
      last_y_on_first_page = std::max(last_y_on_first_page, text.y);
    if (text.page == 1 && text.y == 120 && text.text == "WT:")
      titles_on_second_page = true;
  }
  EXPECT_TRUE(titles_on_second_page);
  EXPECT_EQ(page_numbers.front(), "Seite 1 von " + std::to_string(layout.pages));
  EXPECT_EQ(page_numbers.size(), static_cast<size_t>(layout.pages));
  EXPECT_LE(last_y_on_first_page, 6600 - 300);
  // Finds the first text that matches exactly. A missing one comes back as a dummy whose
  // coordinates fit none of the positions expected, so the check fails without reading past the
  // list.
  const auto find = [&](const std::string& text) {
    for (const PrintedText& printed : layout.texts)
      if (printed.text == text)
        return printed;
    return PrintedText{-1, 0, 0, ""};
  };
  EXPECT_EQ(find("Gesamt (201 Einträge):").x, 740);
  // The figures end where their column ends: 200 × 0,12 + 12,34 under the amounts, and
  // the units, however many digits they have.
  const PrintedText total = find("36,34");
  // For right-aligned text x is the right edge, so the total lines up with the amounts above it
  // however many digits it has.
  EXPECT_EQ(total.x, 3500);
  EXPECT_TRUE(total.right_aligned);
  EXPECT_EQ(find("207").x, 3180);
  EXPECT_TRUE(find("207").right_aligned);
  // Pages count from 0, so the last is pages - 1. The totals come after the entries and must end
  // up there.
  EXPECT_EQ(find("Durchschnitt:").page, layout.pages - 1);
  // 207 units over 201 entries with two decimals; 36,34 DM over 201.
  EXPECT_EQ(find("1,03").x, 3180);
  EXPECT_EQ(find("0,18").x, 3500);
  UpkeepWorld empty(kHeader);
  ASSERT_TRUE(empty.Open());
  // A log without entries gives no page at all, not a page with just a title.
  EXPECT_EQ(LayoutLogPrint(empty.viewer, PrinterMetrics{}).pages, 0);
}

// A DM connection, and one of a ruleset in EUR under a name longer than the name column.
const std::string kTwoCurrencies =
    kHeader + Line(1, "00:10:00", 2, "0,24") +
    "Mo. 02.03.1999 10:00:00 10:01:00 00:01:00 R R   1   0,23 [euro.rst] Beispiel-Onlinedienst "
    "Nord\r\n";

// The texts of each printed line, left to right, joined by "|".
std::vector<std::string> PrintedLines(const PrintLayout& layout) {
  // A new line begins whenever y differs from the text before, and the start value of -1 lets the
  // first text open one. The page is not compared, so this suits layouts whose neighbouring lines
  // differ in y. An empty text still adds its "|", which shows an empty column.
  std::vector<std::string> lines;
  int y = -1;
  for (const PrintedText& text : layout.texts) {
    if (text.y != y)
      lines.emplace_back();
    y = text.y;
    lines.back() += (lines.back().empty() ? "" : "|") + text.text;
  }
  return lines;
}

// The entry's "[euro.rst]" is matched with the file_name of an offered ruleset, and that ruleset
// supplies EUR. It is added after the viewer is constructed but before Open, in time for the
// loading of the log.
struct TwoCurrencyWorld : UpkeepWorld {
  TwoCurrencyWorld() : UpkeepWorld(kTwoCurrencies) {
    auto euro = std::make_shared<Ruleset>();
    euro->file_name = "euro.rst";
    euro->currency_symbol = "EUR";
    state.Rulesets.Offered = {euro};
  }
};

// The name column shows the connection's name; the ruleset stands in a column of its
// own; each currency has its own sum and average, named.
TEST(LogPrint, RulesetsInTheirOwnColumnAndASumPerCurrency) {
  TwoCurrencyWorld world;
  ASSERT_TRUE(world.Open());
  const PrintLayout layout = LayoutLogPrint(world.viewer, PrinterMetrics{300, 300, 3300});
  const std::vector<std::string> lines = PrintedLines(layout);
  EXPECT_EQ(lines[1],
            "WT:|Datum:    |Login:  |Logout: |Dauer:  |Z|T|GE:|DM:   |Verbindung:|Tarif:");
  // The "|" at the end is the empty ruleset column of an entry that names none.
  EXPECT_EQ(lines[2], "Mo.|01.03.1999|10:00:00|10:00:00|00:10:00|C|V|2|0,24|Arcor|");
  // The name is cut to 20 characters for print, and "[euro.rst]" has moved from the name into its
  // own column without the brackets.
  EXPECT_EQ(lines[3],
            "Mo.|02.03.1999|10:00:00|10:01:00|00:01:00|R|R|1|0,23|Beispiel-Onlinediens|euro.rst");
  // Duration and units are summed over both entries, 00:11:00 and 3, but the amount is that of the
  // DM entry alone: 0,24 and 0,23 are never added up.
  EXPECT_EQ(lines[4], "Gesamt (2 Einträge):|00:11:00|3|0,24|DM");
  // Duration and units are divided by both entries, 11:00 / 2 = 05:30 and 3 / 2 = 1,50. The amount
  // is divided by the entries of its currency, so it is 0,24 and not 0,12.
  EXPECT_EQ(lines[5], "Durchschnitt:|00:05:30|1,50|0,24|DM");
  EXPECT_EQ(lines[6], "Gesamt EUR:|0,23|EUR");
  EXPECT_EQ(lines[7], "Durchschnitt EUR:|0,23|EUR");
}

// A line's bytes stand under its name, and the data of the selection under the totals.
TEST(LogPrint, TheBytesUnderTheirLineAndUnderTheTotals) {
  UpkeepWorld world(std::string(kLogHeaderLine) + "\r\n" +
                    "Mo. 01.03.1999 10:00:00 10:10:00 00:10:00 C V   2   0,24 {E=250000 S=1000} "
                    "Arcor\r\n"
                    "Mo. 02.03.1999 10:00:00 10:10:00 00:10:00 C V   2   0,24 Uni\r\n");
  ASSERT_TRUE(world.Open());
  const PrintLayout layout = LayoutLogPrint(world.viewer, PrinterMetrics{300, 300, 3300});
  const std::vector<std::string> lines = PrintedLines(layout);
  // The byte counts in braces are taken out of the name and printed on a line of their own, with 1
  // kB as 1000 bytes.
  EXPECT_EQ(lines[2], "Mo.|01.03.1999|10:00:00|10:10:00|00:10:00|C|V|2|0,24|Arcor");
  EXPECT_EQ(lines[3], "250,0 kB empfangen, 1,0 kB gesendet");
  // An entry without byte counts gets no such line, so the next line is already the total.
  EXPECT_EQ(lines[4], "Mo.|02.03.1999|10:00:00|10:10:00|00:10:00|C|V|2|0,24|Uni");
  // The average counts just the entries that have byte counts: 250,0 kB over one entry, not 125,0
  // over two.
  EXPECT_EQ(lines[7],
            "Daten: 250,0 kB empfangen, 1,0 kB gesendet (Durchschnitt 250,0 kB und 1,0 kB)");
}

// Rulesets in their own column; amounts of two currencies under "Betrag:", each naming its
// own; one currency's under its name.
TEST(LogCopy, RulesetsInTheirOwnColumn) {
  TwoCurrencyWorld world;
  ASSERT_TRUE(world.Open());
  RecordingClipboard clipboard;
  world.viewer.BtnClipBrdClick(clipboard);
  ASSERT_EQ(clipboard.texts.size(), 1u);
  EXPECT_EQ(clipboard.texts[0],
            "WT: Datum:     Login:   Logout:  Dauer:   Z T GE: Betrag:    Verbindung:          "
            "Tarif:\r\n"
            "Mo. 01.03.1999 10:00:00 10:00:00 00:10:00 C V   2    0,24 DM Arcor\r\n"
            "Mo. 02.03.1999 10:00:00 10:01:00 00:01:00 R R   1   0,23 EUR Beispiel-Onlinediens "
            "euro.rst\r\n");
  // The title depends on the rows asked for: both together mix currencies, while either row alone
  // gives the name of its own.
  EXPECT_EQ(world.viewer.AmountTitle(1, 2), "Betrag:");
  EXPECT_EQ(world.viewer.AmountTitle(2, 2), "EUR:");
  EXPECT_EQ(world.viewer.AmountTitle(1, 1), "DM:");
  // The CSV keeps the whole name field and says each amount's currency.
  EXPECT_EQ(world.viewer.SelectedCsv(),
            "Wochentag;Datum;Login;Logout;Dauer;Zone;Tarif;Einheiten;Betrag;Verbindung;Währung;"
            "Empfangen;Gesendet\r\n"
            "Mo;01.03.1999;10:00:00;10:00:00;00:10:00;C;V;2;0,24;Arcor;DM;;\r\n"
            "Mo;02.03.1999;10:00:00;10:01:00;00:01:00;R;R;1;0,23;[euro.rst] Beispiel-Onlinedienst "
            "Nord;EUR;;\r\n");
  world.viewer.SelectRows(2, 2);
  // Emptied so that the size of 1 below counts the second copy alone.
  clipboard.texts.clear();
  world.viewer.BtnClipBrdClick(clipboard);
  ASSERT_EQ(clipboard.texts.size(), 1u);
  // The first 68 characters reach to the end of "Verbindung:". With a single currency the amount
  // column has its narrow form again, without a currency behind each amount.
  EXPECT_EQ(clipboard.texts[0].substr(0, 68),
            "WT: Datum:     Login:   Logout:  Dauer:   Z T GE: EUR:   Verbindung:");
}

TEST(LogFiles, OtherAndNewLogFilesByTheirRealNames) {
  UpkeepWorld world(kFive);
  // The file's real name is in small letters, and paths in memory are told apart by case. A path
  // made from the base name and ".LOG" would miss it.
  world.files.memory.files["/d/arcor.log"] = kHeader + Line(7, "00:10:00", 2, "0,24");
  world.state.Log.LogFileList = {"arcor", "tarivo"};
  world.state.Log.LogFileNames = {"arcor.log", "tarivo.LOG"};
  ASSERT_TRUE(world.Open());
  world.viewer.ViewLogFile(0);
  EXPECT_EQ(world.viewer.Caption(), "Logdatei anzeigen / arcor.log");
  EXPECT_EQ(world.viewer.EntryCount(), 1u);
  EXPECT_EQ(world.state.Meter.LogFileName, "/d/tarivo.LOG") << "the log in use stays";
  EXPECT_TRUE(world.dialogs.messages().empty());
  // A listed name is found whatever its letter case and gives the file's real name. One that is
  // not listed gets ".LOG" appended as typed.
  EXPECT_EQ(LogFilePathOf(world.state.ProgramFolder, world.state.Log, "ARCOR"), "/d/arcor.log");
  EXPECT_EQ(LogFilePathOf(world.state.ProgramFolder, world.state.Log, "neu"), "/d/neu.LOG");
  // Separators and dots are refused so that a typed name cannot lead out of the program folder.
  for (const char* bad : {"", "../x", "a/b", "."})
    EXPECT_FALSE(IsLogBaseName(bad)) << bad;
  EXPECT_TRUE(IsLogBaseName("arcor"));
  std::string typed;
  for (char c : std::string("Mai 99.txt"))
    if (IsLogNameCharacter(c))
      typed += c;
  // The blank and the dot are dropped while typing, so an extension typed by the user becomes part
  // of the base name.
  EXPECT_EQ(typed, "Mai99txt");
}

TEST(LogFiles, ANewLogFile) {
  testing::FakePlatform platform(At(1999, 3, 20, 12));
  RefusingFiles files;
  files.memory.files["/d/arcor.log"] = kHeader + Line(7, "00:10:00", 2, "0,24");
  Core core(platform.services(files));
  CoreState& state = core.state();
  state.ProgramFolder = "/d/";
  state.Meter.LogFileName = "/d/tarivo.LOG";
  core.log_writer().PrepareLogFile();
  // A log of that name is there: used only when the user says so, and left as it is.
  platform.dialogs.confirm_answers = {false, true};
  MnuNewLogClick(state.Meter, state.ProgramFolder, state.Log, platform.services(files),
                 core.log_writer(), "Arcor");
  EXPECT_EQ(state.Meter.LogFileName, "/d/tarivo.LOG") << "not to be used";
  MnuNewLogClick(state.Meter, state.ProgramFolder, state.Log, platform.services(files),
                 core.log_writer(), "Arcor");
  // The question names the file as it is on disk, "arcor.log", not as typed, "Arcor".
  EXPECT_EQ(platform.dialogs.asked_confirmations.back(), ExistingLogQuestion("arcor.log"));
  EXPECT_EQ(state.Meter.LogFileName, "/d/arcor.log") << "the existing file, left alone";
  // The existing log keeps its entry. Preparing it like a new one would have replaced it by a bare
  // header.
  EXPECT_EQ(files.memory.files["/d/arcor.log"], kHeader + Line(7, "00:10:00", 2, "0,24"));
  MnuNewLogClick(state.Meter, state.ProgramFolder, state.Log, platform.services(files),
                 core.log_writer(), "Mai99");
  // For a name not yet there no answer is needed. The letter case typed is kept, and the file
  // starts with the header alone.
  EXPECT_EQ(state.Meter.LogFileName, "/d/Mai99.LOG");
  EXPECT_EQ(files.memory.files["/d/Mai99.LOG"], kHeader);
  int marked = 0;
  // Checked counts as 0 or 1, so the sum is the number of marked items. A mark left on the former
  // log would make it 2.
  for (const MenuItemState& item : state.Menu.LogFileItems)
    marked += item.Checked;
  EXPECT_EQ(marked, 1);
  // A name the file system refuses keeps the log in use and logging on.
  files.refused = "/d/kaputt.LOG";
  MnuNewLogClick(state.Meter, state.ProgramFolder, state.Log, platform.services(files),
                 core.log_writer(), "kaputt");
  // The new name is taken over only once its file exists. Otherwise the meter would go on with a
  // log that cannot be written.
  EXPECT_EQ(state.Meter.LogFileName, "/d/Mai99.LOG");
  EXPECT_TRUE(state.Log.LogEnabled);
  EXPECT_EQ(platform.dialogs.messages().back().text, "Fehler beim Anlegen der Logdatei!");
  // Empty, too long or with other characters: nothing changes.
  for (const std::string& name : {std::string(), std::string(41, 'a'), std::string("a b")}) {
    MnuNewLogClick(state.Meter, state.ProgramFolder, state.Log, platform.services(files),
                   core.log_writer(), name);
    EXPECT_EQ(state.Meter.LogFileName, "/d/Mai99.LOG");
  }
}

TEST(LogFiles, LogsDifferingInLetterCaseAreTwoFiles) {
  testing::FakePlatform platform(At(1999, 3, 20, 12));
  MemoryFileSystem files;
  files.files["/d/Arcor.LOG"] = kHeader;
  files.files["/d/arcor.log"] = kHeader;
  Core core(platform.services(files));
  core.state().ProgramFolder = "/d/";
  core.state().Meter.LogFileName = "/d/arcor.log";
  core.log_writer().PrepareLogFile();
  int marked = 0;
  // The mark must compare names exactly. Ignoring letter case, it would fall on both files and the
  // sum would be 2.
  for (const MenuItemState& item : core.state().Menu.LogFileItems)
    marked += item.Checked;
  EXPECT_EQ(marked, 1);
}

TEST(LogExport, MonthBlocks) {
  // The third entry pads its two-digit year with blanks to the ten characters of the date column,
  // so the columns after it stay in place.
  const std::string log = kHeader + Line(1, "00:10:00", 2, "0,24") +
                          Line(2, "00:10:00", 2, "0,24") +
                          "Mi. 03.03.99   10:00:00 10:00:00 00:10:00 C V   2   0,24\r\n" +
                          "Do. 01.04.1999 10:00:00 10:00:00 00:10:00 C V   2   0,24\r\n";
  const LogTable table(log);
  // A year of two digits is the one the viewer reads: the same month as "03.1999".
  const std::vector<MonthBlock> blocks = MonthBlocks(table, At(1999, 5, 1, 12));
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0].month, "03.1999");
  // The bounds are row numbers counted from 1, and the last one belongs to the block: rows 1 to 3
  // are March and row 4 begins April.
  EXPECT_EQ(blocks[0].first, 1u);
  EXPECT_EQ(blocks[0].last, 3u);
  EXPECT_EQ(blocks[1].month, "04.1999");
  EXPECT_EQ(blocks[1].first, 4u);
}

// Dates that do not read are months of their own texts, however like the dates around
// them they look; the sums of each block are those of its rows.
TEST(LogExport, MonthBlocksOfDatesThatDoNotRead) {
  // The date must fill ten characters, or the fields after it shift. Since the entries are
  // otherwise alike, the sums of a block depend only on how many rows it has.
  const auto line = [](const char* date) {
    return std::string("Mo. ") + date + " 10:00:00 10:10:00 00:10:00 C V   2   0,24\r\n";
  };
  // Beside each date stands the block it belongs to: its month if the date reads, otherwise its
  // own text. A date such as 31.02.1999 thus splits February into two blocks, and the same
  // unreadable text twice in a row makes one.
  const struct {
    const char* date;
    const char* month;
  } rows[] = {
      {"27.02.1999", "02.1999"},
      {"28.02.1999", "02.1999"},
      {"31.02.1999", "31.02.1999"},
      {"01.02.1999", "02.1999"},
      {"15.13.1999", "15.13.1999"},
      {"03.13.1999", "03.13.1999"},
      {"03.13.1999", "03.13.1999"},
      {"03.03.1999", "03.1999"},
      {"00.03.1999", "00.03.1999"},
      {"29.03.99  ", "03.1999"},
      {"01.03.0000", "01.03.0000"},
      {"02.03.0000", "02.03.0000"},
      // A day that not every month has, right after a date of its month: read, not
      // matched by its text (1999 has no 29th of February; 2000 has).
      {"28.02.1999", "02.1999"},
      {"29.02.1999", "29.02.1999"},
      {"28.02.2000", "02.2000"},
      {"29.02.2000", "02.2000"},
      {"30.04.1999", "04.1999"},
      {"31.04.1999", "31.04.1999"},
  };
  std::string log = kHeader;
  for (const auto& row : rows)
    log += line(row.date);
  const LogTable table(log);
  const std::vector<MonthBlock> blocks = SummedMonthBlocks(table, At(1999, 5, 1, 12));
  // Only neighbours with the same month are joined, so "02.1999" turns up several times. The 18
  // rows come to 15 blocks.
  std::vector<std::string> expected;
  for (const auto& row : rows) {
    if (expected.empty() || expected.back() != row.month)
      expected.push_back(row.month);
  }
  std::vector<std::string> months;
  for (const MonthBlock& block : blocks) {
    months.push_back(block.month);
    // The same rows are summed a second time on their own, which would show a row counted in the
    // wrong block or left out where a block ends.
    const LogTotals read = SumLogRows(table, block.first, block.last);
    EXPECT_EQ(block.totals.duration, read.duration) << block.month;
    EXPECT_EQ(block.totals.units, read.units) << block.month;
    EXPECT_EQ(block.totals.amounts, read.amounts) << block.month;
  }
  EXPECT_EQ(months, expected);
  // Characters 46 to 48 of a line are the units, so "zwo" makes them unreadable. The summing then
  // throws instead of passing over the row and giving a total that is too small.
  EXPECT_THROW(SummedMonthBlocks(LogTable(log + line("01.04.1999").replace(46, 3, "zwo")),
                                 At(1999, 5, 1, 12)),
               ConversionError);
}

}  // namespace
}  // namespace tarivo
