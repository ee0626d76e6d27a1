#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "log/line_currency.h"
#include "log/log_figures.h"
#include "log/log_table.h"
#include "platform/services.h"
#include "tariff/projection.h"

namespace tarivo {

struct LogState;
struct MeterState;
struct PopupMenu;
struct RulesetState;
struct Settings;
struct StartupValues;

inline constexpr const char* kLogReadError = "Fehler beim Lesen der Logdatei!";
inline constexpr const char* kLogAccessError = "Zugriff nicht möglich!";
inline constexpr const char* kDeleteRenameError = "Zeilen konnten nicht gelöscht werden!";
inline constexpr const char* kNothingSelectedMessage =
    "Es sind keine Einträge markiert. Markieren Sie die Einträge mit der Maus, mit \"Alles "
    "markieren\" oder mit den Feldern \"Von:\" und \"Bis:\".";
inline constexpr const char* kDeleteWriteError = "Logdatei konnte nicht gelöscht werden!";
inline constexpr const char* kDeleteBusyError =
    "Die Logdatei wird gerade von einem anderen Programm beschrieben. Es wurde nichts "
    "gelöscht.";

class Clipboard;

// The abbreviations window's text: what the letters and columns of the log stand for.
inline constexpr const char* kCsvWriteError = "Die Datei konnte nicht geschrieben werden!";

inline constexpr const char* kAbbreviations =
    "WT: Wochentag\n"
    "Z : Tarifzone\n"
    " C: CityCall\n"
    " 5: Regiocall\n"
    " 2: GermanCall\n"
    " F: Fern (veraltet)\n"
    " S: Service 0180x,0190x\n"
    " T: T-Online (01910)\n"
    " R: Tarifdatei, ihr Name\n"
    "    in [ ] vor der Verbindung\n"
    "T : Tarif\n"
    " M: Mondschein\n"
    " F: Freizeit\n"
    " V: Vormittag\n"
    " N: Nachmittag\n"
    " $: Nacht\n"
    " P: CityPlus\n"
    " R: Tarifdatei\n"
    "GE: Gebühreneinheiten";

// The sum and the average amount of the selected entries of one currency, beside the label
// that names it: "EUR:".
struct CurrencyFields {
  std::string Label;
  std::string Sum;
  std::string Average;
};

// The fields below the log table. The date fields hold two-digit years; empty means the
// empty field. The amount fields are those of the first currency of the selection (DM
// when it holds any), named by LblDM; each further currency has fields of its own, as no
// amount is ever added to one of another currency.
// A selection's figures projected to the end of the period running today: the billing
// period, or else the month, when the selection lies between its first day and today.
struct ProjectionFields {
  ProjectionSpan Span;
  std::string LblHochrechnung;  // "Hochrechnung bis 31.03.1999 (Tag 10 von 31):"
  std::string EdtHDauer;        // the online time
  // Each currency's sum projected, as its label and the amount: {"DM:", "38,25"}.
  std::vector<std::pair<std::string, std::string>> Betraege;
  // The bytes received and sent; empty when no entry of the selection keeps any.
  std::string EdtHEmpfangen;
  std::string EdtHGesendet;
  std::string EdtHDaten;  // both together
  // The same as whole figures, for whoever writes them elsewhere.
  int64_t Seconds = 0;
  std::vector<std::pair<std::string, int64_t>> Hundredths;  // by currency
  std::optional<TrafficCounters> Bytes;
};

struct LogSummaryFields {
  std::string EdtDatumVon;
  std::string EdtDatumBis;
  std::string EdtDauer;
  std::string EdtEinheiten;
  std::string LblDM = "DM:";
  std::string EdtDM;
  std::string EdtEintraege;
  std::string EdtDDauer;
  std::string EdtDEinheiten;
  std::string EdtDDM;
  std::vector<CurrencyFields> FurtherCurrencies;
  // The bytes received and sent of the entries whose lines keep them, and their average
  // over those entries ("250,0 kB"); empty when no entry of the selection keeps any.
  std::optional<TrafficCounters> Bytes;
  int64_t BytesEntries = 0;
  std::string EdtEmpfangen;
  std::string EdtGesendet;
  std::string EdtDEmpfangen;
  std::string EdtDGesendet;
  std::optional<ProjectionFields> Hochrechnung;
};

// The label of a currency's amount fields: "DM:", "EUR:"; and the currency a label names.
std::string CurrencyLabel(std::string_view currency);
std::string CurrencyOfLabel(std::string_view label);

// The CityPlus rows under the summary, taken once when the viewer is shown.
struct CityPlusRows {
  std::string EdtCPVerbraucht;
  std::string EdtCPEinheiten;
  std::string EdtCPVerfuegbar;
  bool Enabled = false;  // only with the CityPlus mark of the main window's menu
};

// The viewer window's size and its column widths, in pixels.
struct ViewerLayout {
  int Width = 517;
  int Height = 458;
  std::array<int, kLogColumns> ColumnWidths{};
  int RowHeight = 16;
};

inline constexpr int kViewerMinimumWidth = 464;
inline constexpr int kViewerMinimumHeight = 285;

// Why the summary cannot read the figures of `line` (its duration, units and amount), as
// the message to show; empty when they read.
std::string LogLineError(std::string_view line);

// The viewer opens only while logging is on; otherwise "Zugriff nicht möglich!" is shown.
bool LogViewerMayOpen(const LogState& log, const Services& services);

// The log viewer without its window: one log file as rows, a block of selected rows and
// its summary, and the selections of the viewer's buttons and date fields. A text in the
// selection that cannot be read stops the step with the conversion message; the fields
// then keep what they showed.
class LogViewer {
 public:
  // The records the viewer reads; it changes none of them.
  struct Records {
    const LogState& log;
    const MeterState& meter;
    const Settings& settings;
    const StartupValues& startup;
    const PopupMenu& menu;
    const RulesetState& rulesets;
    const std::string& program_folder;
  };
  LogViewer(const Records& records, const Services& services);

  // The window is being made, its table `grid_width` pixels wide with a font
  // `font_height` pixels high: decides the buttons, the row height and the column widths,
  // reads the stored layout (only while logging is on) and takes the log file in use.
  void FormCreate(int grid_width, int font_height);
  // Each showing: loads the viewed file and takes the CityPlus rows.
  bool FormShow();
  // The window closes with `layout`: it is stored (only while logging is on).
  void FormDestroy(const ViewerLayout& layout);

  // "Logdatei anzeigen / " and the file name of the viewed file.
  std::string Caption() const;

  // Reads the file and selects all entries. False when it cannot be read (the read error
  // has been shown; the viewer closes).
  bool LoadLog(const std::string& path);
  // Reads the file as LoadLog does, and selects nothing: for a selection of its own, so
  // that only its lines are read.
  bool OpenLog(const std::string& path);
  // From the next load on, the figures of every row are kept once read, so that a window,
  // which sums selection after selection, does not read the lines again each time.
  void KeepRowFigures() { keep_figures_ = true; }

  // Selects rows first to last (both included); a first row at or past the row count
  // selects nothing. Then UpdateSummary.
  void SelectRows(size_t first, size_t last);
  void UpdateSummary();
  // The summary fields of rows first to last (both included) of the table shown, whose
  // sums are `totals`.
  LogSummaryFields SummaryFieldsOf(size_t first, size_t last, const LogTotals& totals) const;

  void BtnAllesMarkClick();
  // Either date field was left: selects the entries from the date in EdtDatumVon to the
  // one in EdtDatumBis.
  void EdtDatumVonExit();
  void BtnAktMonatClick();
  void BtnAbrZeitrClick();

  // The top row after a load, for a table showing `visible_rows` whole rows: the last
  // entry at the bottom.
  size_t LoadedTopRow(size_t visible_rows) const;
  // The top row after a date range was selected, when the range's first row would not be
  // visible otherwise.
  std::optional<size_t> RangeTopRow(size_t visible_rows) const;

  // Deletes the selected entries from the viewed file after the confirmation, keeping the
  // file as it was in a ".OLD" backup beside it, and loads it again. The file is read
  // afresh and replaced in one step; every line after the table's rows (an unfinished
  // head, lines appended since the load) is kept. Nothing happens without a selection, or
  // while a meter runs. On a failure the file stays as it was and the message is shown.
  // True when the entries were deleted.
  bool BtnLoeschClick();
  // The confirmation asked before: how many entries go, and the dates of the first and the
  // last of them.
  std::string DeleteQuestion() const;

  // The viewer shows the log file at `index` of LogFileList; the log in use stays.
  void ViewLogFile(size_t index);

  // Whether there are selected entries for copying, printing, saving or comparing; when
  // there are none, the user is told so.
  bool SelectionToActOn() const;
  // "Drucken" prints: not a log of nothing but its header (silently), nor without a
  // selection (said, as SelectionToActOn says it).
  bool MayPrint() const;

  // The title row and the selected rows as the clipboard gets them: each row its ten
  // cells with a blank after each but the last, every line ended by CR LF.
  std::string SelectedText() const;
  void BtnClipBrdClick(Clipboard& clipboard) const;
  // The currency of each line's amount, by the rulesets offered.
  LineCurrencies Currencies() const;
  // The amount column of rows `first` to `last` names its currency: "DM:" or "EUR:" when
  // all their amounts are in one, "Betrag:" when they differ, and each cell then names its
  // own ("0,24 EUR"). Worked out at each load for the whole log.
  std::string AmountTitle(size_t first, size_t last) const;
  bool CurrenciesDiffer(size_t first, size_t last) const;
  // The amount cell of a row, with its currency when `with_currency`.
  std::string AmountCellText(size_t row, bool with_currency) const;
  // The selected entries as CSV (UTF-8, ";" between fields, a header row first).
  std::string SelectedCsv() const;
  // Writes SelectedCsv() to the file at `path` (chosen by the user; ".csv" added to a name
  // without an extension), replacing it; a file that cannot be written is said. False then.
  bool SaveSelectionAsCsv(const std::string& path) const;
  // The file the save of the selection suggests: "tarivo-auswahl.csv" in the program's
  // folder.
  // The CSV file offered for the selection: "tarivo-auswahl.csv" in the folder a CSV was
  // last saved in this run, else in the user's documents folder `documents` (ending in
  // "/"), never the hidden data folder.
  std::string SuggestedCsvFile(const std::string& documents) const;

  // "Löschen" is offered unless the meter of this program writes the log shown; decided
  // when the window is made and whenever another log is shown.
  bool BtnLoeschEnabled = false;
  bool BtnChangeLogEnabled = false;  // more than one log file
  CityPlusRows CityPlus;
  ViewerLayout Layout;

  const LogTable& table() const { return table_; }
  // Rows of entries (the header row not counted).
  size_t EntryCount() const { return table_.RowCount() > 0 ? table_.RowCount() - 1 : 0; }
  bool HasSelection() const { return first_ < table_.RowCount() && first_ > 0; }
  size_t first() const { return first_; }
  size_t last() const { return last_; }
  // After a month or billing-period selection of more than one row: the row the table
  // scrolls to the top.
  std::optional<size_t> TopRowRequest;

  LogSummaryFields Fields;
  std::string ViewedLogFile;

 private:
  bool MeterWritesViewedLog() const;
  std::optional<ProjectionFields> ProjectionFieldsOf(size_t first, size_t last,
                                                     const LogTotals& totals) const;
  void SelectDateRange();
  void RequestTopRowForBlock();
  DateTime Today() const;
  void LoadViewerLayout();
  void SaveViewerLayout();
  // Replaces the viewed file by itself without the bytes from `cut_from` to `cut_to`,
  // keeping the old one as the ".OLD" backup; the lock is held.
  bool RewriteWithout(size_t cut_from, size_t cut_to);

  Records records_;
  Services services_;
  LogTable table_;
  bool keep_figures_ = false;
  LogFigures figures_;
  size_t first_ = 0;
  size_t last_ = 0;
};

// A CSV of the selection was saved at `saved_path`: the next is offered in its folder.
void NoteCsvFolder(LogState& log, const std::string& saved_path);

}  // namespace tarivo
