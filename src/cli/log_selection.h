#pragma once

#include <optional>
#include <string>

#include "base/date_time.h"

namespace tarivo {
class LogViewer;
}

namespace tarivo::cli {

class ArgumentReader;

// Which entries of a log a command takes, as the log viewer's buttons and date fields
// select them: all, a date range, the current month or the billing period.
struct LogSelection {
  enum class Kind { All, Range, Month, Period };
  std::string file;
  Kind kind = Kind::All;
  std::string from, to;
  std::optional<DateTime> today;  // nullopt: the real date
  int start_day = 1;
};

// Takes `argument` (and the value after it) when it names the file or a selection option:
// FILE, --from, --to, --month, --period, --today, --starttag. False for any other option.
// Throws ArgumentError for a bad value or a second selection.
bool TakeSelectionArgument(const std::string& argument, ArgumentReader& reader,
                           LogSelection& selection);
// Throws ArgumentError when the file is missing or --from comes without --to.
void CheckSelection(const LogSelection& selection);

// A day typed as TT.MM.JJJJ, at its noon; throws ArgumentError naming `option` otherwise.
DateTime ParseDayArgument(const std::string& option, const std::string& value);

// The date the command takes as today.
DateTime SelectionToday(const LogSelection& selection);

// Applies the selection to a viewer that has loaded the file.
void ApplySelection(LogViewer& viewer, const LogSelection& selection);

extern const char* const kSelectionUsage;

}  // namespace tarivo::cli
