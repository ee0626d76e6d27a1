/*
 * Prints the bars of the tariff chart for a zone or a ruleset file, as lines of text or as JSON.
 * ParseArguments fills the same state records the chart window uses, ChkZoneChange then applies
 * the window's rule to them, and ChartChoiceOf turns them into the choice that TariffChartOf
 * draws. The rule has to run before the choice is taken, or the command could show a combination
 * the window does not allow.
 */
#include "cli/chart_command.h"

#include <cstdio>
#include <optional>
#include <ostream>

#include "cli/arguments.h"
#include "cli/json_writer.h"
#include "cli/ruleset_command.h"
#include "meter/chart_form.h"
#include "state/chart_state.h"
#include "state/ruleset_state.h"
#include "tariff/tariff_chart.h"

namespace tarivo::cli {
namespace {

// The chart choices together with the rulesets they refer to; ChartChoiceOf needs both. After
// --help the choices may be incomplete.
struct ChartRequest {
  TariffChartState chart;
  RulesetState rulesets;
  bool json = false;
  bool help = false;
};

// The position of a name is the number stored in RadTarif, so the order must stay that of the
// chart's day kinds.
constexpr const char* kDayNames[kChartDayCount] = {"werktag", "wochenende", "feiertag"};

// Returns the position of the name in kDayNames, "wochenende" giving 1; the spelling must match
// exactly, in lower case.
int ParseDay(const std::string& value) {
  for (int day = 0; day < kChartDayCount; ++day) {
    if (value == kDayNames[day])
      return day;
  }
  throw ArgumentError("--tag: '" + value + "' ist keiner von werktag, wochenende, feiertag");
}

// Collects the options in any order first and checks afterwards which of them are missing or
// exclude each other, since that is known only at the end.
ChartRequest ParseArguments(const std::vector<std::string>& arguments) {
  ChartRequest request;
  // Empty until the option is given, so that a missing option can be told from one whose value is
  // 0.
  std::optional<Zone> zone;
  std::optional<int> day;
  std::optional<int> display;
  ArgumentReader reader(arguments);
  while (!reader.AtEnd()) {
    const std::string& option = reader.Next();
    if (option == "--help" || option == "-h") {
      request.help = true;
      return request;
    } else if (option == "--zone") {
      zone = ParseZoneArgument(option, reader.ValueOf(option));
    } else if (option == "--ruleset") {
      // Assigns a list of one instead of appending: a repeated --ruleset replaces the earlier one,
      // and the chart shows a single tariff.
      request.rulesets.Offered = {ReadRulesetArgument(option, reader.ValueOf(option))};
    } else if (option == "--tag") {
      day = ParseDay(reader.ValueOf(option));
    } else if (option == "--date") {
      const std::string& value = reader.ValueOf(option);
      if (!ChartDate(value))
        throw ArgumentError("--date: '" + value + "' ist kein Datum TT.MM.JJJJ");
      request.chart.EdtDatum = value;
      // A date also settles the day kind, so --tag is not needed beside it.
      day = static_cast<int>(ChartDay::Datum);
    } else if (option == "--darstellung") {
      display = ParseIntegerArgument(option, reader.ValueOf(option), 0, kChartDisplayCount - 1);
    } else if (option == "--isdn") {
      request.chart.RadAnschluss = 1;
    } else if (option == "--cityweekend") {
      request.chart.ChkCityWeekend = true;
    } else if (option == "--cityplus") {
      request.chart.ChkCityPlus = true;
    } else if (option == "--json") {
      request.json = true;
    } else {
      throw ArgumentError("unbekannte Option '" + option + "'");
    }
  }
  const bool by_ruleset = !request.rulesets.Offered.empty();
  // Exactly one source of the tariff passes the next two checks: a zone or a ruleset file.
  if (zone && by_ruleset)
    throw ArgumentError("--zone und --ruleset schließen einander aus");
  if (!zone && !by_ruleset)
    throw ArgumentError("--zone oder --ruleset fehlt");
  if (by_ruleset && request.chart.EdtDatum.empty())
    throw ArgumentError("--ruleset braucht --date: eine Tarifdatei kennt keine Tagesarten");
  if (!day)
    throw ArgumentError("--tag oder --date fehlt");
  if (!display)
    throw ArgumentError("--darstellung fehlt");
  // The index kZoneCount, instead of that of a zone, selects the ruleset. The checks above ensure
  // that zone, day and display hold a value wherever they are read here.
  request.chart.ChkZone = by_ruleset ? kZoneCount : ZoneIndex(*zone);
  request.chart.RulesetCount = static_cast<int>(request.rulesets.Offered.size());
  request.chart.RadTarif = *day;
  request.chart.DarstArt = *display;
  return request;
}

// "hh:mm" of a minute of the day, "24:00" for its end.
std::string MinuteText(int minute) {
  // Minute 570 gives "09:30" and 1440 gives "24:00". The remainder by 100 keeps the hours of a
  // large minute to two digits, so that the text fits the buffer.
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", minute / 60 % 100, minute % 60);
  return text;
}

// Writes an object with the array "bars", which is empty if the chart has none. The fraction of a
// bar appears only here, not in the text output.
void PrintJson(const TariffChart& chart, std::ostream& out) {
  JsonWriter json;
  json.BeginObject();
  json.Key("bars");
  json.BeginArray();
  for (const ChartBar& bar : chart.bars) {
    json.BeginObject();
    json.Key("from");
    json.String(MinuteText(bar.from_minute));
    json.Key("to");
    json.String(MinuteText(bar.to_minute));
    json.Key("label");
    json.String(bar.label);
    json.Key("fraction");
    json.Number(bar.fraction);
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
  out << json.text() << "\n";
}

}  // namespace

// A function and not a constant because the zone list is put in at run time. The text before it, "
// --zone ZONE     ", is 18 characters wide, hence both values passed to ZoneListHelp; they must
// change together with that text.
std::string ChartUsage() {
  return "Aufruf: tarivo-cli chart --zone ZONE --tag werktag|wochenende|feiertag|--date "
         "TT.MM.JJJJ\n"
         "       tarivo-cli chart --ruleset DATEI --date TT.MM.JJJJ\n"
         "                         --darstellung 0|1|2\n"
         "                         [--isdn] [--cityweekend] [--cityplus] [--json]\n"
         "\n"
         "Gibt die Balken der Tarifübersicht aus, einen je Zeile: von, bis und Beschriftung.\n"
         "\n"
         "  --zone ZONE     " +
         ZoneListHelp(18, 18) +
         "\n"
         "  --ruleset DATEI der Tarif einer Tarifdatei (*.rst), mit --date\n"
         "  --tag           Werktags-, Wochenend- oder Feiertagstarif\n"
         "  --date          die Regeln dieses Tages (auch der Tage zwischen den Feiertagen)\n"
         "  --darstellung   0 Sekunden/Einheit, 1 DM/Minute, 2 DM/Stunde\n"
         "  --isdn          ISDN-Anschluss (Vorgabe: analog)\n"
         "  --cityweekend   CityWeekend-Tarif\n"
         "  --cityplus      CityPlus-Tarif (nur mit --darstellung 0)\n"
         "  --json          Ausgabe als JSON\n";
}

// Status 2 stands for bad arguments, 1 for output that could not be written, and 0 for a printed
// chart or help.
int RunChart(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  ChartRequest request;
  try {
    request = ParseArguments(arguments);
  } catch (const ArgumentError& error) {
    err << "tarivo-cli chart: " << error.what() << "\n";
    return 2;
  }
  if (request.help) {
    out << ChartUsage();
    return 0;
  }
  // The window's own rule for the choices: CityPlus only with the seconds display.
  ChkZoneChange(request.chart);
  const TariffChart chart = TariffChartOf(ChartChoiceOf(request.chart, request.rulesets));
  if (request.json) {
    PrintJson(chart, out);
  } else {
    for (const ChartBar& bar : chart.bars)
      out << MinuteText(bar.from_minute) << "-" << MinuteText(bar.to_minute) << "  " << bar.label
          << "\n";
  }
  return out.good() ? 0 : 1;
}

}  // namespace tarivo::cli
