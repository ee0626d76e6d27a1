#include "cli/summary_command.h"

#include <chrono>
#include <cstdio>
#include <ostream>

#include "base/date_time.h"
#include "base/text.h"
#include "cli/arguments.h"
#include "cli/json_writer.h"
#include "log/log_export.h"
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
  bool csv = false;
  bool by_month = false;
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
    } else if (argument == "--csv") {
      request.csv = true;
    } else if (argument == "--by-month") {
      request.by_month = true;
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
  if (request.json && request.csv)
    throw ArgumentError("--json und --csv schließen einander aus");
  if (request.csv && !request.by_month)
    throw ArgumentError("--csv gibt es nur mit --by-month");
  if (request.by_month && request.selection != Selection::All)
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
    "\n"
    "  --from, --to   Einträge von bis (wie die beiden Datumsfelder)\n"
    "  --month        laufender Monat\n"
    "  --period       Abrechnungszeitraum\n"
    "  --today        heutiges Datum (Vorgabe: das echte Datum)\n"
    "  --starttag N   erster Tag des Abrechnungszeitraums, 1 bis 31 (Vorgabe 1)\n"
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
    out << kSummaryUsage;
    return 0;
  }

  PosixFileSystem files;
  HeadlessPlatform platform(
      request.today.value_or(ToLocalDateTime(std::chrono::system_clock::now())), files);
  RecordingDialogs& dialogs = platform.dialogs;
  CoreState state;
  state.Settings.StartTag = std::to_string(request.start_day);
  LogViewer viewer(state, platform.services());
  const bool loaded = viewer.LoadLog(request.file);
  // Opening sums every entry; with a selection of its own only the selection's lines are
  // read, so a damaged line elsewhere says nothing.
  if (loaded && (request.by_month || request.selection != Selection::All))
    dialogs.Clear();
  std::vector<MonthSummary> months;
  if (loaded && request.by_month) {
    for (const MonthBlock& block : MonthBlocks(viewer.table())) {
      viewer.SelectRows(block.first, block.last);
      if (!dialogs.messages().empty())
        break;
      months.push_back({block.month, viewer.Fields});
    }
  }
  if (loaded && !request.by_month) {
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
