#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/date_time.h"
#include "platform/dial_up_network.h"

namespace tarivo {

class FileBytes;
class FileSystem;

inline constexpr int kLogColumns = 10;
// The viewer's two columns after the log's own, of a row's bytes received and sent.
inline constexpr int kBytesColumns = 2;
inline constexpr std::array<const char*, kBytesColumns> kBytesColumnTitles = {"Empfangen:",
                                                                              "Gesendet:"};
// The characters of a connection's name a cell shows.
inline constexpr size_t kLogNameCellWidth = 20;
// Columns of a cut line.
enum LogColumn : int {
  kColWeekday = 0,
  kColDate = 1,
  kColLogin = 2,
  kColLogout = 3,
  kColDuration = 4,
  kColZone = 5,
  kColTariff = 6,
  kColUnits = 7,
  kColAmount = 8,
  kColName = 9,
};

// The ten texts of one line, cut at fixed columns (a cut beyond the line's end is shorter
// or empty). A line whose fields grew past their columns (1000 units or more, 1000 DM or
// more, 100 hours or more) has its fields after the login time read as the words they
// are. They point into `line`, in the file's code page; the name is cut to 20 characters.
using LogCells = std::array<std::string_view, kLogColumns>;
LogCells ParseLogLine(std::string_view line);
// The date cell of a line, ParseLogLine(line)[kColDate]: the date stands in its column in
// every line.
std::string_view LogDateCell(std::string_view line);
// Whether every field of `line` stands in its column, a blank between every two. Inline:
// every reading of a line asks it.
inline bool InStandardColumns(std::string_view line) {
  const char* c = line.data();
  const size_t size = line.size();
  const auto blank = [c, size](size_t at) { return at >= size || c[at] == ' '; };
  return blank(23) && blank(32) && blank(41) && blank(43) && blank(45) && blank(49) &&
         (size <= 56 || c[56] == ' ');
}
// Whether `line` (without its line end) is a whole line of a connection, as a writer makes
// it: a head, every field readable, no control character, not longer than a line can be.
bool IsWholeLogLine(std::string_view line);
// The whole connection name of a line.
std::string_view LogLineName(std::string_view line);
// The bytes a line keeps, received and sent; nullopt when it keeps none.
std::optional<TrafficCounters> LogLineTraffic(std::string_view line);

class LogTable;
// The first row a view shows as an entry row: 1, below the header line as the title row;
// 0 for a log of nothing but its header, which shows that line as its only row.
size_t FirstShownRow(const LogTable& table);

// A whole log file in one buffer with an index of its lines; cells are cut on demand.
// Row 0 is the header line. A last line shorter than 30 characters is the unfinished head
// of a connection and is not a row.
class LogTable {
 public:
  LogTable() = default;
  explicit LogTable(std::string bytes);
  explicit LogTable(std::shared_ptr<const FileBytes> bytes);

  // nullopt when the file is missing or cannot be read (a file of 4 GiB or more included:
  // the index counts its lines' places in 32 bits).
  static std::optional<LogTable> Load(FileSystem& files, const std::string& path);

  size_t RowCount() const { return row_count_; }
  // The row's line without its line end, in code page 1252.
  std::string_view Line(size_t row) const;
  LogCells Cells(size_t row) const { return ParseLogLine(Line(row)); }
  // One cell as UTF-8, for showing. The name of a ruleset's line is its connection's name,
  // without the ruleset's tag, cut as every name is.
  std::string CellText(size_t row, int column) const;
  // The file of the ruleset that metered the row's connection ("citycall.rst"), as UTF-8;
  // empty for a line of a built-in zone.
  std::string RulesetFileOf(size_t row) const;
  // The bytes the connection of a row moved, received and sent; nullopt when its line
  // keeps none.
  std::optional<TrafficCounters> TrafficOf(size_t row) const;
  // A row's bytes received (`which` 0) or sent (1) as the viewer shows them: "250,0 kB";
  // "–" when its line keeps none (unknown, never 0).
  std::string BytesCellText(size_t row, int which) const;
  // Where the line of `row` begins in the file; RowCount() gives the end of the last row
  // (the start of an unfinished last line, or the file's end).
  size_t RowOffset(size_t row) const { return line_starts_[row]; }
  std::string_view Bytes() const { return view_; }

 private:
  std::shared_ptr<const FileBytes> bytes_;
  std::string_view view_;
  std::vector<uint32_t> line_starts_;  // one per line, and the end of the bytes last
  size_t row_count_ = 0;
};

// The block of rows of a date range, as the viewer selects it: from the first row whose
// date is `von` or later to the last whose date is `bis` or earlier (a two-digit year read
// as the one nearest `today`); nullopt when that block is empty. A row whose date cannot
// be read (a damaged line) bounds no block; only the rows of the block need to be read
// for its sums.
std::optional<std::pair<size_t, size_t>> RowsOfDates(const LogTable& table, DateTime von,
                                                     DateTime bis, DateTime today);

}  // namespace tarivo
