#include "log/log_export.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "base/cp1252.h"
#include "base/date_time.h"
#include "base/text.h"

namespace tarivo {
namespace {

constexpr const char* kCsvHeader =
    "Wochentag;Datum;Login;Logout;Dauer;Zone;Tarif;Einheiten;Betrag;Verbindung;W\xC3\xA4hrung;"
    "Empfangen;Gesendet\r\n";

void AppendField(std::string& out, std::string_view cell) {
  cell = Trim(cell);
  // Plain ASCII without a character to quote, as nearly every field is, goes as it stands.
  bool plain = true;
  for (const char c : cell) {
    if (static_cast<unsigned char>(c) >= 0x80 || c == ';' || c == '"' || c == '\r' || c == '\n') {
      plain = false;
      break;
    }
  }
  if (plain) {
    out += cell;
    return;
  }
  const std::string text = Cp1252ToUtf8(cell);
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

// A character a field may hold as it stands: printable ASCII, neither ";" nor a quote.
constexpr std::array<bool, 256> kPlain = [] {
  std::array<bool, 256> plain{};
  for (int c = 0x20; c < 0x7F; ++c)
    plain[c] = c != ';' && c != '"';
  return plain;
}();

// Whether every character of `text` is plain, eight at a time: none below a blank, none
// above "~", no ";" and no quote.
bool AllPlain(std::string_view text) {
  constexpr uint64_t kOnes = 0x0101010101010101u;
  constexpr uint64_t kHighs = 0x8080808080808080u;
  // The high bit of each byte of the result is set where the byte of `word` is zero.
  const auto zero_bytes = [](uint64_t word) { return (word - kOnes) & ~word & kHighs; };
  size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    const uint64_t below_blank = (word - kOnes * 0x20) & ~word & kHighs;
    const uint64_t above_tilde = (word + kOnes * (0x80 - 0x7F)) | word;
    if ((below_blank | (above_tilde & kHighs) | zero_bytes(word ^ (kOnes * ';')) |
         zero_bytes(word ^ (kOnes * '"'))) != 0) {
      return false;
    }
  }
  for (; i < text.size(); ++i) {
    if (!kPlain[static_cast<unsigned char>(text[i])])
      return false;
  }
  return true;
}

// The nine fields before the name of a line as the writer makes it, put straight from
// their columns: every character plain, no field but the units and the amount with a blank
// at either end, the weekday with its point. The same text as the cells give; false for any
// other line, which goes the long way.
bool AppendWrittenFields(std::string& out, std::string_view line) {
  constexpr size_t kFieldsEnd = 56;
  if (line.size() < kFieldsEnd || !InStandardColumns(line) || line[2] != '.')
    return false;
  if (!AllPlain(line.substr(0, kFieldsEnd)))
    return false;
  // Tested all at once, without a branch each.
  const char* c = line.data();
  if ((c[0] == ' ') | (c[1] == ' ') | (c[4] == ' ') | (c[13] == ' ') | (c[15] == ' ') |
      (c[22] == ' ') | (c[24] == ' ') | (c[31] == ' ') | (c[33] == ' ') | (c[40] == ' ') |
      (c[42] == ' ') | (c[44] == ' ')) {
    return false;
  }
  const auto trimmed = [&line](size_t start, size_t length) {
    std::string_view cell = line.substr(start, length);
    while (!cell.empty() && cell.front() == ' ')
      cell.remove_prefix(1);
    while (!cell.empty() && cell.back() == ' ')
      cell.remove_suffix(1);
    return cell;
  };
  char fields[kFieldsEnd + 8];
  char* at = fields;
  const auto put = [&at, &line](size_t start, size_t length) {
    std::memcpy(at, line.data() + start, length);
    at += length;
    *at++ = ';';
  };
  put(0, 2);
  put(4, 10);
  put(15, 8);
  put(24, 8);
  put(33, 8);
  put(42, 1);
  put(44, 1);
  out.append(fields, static_cast<size_t>(at - fields));
  out += trimmed(46, 3);
  out += ';';
  out += trimmed(50, 6);
  out += ';';
  return true;
}

// The currency field and the bytes received and sent that end a row.
void AppendCurrency(std::string& out, std::string_view line, const LineCurrencies& currencies) {
  out += ';';
  if (LineCurrencies::IsBuiltInZoneLine(line))
    out += kBuiltInCurrency;
  else
    AppendField(out, currencies.Of(line));
  // The bytes, empty for a line that keeps none.
  out += ';';
  if (const std::optional<TrafficCounters> bytes = LogLineTraffic(line))
    out += std::to_string(bytes->received) + ";" + std::to_string(bytes->sent);
  else
    out += ';';
  out += "\r\n";
}

void AppendRow(std::string& out, std::string_view line, const LineCurrencies& currencies) {
  if (AppendWrittenFields(out, line)) {
    // In the standard columns the name is all that follows its column's start.
    AppendField(out, line.size() > 57 ? line.substr(57) : std::string_view());
    AppendCurrency(out, line, currencies);
    return;
  }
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
  AppendCurrency(out, line, currencies);
}

}  // namespace

bool WriteLogCsv(const LogTable& table, size_t first, size_t last,
                 const std::function<bool(std::string_view)>& write,
                 const LineCurrencies& currencies) {
  // Handed on in pieces of about 64 KiB: a log of years is never held twice.
  constexpr size_t kPiece = 64 * 1024;
  std::string piece = kCsvHeader;
  piece.reserve(kPiece + 1024);
  for (size_t row = first; row <= last && row < table.RowCount(); ++row) {
    AppendRow(piece, table.Line(row), currencies);
    if (piece.size() >= kPiece) {
      if (!write(piece))
        return false;
      piece.clear();
    }
  }
  return piece.empty() || write(piece);
}

std::string LogCsv(const LogTable& table, size_t first, size_t last,
                   const LineCurrencies& currencies) {
  std::string out;
  WriteLogCsv(
      table, first, last,
      [&out](std::string_view piece) {
        out += piece;
        return true;
      },
      currencies);
  return out;
}

namespace {

// The month of a date text as the viewer reads it, as year × 100 + month; nullopt for a
// text that is no date. The date as the writer makes it, "dd.mm.yyyy", is read straight
// from its digits.
std::optional<int> MonthKey(std::string_view date, DateTime today) {
  const auto digit = [&date](size_t i) { return date[i] >= '0' && date[i] <= '9'; };
  if (date.size() == 10 && date[2] == '.' && date[5] == '.' && digit(0) && digit(1) && digit(3) &&
      digit(4) && digit(6) && digit(7) && digit(8) && digit(9)) {
    const auto number = [&date](size_t from, size_t count) {
      int value = 0;
      for (size_t i = from; i < from + count; ++i)
        value = value * 10 + (date[i] - '0');
      return value;
    };
    const int year = number(6, 4);
    const int month = number(3, 2);
    const int day = number(0, 2);
    // Every month has its 1st to 28th.
    if ((year < 1 || day < 1 || day > 28 || month < 1 || month > 12) &&
        !EncodeDate(year, month, day))
      return std::nullopt;
    return year * 100 + month;
  }
  const std::optional<DateTime> day = ParseDateNear(date, today);
  if (!day)
    return std::nullopt;
  const CivilDate civil = DecodeDate(*day);
  return civil.year * 100 + civil.month;
}

std::string MonthText(std::optional<int> key, std::string_view date) {
  if (!key)
    return std::string(date);  // a date that does not read is a month of its own text
  char text[16];
  std::snprintf(text, sizeof text, "%02d.%04d", *key % 100, *key / 100);
  return text;
}

// Whether `date` is of the month of `previous`, the date of the row before, seen from the
// texts alone: the same text, or, after a date that reads, the same ".mm.yyyy" after a day
// that every month has.
bool SameMonthText(std::string_view date, std::string_view previous, bool previous_reads) {
  if (!previous_reads || date.size() != 10 || previous.size() != 10)
    return date == previous;
  const bool day_of_every_month = date[2] == '.' && date[5] == '.' &&
                                  ((date[0] == '0' && date[1] >= '1' && date[1] <= '9') ||
                                   (date[0] == '1' && date[1] >= '0' && date[1] <= '9') ||
                                   (date[0] == '2' && date[1] >= '0' && date[1] <= '8'));
  if (!day_of_every_month)
    return date == previous;
  return std::memcmp(date.data() + 2, previous.data() + 2, 8) == 0;
}

// The blocks, and with `summed` the sums of their rows, in one reading of the log.
std::vector<MonthBlock> FindMonthBlocks(const LogTable& table, DateTime today,
                                        const LineCurrencies* summed_in) {
  std::vector<MonthBlock> blocks;
  // Rows of one day follow each other: a date text like the row before's is its month.
  std::string_view previous_date;
  std::optional<int> previous_key;
  for (size_t row = 1; row < table.RowCount(); ++row) {
    const std::string_view line = table.Line(row);
    const std::string_view date = LogDateCell(line);
    if (blocks.empty() || !SameMonthText(date, previous_date, previous_key.has_value())) {
      // The month of the year the viewer reads, so that "03.99" and "03.1999" are one
      // month; a date that does not read is a month of its own text.
      const std::optional<int> key = MonthKey(date, today);
      const bool same_month = !blocks.empty() && ((key && key == previous_key) ||
                                                  blocks.back().month == MonthText(key, date));
      previous_date = date;
      previous_key = key;
      if (!same_month)
        blocks.push_back({MonthText(key, date), row, row, {}});
    }
    MonthBlock& block = blocks.back();
    block.last = row;
    if (summed_in) {
      AddLineFigures(block.totals, ReadLineFigures(line), summed_in->Of(line));
      if (const std::optional<TrafficCounters> bytes = LogLineTraffic(line))
        block.totals.AddBytes(*bytes);
    }
  }
  return blocks;
}

}  // namespace

std::vector<MonthBlock> MonthBlocks(const LogTable& table, DateTime today) {
  return FindMonthBlocks(table, today, nullptr);
}

std::vector<MonthBlock> SummedMonthBlocks(const LogTable& table, DateTime today,
                                          const LineCurrencies& currencies) {
  return FindMonthBlocks(table, today, &currencies);
}

}  // namespace tarivo
