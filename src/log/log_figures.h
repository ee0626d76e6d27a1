#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "base/date_time.h"

namespace tarivo {

class LogTable;

// A text of the log or a date field that cannot be read; `what` is the message to show.
class ConversionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The figures of a line that a summary adds up.
struct LineFigures {
  DateTime duration = 0.0;
  int64_t units = 0;
  double amount = 0.0;
};
// The duration, units and amount of a line, read in that order; throws ConversionError of
// the first that does not read.
LineFigures ReadLineFigures(std::string_view line);

// The sums of rows `first` to `last` of a log, added in row order (the double sums then
// come out the same however the rows were read).
struct LogTotals {
  DateTime duration = 0.0;
  int64_t units = 0;
  double amount = 0.0;
};

// Adds a line's figures to the totals of the lines before it.
void AddLineFigures(LogTotals& totals, const LineFigures& figures);

// Every row's figures read once and kept small (twelve bytes a row), so that a selection
// is summed without reading its lines again; a row of another form (an amount without two
// decimals, a duration past 596,000 hours, a line that does not read) is read again from
// its line when it is summed.
class LogFigures {
 public:
  LogFigures() = default;
  explicit LogFigures(const LogTable& table);

  bool Kept() const { return !rows_.empty(); }
  // Throws ConversionError of the first row in the block that does not read.
  LogTotals Sum(const LogTable& table, size_t first, size_t last) const;

 private:
  struct Row {
    int32_t seconds;  // kReadAgain: the line is read again
    int32_t units;
    int32_t cents;
  };
  static Row KeptFigures(std::string_view line);
  std::vector<Row> rows_;
};

// The first row from 1 on whose figures do not read; nullopt when all do. The rows are read
// on all the machine's cores.
std::optional<size_t> FirstUnreadableRow(const LogTable& table);

// The sums of rows `first` to `last`, each line read now.
LogTotals SumLogRows(const LogTable& table, size_t first, size_t last);

}  // namespace tarivo
