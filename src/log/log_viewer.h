#pragma once

#include <optional>
#include <string>

#include "base/date_time.h"
#include "log/log_table.h"
#include "platform/services.h"

namespace tarivo {

struct CoreState;

inline constexpr const char* kLogReadError = "Fehler beim Lesen der Logdatei!";

// The fields below the log table. The date fields hold two-digit years; empty means the
// empty field.
struct LogSummaryFields {
  std::string EdtDatumVon;
  std::string EdtDatumBis;
  std::string EdtDauer;
  std::string EdtEinheiten;
  std::string EdtDM;
  std::string EdtEintraege;
  std::string EdtDDauer;
  std::string EdtDEinheiten;
  std::string EdtDDM;
};

// The log viewer without its window: one log file as rows, a block of selected rows and
// its summary, and the selections of the viewer's buttons and date fields. A text in the
// selection that cannot be read stops the step with the conversion message; the fields
// then keep what they showed.
class LogViewer {
 public:
  LogViewer(CoreState& state, const Services& services);

  // Reads the file and selects all entries. False when it cannot be read (the read error
  // has been shown; the viewer closes).
  bool LoadLog(const std::string& path);

  // Selects rows first to last (both included); a first row at or past the row count
  // selects nothing. Then UpdateSummary.
  void SelectRows(size_t first, size_t last);
  void UpdateSummary();

  void BtnAllesMarkClick();
  // Either date field was left: selects the entries from the date in EdtDatumVon to the
  // one in EdtDatumBis.
  void EdtDatumVonExit();
  void BtnAktMonatClick();
  void BtnAbrZeitrClick();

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
  void SelectDateRange();
  void RequestTopRowForBlock();
  DateTime RowDate(size_t row) const;
  int CurrentYear() const;

  CoreState& state_;
  Services services_;
  LogTable table_;
  size_t first_ = 0;
  size_t last_ = 0;
};

}  // namespace tarivo
