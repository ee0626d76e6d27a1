#include "log/log_viewer.h"

#include <cstdio>
#include <stdexcept>

#include "base/cp1252.h"
#include "base/number_format.h"
#include "log/billing_period.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "state/core_state.h"

namespace tarivo {
namespace {

// A text of the log or a date field that cannot be read; `what` is the message to show.
class ConversionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

[[noreturn]] void Unreadable(const char* pattern_before, std::string_view text,
                             const char* pattern_after) {
  throw ConversionError(pattern_before + Cp1252ToUtf8(text) + pattern_after);
}

DateTime ReadTime(std::string_view text) {
  if (auto value = ParseTime(text))
    return *value;
  Unreadable("'", text, "' ist keine gültige Zeit");
}

int64_t ReadInteger(std::string_view text) {
  if (auto value = ParseWholeNumber(text))
    return *value;
  Unreadable("'", text, "' ist kein gültiger Integerwert");
}

double ReadDecimal(std::string_view text) {
  if (auto value = ParseDecimal(text))
    return *value;
  Unreadable("'", text, "' ist kein gültiger Fließkommawert");
}

DateTime ReadDate(std::string_view text, int current_year) {
  if (auto value = ParseDate(text, current_year))
    return *value;
  // The empty date field shows its mask.
  Unreadable("'", text.empty() ? std::string_view("  .  .  ") : text, "' ist kein gültiges Datum");
}

// A date as a date field keeps it: "15.03.1999" shows as "15.03.99".
std::string DateFieldText(std::string_view date) {
  std::string text = Cp1252ToUtf8(date);
  if (text.size() == 10 && text[2] == '.' && text[5] == '.')
    text.erase(6, 2);
  return text;
}

// Hours (two digits at least, more past 99) and ":mm:ss" of a total.
std::string TotalDuration(DateTime total) {
  const int64_t seconds = ToMilliseconds(total) / 1000;
  char minutes_seconds[16];
  std::snprintf(minutes_seconds, sizeof minutes_seconds, ":%02d:%02d",
                static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
  std::string text = std::to_string(seconds / 3600) + minutes_seconds;
  if (text.size() < 8)
    text.insert(0, "0");
  return text;
}

}  // namespace

LogViewer::LogViewer(CoreState& state, const Services& services)
    : state_(state), services_(services) {}

int LogViewer::CurrentYear() const {
  return DecodeDate(services_.clock.Now()).year;
}

bool LogViewer::LoadLog(const std::string& path) {
  ViewedLogFile = path;
  std::optional<LogTable> table = LogTable::Load(services_.files, path);
  if (!table) {
    services_.dialogs.ShowMessage(MessageKind::Error, kLogReadError);
    return false;
  }
  table_ = std::move(*table);
  BtnAllesMarkClick();
  return true;
}

void LogViewer::SelectRows(size_t first, size_t last) {
  first_ = first;
  last_ = last;
  UpdateSummary();
}

void LogViewer::BtnAllesMarkClick() {
  SelectRows(1, table_.RowCount() > 0 ? table_.RowCount() - 1 : 0);
}

void LogViewer::UpdateSummary() {
  if (!HasSelection() || last_ < first_) {
    LogSummaryFields cleared;
    cleared.EdtDatumVon = Fields.EdtDatumVon;
    cleared.EdtDatumBis = Fields.EdtDatumBis;
    Fields = cleared;
    return;
  }
  try {
    DateTime duration = 0.0;
    int64_t units = 0;
    // Summed in double: a float total of years of entries would lose pfennigs.
    double amount = 0.0;
    for (size_t row = first_; row <= last_; ++row) {
      const LogCells cells = table_.Cells(row);
      duration += ReadTime(cells[kColDuration]);
      units += ReadInteger(cells[kColUnits]);
      amount += ReadDecimal(cells[kColAmount]);
    }
    const auto count = static_cast<int64_t>(last_ - first_ + 1);
    LogSummaryFields fields;
    fields.EdtDauer = TotalDuration(duration);
    fields.EdtEinheiten = std::to_string(units);
    fields.EdtDM = FormatAmount(amount);
    fields.EdtDatumVon = DateFieldText(table_.Cells(first_)[kColDate]);
    fields.EdtDatumBis = DateFieldText(table_.Cells(last_)[kColDate]);
    fields.EdtEintraege = std::to_string(count);
    fields.EdtDDauer = FormatTime(duration / static_cast<double>(count));
    fields.EdtDEinheiten = FormatShortest(static_cast<double>(units) / static_cast<double>(count));
    fields.EdtDDM = FormatAmount(amount / static_cast<double>(count));
    Fields = std::move(fields);
  } catch (const ConversionError& error) {
    services_.dialogs.ShowMessage(MessageKind::Error, error.what());
  }
}

DateTime LogViewer::RowDate(size_t row) const {
  return ReadDate(table_.Cells(row)[kColDate], CurrentYear());
}

void LogViewer::EdtDatumVonExit() {
  try {
    SelectDateRange();
  } catch (const ConversionError& error) {
    services_.dialogs.ShowMessage(MessageKind::Error, error.what());
  }
}

void LogViewer::SelectDateRange() {
  const size_t rows = table_.RowCount();
  const DateTime von = ReadDate(Fields.EdtDatumVon, CurrentYear());
  const DateTime bis = ReadDate(Fields.EdtDatumBis, CurrentYear());
  if (bis < von) {
    SelectRows(rows, rows);
    return;
  }
  std::optional<size_t> first;
  for (size_t row = 1; row < rows && !first; ++row) {
    if (RowDate(row) >= von)
      first = row;
  }
  std::optional<size_t> last;
  for (size_t row = rows; row-- > 1 && !last;) {
    if (RowDate(row) <= bis)
      last = row;
  }
  if (first && last && *first <= *last) {
    SelectRows(*first, *last);
  } else {
    SelectRows(rows, rows);
  }
}

void LogViewer::RequestTopRowForBlock() {
  TopRowRequest.reset();
  if (HasSelection() && last_ > first_)
    TopRowRequest = first_;
}

void LogViewer::BtnAktMonatClick() {
  Fields.EdtDatumBis = FormatShortDate(services_.clock.Now());
  Fields.EdtDatumVon = "01." + Fields.EdtDatumBis.substr(3, 5);
  EdtDatumVonExit();
  RequestTopRowForBlock();
}

void LogViewer::BtnAbrZeitrClick() {
  const DateRange period =
      BillingPeriodOf(services_.clock.Now(), StartDayOf(state_.Settings.StartTag));
  Fields.EdtDatumVon = FormatShortDate(period.first);
  Fields.EdtDatumBis = FormatShortDate(period.last);
  EdtDatumVonExit();
  RequestTopRowForBlock();
}

}  // namespace tarivo
