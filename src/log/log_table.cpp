#include "log/log_table.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "base/cp1252.h"
#include "base/date_time.h"
#include "base/number_format.h"
#include "base/text.h"
#include "log/log_entry.h"
#include "platform/file_system.h"

namespace tarivo {
namespace {

struct Cut {
  size_t start;  // counted from 0
  size_t length;
};
constexpr Cut kCuts[kLogColumns] = {{0, 3},  {4, 10}, {15, 8}, {24, 8}, {33, 8},
                                    {42, 1}, {44, 1}, {46, 3}, {50, 6}, {57, kLogNameCellWidth}};

// A last line shorter than this is an unfinished head.
constexpr size_t kShortestCompleteLine = 30;
// Where the login time ends and the name begins in the standard columns.
constexpr size_t kLoginEnd = 23;
constexpr size_t kNameStart = 57;

// The fields after the login time as words: logout, duration, zone, tariff, units, amount;
// the name is what follows the blank after the amount.
struct Words {
  std::array<std::string_view, 6> fields;
  std::string_view name;
};

Words WordsAfterLogin(std::string_view line) {
  Words words;
  size_t position = kLoginEnd;
  for (std::string_view& field : words.fields) {
    while (position < line.size() && line[position] == ' ')
      ++position;
    const size_t end = std::min(line.find(' ', position), line.size());
    field = line.substr(std::min(position, line.size()), end - std::min(position, line.size()));
    position = end;
  }
  if (position + 1 < line.size())
    words.name = line.substr(position + 1);
  return words;
}

}  // namespace

std::string_view LogDateCell(std::string_view line) {
  const Cut cut = kCuts[kColDate];
  return cut.start < line.size() ? line.substr(cut.start, cut.length) : std::string_view();
}

LogCells ParseLogLine(std::string_view line) {
  LogCells cells;
  for (int i = 0; i < kLogColumns; ++i) {
    cells[i] = kCuts[i].start < line.size() ? line.substr(kCuts[i].start, kCuts[i].length)
                                            : std::string_view();
  }
  if (InStandardColumns(line))
    return cells;
  const Words words = WordsAfterLogin(line);
  for (int i = 0; i < 6; ++i)
    cells[kColLogout + i] = words.fields[i];
  cells[kColName] = words.name.substr(0, kCuts[kColName].length);
  return cells;
}

std::string_view LogLineName(std::string_view line) {
  if (InStandardColumns(line))
    return line.size() > kNameStart ? line.substr(kNameStart) : std::string_view();
  return WordsAfterLogin(line).name;
}

bool IsWholeLogLine(std::string_view line) {
  if (line.size() > kLongestLogLine || !IsLogHead(line.substr(0, kLogHeadLength)))
    return false;
  for (const char c : line) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
      return false;
  }
  const LogCells cells = ParseLogLine(line);
  const auto one_letter = [](std::string_view cell) { return cell.size() == 1 && cell != " "; };
  return ParseTime(cells[kColLogout]) && ParseDuration(cells[kColDuration]) &&
         one_letter(cells[kColZone]) && one_letter(cells[kColTariff]) &&
         ParseCount(Trim(cells[kColUnits])) && ParseDecimal(Trim(cells[kColAmount]));
}

size_t FirstShownRow(const LogTable& table) {
  return table.RowCount() == 1 ? 0 : 1;
}

LogTable::LogTable(std::string bytes) : LogTable(CopyOfBytes(std::move(bytes))) {}

LogTable::LogTable(std::shared_ptr<const FileBytes> bytes)
    : bytes_(std::move(bytes)), view_(bytes_->View()) {
  if (view_.size() > UINT32_MAX)
    throw std::bad_alloc();  // beyond the index: no file the program writes gets so long
  const char* data = view_.data();
  const size_t size = view_.size();
  line_starts_.reserve(size / 64 + 2);
  size_t start = 0;
  while (start < size) {
    line_starts_.push_back(static_cast<uint32_t>(start));
    const void* newline = std::memchr(data + start, '\n', size - start);
    start = newline ? static_cast<size_t>(static_cast<const char*>(newline) - data) + 1 : size;
  }
  row_count_ = line_starts_.size();
  line_starts_.push_back(static_cast<uint32_t>(size));
  if (row_count_ > 0 && Line(row_count_ - 1).size() < kShortestCompleteLine)
    --row_count_;
}

std::optional<LogTable> LogTable::Load(FileSystem& files, const std::string& path) {
  // Measured before it is read: a file too long for the index costs neither the time nor
  // the memory of reading it.
  if (const std::optional<FileSystem::FileStamp> stamp = files.StampOf(path);
      stamp && stamp->size > UINT32_MAX)
    return std::nullopt;
  FileSystem::ViewResult file = files.ViewFile(path);
  if (!file.exists || !file.ok)
    return std::nullopt;
  try {
    return LogTable(std::move(file.bytes));
  } catch (const std::bad_alloc&) {
    return std::nullopt;  // no memory for the index of its lines: the read error
  }
}

namespace {

// The connection's name of a line's name field: behind a ruleset's tag and the bytes.
std::string_view ConnectionNamePart(std::string_view zone_letter, std::string_view field) {
  if (const auto tag = ReadRulesetLogName(zone_letter, field))
    field = tag->connection_name;
  return ReadTrafficLogName(field).connection_name;
}

}  // namespace

std::string_view LogTable::Line(size_t row) const {
  size_t begin = line_starts_[row];
  size_t end = line_starts_[row + 1];
  if (end > begin && view_[end - 1] == '\n')
    --end;
  if (end > begin && view_[end - 1] == '\r')
    --end;
  return view_.substr(begin, end - begin);
}

std::string LogTable::CellText(size_t row, int column) const {
  const LogCells cells = Cells(row);
  if (column == kColName && row > 0) {
    // A line shows its connection's name alone: the ruleset and the bytes have places of
    // their own.
    const std::string_view field = LogLineName(Line(row));
    const std::string_view name = ConnectionNamePart(Trim(cells[kColZone]), field);
    if (name.size() != field.size())
      return Cp1252ToUtf8(name.substr(0, kCuts[kColName].length));
  }
  return Cp1252ToUtf8(cells[column]);
}

std::optional<TrafficCounters> LogTable::TrafficOf(size_t row) const {
  if (row == 0)
    return std::nullopt;
  return LogLineTraffic(Line(row));
}

std::string LogTable::BytesCellText(size_t row, int which) const {
  const std::optional<TrafficCounters> bytes = TrafficOf(row);
  if (!bytes)
    return "\u2013";
  return FormatBytes(which == 0 ? bytes->received : bytes->sent);
}

std::optional<TrafficCounters> LogLineTraffic(std::string_view line) {
  // Nearly every line of an older log has no bytes: no brace, nothing to read.
  if (line.find('{') == std::string_view::npos)
    return std::nullopt;
  std::string_view field = LogLineName(line);
  if (const auto tag = ReadRulesetLogName(Trim(ParseLogLine(line)[kColZone]), field))
    field = tag->connection_name;
  return ReadTrafficLogName(field).bytes;
}

std::string LogTable::RulesetFileOf(size_t row) const {
  if (row == 0)
    return {};
  const std::string_view line = Line(row);
  const auto tag = ReadRulesetLogName(Trim(ParseLogLine(line)[kColZone]), LogLineName(line));
  return tag ? Cp1252ToUtf8(tag->file_name) : std::string();
}

std::optional<std::pair<size_t, size_t>> RowsOfDates(const LogTable& table, DateTime von,
                                                     DateTime bis, DateTime today) {
  const size_t rows = table.RowCount();
  if (bis < von)
    return std::nullopt;
  const auto date_of = [&](size_t row) { return ParseDateNear(table.Cells(row)[kColDate], today); };
  std::optional<size_t> first;
  for (size_t row = 1; row < rows && !first; ++row) {
    if (const auto date = date_of(row); date && *date >= von)
      first = row;
  }
  std::optional<size_t> last;
  for (size_t row = rows; row-- > 1 && !last;) {
    if (const auto date = date_of(row); date && *date <= bis)
      last = row;
  }
  if (!first || !last || *first > *last)
    return std::nullopt;
  return std::pair{*first, *last};
}

}  // namespace tarivo
