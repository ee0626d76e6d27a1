/*
 * Writes the entries of one log file as CSV to the output stream. The arguments are read first,
 * then the log is loaded and searched for unreadable rows before the first byte of CSV goes out,
 * so a damaged log gives an error instead of half an export. The rulesets given and those found
 * for the log supply the currency of each line.
 */
#include "cli/export_command.h"

#include <ostream>

#include "cli/arguments.h"
#include "cli/ruleset_command.h"
#include "log/log_export.h"
#include "log/log_figures.h"
#include "log/log_table.h"
#include "log/log_viewer.h"
#include "platform/posix/posix_file_system.h"

namespace tarivo::cli {

const char* const kExportUsage =
    "Aufruf: tarivo-cli export DATEI --csv [--ruleset DATEI]...\n"
    "\n"
    "Gibt jeden Eintrag der Logdatei als CSV aus: UTF-8, Semikolon zwischen den Feldern,\n"
    "Dezimalkomma, eine Kopfzeile zuerst, dann die Währung des Betrags und die empfangenen\n"
    "und gesendeten Bytes (leer, wo die Zeile keine hält). Die Währung einer Zeile einer\n"
    "Tarifdatei ist die der Tarifdatei (--ruleset, oder im Ordner Tarife neben der\n"
    "Logdatei); eine unbekannte Tarifdatei steht mit ihrem Namen in Klammern.\n";

// Returns 2 for bad arguments and 1 when reading or writing fails.
int RunExport(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  std::string file;
  bool csv = false;
  std::vector<std::shared_ptr<const Ruleset>> rulesets;
  try {
    ArgumentReader reader(arguments);
    while (!reader.AtEnd()) {
      const std::string& argument = reader.Next();
      if (argument == "--help" || argument == "-h") {
        // Help ends the run at once, before the checks for a missing file or format.
        out << kExportUsage;
        return 0;
      } else if (argument == "--csv") {
        csv = true;
      } else if (argument == "--ruleset") {
        rulesets.push_back(ReadRulesetArgument(argument, reader.ValueOf(argument)));
      } else if (argument.size() > 1 && argument[0] == '-') {
        // A lone "-" does not get here; it is taken as a file name.
        throw ArgumentError(argument + ": unbekannte Option");
      } else if (file.empty()) {
        file = argument;
      } else {
        throw ArgumentError("'" + argument + "': nur eine Logdatei angeben");
      }
    }
    if (file.empty())
      throw ArgumentError("FILE fehlt: die Logdatei angeben");
    if (!csv)
      throw ArgumentError("--csv fehlt: das Format angeben");
  } catch (const ArgumentError& error) {
    err << "tarivo-cli export: " << error.what() << "\n";
    return 2;
  }
  PosixFileSystem files(FileViews::Mapped);  // a short run: the log is read where it lies
  const std::optional<LogTable> table = LogTable::Load(files, file);
  if (!table) {
    err << kLogReadError << "\n";
    return 1;
  }
  // A line whose figures cannot be read is refused as the summary refuses it, rather than
  // written as a row that would be taken for an entry.
  if (const std::optional<size_t> row = FirstUnreadableRow(*table)) {
    // A cut file can make a row unreadable, so the cut is reported rather than the line blamed.
    if (AMappedFileWasCut())
      err << kFileCutMessage << "\n";
    else
      err << "tarivo-cli export: Zeile " << *row + 1 << ": " << LogLineError(table->Line(*row))
          << "\n";
    return 1;
  }
  const RulesetState known = RulesetsOfLog(file, std::move(rulesets));
  // The entries run from row 1 to the last row: 5 rows give 1 to 4. With no row or one row the
  // range is 1 to 0 and thus empty, and the condition keeps the subtraction from going below 0.
  const bool written = WriteLogCsv(
      *table, 1, table->RowCount() > 0 ? table->RowCount() - 1 : 0,
      [&out](std::string_view piece) {
        // The result tells WriteLogCsv whether the stream still accepts output.
        out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
        return out.good();
      },
      LineCurrencies(known));
  // Rows written from a log cut meanwhile may be zeros: the output is no export of it.
  if (AMappedFileWasCut()) {
    err << kFileCutMessage << "\n";
    return 1;
  }
  // Flushing before the status is chosen brings to light an error in output that was still
  // buffered.
  return written && out.flush() ? 0 : 1;
}

}  // namespace tarivo::cli
