/*
 * Reads the options with which a command picks entries from a log, and applies the choice to a log
 * viewer. TakeSelectionArgument() is called for one argument at a time and fills a LogSelection;
 * CheckSelection() then judges the whole, and ApplySelection() carries it out through the viewer's
 * own fields and button handlers. Bad input is reported by throwing ArgumentError.
 */
#include "cli/log_selection.h"

#include <chrono>

#include "cli/arguments.h"
#include "log/log_viewer.h"

namespace tarivo::cli {
namespace {

// A date as typed into a date field: day, month and a two-digit year.
std::string CheckDateField(std::string_view option, const std::string& value) {
  // The last dot must stand third from the end: in "01.02.99" it is at index 5, and 8 - 3 = 5. The
  // text itself is returned, since the viewer's date fields take text.
  const bool two_digit_year = value.size() >= 2 && value.rfind('.') == value.size() - 3;
  if (!two_digit_year || !ParseDate(value, 2000)) {
    throw ArgumentError(std::string(option) + ": '" + value + "' ist kein Datum der Form TT.MM.JJ");
  }
  return value;
}

// Repeating the same kind is allowed, which is what lets --from and --to appear together.
void SetKind(LogSelection& selection, LogSelection::Kind kind) {
  if (selection.kind != LogSelection::Kind::All && selection.kind != kind) {
    throw ArgumentError(
        "--from/--to, --month und --period schließen einander aus: nur eine Auswahl angeben");
  }
  selection.kind = kind;
}

}  // namespace

DateTime ParseDayArgument(const std::string& option, const std::string& value) {
  // Ten characters force the four-digit year, so "01.02.99" is refused here although --from
  // accepts it.
  const std::optional<DateTime> date = value.size() == 10 ? ParseDate(value, 2000) : std::nullopt;
  if (!date)
    throw ArgumentError(option + ": '" + value + "' ist kein Datum der Form TT.MM.JJJJ");
  // A DateTime counts in days, so half a day more is noon.
  return *date + 0.5;
}

const char* const kSelectionUsage =
    "  --from, --to   Einträge von bis (wie die beiden Datumsfelder)\n"
    "  --month        laufender Monat\n"
    "  --period       Abrechnungszeitraum\n"
    "  --today        heutiges Datum (Vorgabe: das echte Datum)\n"
    "  --starttag N   erster Tag des Abrechnungszeitraums, 1 bis 31 (Vorgabe 1)\n";

bool TakeSelectionArgument(const std::string& argument, ArgumentReader& reader,
                           LogSelection& selection) {
  if (argument == "--from") {
    SetKind(selection, LogSelection::Kind::Range);
    selection.from = CheckDateField(argument, reader.ValueOf(argument));
  } else if (argument == "--to") {
    SetKind(selection, LogSelection::Kind::Range);
    selection.to = CheckDateField(argument, reader.ValueOf(argument));
  } else if (argument == "--month") {
    SetKind(selection, LogSelection::Kind::Month);
  } else if (argument == "--period") {
    SetKind(selection, LogSelection::Kind::Period);
  } else if (argument == "--today") {
    selection.today = ParseDayArgument(argument, reader.ValueOf(argument));
  } else if (argument == "--starttag") {
    selection.start_day = ParseIntegerArgument(argument, reader.ValueOf(argument), 1, 31);
  } else if (argument.size() > 1 && argument[0] == '-') {
    return false;
  } else if (selection.file.empty()) {
    selection.file = argument;
  } else {
    throw ArgumentError("'" + argument + "': nur eine Logdatei angeben");
  }
  return true;
}

void CheckSelection(const LogSelection& selection) {
  if (selection.file.empty())
    throw ArgumentError("FILE fehlt: die Logdatei angeben");
  // Can only be judged once all arguments are taken, as the two may come in either order. An empty
  // text means the option was not given, because CheckDateField() refuses empty values.
  if (selection.from.empty() != selection.to.empty())
    throw ArgumentError(selection.from.empty() ? "--from fehlt zu --to" : "--to fehlt zu --from");
}

DateTime SelectionToday(const LogSelection& selection) {
  return selection.today.value_or(ToLocalDateTime(std::chrono::system_clock::now()));
}

void ApplySelection(LogViewer& viewer, const LogSelection& selection) {
  switch (selection.kind) {
    case LogSelection::Kind::All:
      break;
    case LogSelection::Kind::Range:
      // Both fields are filled before the handler runs, so that it finds the complete range.
      viewer.Fields.EdtDatumVon = selection.from;
      viewer.Fields.EdtDatumBis = selection.to;
      viewer.EdtDatumVonExit();
      break;
    case LogSelection::Kind::Month:
      viewer.BtnAktMonatClick();
      break;
    case LogSelection::Kind::Period:
      viewer.BtnAbrZeitrClick();
      break;
  }
}

}  // namespace tarivo::cli
