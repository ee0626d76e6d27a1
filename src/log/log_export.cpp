#include "log/log_export.h"

#include <cstdio>

#include "base/cp1252.h"
#include "base/date_time.h"
#include "base/text.h"

namespace tarivo {
namespace {

constexpr const char* kCsvHeader =
    "Wochentag;Datum;Login;Logout;Dauer;Zone;Tarif;Einheiten;DM;Verbindung\r\n";

void AppendField(std::string& out, std::string_view cell) {
  const std::string text = Cp1252ToUtf8(Trim(cell));
  if (text.find_first_of(";\"\r\n") == std::string::npos) {
    out += text;
    return;
  }
  out += '"';
  for (char c : text) {
    if (c == '"')
      out += '"';
    out += c;
  }
  out += '"';
}

}  // namespace

std::string LogCsv(const LogTable& table, size_t first, size_t last) {
  std::string out = kCsvHeader;
  for (size_t row = first; row <= last && row < table.RowCount(); ++row) {
    const std::string_view line = table.Line(row);
    const LogCells cells = ParseLogLine(line);
    for (int column = 0; column < kColName; ++column) {
      // The weekday cell carries the point of its abbreviation: "Mo." is "Mo".
      std::string_view cell = cells[column];
      if (column == kColWeekday && !cell.empty() && cell.back() == '.')
        cell.remove_suffix(1);
      AppendField(out, cell);
      out += ';';
    }
    AppendField(out, LogLineName(line));
    out += "\r\n";
  }
  return out;
}

std::vector<MonthBlock> MonthBlocks(const LogTable& table, DateTime today) {
  std::vector<MonthBlock> blocks;
  for (size_t row = 1; row < table.RowCount(); ++row) {
    const std::string_view date = table.Cells(row)[kColDate];
    // The month of the year the viewer reads, so that "03.99" and "03.1999" are one month.
    std::string month(date);
    if (const std::optional<DateTime> day = ParseDateNear(date, today)) {
      const CivilDate civil = DecodeDate(*day);
      char text[16];
      std::snprintf(text, sizeof text, "%02d.%04d", civil.month, civil.year);
      month = text;
    }
    if (blocks.empty() || blocks.back().month != month)
      blocks.push_back({month, row, row});
    else
      blocks.back().last = row;
  }
  return blocks;
}

}  // namespace tarivo
