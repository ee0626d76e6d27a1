#include "cli/summary_command.h"

#include <chrono>
#include <ostream>

#include "base/date_time.h"
#include "base/text.h"
#include "cli/arguments.h"
#include "cli/json_writer.h"
#include "log/log_viewer.h"
#include "platform/headless/headless_platform.h"
#include "platform/posix/posix_file_system.h"
#include "state/core_state.h"

namespace tarivo::cli {
namespace {

enum class Selection { All, Range, Month, Period };

struct SummaryRequest {
  std::string file;
  Selection selection = Selection::All;
  std::string from, to;
  std::optional<DateTime> today;
  int start_day = 1;
  bool json = false;
  bool help = false;
};

// A date as typed into a date field: day, month and a two-digit year.
std::string CheckDateField(std::string_view option, const std::string& value) {
  const bool two_digit_year = value.size() >= 2 && value.rfind('.') == value.size() - 3;
  if (!two_digit_year || !ParseDate(value, 2000)) {
    throw ArgumentError(std::string(option) + ": '" + value + "' ist kein Datum der Form TT.MM.JJ");
  }
  return value;
}

DateTime ParseToday(const std::string& value) {
  const std::optional<DateTime> date = value.size() == 10 ? ParseDate(value, 2000) : std::nullopt;
  if (!date)
    throw ArgumentError("--today: '" + value + "' ist kein Datum der Form TT.MM.JJJJ");
  return *date + 0.5;
}

void SetSelection(SummaryRequest& request, Selection selection) {
  if (request.selection != Selection::All && request.selection != selection) {
    throw ArgumentError(
        "--from/--to, --month und --period schließen einander aus: nur eine Auswahl angeben");
  }
  request.selection = selection;
}

SummaryRequest ParseArguments(std::vector<std::string> arguments) {
  SummaryRequest request;
  bool has_from = false, has_to = false;
  ArgumentReader reader(std::move(arguments));
  while (!reader.AtEnd()) {
    const std::string argument = reader.Next();
    if (argument == "--help" || argument == "-h") {
      request.help = true;
      return request;
    } else if (argument == "--from") {
      SetSelection(request, Selection::Range);
      request.from = CheckDateField(argument, reader.ValueOf(argument));
      has_from = true;
    } else if (argument == "--to") {
      SetSelection(request, Selection::Range);
      request.to = CheckDateField(argument, reader.ValueOf(argument));
      has_to = true;
    } else if (argument == "--month") {
      SetSelection(request, Selection::Month);
    } else if (argument == "--period") {
      SetSelection(request, Selection::Period);
    } else if (argument == "--today") {
      request.today = ParseToday(reader.ValueOf(argument));
    } else if (argument == "--starttag") {
      request.start_day = ParseIntegerArgument(argument, reader.ValueOf(argument), 1, 31);
    } else if (argument == "--json") {
      request.json = true;
    } else if (argument.size() > 1 && argument[0] == '-') {
      throw ArgumentError(argument + ": unbekannte Option");
    } else if (request.file.empty()) {
      request.file = argument;
    } else {
      throw ArgumentError("'" + argument + "': nur eine Logdatei angeben");
    }
  }
  if (request.file.empty())
    throw ArgumentError("FILE fehlt: die Logdatei angeben");
  if (has_from != has_to)
    throw ArgumentError(has_from ? "--to fehlt zu --from" : "--from fehlt zu --to");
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
    "\n"
    "Lädt die Logdatei wie die Logdatei-Anzeige und gibt die Zusammenfassung aus.\n"
    "\n"
    "  --from, --to   Einträge von bis (wie die beiden Datumsfelder)\n"
    "  --month        laufender Monat\n"
    "  --period       Abrechnungszeitraum\n"
    "  --today        heutiges Datum (Vorgabe: das echte Datum)\n"
    "  --starttag N   erster Tag des Abrechnungszeitraums, 1 bis 31 (Vorgabe 1)\n"
    "  --json         Ausgabe als JSON\n";

int RunSummary(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  SummaryRequest request;
  try {
    request = ParseArguments(arguments);
  } catch (const ArgumentError& error) {
    err << "tarivo-cli summary: " << error.what() << "\n";
    return 2;
  }
  if (request.help) {
    out << kSummaryUsage;
    return 0;
  }

  PosixFileSystem files;
  HeadlessPlatform platform(
      request.today.value_or(ToLocalDateTime(std::chrono::system_clock::now())), files);
  const RecordingDialogs& dialogs = platform.dialogs;
  CoreState state;
  state.Settings.StartTag = std::to_string(request.start_day);
  LogViewer viewer(state, platform.services());
  const bool loaded = viewer.LoadLog(request.file);
  if (loaded) {
    switch (request.selection) {
      case Selection::All:
        break;
      case Selection::Range:
        viewer.Fields.EdtDatumVon = request.from;
        viewer.Fields.EdtDatumBis = request.to;
        viewer.EdtDatumVonExit();
        break;
      case Selection::Month:
        viewer.BtnAktMonatClick();
        break;
      case Selection::Period:
        viewer.BtnAbrZeitrClick();
        break;
    }
  }
  if (!dialogs.messages().empty()) {
    for (const auto& message : dialogs.messages())
      err << message.text << "\n";
    return 1;
  }
  if (request.json) {
    PrintJson(viewer, out);
  } else {
    PrintText(viewer.Fields, out);
  }
  return 0;
}

}  // namespace tarivo::cli
