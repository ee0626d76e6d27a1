#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/date_time.h"
#include "log/log_figures.h"
#include "log/log_table.h"

namespace tarivo {

// Rows `first` to `last` of a log as CSV for spreadsheets and scripts: UTF-8, ";" between
// the fields, the decimal comma as the log writes it, the whole connection name, the
// currency of the amount last, and a header row first. A field holding ";" or a quote is
// quoted. `last` < `first` gives the header row alone.
std::string LogCsv(const LogTable& table, size_t first, size_t last,
                   const LineCurrencies& currencies = {});
// The same CSV handed to `write` piece by piece; false as soon as `write` fails.
bool WriteLogCsv(const LogTable& table, size_t first, size_t last,
                 const std::function<bool(std::string_view)>& write,
                 const LineCurrencies& currencies = {});

// The blocks of consecutive entries (rows from 1 on) that fall into one calendar month, in
// file order: the first and last row of each, and the month as "MM.YYYY" of the dates as
// the viewer reads them (a two-digit year is the one nearest `today`); a date that does not
// read is a month of its own text.
struct MonthBlock {
  std::string month;
  size_t first = 0;
  size_t last = 0;
  LogTotals totals;  // with SummedMonthBlocks only
};
std::vector<MonthBlock> MonthBlocks(const LogTable& table, DateTime today);
// The blocks with the sums of their rows, found in one reading of the log; throws the
// ConversionError of the first line whose figures do not read.
std::vector<MonthBlock> SummedMonthBlocks(const LogTable& table, DateTime today,
                                          const LineCurrencies& currencies = {});

}  // namespace tarivo
