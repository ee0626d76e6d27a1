/*
 * Recalculates logged connections under other tariff options and prints the comparison as a text
 * table or as JSON. The arguments become a log selection and an advice request; the log is then
 * loaded through a viewer on a headless platform, whose collected dialog messages stand for
 * errors. The viewer's table and selected range go to AdviseTariffs, and the finished report to
 * one of the two printers. The report is printed only after a last check that the mapped log was
 * not cut while it was read, so a failed run leaves standard output empty.
 */
#include "cli/advise_command.h"

#include <cstdio>
#include <ostream>

#include "base/number_format.h"
#include "base/text.h"
#include "cli/arguments.h"
#include "cli/json_writer.h"
#include "cli/log_selection.h"
#include "cli/ruleset_command.h"
#include "log/log_viewer.h"
#include "platform/headless/headless_platform.h"
#include "platform/posix/posix_file_system.h"
#include "program/core_records.h"
#include "replay/advisor.h"
#include "state/core_state.h"

namespace tarivo::cli {
namespace {

// The help is kept in two pieces because RunAdvise prints the shared kSelectionUsage between them.
const char* const kAdviseUsage =
    "Aufruf: tarivo-cli advise DATEI [--from TT.MM.JJ --to TT.MM.JJ | --month | --period]\n"
    "                         [--today TT.MM.JJJJ] [--starttag N] [--einheiten N]\n"
    "                         [--cityweekend] [--cityplus] [--isdn] [--buendelung]\n"
    "                         [--fee OPTION=DM ...] [--ruleset DATEI ...] [--json]\n"
    "\n"
    "Rechnet die ausgewählten Verbindungen mit anderen Sondertarifen nach: wie protokolliert,\n"
    "mit den aktuellen Einstellungen, mit je einer Option umgeschaltet und die günstigste\n"
    "Kombination.\n"
    "\n";
const char* const kAdviseOptions =
    "  --einheiten N  CityPlus-Einheiten je Abrechnungszeitraum (Vorgabe 400)\n"
    "  --cityweekend, --cityplus, --isdn, --buendelung\n"
    "                 die aktuellen Einstellungen (Vorgabe: keine Sondertarife, analog)\n"
    "  --fee OPTION=DM  Monatsgebühr einer Option: cityweekend, cityplus, isdn, buendelung\n"
    "  --ruleset DATEI  auch nach dem Tarif dieser Tarifdatei (*.rst) rechnen, eine Zeile\n"
    "                 je Datei (City, Regio, German Call, T-Online und die nach einer\n"
    "                 Tarifdatei gemessenen Verbindungen); mehrfach möglich\n"
    "  --json         Ausgabe als JSON\n";

// What the command line asks for. After --help the other fields may be incomplete and must not be
// used.
struct AdviseArguments {
  LogSelection selection;
  AdviceRequest request;
  bool json = false;
  bool help = false;
};

// Splits OPTION=DM at the first equals sign and stores the amount in the matching field:
// "cityplus=5,00" sets fees.city_plus to 5. A second fee for the same option replaces the first.
void TakeFee(const std::string& value, OptionFees& fees) {
  const size_t equals = value.find('=');
  const std::string option = value.substr(0, equals);
  // A missing equals sign and an unreadable amount both become -1, so the one check below refuses
  // them together with negative amounts; a fee of 0 is accepted.
  const double dm =
      equals == std::string::npos ? -1.0 : ParseDecimal(value.substr(equals + 1)).value_or(-1.0);
  double* fee = option == "cityweekend"  ? &fees.city_weekend
                : option == "cityplus"   ? &fees.city_plus
                : option == "isdn"       ? &fees.isdn
                : option == "buendelung" ? &fees.buendelung
                                         : nullptr;
  if (!fee || dm < 0) {
    throw ArgumentError("--fee: '" + value +
                        "' ist keine Gebühr der Form OPTION=DM (cityweekend, cityplus, isdn, "
                        "buendelung; z. B. cityplus=5,00)");
  }
  *fee = dm;
}

// Reads the arguments from left to right and throws ArgumentError on the first bad one. Options of
// the log selection are offered to TakeSelectionArgument first; what it does not take is compared
// with the options of this command.
AdviseArguments ParseArguments(const std::vector<std::string>& arguments) {
  AdviseArguments parsed;
  ArgumentReader reader(arguments);
  while (!reader.AtEnd()) {
    const std::string argument = reader.Next();
    TariffOptions& current = parsed.request.current;
    if (argument == "--help" || argument == "-h") {
      // Returns before CheckSelection, so help can be asked for without a complete selection.
      parsed.help = true;
      return parsed;
    } else if (TakeSelectionArgument(argument, reader, parsed.selection)) {
      continue;
    } else if (argument == "--einheiten") {
      parsed.request.allowance = ParseIntegerArgument(argument, reader.ValueOf(argument), 0, 800);
    } else if (argument == "--cityweekend") {
      current.city_weekend = true;
    } else if (argument == "--cityplus") {
      current.city_plus = true;
    } else if (argument == "--isdn") {
      current.isdn = true;
    } else if (argument == "--buendelung") {
      current.buendelung = true;
    } else if (argument == "--fee") {
      TakeFee(reader.ValueOf(argument), parsed.request.fees);
    } else if (argument == "--ruleset") {
      parsed.request.rulesets.push_back(ReadRulesetArgument(argument, reader.ValueOf(argument)));
    } else if (argument == "--json") {
      parsed.json = true;
    } else {
      throw ArgumentError(argument + ": unbekannte Option");
    }
  }
  // The selection is checked and its start day copied only after the last argument, when no later
  // option can change it any more.
  CheckSelection(parsed.selection);
  parsed.request.start_day = parsed.selection.start_day;
  return parsed;
}

// Writes the summary lines and then one table row for each variant, with the label padded apart
// from the figures.
void PrintText(const AdviceReport& report, std::ostream& out) {
  out << DescribeEntries(report) << "\n"
      << "Zeiträume:     " << report.periods << "\n"
      << "Abweichungen:  " << report.differing
      << " Einträge weichen mit den aktuellen Einstellungen vom Protokoll ab\n\n";
  out << "Variante                                           GE        DM   Gebühr   Gesamt  "
         "Differenz\n";
  for (const AdviceRow& row : report.rows) {
    std::string label = row.label;
    // Counts characters rather than bytes, since an umlaut takes two bytes in UTF-8 but one
    // column. A label of 40 characters gets 6 blanks; one of 46 or more gets none and pushes its
    // figures to the right.
    const size_t characters = CharacterCount(label);
    if (characters < 46)
      label += std::string(46 - characters, ' ');
    // A row of another currency has no difference to the logged amounts.
    const std::string difference = row.comparable ? FormatAmount(row.difference) : "–";
    char figures[128];
    // printf counts field widths in bytes. The dash takes three bytes for one column, so a width
    // of 12 adds 9 blanks and fills the same 10 columns as an amount in plain digits.
    std::snprintf(figures, sizeof figures, " %8lld %9s %8s %8s %*s\n",
                  static_cast<long long>(row.units), FormatAmount(row.dm).c_str(),
                  FormatAmount(row.fees).c_str(), FormatAmount(row.total).c_str(),
                  row.comparable ? 10 : 12, difference.c_str());
    out << label << figures;
  }
}

// Writes the same report as PrintText as one JSON object, adding the counts by reason and by
// currency and the options of each row. The key names are what readers of the output rely on.
void PrintJson(const AdviceReport& report, std::ostream& out) {
  JsonWriter json;
  json.BeginObject();
  json.Key("eintraege");
  // A size_t converts equally well to int64_t and to double, so without the cast the call of
  // Number would be ambiguous.
  json.Number(static_cast<int64_t>(report.entries));
  json.Key("nachgerechnet");
  json.Number(static_cast<int64_t>(report.replayed));
  json.Key("uebernommen");
  json.Number(static_cast<int64_t>(report.kept));
  const std::pair<const char*, size_t> kept[] = {
      {"uebernommen_servicenummern", report.kept_service},
      {"uebernommen_tarifdateien", report.kept_ruleset},
      {"uebernommen_unvollstaendig", report.kept_damaged}};
  for (const auto& [key, count] : kept) {
    json.Key(key);
    json.Number(static_cast<int64_t>(count));
  }
  json.Key("waehrung");
  json.String(report.currency);
  // Lines of another currency, by currency: not compared.
  json.Key("nicht_verglichen");
  json.BeginObject();
  for (const auto& [currency, count] : report.left_out) {
    json.Key(currency);
    json.Number(static_cast<int64_t>(count));
  }
  json.EndObject();
  json.Key("abweichend");
  json.Number(static_cast<int64_t>(report.differing));
  json.Key("zeitraeume");
  json.Number(static_cast<int64_t>(report.periods));
  json.Key("rows");
  json.BeginArray();
  for (const AdviceRow& row : report.rows) {
    json.BeginObject();
    json.Key("variante");
    json.String(row.label);
    json.Key("tarifdatei");
    json.String(row.ruleset);
    const std::pair<const char*, bool> options[] = {{"cityweekend", row.options.city_weekend},
                                                    {"cityplus", row.options.city_plus},
                                                    {"isdn", row.options.isdn},
                                                    {"buendelung", row.options.buendelung}};
    for (const auto& [key, on] : options) {
      json.Key(key);
      json.Bool(on);
    }
    json.Key("einheiten");
    json.Number(row.units);
    const std::pair<const char*, double> amounts[] = {{"dm", row.dm},
                                                      {"gebuehr", row.fees},
                                                      {"gesamt", row.total},
                                                      {"differenz", row.difference}};
    for (const auto& [key, dm] : amounts) {
      json.Key(key);
      // The key stays in each row, with null where the currencies differ, so that no reader takes
      // the number for a real difference.
      if (!row.comparable && std::string_view(key) == "differenz") {
        json.Null();
        continue;
      }
      // Amounts go out as JSON strings formatted by FormatFixed, unlike the counts and units,
      // which are JSON numbers.
      json.String(FormatFixed(dm, 2, 1));
    }
    json.Key("waehrung");
    json.String(row.currency);
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
  out << json.text() << "\n";
}

}  // namespace

// Returns 0 for a printed report or help, 1 when the log, the selection or the output fails, and 2
// for bad arguments.
int RunAdvise(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  AdviseArguments parsed;
  try {
    parsed = ParseArguments(arguments);
  } catch (const ArgumentError& error) {
    err << "tarivo-cli advise: " << error.what() << "\n";
    return 2;
  }
  if (parsed.help) {
    out << kAdviseUsage << kSelectionUsage << kAdviseOptions;
    return 0;
  }
  PosixFileSystem files(FileViews::Mapped);  // a short run: the log is read where it lies
  HeadlessPlatform platform(SelectionToday(parsed.selection), files);
  CoreState state;
  // The start day and the rulesets are put into the state before the viewer is built on it and
  // loads the log.
  state.Settings.StartTag = std::to_string(parsed.selection.start_day);
  state.Rulesets = RulesetsOfLog(parsed.selection.file, parsed.request.rulesets);
  // Hands the advice the same rulesets the viewer works with, beside those named on the command
  // line.
  parsed.request.known_rulesets = state.Rulesets.Offered;
  LogViewer viewer(LogViewerRecordsOf(state), platform.services());
  const bool loaded = viewer.LoadLog(parsed.selection.file);
  // With only a part of the log selected, messages from loading the whole of it are dropped; the
  // check below then sees just those that ApplySelection causes.
  if (loaded && parsed.selection.kind != LogSelection::Kind::All)
    platform.dialogs.Clear();
  if (loaded)
    ApplySelection(viewer, parsed.selection);
  if (!platform.dialogs.messages().empty()) {
    // A log cut during the run can itself be the reason for the messages, so the cut is reported
    // in their place.
    if (AMappedFileWasCut()) {
      err << kFileCutMessage << "\n";
      return 1;
    }
    for (const auto& message : platform.dialogs.messages())
      err << message.text << "\n";
    return 1;
  }
  // Without a selection the range from 1 to 0 is passed, which is empty because its end lies
  // before its start.
  const AdviceReport report =
      viewer.HasSelection()
          ? AdviseTariffs(viewer.table(), viewer.first(), viewer.last(), parsed.request)
          : AdviseTariffs(viewer.table(), 1, 0, parsed.request);
  // A log cut by another program while it was read: its end read as zeros.
  if (AMappedFileWasCut()) {
    err << kFileCutMessage << "\n";
    return 1;
  }
  if (parsed.json) {
    PrintJson(report, out);
  } else {
    PrintText(report, out);
  }
  // The stream remembers a failed write, so output that could not be written gives status 1.
  return out.good() ? 0 : 1;
}

}  // namespace tarivo::cli
