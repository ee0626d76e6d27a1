/*
 * Turns log rows into whole-number budget figures and sums them for each range of dates.
 * RowFigures reads one row, LoggedFigures adds up the rows of each range, and LoggedFiguresCache
 * repeats that work only when its key no longer matches.
 */
#include "budget/budget_figures.h"

#include <cmath>

#include "base/exact_sum.h"

#include "log/log_figures.h"
#include "log/log_table.h"

namespace tarivo {
namespace {

// One row's figures: its own sums, so that a damaged line elsewhere counts no less.
std::optional<BudgetFigures> RowFigures(const LogTable& table, const LineCurrencies& currencies,
                                        size_t row, const std::string& currency) {
  LogTotals totals;
  try {
    // The range is this single row, so a conversion error drops this row alone and not the sum of
    // the others.
    totals = SumLogRows(table, row, row, currencies);
  } catch (const ConversionError&) {
    return std::nullopt;
  }
  BudgetFigures figures;
  figures.seconds = std::llround(totals.duration * kSecondsPerDay);
  for (const CurrencyTotal& amount : totals.amounts) {
    // Each row is rounded to whole hundredths before it is added. 0.29 * 100.0 comes out just
    // below 29 in floating point; llround gives 29 where a plain cast would give 28.
    if (amount.currency == currency)
      figures.hundredths += std::llround(amount.amount * 100.0);
  }
  figures.bytes = totals.received + totals.sent;
  return figures;
}

}  // namespace

int64_t BudgetFigures::Of(BudgetMeasure measure) const {
  switch (measure) {
    case BudgetMeasure::Amount:
      return hundredths;
    case BudgetMeasure::OnlineTime:
      return seconds;
    case BudgetMeasure::Data:
      return bytes;
  }
  return 0;
}

BudgetFigures& BudgetFigures::operator+=(const BudgetFigures& more) {
  // A sum past 64 bits is past every limit: it stays at the largest value.
  hundredths = AddSaturated(hundredths, more.hundredths);
  seconds = AddSaturated(seconds, more.seconds);
  bytes = AddSaturated(bytes, more.bytes);
  return *this;
}

std::vector<BudgetFigures> LoggedFigures(const LogTable& table, const LineCurrencies& currencies,
                                         const std::vector<DateRange>& ranges, DateTime today,
                                         const std::string& currency) {
  // One figure for each range, at the same index; a range without rows keeps its zeros.
  std::vector<BudgetFigures> figures(ranges.size());
  for (size_t range = 0; range < ranges.size(); ++range) {
    const auto rows = RowsOfDates(table, ranges[range].first, ranges[range].last, today);
    if (!rows)
      continue;
    // Both ends are included. Ranges may overlap: a row then counts in each of them.
    for (size_t row = rows->first; row <= rows->second; ++row) {
      if (const std::optional<BudgetFigures> line = RowFigures(table, currencies, row, currency))
        figures[range] += *line;
    }
  }
  return figures;
}

std::vector<BudgetFigures> LoggedFiguresCache::Of(FileSystem& files, const std::string& path,
                                                  const LineCurrencies& currencies,
                                                  const std::vector<DateRange>& ranges,
                                                  DateTime today, const std::string& currency) {
  // The stamp is taken before the log is loaded. If the file changes in between, the figures are
  // kept under the older stamp, and the next call reads it again.
  Key key{path, files.StampOf(path), {}, currency};
  for (const DateRange& range : ranges)
    key.days.emplace_back(DayNumber(range.first), DayNumber(range.last));
  // Two absent stamps compare equal, so without the first test a file system that gives no stamps
  // would be answered from old figures.
  if (key.stamp && key_ == key)
    return figures_;
  const std::optional<LogTable> table = LogTable::Load(files, path);
  figures_ = table ? LoggedFigures(*table, currencies, ranges, today, currency)
                   : std::vector<BudgetFigures>(ranges.size());
  // Stored only after the figures are: if loading throws, the old key still stands beside the old
  // figures.
  key_ = std::move(key);
  return figures_;
}

}  // namespace tarivo
