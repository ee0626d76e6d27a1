#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/date_time.h"
#include "log/line_currency.h"
#include "platform/dial_up_network.h"

namespace tarivo {

class LogTable;

// A text of the log or a date field that cannot be read; `what` is the message to show.
class ConversionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A sum of the log's bytes or units that 64 bits cannot hold: said, never shown wrong.
inline constexpr const char* kUnitsSumTooLarge =
    "Die Summe der Einheiten ist zu groß, um genau angegeben zu werden (mehr als "
    "9.223.372.036.854.775.807).";
inline constexpr const char* kBytesSumTooLarge =
    "Die Summe der Bytes ist zu groß, um genau angegeben zu werden (mehr als "
    "9.223.372.036.854.775.807 Bytes).";

// The figures of a line that a summary adds up.
struct LineFigures {
  DateTime duration = 0.0;
  int64_t units = 0;
  double amount = 0.0;
};
// The duration, units and amount of a line, read in that order; throws ConversionError of
// the first that does not read.
LineFigures ReadLineFigures(std::string_view line);

// The amounts of one currency's lines: their sum and how many lines were added.
struct CurrencyTotal {
  std::string currency;  // "DM", "EUR", or the tag of a ruleset not offered: "[alt.rst]"
  double amount = 0.0;
  int64_t entries = 0;
  bool operator==(const CurrencyTotal&) const = default;
};

// The sums of rows `first` to `last` of a log, added in row order (the double sums then
// come out the same however the rows were read). Amounts are summed per currency, never
// across: DM first when there are any, the others in the order their first line came.
struct LogTotals {
  // The durations' sum, added in whole milliseconds (exact however many lines are added:
  // a million ten-minute lines are 166666:40:00, not a second less), and the same as days.
  int64_t duration_ms = 0;
  DateTime duration = 0.0;
  int64_t units = 0;
  std::vector<CurrencyTotal> amounts;
  // The bytes of the entries whose lines keep them, and how many those are. Received and
  // sent together always fit 64 bits: a sum past that throws kBytesSumTooLarge.
  int64_t received = 0;
  int64_t sent = 0;
  int64_t with_bytes = 0;
  bool operator==(const LogTotals&) const = default;

  void AddAmount(std::string_view currency, double amount);
  void AddDuration(int64_t milliseconds);
  // Throws kUnitsSumTooLarge past 64 bits.
  void AddUnits(int64_t more);
  void AddBytes(const TrafficCounters& bytes);
};

// Adds a line's figures, in `currency`, to the totals of the lines before it.
void AddLineFigures(LogTotals& totals, const LineFigures& figures, std::string_view currency);

// Every row's figures read once and kept small (twelve bytes a row), so that a selection
// is summed without reading its lines again; a row of another form (an amount without two
// decimals, a duration past 596,000 hours, a line that does not read) is read again from
// its line when it is summed.
class LogFigures {
 public:
  LogFigures() = default;
  explicit LogFigures(const LogTable& table, const LineCurrencies& currencies = {});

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
  // The rows not in DM, in row order, each with its currency's place in currencies_: few
  // or none in most logs.
  std::vector<std::pair<uint32_t, uint32_t>> other_currency_rows_;
  std::vector<std::string> currencies_;
  // The rows whose lines keep their bytes, in row order: few or none in most logs.
  struct BytesRow {
    size_t row;
    TrafficCounters bytes;
  };
  std::vector<BytesRow> bytes_rows_;
};

// The first row from 1 on whose figures do not read; nullopt when all do. The rows are read
// on all the machine's cores.
std::optional<size_t> FirstUnreadableRow(const LogTable& table);

// The sums of rows `first` to `last`, each line read now.
LogTotals SumLogRows(const LogTable& table, size_t first, size_t last,
                     const LineCurrencies& currencies = {});

}  // namespace tarivo
