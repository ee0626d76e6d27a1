#include "log/log_figures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "base/number_format.h"
#include "log/log_entry.h"
#include "log/log_table.h"

namespace tarivo {
namespace {

// The figures as the summary defines them: each cell read by its own reader.
std::optional<LineFigures> ByTheCells(std::string_view line) {
  const LogCells cells = ParseLogLine(line);
  const auto duration = ParseDuration(cells[kColDuration]);
  const auto units = ParseWholeNumber(cells[kColUnits]);
  const auto amount = ParseDecimal(cells[kColAmount]);
  if (!duration || !units || !amount)
    return std::nullopt;
  return LineFigures{*duration, *units, *amount};
}

std::string Written(const char* duration, const char* units, const char* amount) {
  return std::string("Mo. 15.03.1999 14:05:33 15:08:38 ") + duration + " C N " + units + " " +
         amount + " Internet";
}

// A line as the writer makes it with figures of `seed`: hours below `hours`, minutes and
// seconds below `sixty` (61 lets a 60 in, which no duration has).
std::string RandomWritten(uint32_t& seed, uint32_t hours, uint32_t sixty) {
  seed = seed * 1664525u + 1013904223u;
  char duration[40];
  char units[16];
  char amount[32];
  std::snprintf(duration, sizeof duration, "%02u:%02u:%02u", seed % hours, seed / hours % sixty,
                seed / (hours * sixty) % sixty);
  std::snprintf(units, sizeof units, "%3u", seed / 7 % 1000);
  std::snprintf(amount, sizeof amount, "%3u,%02u", seed / 11 % 1000, seed / 13 % 100);
  return Written(duration, units, amount);
}

// Lines as the writer makes them and lines of every other form: each gives the figures its
// cells give, to the bit, or the message of the first cell that does not read.
TEST(LogFigures, EveryLineGivesTheFiguresOfItsCells) {
  std::vector<std::string> lines = {
      Written("00:16:37", " 12", "  1,45"),
      Written("23:59:59", "999", "999,99"),
      Written("00:00:00", "  0", "  0,00"),
      Written("00:60:00", "  1", "  0,12"),
      Written("00:01:61", "  1", "  0,12"),
      Written("0a:01:00", "  1", "  0,12"),
      Written("00:01:00", "   ", "  0,12"),
      Written("00:01:00", " 1 ", "  0,12"),
      Written("00:01:00", "  1", "  0,1 "),
      Written("00:01:00", "  1", "   ,12"),
      Written("00:01:00", "  1", " -0,12"),
      Written("00:01:00", "  1", "  -0,00"),
      Written("00:01:00", " -1", "  0,12"),
      Written("00:01:00", "  1", " 12345"),
      Written(" 0:01:00", "  1", "  0,12"),
      Written("00:01:00", "  1", "  0,125"),
      "Mo. 15.03.1999 14:05:33 15:08:38 100:00:00 C N 1000 1234,56 Internet",
      "Mo. 15.03.1999 14:05:33 15:08:38 00:01:00 C N  1   0,12",
      "Mo. 15.03.1999 14:05:33 15:08:38 00:01:00 C N  1",
      "Mo. 15.03.1999 14:05:33",
  };
  uint32_t seed = 99;
  for (int i = 0; i < 20000; ++i)
    lines.push_back(RandomWritten(seed, 100, 61));
  for (const std::string& line : lines) {
    const std::optional<LineFigures> expected = ByTheCells(line);
    if (!expected) {
      EXPECT_THROW(ReadLineFigures(line), ConversionError) << line;
      continue;
    }
    const LineFigures read = ReadLineFigures(line);
    EXPECT_EQ(read.duration, expected->duration) << line;
    EXPECT_EQ(read.units, expected->units) << line;
    EXPECT_EQ(read.amount, expected->amount) << line;
    EXPECT_EQ(std::signbit(read.amount), std::signbit(expected->amount)) << line;
  }
}

// The figures kept for a window sum to the same totals as the lines read afresh, also
// across rows of other forms and where a row does not read.
TEST(LogFigures, KeptFiguresSumAsTheLinesDo) {
  std::string log = std::string(kLogHeaderLine) + "\r\n";
  uint32_t seed = 1;
  for (int i = 0; i < 3000; ++i) {
    log += RandomWritten(seed, 24, 60) + "\r\n";
    if (i == 700)
      log += "Mo. 15.03.1999 14:05:33 15:08:38 100:00:00 C N 1000 1234,5 Internet\r\n";
    if (i == 1400)
      log += Written("00:00:00", "  0", " -0,00") + "\r\n";
  }
  const size_t bad_row = 2500;
  const LogTable table(log + Written("xx:01:00", "  1", "  0,12") + "\r\n");
  const LogFigures figures(table);
  const struct {
    size_t first, last;
  } blocks[] = {{1, bad_row - 1}, {1, 1}, {690, 720}, {1400, 1403}, {1403, 1403}, {17, 2999}};
  for (const auto& block : blocks) {
    const LogTotals kept = figures.Sum(table, block.first, block.last);
    const LogTotals read = SumLogRows(table, block.first, block.last);
    EXPECT_EQ(kept.duration, read.duration) << block.first << ".." << block.last;
    EXPECT_EQ(kept.units, read.units) << block.first << ".." << block.last;
    EXPECT_EQ(kept.amounts, read.amounts) << block.first << ".." << block.last;
  }
  const size_t last = table.RowCount() - 1;
  EXPECT_THROW(figures.Sum(table, 1, last), ConversionError);
  try {
    figures.Sum(table, 1, last);
  } catch (const ConversionError& error) {
    EXPECT_STREQ(error.what(), "'xx:01:00' ist keine gültige Zeit");
  }
}

// A sum of many durations is exact to the second, both ways: a log of N ten-minute entries
// sums to N × 10 minutes, not a second less.
TEST(LogFigures, LongSumsOfDurationsAreExactToTheSecond) {
  for (const int entries : {1000, 100000, 1000000}) {
    std::string log = std::string(kLogHeaderLine) + "\r\n";
    const std::string line = Written("00:10:00", "  2", "  0,24") + "\r\n";
    log.reserve(log.size() + line.size() * entries);
    for (int i = 0; i < entries; ++i)
      log += line;
    const LogTable table(std::move(log));
    const int64_t minutes = int64_t{entries} * 10;
    const std::string expected = std::to_string(minutes / 60) + ":" +
                                 (minutes % 60 < 10 ? "0" : "") + std::to_string(minutes % 60) +
                                 ":00";
    EXPECT_EQ(FormatDuration(SumLogRows(table, 1, entries).duration), expected) << entries;
    EXPECT_EQ(FormatDuration(LogFigures(table).Sum(table, 1, entries).duration), expected)
        << entries;
  }
}

// The first unreadable row of the whole log, wherever the stretches of the cores divide it.
TEST(LogFigures, TheFirstUnreadableRowIsFoundAnywhere) {
  const std::string good = Written("00:01:00", "  1", "  0,12") + "\r\n";
  const std::string bad = Written("00:01:00", "eins", "  0,12") + "\r\n";
  const auto log_with_bad_rows = [&](size_t rows, std::vector<size_t> bad_rows) {
    std::string log = std::string(kLogHeaderLine) + "\r\n";
    for (size_t row = 1; row <= rows; ++row)
      log += std::find(bad_rows.begin(), bad_rows.end(), row) != bad_rows.end() ? bad : good;
    return LogTable(log);
  };
  EXPECT_EQ(FirstUnreadableRow(log_with_bad_rows(3000, {})), std::nullopt);
  EXPECT_EQ(FirstUnreadableRow(log_with_bad_rows(3000, {2100, 2900})), size_t{2100});
  EXPECT_EQ(FirstUnreadableRow(log_with_bad_rows(3000, {2999, 1})), size_t{1});
  EXPECT_EQ(FirstUnreadableRow(log_with_bad_rows(3000, {3000})), size_t{3000});
  EXPECT_EQ(FirstUnreadableRow(log_with_bad_rows(1, {1})), size_t{1});
  EXPECT_EQ(FirstUnreadableRow(LogTable(std::string(kLogHeaderLine) + "\r\n")), std::nullopt);
}

// Sums of bytes are exact as far as 64 bits reach and said to be too large past that, in
// both ways of summing, never wrapped to a negative figure.
TEST(LogFigures, SumsOfBytesNeverWrap) {
  struct Case {
    const char* tag;
    int lines;
    bool fits;
  };
  const Case cases[] = {
      {"{E=999999999999999999 S=1}", 9, true},                     // 8.999... e18: still exact
      {"{E=999999999999999999 S=1}", 10, false},                   // received alone passes 2^63
      {"{E=500000000000000000 S=500000000000000000}", 10, false},  // each fits, not both
      {"{E=400000000000000000 S=500000000000000000}", 10, true},
  };
  for (const Case& c : cases) {
    std::string log = std::string(kLogHeaderLine) + "\r\n";
    for (int i = 0; i < c.lines; ++i)
      log += std::string("Mo. 15.03.1999 14:05:33 14:06:33 00:01:00 C N   1   0,12 ") + c.tag +
             " Internet\r\n";
    const LogTable table(log);
    const auto sums = [&] {
      return std::vector<LogTotals>{SumLogRows(table, 1, c.lines),
                                    LogFigures(table).Sum(table, 1, c.lines)};
    };
    if (!c.fits) {
      EXPECT_THROW(sums(), ConversionError) << c.tag << " x" << c.lines;
      continue;
    }
    for (const LogTotals& totals : sums()) {
      EXPECT_GE(totals.received, 0) << c.tag;
      EXPECT_GE(totals.received + totals.sent, 0) << c.tag;
      EXPECT_EQ(totals.with_bytes, c.lines);
    }
  }
}

}  // namespace
}  // namespace tarivo
