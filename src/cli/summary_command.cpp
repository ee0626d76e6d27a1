#include "cli/summary_command.h"

#include <chrono>
#include <cstdio>
#include <ostream>

#include "base/date_time.h"
#include "base/text.h"
#include "cli/arguments.h"
#include "cli/json_writer.h"
#include "cli/log_selection.h"
#include "log/log_export.h"
#include "log/log_viewer.h"
#include "platform/headless/headless_platform.h"
#include "platform/posix/posix_file_system.h"
#include "state/core_state.h"

namespace tarivo::cli {
namespace {

struct SummaryRequest {
  LogSelection selection;
  bool json = false;
  bool csv = false;
  bool by_month = false;
  bool help = false;
};

SummaryRequest ParseArguments(std::vector<std::string> arguments) {
  SummaryRequest request;
  ArgumentReader reader(std::move(arguments));
  while (!reader.AtEnd()) {
    const std::string argument = reader.Next();
    if (argument == "--help" || argument == "-h") {
      request.help = true;
      return request;
    } else if (TakeSelectionArgument(argument, reader, request.selection)) {
      continue;
    } else if (argument == "--json") {
      request.json = true;
    } else if (argument == "--csv") {
      request.csv = true;
    } else if (argument == "--by-month") {
      request.by_month = true;
    } else {
      throw ArgumentError(argument + ": unbekannte Option");
    }
  }
  CheckSelection(request.selection);
  if (request.json && request.csv)
    throw ArgumentError("--json und --csv schließen einander aus");
  if (request.csv && !request.by_month)
    throw ArgumentError("--csv gibt es nur mit --by-month");
  if (request.by_month && request.selection.kind != LogSelection::Kind::All)
    throw ArgumentError("--by-month fasst die ganze Logdatei zusammen: keine Auswahl angeben");
  return request;
}

void PrintText(const LogSummaryFields& f, std::ostream& out) {
  const std::pair<const char*, const std::string*> lines[] = {
      {"Von:", &f.EdtDatumVon},
      {"Bis:", &f.EdtDatumBis},
      {"Dauer:", &f.EdtDauer},
      {"GE:", &f.EdtEinheiten},
      {"DM:", &f.EdtDM},
      {"Einträge sel.:", &f.EdtEintraege},
      {"Durchschnitt:", &f.EdtDDauer},
      {"GE (Schnitt):", &f.EdtDEinheiten},
      {"DM (Schnitt):", &f.EdtDDM},
  };
  constexpr size_t kLabelWidth = 16;
  for (const auto& [label, value] : lines) {
    const size_t characters = CharacterCount(label);
    out << label;
    if (!value->empty())
      out << std::string(kLabelWidth - characters, ' ') << *value;
    out << "\n";
  }
}

// One month of the log as the viewer sums a selection of its entries.
struct MonthSummary {
  std::string month;
  LogSummaryFields fields;
};

void PrintMonths(const std::vector<MonthSummary>& months, const SummaryRequest& request,
                 std::ostream& out) {
  if (request.json) {
    JsonWriter json;
    json.BeginObject();
    json.Key("months");
    json.BeginArray();
    for (const MonthSummary& month : months) {
      json.BeginObject();
      json.Key("monat");
      json.String(month.month);
      json.Key("eintraege");
      json.Number(static_cast<int64_t>(std::stoll(month.fields.EdtEintraege)));
      json.Key("dauer");
      json.String(month.fields.EdtDauer);
      json.Key("einheiten");
      json.Number(static_cast<int64_t>(std::stoll(month.fields.EdtEinheiten)));
      json.Key("dm");
      json.String(month.fields.EdtDM);
      json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    out << json.text() << "\n";
    return;
  }
  if (request.csv) {
    out << "Monat;Einträge;Dauer;Einheiten;DM\r\n";
    for (const MonthSummary& month : months) {
      out << month.month << ';' << month.fields.EdtEintraege << ';' << month.fields.EdtDauer << ';'
          << month.fields.EdtEinheiten << ';' << Trim(month.fields.EdtDM) << "\r\n";
    }
    return;
  }
  out << "Monat     Einträge     Dauer      GE        DM\n";
  for (const MonthSummary& month : months) {
    char line[128];
    std::snprintf(line, sizeof line, "%-9s %8s %9s %7s %9s\n", month.month.c_str(),
                  month.fields.EdtEintraege.c_str(), month.fields.EdtDauer.c_str(),
                  month.fields.EdtEinheiten.c_str(), std::string(Trim(month.fields.EdtDM)).c_str());
    out << line;
  }
}

void PrintJson(const LogViewer& viewer, std::ostream& out) {
  const LogSummaryFields& f = viewer.Fields;
  JsonWriter json;
  json.BeginObject();
  const std::pair<const char*, const std::string*> fields[] = {
      {"von", &f.EdtDatumVon},   {"bis", &f.EdtDatumBis},
      {"dauer", &f.EdtDauer},    {"einheiten", &f.EdtEinheiten},
      {"dm", &f.EdtDM},          {"eintraege", &f.EdtEintraege},
      {"d_dauer", &f.EdtDDauer}, {"d_einheiten", &f.EdtDEinheiten},
      {"d_dm", &f.EdtDDM},
  };
  for (const auto& [key, value] : fields) {
    json.Key(key);
    json.String(*value);
  }
  json.Key("rows");
  json.Number(static_cast<int64_t>(viewer.EntryCount()));
  json.Key("first");
  if (viewer.HasSelection()) {
    json.Number(static_cast<int64_t>(viewer.first()));
  } else {
    json.Null();
  }
  json.Key("last");
  if (viewer.HasSelection()) {
    json.Number(static_cast<int64_t>(viewer.last()));
  } else {
    json.Null();
  }
  json.EndObject();
  out << json.text() << "\n";
}

}  // namespace

const char* const kSummaryUsage =
    "Aufruf: tarivo-cli summary DATEI [--from TT.MM.JJ --to TT.MM.JJ | --month | --period]\n"
    "                          [--today TT.MM.JJJJ] [--starttag N] [--json]\n"
    "       tarivo-cli summary DATEI --by-month [--json | --csv]\n"
    "\n"
    "Lädt die Logdatei wie die Logdatei-Anzeige und gibt die Zusammenfassung aus.\n"
    "\n";
const char* const kSummaryOptions =
    "  --json         Ausgabe als JSON\n"
    "  --by-month     eine Zeile je Monat: Einträge, Dauer, Einheiten, DM\n"
    "  --csv          mit --by-month: Ausgabe als CSV (Semikolon, Dezimalkomma)\n";

int RunSummary(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  SummaryRequest request;
  try {
    request = ParseArguments(arguments);
  } catch (const ArgumentError& error) {
    err << "tarivo-cli summary: " << error.what() << "\n";
    return 2;
  }
  if (request.help) {
    out << kSummaryUsage << kSelectionUsage << kSummaryOptions;
    return 0;
  }

  PosixFileSystem files(FileViews::Mapped);  // a short run: the log is read where it lies
  HeadlessPlatform platform(SelectionToday(request.selection), files);
  RecordingDialogs& dialogs = platform.dialogs;
  CoreState state;
  state.Settings.StartTag = std::to_string(request.selection.start_day);
  LogViewer viewer(state, platform.services());
  // Opening sums every entry; with a selection of its own only the selection's lines are
  // read, so a damaged line elsewhere says nothing.
  const bool whole_log = !request.by_month && request.selection.kind == LogSelection::Kind::All;
  const bool loaded =
      whole_log ? viewer.LoadLog(request.selection.file) : viewer.OpenLog(request.selection.file);
  std::vector<MonthSummary> months;
  if (loaded && request.by_month) {
    try {
      for (const MonthBlock& block : SummedMonthBlocks(viewer.table(), platform.clock.Now()))
        months.push_back(
            {block.month, viewer.SummaryFieldsOf(block.first, block.last, block.totals)});
    } catch (const ConversionError& error) {
      err << (AMappedFileWasCut() ? kFileCutMessage : error.what()) << "\n";
      return 1;
    }
  }
  if (loaded && !request.by_month)
    ApplySelection(viewer, request.selection);
  // A log cut by another program while it was read: its end read as zeros.
  if (AMappedFileWasCut()) {
    err << kFileCutMessage << "\n";
    return 1;
  }
  if (!dialogs.messages().empty()) {
    for (const auto& message : dialogs.messages())
      err << message.text << "\n";
    return 1;
  }
  if (request.by_month) {
    PrintMonths(months, request, out);
  } else if (request.json) {
    PrintJson(viewer, out);
  } else {
    PrintText(viewer.Fields, out);
  }
  return 0;
}

}  // namespace tarivo::cli
