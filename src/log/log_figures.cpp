#include "log/log_figures.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <thread>

#include "base/cp1252.h"
#include "base/exact_sum.h"
#include "base/number_format.h"
#include "base/usable_cores.h"
#include "log/log_table.h"

namespace tarivo {
namespace {

[[noreturn]] void Unreadable(std::string_view text, const char* what) {
  throw ConversionError("'" + Cp1252ToUtf8(text) + what);
}

constexpr int32_t kReadAgain = std::numeric_limits<int32_t>::min();

size_t StretchWorkers() {
  return std::clamp<size_t>(UsableCores(), 1, 16);
}

// Calls `work(worker, begin, end)` for the rows from 1 on of a table of `rows` rows, cut
// into one stretch for each core, the stretches side by side.
template <typename Work>
void ForEachStretch(size_t rows, Work work) {
  if (rows <= 1)
    return;
  const size_t workers = StretchWorkers();
  const size_t stretch = (rows - 1 + workers - 1) / workers;
  const auto run = [&](size_t worker) {
    const size_t begin = 1 + worker * stretch;
    work(worker, begin, std::min(rows, begin + stretch));
  };
  std::vector<std::thread> threads;
  for (size_t worker = 1; worker < workers && 1 + worker * stretch < rows; ++worker)
    threads.emplace_back(run, worker);
  run(0);
  for (std::thread& thread : threads)
    thread.join();
}

// The duration of whole seconds as ParseDuration makes it of its hours, minutes and seconds.
DateTime DurationOfSeconds(int32_t seconds) {
  return static_cast<double>(seconds / 3600) / 24.0 +
         EncodeTime(0, seconds % 3600 / 60, seconds % 60);
}

// The amount of cents as ParseDecimal makes it of a text with two decimals.
double AmountOfCents(int32_t cents) {
  return static_cast<double>(cents) / 100.0;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
int Digit(char c) {
  return c - '0';
}

// The figures of a line as the writer makes it, read straight from their columns: the
// duration "hh:mm:ss" at 33, the units right-aligned in three places at 46, the amount
// with two decimals right-aligned in six at 50. Anything else is left to the full reading.
// The values are those the full reading gives.
std::optional<LineFigures> WrittenFigures(std::string_view line) {
  if (line.size() < 56 || !InStandardColumns(line))
    return std::nullopt;
  const char* d = line.data() + 33;
  if (!IsDigit(d[0]) || !IsDigit(d[1]) || d[2] != ':' || !IsDigit(d[3]) || !IsDigit(d[4]) ||
      d[5] != ':' || !IsDigit(d[6]) || !IsDigit(d[7])) {
    return std::nullopt;
  }
  const int hours = Digit(d[0]) * 10 + Digit(d[1]);
  const int minutes = Digit(d[3]) * 10 + Digit(d[4]);
  const int seconds = Digit(d[6]) * 10 + Digit(d[7]);
  if (minutes > 59 || seconds > 59)
    return std::nullopt;
  // Right-aligned digits: blanks, then at least one digit up to the end of the column.
  const auto aligned = [](std::string_view column, int64_t& value) {
    size_t i = 0;
    while (i < column.size() && column[i] == ' ')
      ++i;
    if (i == column.size())
      return false;
    value = 0;
    for (; i < column.size(); ++i) {
      if (!IsDigit(column[i]))
        return false;
      value = value * 10 + Digit(column[i]);
    }
    return true;
  };
  int64_t units = 0;
  int64_t euros = 0;
  const std::string_view amount = line.substr(50, 6);
  if (!aligned(line.substr(46, 3), units) || amount[3] != ',' || !IsDigit(amount[4]) ||
      !IsDigit(amount[5]) || !aligned(amount.substr(0, 3), euros)) {
    return std::nullopt;
  }
  const int64_t cents = euros * 100 + Digit(amount[4]) * 10 + Digit(amount[5]);
  return LineFigures{static_cast<double>(hours) / 24.0 + EncodeTime(0, minutes, seconds), units,
                     static_cast<double>(cents) / 100.0};
}

}  // namespace

void LogTotals::AddAmount(std::string_view currency, double amount) {
  auto total = std::find_if(amounts.begin(), amounts.end(),
                            [currency](const CurrencyTotal& t) { return t.currency == currency; });
  if (total == amounts.end()) {
    total = amounts.insert(currency == kBuiltInCurrency ? amounts.begin() : amounts.end(),
                           CurrencyTotal{std::string(currency), 0.0, 0});
  }
  total->amount += amount;
  ++total->entries;
}

void LogTotals::AddBytes(const TrafficCounters& bytes) {
  const std::optional<int64_t> now_received = AddExactly(received, bytes.received);
  const std::optional<int64_t> now_sent = AddExactly(sent, bytes.sent);
  if (!now_received || !now_sent || !AddExactly(*now_received, *now_sent))
    throw ConversionError(kBytesSumTooLarge);
  received = *now_received;
  sent = *now_sent;
  ++with_bytes;
}

void LogTotals::AddDuration(int64_t milliseconds) {
  duration_ms += milliseconds;
  duration = static_cast<double>(duration_ms) / static_cast<double>(kMillisecondsPerDay);
}

void LogTotals::AddUnits(int64_t more) {
  const std::optional<int64_t> sum = AddExactly(units, more);
  if (!sum)
    throw ConversionError(kUnitsSumTooLarge);
  units = *sum;
}

void AddLineFigures(LogTotals& totals, const LineFigures& figures, std::string_view currency) {
  totals.AddDuration(ToMilliseconds(figures.duration));
  totals.AddUnits(figures.units);
  totals.AddAmount(currency, figures.amount);
}

LineFigures ReadLineFigures(std::string_view line) {
  if (const std::optional<LineFigures> written = WrittenFigures(line))
    return *written;
  const LogCells cells = ParseLogLine(line);
  LineFigures figures;
  if (const std::optional<DateTime> duration = ParseDuration(cells[kColDuration]))
    figures.duration = *duration;
  else
    Unreadable(cells[kColDuration], "' ist keine gültige Zeit");
  if (const std::optional<int64_t> units = ParseCount(cells[kColUnits]))
    figures.units = *units;
  else
    Unreadable(cells[kColUnits], "' ist kein gültiger Integerwert");
  if (const std::optional<double> amount = ParseDecimal(cells[kColAmount]))
    figures.amount = *amount;
  else
    Unreadable(cells[kColAmount], "' ist kein gültiger Fließkommawert");
  return figures;
}

std::optional<size_t> FirstUnreadableRow(const LogTable& table) {
  // Each core takes one stretch of rows and finds its first unreadable one; the first of
  // those is the log's.
  std::vector<std::optional<size_t>> found(StretchWorkers());
  ForEachStretch(table.RowCount(), [&](size_t worker, size_t begin, size_t end) {
    for (size_t row = begin; row < end; ++row) {
      try {
        ReadLineFigures(table.Line(row));
      } catch (const ConversionError&) {
        found[worker] = row;
        return;
      }
    }
  });
  for (const std::optional<size_t>& row : found) {
    if (row)
      return row;
  }
  return std::nullopt;
}

LogTotals SumLogRows(const LogTable& table, size_t first, size_t last,
                     const LineCurrencies& currencies) {
  LogTotals totals;
  for (size_t row = first; row <= last; ++row) {
    const std::string_view line = table.Line(row);
    AddLineFigures(totals, ReadLineFigures(line), currencies.Of(line));
    if (const std::optional<TrafficCounters> bytes = table.TrafficOf(row))
      totals.AddBytes(*bytes);
  }
  return totals;
}

LogFigures::LogFigures(const LogTable& table, const LineCurrencies& currencies) {
  rows_.resize(table.RowCount());
  // Every row is read on its own: the cores share the rows.
  // Each stretch gathers the rows of its own that keep bytes; the stretches follow each
  // other in row order.
  std::vector<std::vector<BytesRow>> bytes(StretchWorkers());
  ForEachStretch(table.RowCount(), [&](size_t worker, size_t begin, size_t end) {
    for (size_t row = begin; row < end; ++row) {
      rows_[row] = KeptFigures(table.Line(row));
      if (const std::optional<TrafficCounters> kept = table.TrafficOf(row))
        bytes[worker].push_back({row, *kept});
    }
  });
  for (const std::vector<BytesRow>& stretch : bytes)
    bytes_rows_.insert(bytes_rows_.end(), stretch.begin(), stretch.end());
  for (size_t row = 1; row < table.RowCount(); ++row) {
    const std::string_view line = table.Line(row);
    if (LineCurrencies::IsBuiltInZoneLine(line))
      continue;
    const std::string currency = currencies.Of(line);
    if (currency == kBuiltInCurrency)
      continue;
    auto known = std::find(currencies_.begin(), currencies_.end(), currency);
    if (known == currencies_.end())
      known = currencies_.insert(currencies_.end(), currency);
    other_currency_rows_.emplace_back(static_cast<uint32_t>(row),
                                      static_cast<uint32_t>(known - currencies_.begin()));
  }
}

// A line's figures in the small form, where it gives back the very same doubles; otherwise
// the line is to be read again.
LogFigures::Row LogFigures::KeptFigures(std::string_view line) {
  LineFigures figures;
  try {
    figures = ReadLineFigures(line);
  } catch (const ConversionError&) {
    return {kReadAgain, 0, 0};
  }
  const double seconds = std::round(figures.duration * kSecondsPerDay);
  const double cents = std::round(figures.amount * 100);
  if (seconds < 0 || seconds > std::numeric_limits<int32_t>::max() ||
      figures.units > std::numeric_limits<int32_t>::max() ||
      figures.units < std::numeric_limits<int32_t>::min() ||
      std::abs(cents) > std::numeric_limits<int32_t>::max() ||
      DurationOfSeconds(static_cast<int32_t>(seconds)) != figures.duration ||
      AmountOfCents(static_cast<int32_t>(cents)) != figures.amount ||
      std::signbit(figures.amount) != std::signbit(AmountOfCents(static_cast<int32_t>(cents)))) {
    return {kReadAgain, 0, 0};
  }
  return {static_cast<int32_t>(seconds), static_cast<int32_t>(figures.units),
          static_cast<int32_t>(cents)};
}

LogTotals LogFigures::Sum(const LogTable& table, size_t first, size_t last) const {
  LogTotals totals;
  int64_t duration_ms = 0;  // added in whole milliseconds: exact
  // The DM rows, nearly all, are added here; the next row of another currency is looked
  // out for as the rows go by.
  CurrencyTotal dm{kBuiltInCurrency, 0.0, 0};
  auto other = std::lower_bound(other_currency_rows_.begin(), other_currency_rows_.end(),
                                std::pair<uint32_t, uint32_t>(static_cast<uint32_t>(first), 0));
  for (size_t row = first; row <= last; ++row) {
    const Row& kept = rows_[row];
    const bool in_dm = other == other_currency_rows_.end() || other->first != row;
    LineFigures figures;
    int64_t milliseconds = 0;
    if (kept.seconds == kReadAgain) {
      figures = ReadLineFigures(table.Line(row));
      milliseconds = ToMilliseconds(figures.duration);
    } else {
      figures = {DurationOfSeconds(kept.seconds), kept.units, AmountOfCents(kept.cents)};
      milliseconds = int64_t{kept.seconds} * 1000;
    }
    duration_ms += milliseconds;
    totals.AddUnits(figures.units);
    if (in_dm) {
      dm.amount += figures.amount;
      ++dm.entries;
    } else {
      totals.AddAmount(currencies_[other->second], figures.amount);
      ++other;
    }
  }
  totals.AddDuration(duration_ms);
  if (dm.entries > 0)
    totals.amounts.insert(totals.amounts.begin(), std::move(dm));
  auto kept = std::lower_bound(bytes_rows_.begin(), bytes_rows_.end(), first,
                               [](const BytesRow& row, size_t at) { return row.row < at; });
  for (; kept != bytes_rows_.end() && kept->row <= last; ++kept)
    totals.AddBytes(kept->bytes);
  return totals;
}

}  // namespace tarivo
