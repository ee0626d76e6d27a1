/*
 * Holds the state behind the log window: the loaded table, the selected block of rows (first_ to
 * last_), and the summary texts computed from that block. Loading a file drops the old table and
 * index, reads the new one and then selects its entries; a change of selection goes through
 * SelectRows, which refreshes the summary. Deletion, clipboard text, CSV and printout all work on
 * that same block. Both ends standing at RowCount() mean that nothing is selected. Conversion
 * errors thrown while dates are read or sums are formed are caught at the edge and shown as a
 * message.
 */
#include "log/log_viewer.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "base/cp1252.h"
#include "base/exact_sum.h"
#include "base/file_names.h"
#include "base/number_format.h"
#include "base/text.h"
#include "log/log_export.h"
#include "log/log_figures.h"
#include "log/log_files.h"
#include "platform/clipboard.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/file_system.h"
#include "settings/ini_file.h"
#include "settings/settings.h"
#include "state/log_state.h"
#include "state/meter_state.h"
#include "state/popup_menu.h"
#include "state/ruleset_state.h"
#include "state/startup_values.h"
#include "tariff/billing_period.h"

namespace tarivo {
namespace {

// The column widths of the design, for a table 390 pixels wide.
constexpr int kDesignColumnWidths[kLogColumns] = {22, 60, 47, 47, 47, 13, 11, 21, 32, 65};
constexpr int kDesignGridWidth = 390;

// Marked [[noreturn]] so that ReadDate may end with this call and needs no value to return.
[[noreturn]] void Unreadable(const char* pattern_before, std::string_view text,
                             const char* pattern_after) {
  throw ConversionError(pattern_before + Cp1252ToUtf8(text) + pattern_after);
}

// Throws ConversionError on text that is no date, so a caller must catch it, as EdtDatumVonExit
// does. The result depends on `today`, which settles the century of a two-digit year.
DateTime ReadDate(std::string_view text, DateTime today) {
  if (auto value = ParseDateNear(text, today))
    return *value;
  // The empty date field shows its mask.
  Unreadable("'", text.empty() ? std::string_view("  .  .  ") : text, "' ist kein gültiges Datum");
}

// A date as a date field keeps it: "15.03.1999" shows as "15.03.99".
std::string DateFieldText(std::string_view date) {
  std::string text = Cp1252ToUtf8(date);
  // Positions 6 and 7 are the century digits of a date with dots at 2 and 5. Text of another
  // length or shape passes through unchanged.
  if (text.size() == 10 && text[2] == '.' && text[5] == '.')
    text.erase(6, 2);
  return text;
}

}  // namespace

LogViewer::LogViewer(const Records& records, const Services& services)
    : records_(records), services_(services) {}

// The value may carry a time of day; code that compares whole days has to round it down first, as
// ProjectionFieldsOf does.
DateTime LogViewer::Today() const {
  return services_.clock.Now();
}

bool LogViewerMayOpen(const LogState& log, const Services& services) {
  if (log.LogEnabled)
    return true;
  services.dialogs.ShowMessage(MessageKind::Error, kLogAccessError);
  return false;
}

// The order matters: the scaled design widths are set first, so that LoadViewerLayout can replace
// them with saved ones and leave them standing where it reads nothing. ViewedLogFile must be set
// before MeterWritesViewedLog compares it.
void LogViewer::FormCreate(int grid_width, int font_height) {
  BtnChangeLogEnabled = records_.log.LogFileList.size() > 1;
  // Multiplies before it divides, since integer division first would lose the scale: 22 of 390
  // becomes 44 in a grid of 780 pixels, and 28 in one of 500.
  for (int column = 0; column < kLogColumns; ++column)
    Layout.ColumnWidths[column] = kDesignColumnWidths[column] * grid_width / kDesignGridWidth;
  Layout.RowHeight = GridRowHeight(records_.settings).value_or(font_height + 5);
  if (records_.log.LogEnabled)
    LoadViewerLayout();
  ViewedLogFile = records_.meter.LogFileName;
  BtnLoeschEnabled = !MeterWritesViewedLog();
}

// True while the meter may append to the file on view. Deletion is barred then, both on the button
// and again in BtnLoeschClick, because the meter can start after the button's state was set.
bool LogViewer::MeterWritesViewedLog() const {
  return records_.meter.Running && records_.log.LogEnabled &&
         ViewedLogFile == records_.meter.LogFileName;
}

bool LogViewer::FormShow() {
  const bool loaded = LoadLog(ViewedLogFile);
  const int allowance = CityPlusAllowance(records_.settings);
  const int used = records_.meter.CityPlusUsed;
  CityPlus.EdtCPEinheiten = std::to_string(allowance);
  // Use beyond the allowance is capped: with 100 units allowed and 130 used, the fields show 100
  // used and 0 available; with 30 used, 30 and 70.
  CityPlus.EdtCPVerbraucht = std::to_string(allowance < used ? allowance : used);
  CityPlus.EdtCPVerfuegbar = std::to_string(allowance < used ? 0 : allowance - used);
  CityPlus.Enabled = records_.menu.MnuCityPlus.Checked;
  return loaded;
}

void LogViewer::FormDestroy(const ViewerLayout& layout) {
  Layout = layout;
  if (records_.log.LogEnabled)
    SaveViewerLayout();
}

// The present value goes along with each read as its fallback, so Layout must already hold usable
// numbers. When the settings cannot be read at all, it stays as it is.
void LogViewer::LoadViewerLayout() {
  const std::optional<IniDocument> ini =
      IniFile(services_.files, records_.startup.IniFileName).Read();
  if (!ini)
    return;
  Layout.Width = ReadIntegerValue(ini->Value(kFenster, "Log_Width"), Layout.Width);
  Layout.Height = ReadIntegerValue(ini->Value(kFenster, "Log_Height"), Layout.Height);
  for (int column = 0; column < kLogColumns; ++column) {
    int& width = Layout.ColumnWidths[column];
    width = ReadIntegerValue(ini->Value(kFenster, "Log_Row" + std::to_string(column)), width);
  }
}

void LogViewer::SaveViewerLayout() {
  IniFile file(services_.files, records_.startup.IniFileName);
  std::optional<IniDocument> ini = file.Read();
  // The whole document is written back, so it must have been read first; going on without it would
  // put a file with nothing but the layout in place of the other settings.
  if (!ini)
    return;
  ini->Set(kFenster, "Log_Width", std::to_string(Layout.Width));
  ini->Set(kFenster, "Log_Height", std::to_string(Layout.Height));
  for (int column = 0; column < kLogColumns; ++column)
    ini->Set(kFenster, "Log_Row" + std::to_string(column),
             std::to_string(Layout.ColumnWidths[column]));
  // The layout is a convenience: a settings file that cannot be written keeps the old one.
  file.Write(*ini);
}

std::string LogViewer::Caption() const {
  return "Logdatei anzeigen / " + FileNamePart(ViewedLogFile);
}

size_t LogViewer::LoadedTopRow(size_t visible_rows) const {
  const size_t rows = table_.RowCount();
  // Shows the end of the log, where the latest lines stand: of 100 rows with 20 visible, row 80
  // comes on top and row 99 last.
  if (visible_rows < rows)
    return rows - visible_rows;
  return FirstShownRow(table_);
}

std::optional<size_t> LogViewer::RangeTopRow(size_t visible_rows) const {
  if (!HasSelection() || visible_rows == 0)
    return std::nullopt;
  // The block's first row goes on top when the rows from there on fill the view: of 100 rows with
  // 20 visible, first_ = 80 qualifies and 81 does not. The test for zero above keeps `visible_rows
  // - 1` from wrapping round.
  if (visible_rows - 1 < table_.RowCount() - first_)
    return first_;
  return std::nullopt;
}

// Returns true when the rows are gone from the file, even if reading it again then fails.
// Questions and checks come before the first change, so an early return leaves file, table and
// selection untouched.
bool LogViewer::BtnLoeschClick() {
  // A meter that started while the viewer was open may be appending to this file; the
  // entries of any other log may go meanwhile.
  if (table_.RowCount() <= 1 || !HasSelection() || MeterWritesViewedLog())
    return false;
  if (!services_.dialogs.Confirm(DeleteQuestion()))
    return false;
  // The file is replaced by a new one: a writer of another process that meters into it
  // would go on in the old file, and its line would be lost. The lock keeps writers out
  // until the new file is in place; one that holds it now is metering.
  // (A log that is gone is not made anew by taking its lock.)
  if (!services_.files.FileExists(ViewedLogFile)) {
    services_.dialogs.ShowMessage(MessageKind::Error, kDeleteRenameError);
    return false;
  }
  // Held until the function returns, and so across the backup, the rewrite and the reload.
  // Releasing it earlier would let a writer in between the check of the contents and the
  // replacement.
  const std::unique_ptr<FileLock> lock = services_.files.LockFile(ViewedLogFile, 0);
  if (!lock) {
    services_.dialogs.ShowMessage(MessageKind::Error, kDeleteBusyError);
    return false;
  }
  // The file must still begin with the rows shown, or the selection means other lines.
  const std::string_view loaded = table_.Bytes().substr(0, table_.RowOffset(table_.RowCount()));
  // An unfinished last line is left out of the comparison, and lines appended since loading do no
  // harm: the offsets of the rows shown still hold as long as the beginning is the same.
  if (!services_.files.FileBeginsWith(ViewedLogFile, loaded)) {
    services_.dialogs.ShowMessage(MessageKind::Error, kDeleteRenameError);
    return false;
  }
  // The cut is half-open, from the start of the first row to the start of the one after the last.
  // With rows beginning at 0, 80, 160 and 240, deleting rows 1 to 2 cuts bytes 80 up to 240.
  // Offsets and selection are copied here because the table is emptied next and OpenLog resets
  // first_ and last_; `loaded` points into that table and must not be used after it.
  const size_t cut_from = table_.RowOffset(first_);
  const size_t cut_to = table_.RowOffset(last_ + 1);
  const size_t first = first_;
  const size_t last = last_;
  // The rows shown go before the file is read for its rewrite: a big log is not held twice.
  table_ = LogTable();
  figures_ = LogFigures();
  const bool deleted = RewriteWithout(cut_from, cut_to);
  // Needed after a failed rewrite too, since the table was emptied. OpenLog is used instead of
  // LoadLog so that the old selection can be put back.
  const bool reloaded = OpenLog(ViewedLogFile);
  if (reloaded && deleted)
    BtnAllesMarkClick();
  else if (reloaded)
    SelectRows(first, last);  // nothing deleted: the file and the selection as they were
  return deleted;
}

// Needs a selection, as both ends are read from the table. Both rows count: 3 to 7 are 5 entries.
std::string LogViewer::DeleteQuestion() const {
  const auto date = [this](size_t row) { return Cp1252ToUtf8(Trim(table_.Cells(row)[kColDate])); };
  if (first_ == last_)
    return "Soll der markierte Eintrag vom " + date(first_) + " gelöscht werden?";
  return "Sollen die " + std::to_string(last_ - first_ + 1) + " markierten Einträge vom " +
         date(first_) + " bis " + date(last_) + " gelöscht werden?";
}

// Expects the caller to hold the file's lock and to pass offsets that fit its present contents.
// The backup must succeed before the log is touched; each later failure takes back a backup that
// is merely another name of the log.
bool LogViewer::RewriteWithout(size_t cut_from, size_t cut_to) {
  // The backup holds the file as it was before this deletion, the earlier backups those
  // before the deletions before it; the log itself is replaced in one step, so a failure
  // leaves it whole.
  KeepEarlierBackups(services_.files, ViewedLogFile);
  if (!services_.files.KeepCopyAs(ViewedLogFile, BackupFileName(ViewedLogFile))) {
    services_.dialogs.ShowMessage(MessageKind::Error, kDeleteRenameError);
    return false;
  }
  // A backup that is a second name of the log is no backup once the deletion fails.
  const FileSystem::ViewResult file = services_.files.ViewLockedFile(ViewedLogFile);
  if (!file.ok) {
    UndoBackupThatIsTheLog(services_.files, ViewedLogFile);
    services_.dialogs.ShowMessage(MessageKind::Error, kDeleteRenameError);
    return false;
  }
  const std::string_view bytes = file.bytes->View();
  // Writes what stands before and behind the cut, so lines appended since loading and an
  // unfinished last line are carried over. The std::min keeps substr from throwing when the cut
  // would end past the file.
  if (!services_.files.ReplaceFileWith(
          ViewedLogFile, {bytes.substr(0, cut_from), bytes.substr(std::min(cut_to, bytes.size()))},
          false)) {
    UndoBackupThatIsTheLog(services_.files, ViewedLogFile);
    services_.dialogs.ShowMessage(MessageKind::Error, kDeleteWriteError);
    return false;
  }
  return true;
}

void LogViewer::ViewLogFile(size_t index) {
  const std::vector<std::string>& names = records_.log.LogFileNames;
  // An index without a name is ignored and the present log stays on view.
  if (index >= names.size())
    return;
  LoadLog(records_.program_folder + names[index]);
}

bool LogViewer::CurrenciesDiffer(size_t first, size_t last) const {
  const LineCurrencies currencies = Currencies();
  std::optional<std::string> seen;
  // Starts at row 1 at the earliest, as the header has no currency, and stops at the table's end,
  // so a range reaching past it is harmless.
  for (size_t row = std::max<size_t>(first, 1); row <= last && row < table_.RowCount(); ++row) {
    const std::string currency = currencies.Of(table_.Line(row));
    if (seen && *seen != currency)
      return true;
    seen = currency;
  }
  return false;
}

// One currency can stand in the title only if the rows share it, so that is tested first. An empty
// range, or one beginning at the header or past the table, gets the built-in currency.
std::string LogViewer::AmountTitle(size_t first, size_t last) const {
  if (CurrenciesDiffer(first, last))
    return "Betrag:";
  if (first < 1 || first > last || first >= table_.RowCount())
    return CurrencyLabel(kBuiltInCurrency);
  return CurrencyLabel(Currencies().Of(table_.Line(first)));
}

std::string LogViewer::AmountCellText(size_t row, bool with_currency) const {
  const std::string amount = table_.CellText(row, kColAmount);
  if (!with_currency || row == 0)
    return amount;
  return amount + " " + Currencies().Of(table_.Line(row));
}

// Row 0 heads the text even when nothing is selected; an empty table gives an empty string.
std::string LogViewer::SelectedText() const {
  std::string text;
  if (table_.RowCount() == 0)
    return text;
  // Rows of rulesets name their ruleset after the connection: the names then stand in a
  // column as wide as a name can be, the ruleset's file beside it.
  bool ruleset_column = false;
  for (size_t row = first_; HasSelection() && row <= last_ && !ruleset_column; ++row)
    ruleset_column = !table_.RulesetFileOf(row).empty();
  // The amounts' column names their currency; where they differ, each amount its own.
  const bool differ = HasSelection() && CurrenciesDiffer(first_, last_);
  const std::string title = HasSelection() ? AmountTitle(first_, last_) : CurrencyLabel("DM");
  // An amount cell is up to 6 characters wide; 10 leaves room for a blank and a three-letter
  // currency behind it.
  const size_t amount_width = differ ? 10 : 6;
  const auto add_row = [&](size_t row) {
    const LogCells cells = table_.Cells(row);
    std::string line;
    for (int column = 0; column < kColName; ++column) {
      std::string cell = Cp1252ToUtf8(cells[column]);
      if (column == kColAmount) {
        cell = row == 0 ? title : AmountCellText(row, differ);
        const size_t characters = CharacterCount(cell);
        // The title is padded on the right, amounts on the left, so that the figures end in one
        // line. Characters are counted, not bytes, because a UTF-8 character may take several.
        if (characters < amount_width)
          cell.insert(row == 0 ? cell.size() : 0, amount_width - characters, ' ');
      }
      line += cell;
      line += ' ';
    }
    line += table_.CellText(row, kColName);
    if (ruleset_column) {
      const size_t characters = CharacterCount(table_.CellText(row, kColName));
      // Fills the name up to 20 characters so that the rulesets begin in one column. A row without
      // a ruleset would then end in blanks, which the loop below removes.
      line += std::string(characters < kLogNameCellWidth ? kLogNameCellWidth - characters : 0, ' ');
      line += row == 0 ? " Tarif:" : " " + table_.RulesetFileOf(row);
      while (!line.empty() && line.back() == ' ')
        line.pop_back();
    }
    text += line + "\r\n";
  };
  add_row(0);
  if (HasSelection()) {
    for (size_t row = first_; row <= last_; ++row)
      add_row(row);
  }
  return text;
}

// Tells the user when there is nothing to act on, so callers need no message of their own and
// should ask just once per action.
bool LogViewer::SelectionToActOn() const {
  if (HasSelection())
    return true;
  services_.dialogs.ShowMessage(MessageKind::Information, kNothingSelectedMessage);
  return false;
}

bool LogViewer::MayPrint() const {
  // A log without entries is refused silently: the row count is tested first, so no message about
  // the selection appears.
  return table_.RowCount() > 1 && SelectionToActOn();
}

void LogViewer::BtnClipBrdClick(Clipboard& clipboard) const {
  if (SelectionToActOn())
    clipboard.SetText(SelectedText());
}

std::string LogViewer::SelectedCsv() const {
  // The range 1 to 0 is an empty one, which stands for no selection.
  return HasSelection() ? LogCsv(table_, first_, last_, Currencies()) : LogCsv(table_, 1, 0);
}

bool LogViewer::SaveSelectionAsCsv(const std::string& path) const {
  // A name typed without an extension gets the one of the CSV filter.
  const std::string name = FileNamePart(path);
  // The dot is looked for in the file's name alone, since one in a folder's name is no extension:
  // "logs.old\mai" becomes "logs.old\mai.csv".
  const std::string file = name.find('.') == std::string::npos ? path + ".csv" : path;
  if (services_.files.ReplaceFile(file, SelectedCsv(), false))
    return true;
  services_.dialogs.ShowMessage(MessageKind::Error, kCsvWriteError);
  return false;
}

std::string LogViewer::SuggestedCsvFile(const std::string& documents) const {
  const std::string& last = records_.log.LastCsvFolder;
  // No separator is added, so either folder must end with one.
  return (last.empty() ? documents : last) + "tarivo-auswahl.csv";
}

bool LogViewer::LoadLog(const std::string& path) {
  if (!OpenLog(path))
    return false;
  BtnAllesMarkClick();
  return true;
}

// Leaves nothing selected and the summary untouched; the caller must select rows next, which
// brings the summary up to date. After a failure the table is empty, while ViewedLogFile already
// names the new path.
bool LogViewer::OpenLog(const std::string& path) {
  ViewedLogFile = path;
  BtnLoeschEnabled = !MeterWritesViewedLog();
  // The log shown before goes first: two big logs are not held at once. (On a read error
  // the viewer closes.)
  table_ = LogTable();
  figures_ = LogFigures();
  first_ = last_ = 0;
  std::optional<LogTable> table = LogTable::Load(services_.files, path);
  if (!table) {
    services_.dialogs.ShowMessage(MessageKind::Error, kLogReadError);
    return false;
  }
  table_ = std::move(*table);
  // The index is built from table_, so this has to follow the move above. Without it,
  // UpdateSummary sums the lines themselves.
  if (keep_figures_)
    figures_ = LogFigures(table_, Currencies());
  first_ = last_ = table_.RowCount();
  return true;
}

// In a table of 10 rows, 4 to 20 becomes 4 to 9, while 12 to 20 becomes 10 to 10, the mark of no
// selection.
void LogViewer::SelectRows(size_t first, size_t last) {
  const size_t rows = table_.RowCount();
  // A block that ends past the table ends at its last row; one that ends before it
  // begins selects nothing.
  if (rows > 0 && last >= rows)
    last = rows - 1;
  if (last < first)
    first = last = rows;
  first_ = first;
  last_ = last;
  UpdateSummary();
}

void LogViewer::BtnAllesMarkClick() {
  // With no entries the range is 1 to 0, which SelectRows turns into no selection.
  SelectRows(1, table_.RowCount() > 0 ? table_.RowCount() - 1 : 0);
}

// An empty result means that the line's figures can be read; otherwise it is the message a user
// would see.
std::string LogLineError(std::string_view line) {
  try {
    ReadLineFigures(line);
    return {};
  } catch (const ConversionError& error) {
    return error.what();
  }
}

void LogViewer::UpdateSummary() {
  if (!HasSelection() || last_ < first_) {
    LogSummaryFields cleared;
    // The two dates survive the clearing, so a range that matched no rows stays in its fields and
    // can be corrected there.
    cleared.EdtDatumVon = Fields.EdtDatumVon;
    cleared.EdtDatumBis = Fields.EdtDatumBis;
    Fields = cleared;
    return;
  }
  try {
    // Summed in double: a float total of years of entries would lose pfennigs.
    const LogTotals totals = figures_.Kept() ? figures_.Sum(table_, first_, last_)
                                             : SumLogRows(table_, first_, last_, Currencies());
    // Built apart and moved in at the end: if a sum or projection throws, Fields keeps its former
    // contents as a whole.
    LogSummaryFields fields = SummaryFieldsOf(first_, last_, totals);
    Fields = std::move(fields);
  } catch (const ConversionError& error) {
    services_.dialogs.ShowMessage(MessageKind::Error, error.what());
  }
}

std::string CurrencyLabel(std::string_view currency) {
  return std::string(currency) + ":";
}

// Undoes CurrencyLabel: "DM:" gives "DM". Text without a closing colon comes back unchanged.
std::string CurrencyOfLabel(std::string_view label) {
  if (!label.empty() && label.back() == ':')
    label.remove_suffix(1);
  return std::string(label);
}

LineCurrencies LogViewer::Currencies() const {
  return LineCurrencies(records_.rulesets);
}

// Needs first <= last, both rows of the table: the averages divide by the number of rows.
LogSummaryFields LogViewer::SummaryFieldsOf(size_t first, size_t last,
                                            const LogTotals& totals) const {
  const auto count = static_cast<int64_t>(last - first + 1);
  const auto average = [count](double sum) { return sum / static_cast<double>(count); };
  LogSummaryFields fields;
  fields.EdtDauer = FormatDuration(totals.duration);
  fields.EdtEinheiten = std::to_string(totals.units);
  // Each currency's average is that of its own entries.
  const auto average_of = [](const CurrencyTotal& total) {
    return FormatAmount(total.amount / static_cast<double>(total.entries));
  };
  for (const CurrencyTotal& total : totals.amounts) {
    // The address tells the first total from the others, which works because the loop takes
    // references. The first fills the main amount fields; the rest become FurtherCurrencies, whose
    // being non-empty tells LayoutLogPrint to name currencies.
    if (&total == &totals.amounts.front()) {
      fields.LblDM = CurrencyLabel(total.currency);
      fields.EdtDM = FormatAmount(total.amount);
      fields.EdtDDM = average_of(total);
    } else {
      fields.FurtherCurrencies.push_back(
          {CurrencyLabel(total.currency), FormatAmount(total.amount), average_of(total)});
    }
  }
  fields.EdtDatumVon = DateFieldText(LogDateCell(table_.Line(first)));
  fields.EdtDatumBis = DateFieldText(LogDateCell(table_.Line(last)));
  fields.EdtEintraege = std::to_string(count);
  fields.EdtDDauer = FormatTime(average(totals.duration));
  // An average a person reads: two decimals, as the amounts have.
  fields.EdtDEinheiten = FormatFixed(average(static_cast<double>(totals.units)), 2, 0);
  // Averages divide by the entries that keep bytes, not by the rows: if 4 of 10 rows have them, by
  // 4. Without any, the division is skipped and Bytes stays unset, so the printout has no line of
  // data.
  if (totals.with_bytes > 0) {
    fields.Bytes = TrafficCounters{totals.received, totals.sent};
    fields.BytesEntries = totals.with_bytes;
    fields.EdtEmpfangen = FormatBytes(totals.received);
    fields.EdtGesendet = FormatBytes(totals.sent);
    fields.EdtDEmpfangen = FormatBytes(totals.received / totals.with_bytes);
    fields.EdtDGesendet = FormatBytes(totals.sent / totals.with_bytes);
  }
  fields.Hochrechnung = ProjectionFieldsOf(first, last, totals);
  return fields;
}

std::optional<ProjectionFields> LogViewer::ProjectionFieldsOf(size_t first, size_t last,
                                                              const LogTotals& totals) const {
  const DateTime today = Today();
  const std::optional<DateTime> from = ParseDateNear(LogDateCell(table_.Line(first)), today);
  const std::optional<DateTime> to = ParseDateNear(LogDateCell(table_.Line(last)), today);
  // Compared with the start of tomorrow, so a last row of today counts and one dated later gives
  // no projection.
  if (!from || !to || *to >= std::floor(today) + 1)
    return std::nullopt;
  std::optional<ProjectionSpan> span;
  // Tries the billing period first, then the calendar month. With start day 15 and today the 20th,
  // a first row of the 3rd lies before the period begun on the 15th but within the one from the
  // 1st.
  for (const int start_day : {StartDayOf(records_.settings.StartTag), 1}) {
    const DateRange period = BillingPeriodOf(today, start_day);
    if (*from >= period.first && !span)
      span = ProjectionOf(period, today);
  }
  if (!span)
    return std::nullopt;
  ProjectionFields fields;
  fields.Span = *span;
  fields.LblHochrechnung = "Hochrechnung bis " + FormatLongDate(span->period.last) + " (Tag " +
                           std::to_string(span->days_elapsed) + " von " +
                           std::to_string(span->days_in_period) + "):";
  // A projection 64 bits cannot hold is said, never shown wrong.
  const auto projected = [&span](int64_t value) {
    // The throw ends the whole summary and reaches UpdateSummary, which shows the message.
    const std::optional<int64_t> result = Projected(value, *span);
    if (!result)
      throw ConversionError(kBytesSumTooLarge);
    return *result;
  };
  fields.Seconds = projected(std::llround(totals.duration * kSecondsPerDay));
  fields.EdtHDauer = FormatDuration(static_cast<DateTime>(fields.Seconds) / kSecondsPerDay);
  for (const CurrencyTotal& total : totals.amounts) {
    // Rounds to whole hundredths because a double can fall just short: 0.29 * 100.0 is
    // 28.999999999999996, and cutting it off would lose a pfennig. Durations are rounded to whole
    // seconds above for the same reason.
    const int64_t hundredths = projected(std::llround(total.amount * 100.0));
    fields.Hundredths.emplace_back(total.currency, hundredths);
    fields.Betraege.emplace_back(CurrencyLabel(total.currency),
                                 FormatAmount(static_cast<double>(hundredths) / 100.0));
  }
  if (totals.with_bytes > 0) {
    fields.Bytes = TrafficCounters{projected(totals.received), projected(totals.sent)};
    // Each direction may fit 64 bits while their sum does not, hence a check of its own.
    const std::optional<int64_t> data = AddExactly(fields.Bytes->received, fields.Bytes->sent);
    if (!data)
      throw ConversionError(kBytesSumTooLarge);
    fields.EdtHEmpfangen = FormatBytes(fields.Bytes->received);
    fields.EdtHGesendet = FormatBytes(fields.Bytes->sent);
    fields.EdtHDaten = FormatBytes(*data);
  }
  return fields;
}

void LogViewer::EdtDatumVonExit() {
  try {
    SelectDateRange();
  } catch (const ConversionError& error) {
    services_.dialogs.ShowMessage(MessageKind::Error, error.what());
  }
}

// Both dates are read before anything is selected, so an unreadable one leaves the selection as it
// was. When rows are found, the summary replaces the typed dates with those of the first and last
// row: 01.03.99 may turn into 03.03.99.
void LogViewer::SelectDateRange() {
  const size_t rows = table_.RowCount();
  const DateTime von = ReadDate(Fields.EdtDatumVon, Today());
  const DateTime bis = ReadDate(Fields.EdtDatumBis, Today());
  if (const auto block = RowsOfDates(table_, von, bis, Today())) {
    SelectRows(block->first, block->second);
  } else {
    SelectRows(rows, rows);
  }
}

void LogViewer::RequestTopRowForBlock() {
  // Cleared first so that no request from an earlier block remains; a single row or no selection
  // asks for no scrolling.
  TopRowRequest.reset();
  if (HasSelection() && last_ > first_)
    TopRowRequest = first_;
}

void LogViewer::BtnAktMonatClick() {
  Fields.EdtDatumBis = FormatShortDate(services_.clock.Now());
  // Takes month and year from the end date, which must therefore be set first: "15.03.99" gives
  // "03.99" and so "01.03.99".
  Fields.EdtDatumVon = "01." + Fields.EdtDatumBis.substr(3, 5);
  EdtDatumVonExit();
  RequestTopRowForBlock();
}

// The end date is the period's last day, which may lie after today; rows up to it are taken as
// they are.
void LogViewer::BtnAbrZeitrClick() {
  const DateRange period =
      BillingPeriodOf(services_.clock.Now(), StartDayOf(records_.settings.StartTag));
  Fields.EdtDatumVon = FormatShortDate(period.first);
  Fields.EdtDatumBis = FormatShortDate(period.last);
  EdtDatumVonExit();
  RequestTopRowForBlock();
}

void NoteCsvFolder(LogState& log, const std::string& saved_path) {
  // SuggestedCsvFile offers this folder the next time in place of the documents folder.
  log.LastCsvFolder = FolderOfPath(saved_path);
}

}  // namespace tarivo
