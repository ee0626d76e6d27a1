#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "budget/budget_limits.h"
#include "platform/file_system.h"
#include "tariff/billing_period.h"

namespace tarivo {

class LineCurrencies;
class LogTable;

// What a budget counts: an amount in hundredths of one currency, the online time in
// seconds and the bytes received and sent.
struct BudgetFigures {
  int64_t hundredths = 0;
  int64_t seconds = 0;
  int64_t bytes = 0;
  bool operator==(const BudgetFigures&) const = default;

  int64_t Of(BudgetMeasure measure) const;
  BudgetFigures& operator+=(const BudgetFigures& more);
};

// The figures of the entries of `table` dated within each of `ranges` (the rows the
// viewer selects for those dates), the amounts of `currency` alone: amounts are never
// added across currencies. A line whose figures do not read counts nothing.
std::vector<BudgetFigures> LoggedFigures(const LogTable& table, const LineCurrencies& currencies,
                                         const std::vector<DateRange>& ranges, DateTime today,
                                         const std::string& currency);

// The log's figures for the budget's ranges of days, read from the file again only when
// it, the ranges or the currency changed: a tick that finds the same file asks no disk.
class LoggedFiguresCache {
 public:
  // One figure a range; a log that cannot be read (none yet) counts nothing. A file system
  // that cannot stamp its files has the log read at every call.
  std::vector<BudgetFigures> Of(FileSystem& files, const std::string& path,
                                const LineCurrencies& currencies,
                                const std::vector<DateRange>& ranges, DateTime today,
                                const std::string& currency);

 private:
  struct Key {
    std::string path;
    std::optional<FileSystem::FileStamp> stamp;
    std::vector<std::pair<int64_t, int64_t>> days;
    std::string currency;
    bool operator==(const Key&) const = default;
  };
  std::optional<Key> key_;
  std::vector<BudgetFigures> figures_;
};

}  // namespace tarivo
