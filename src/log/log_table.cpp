#include "log/log_table.h"

#include <cstring>

#include "base/cp1252.h"
#include "platform/file_system.h"

namespace tarivo {
namespace {

struct Cut {
  size_t start;  // counted from 0
  size_t length;
};
constexpr Cut kCuts[kLogColumns] = {{0, 3},  {4, 10}, {15, 8}, {24, 8}, {33, 8},
                                    {42, 1}, {44, 1}, {46, 3}, {50, 6}, {57, 20}};

// A last line shorter than this is an unfinished head.
constexpr size_t kShortestCompleteLine = 30;

}  // namespace

LogCells ParseLogLine(std::string_view line) {
  LogCells cells;
  for (int i = 0; i < kLogColumns; ++i) {
    cells[i] = kCuts[i].start < line.size() ? line.substr(kCuts[i].start, kCuts[i].length)
                                            : std::string_view();
  }
  return cells;
}

LogTable::LogTable(std::string bytes) : bytes_(std::move(bytes)) {
  const char* data = bytes_.data();
  const size_t size = bytes_.size();
  line_starts_.reserve(size / 64 + 2);
  size_t start = 0;
  while (start < size) {
    line_starts_.push_back(start);
    const void* newline = std::memchr(data + start, '\n', size - start);
    start = newline ? static_cast<size_t>(static_cast<const char*>(newline) - data) + 1 : size;
  }
  row_count_ = line_starts_.size();
  line_starts_.push_back(size);
  if (row_count_ > 0 && Line(row_count_ - 1).size() < kShortestCompleteLine)
    --row_count_;
}

std::optional<LogTable> LogTable::Load(FileSystem& files, const std::string& path) {
  FileSystem::ReadResult file = files.ReadFile(path);
  if (!file.exists || !file.ok)
    return std::nullopt;
  return LogTable(std::move(file.bytes));
}

std::string_view LogTable::Line(size_t row) const {
  size_t begin = line_starts_[row];
  size_t end = line_starts_[row + 1];
  if (end > begin && bytes_[end - 1] == '\n')
    --end;
  if (end > begin && bytes_[end - 1] == '\r')
    --end;
  return std::string_view(bytes_).substr(begin, end - begin);
}

std::string LogTable::CellText(size_t row, int column) const {
  return Cp1252ToUtf8(Cells(row)[column]);
}

}  // namespace tarivo
