/*
 * Replays one connection described by command-line options and prints its charge as text or JSON.
 * Parsing fills a ReplayRequest, ReplayConnection turns that into a ReplayResult, and one of the
 * two printers writes it out. The parsing helpers report bad input by throwing ArgumentError,
 * which RunRate catches around the parsing step and turns into status 2. Errors found during the
 * replay come back inside the result and give status 1, with nothing written to the normal output.
 */
#include "cli/rate_command.h"

#include <algorithm>
#include <fstream>
#include <ostream>
#include <sstream>

#include "base/file_names.h"
#include "base/number_format.h"
#include "base/text.h"
#include "cli/arguments.h"
#include "cli/json_writer.h"
#include "cli/ruleset_command.h"
#include "platform/posix/data_folder.h"

namespace tarivo::cli {
namespace {

// The names are part of the JSON output, so renaming one changes what readers of "signals" see.
// The switch has no default, which lets a compiler warn when an enumerator is added without a
// name; a value outside the enumeration gives an empty name.
const char* SignalName(MeterSignal signal) {
  switch (signal) {
    case MeterSignal::UnitEnd:
      return "unit_end";
    case MeterSignal::Amount:
      return "amount";
    case MeterSignal::OnlineTime:
      return "online_time";
  }
  return "";
}

// Stricter than std::stoi, which also takes leading spaces and a sign: "+5" and " 5" are refused
// here, and so is empty text.
bool AllDigits(std::string_view text) {
  if (text.empty())
    return false;
  for (char c : text) {
    if (c < '0' || c > '9')
      return false;
  }
  return true;
}

// "DD.MM.YYYY hh:mm:ss", a local date-time.
DateTime ParseStart(const std::string& value) {
  // ParseDateTime gives nothing for text it cannot read; that becomes an ArgumentError which
  // quotes the value as typed.
  const std::optional<DateTime> start = ParseDateTime(value);
  if (!start) {
    throw ArgumentError("--start: '" + value +
                        "' ist kein gültiger Zeitpunkt (TT.MM.JJJJ hh:mm:ss)");
  }
  return *start;
}

// "H:MM:SS", hours may exceed 23.
int64_t ParseDurationMs(const std::string& value) {
  const size_t first = value.find(':');
  // Without a first colon this is npos as well, so the single test below covers both a missing
  // first and a missing second colon.
  const size_t second = first == std::string::npos ? first : value.find(':', first + 1);
  // Builds the error without throwing it, so that each refusal below stays a visible throw.
  const auto fail = [&] {
    return ArgumentError("--duration: '" + value +
                         "' ist keine gültige Dauer (H:MM:SS, höchstens 999 Stunden)");
  };
  if (second == std::string::npos)
    throw fail();
  const std::string hours = value.substr(0, first);
  const std::string minutes = value.substr(first + 1, second - first - 1);
  // Takes everything after the second colon, so a third one ends up in here: "1:02:03:04" leaves
  // "03:04", which the test for two characters refuses.
  const std::string seconds = value.substr(second + 1);
  // The order matters: digits and lengths are tested before any number is converted, because
  // std::stoi and std::stoll throw exceptions of their own on other text, and RunRate does not
  // catch those. Minutes and seconds need two digits, hours one to three, so "0:05:00" passes and
  // "0:5:00" does not.
  if (!AllDigits(hours) || hours.size() > 3 || minutes.size() != 2 || !AllDigits(minutes) ||
      seconds.size() != 2 || !AllDigits(seconds) || std::stoi(minutes) > 59 ||
      std::stoi(seconds) > 59 || std::stoll(hours) > kLongestReplayHours) {
    throw fail();
  }
  // "1:02:03" gives ((1 * 60 + 2) * 60 + 3) * 1000 = 3723000 ms. std::stoll makes the whole
  // calculation run in long long.
  return ((std::stoll(hours) * 60 + std::stoll(minutes)) * 60 + std::stoll(seconds)) * 1000;
}

// More bytes than any connection moves; sums of them stay far within int64_t.
constexpr int64_t kMostBytes = int64_t{1} << 46;

// A trace of the line's counters: lines of "SECONDS RECEIVED SENT", the bytes moved up to
// that second of the connection, seconds ascending and counters never falling; "#" begins
// a comment.
std::vector<TrafficSample> ReadTrace(const std::string& path) {
  std::ifstream file(path);
  if (!file)
    throw ArgumentError("--traffic: '" + path + "' lässt sich nicht lesen");
  std::vector<TrafficSample> trace;
  std::string text;
  // The counter goes up for blank and comment lines too, so the number in an error is the line's
  // place in the file.
  for (int line = 1; std::getline(file, text); ++line) {
    // Without a "#" find gives npos and substr keeps the whole line. The view points into `text`
    // and holds until the next getline; the stream below works on a copy.
    const std::string_view content = Trim(std::string_view(text).substr(0, text.find('#')));
    if (content.empty())
      continue;
    std::istringstream fields{std::string(content)};
    TrafficSample sample;
    // Catches anything after the third number. "10 500 200.5" reads as 10, 500 and 200 and leaves
    // ".5" here, so the line is refused instead of being cut to whole numbers.
    std::string rest;
    const auto fail = [&](const std::string& why) {
      return ArgumentError("--traffic: " + path + ", Zeile " + std::to_string(line) + ": " + why);
    };
    // Extraction also fails on a number too large for its field, so an overflow is refused along
    // with missing or non-numeric fields. The limits are tested after it, once the three values
    // are known to be read.
    if (!(fields >> sample.second >> sample.counters.received >> sample.counters.sent) ||
        (fields >> rest) || sample.second < 0 || sample.counters.received < 0 ||
        sample.counters.sent < 0 || sample.counters.received > kMostBytes ||
        sample.counters.sent > kMostBytes)
      throw fail("erwartet „Sekunden Empfangen Gesendet“ als ganze Zahlen ab 0");
    // Seconds must rise strictly, while counters may stand still: after "10 500 200" the line "20
    // 500 200" is accepted, but another one for second 10 is not. The first sample has no
    // predecessor to be compared with.
    if (!trace.empty() && (sample.second <= trace.back().second ||
                           sample.counters.received < trace.back().counters.received ||
                           sample.counters.sent < trace.back().counters.sent))
      throw fail("die Sekunden steigen nicht oder ein Zähler fällt");
    trace.push_back(sample);
  }
  // A file of blank lines and comments counts as empty, so a trace that is returned has at least
  // one sample.
  if (trace.empty())
    throw ArgumentError("--traffic: '" + path + "' enthält keine Zeile");
  return trace;
}

void PrintText(const ReplayResult& result, bool with_units, std::ostream& out) {
  out << "Betrag:      " << result.betrag << " " << result.currency << "\n"
      << "Einheiten:   " << result.einheiten << "\n"
      << "Onlinezeit:  " << result.zeit << "\n"
      << "Restzeit:    " << result.countdown << "\n"
      << "Tarif:       " << result.tarif << " (" << result.tarif_hint << ")\n"
      << "Zone:        " << result.zone << " (" << result.zone_hint << ")\n"
      << "Logzeile:    " << result.log_line << "\n";
  // A result without byte counts gets no line at all, rather than one with zeros.
  if (result.bytes) {
    out << "Daten:       empfangen " << FormatBytes(result.bytes->received) << ", gesendet "
        << FormatBytes(result.bytes->sent) << "\n";
  }
  // `with_units` governs both lists below, the steps as well as the data charges.
  if (!with_units)
    return;
  out << "Schritte:\n";
  for (const UnitStep& step : result.steps) {
    const std::string seconds = FormatShortest(step.seconds);
    out << "  " << step.zeit << "  " << step.tarif << "  " << seconds << " s  +" << step.counted
        << "\n";
  }
  if (result.data_charges.empty())
    return;
  out << "Datenblöcke und Tagespreise:\n";
  for (const DataCharge& charge : result.data_charges) {
    // A charge takes one of three forms. A day rate has a price and no byte range; a single block
    // shows where it begins and its size; a run of blocks is one line with its count, where size
    // and price are those of one block, hence "je".
    if (charge.kind == DataCharge::Kind::Day) {
      out << "  " << charge.zeit << "  Tag    " << charge.price << "\n";
    } else if (charge.count == 1) {
      out << "  " << charge.zeit << "  Block  ab Byte " << charge.first_byte << ", " << charge.bytes
          << " Bytes  " << charge.price << "\n";
    } else {
      out << "  " << charge.zeit << "  " << charge.count << " Blöcke  ab Byte " << charge.first_byte
          << ", je " << charge.bytes << " Bytes  je " << charge.price << "\n";
    }
  }
}

// Builds the whole document in memory and writes it in one go at the end. Amounts and times are
// strings formatted as in the text output, while counts are JSON numbers.
void PrintJson(const ReplayResult& result, bool with_units, std::ostream& out) {
  JsonWriter json;
  json.BeginObject();
  const auto field = [&](std::string_view key, const std::string& value) {
    json.Key(key);
    json.String(value);
  };
  const auto counter = [&](std::string_view key, int64_t value) {
    json.Key(key);
    json.Number(value);
  };
  field("betrag", result.betrag);
  field("einheiten", result.einheiten);
  field("zeit", result.zeit);
  field("countdown", result.countdown);
  json.Key("countdown_red");
  json.Bool(result.countdown_red);
  field("tarif", result.tarif);
  field("tarif_hint", result.tarif_hint);
  field("zone", result.zone);
  field("zone_hint", result.zone_hint);
  counter("paid_units", result.paid_units);
  counter("cityplus_units", result.cityplus_units);
  counter("tenplus_units", result.tenplus_units);
  counter("tonline_minutes", result.tonline_minutes);
  counter("cityplus_used", result.cityplus_used);
  field("log_line", result.log_line);
  // The two keys are missing when the result has no byte counts, so a reader must not take them
  // for granted.
  if (result.bytes) {
    counter("empfangen", result.bytes->received);
    counter("gesendet", result.bytes->sent);
  }
  json.Key("signals");
  json.BeginArray();
  for (const SignalRecord& signal : result.signals) {
    json.BeginObject();
    field("signal", SignalName(signal.signal));
    field("zeit", signal.zeit);
    json.EndObject();
  }
  json.EndArray();
  // With units asked for, "steps" is written even when it is empty; "data" below appears just when
  // there are charges to list.
  if (with_units) {
    json.Key("steps");
    json.BeginArray();
    for (const UnitStep& step : result.steps) {
      json.BeginObject();
      field("zeit", step.zeit);
      field("tarif", step.tarif);
      json.Key("length");
      // Written as a double, since the int64_t parameter of counter() would drop a fraction of a
      // second.
      json.Number(static_cast<double>(step.seconds));
      counter("counted", step.counted);
      json.EndObject();
    }
    json.EndArray();
  }
  // A data tariff's blocks and day rates, beside its steps.
  if (with_units && !result.data_charges.empty()) {
    json.Key("data");
    json.BeginArray();
    for (const DataCharge& charge : result.data_charges) {
      json.BeginObject();
      field("kind", charge.kind == DataCharge::Kind::Day ? "day" : "block");
      field("zeit", charge.zeit);
      // A day rate has no byte range, so these three keys belong to blocks alone and readers have
      // to look at "kind" first.
      if (charge.kind == DataCharge::Kind::Block) {
        counter("first_byte", charge.first_byte);
        counter("bytes", charge.bytes);
        counter("count", charge.count);
      }
      field("price", charge.price);
      json.EndObject();
    }
    json.EndArray();
  }
  json.EndObject();
  out << json.text() << "\n";
}

}  // namespace

// Put together at run time because the zone list comes from ZoneListHelp. The defaults quoted here
// are plain text: the values used are those a ReplayRequest starts with, so a change there has to
// be repeated here.
std::string RateUsage() {
  return "Aufruf: tarivo-cli rate --start \"TT.MM.JJJJ hh:mm:ss\" --duration H:MM:SS [Optionen]\n"
         "\n"
         "Misst eine von Hand gestartete Verbindung auf einer simulierten Uhr nach.\n"
         "\n"
         "Optionen:\n"
         "  --zone TEXT           Zone (Vorgabe City): " +
         ZoneListHelp(44, 24) +
         "\n"
         "  --ruleset DATEI       nach dem Tarif einer Tarifdatei (*.rst) statt einer Zone\n"
         "  --cityweekend         CityWeekend\n"
         "  --cityplus            CityPlus\n"
         "  --buendelung          ISDN-Kanalbündelung\n"
         "  --isdn                ISDN-Anschluss (Vorgabe: analog)\n"
         "  --einheiten N         CityPlus-Einheiten je Zeitraum, 1 bis 800 (Vorgabe 400)\n"
         "  --verbraucht N        davon schon verbraucht (Vorgabe 0)\n"
         "  --warnzeit TEXT       Sekunden vor Einheitenende für das Signal (Vorgabe 15)\n"
         "  --warnzeitmin TEXT    Betrag für das Signal, z. B. 05,00 (Vorgabe 05,00)\n"
         "  --warnzeitdm TEXT     Onlinezeit für das Signal, z. B. 01:00:00 (Vorgabe 01:00:00)\n"
         "  --name TEXT           Verbindungsname der Logzeile\n"
         "  --log DATEI           die Zeile auch an diese Logdatei anhängen (wird angelegt)\n"
         "  --tick-ms N           Zeitgeber-Intervall in ms, 1 bis 60000 (Vorgabe 988)\n"
         "  --received N          die Verbindung empfängt N Bytes, gleichmäßig über ihre Dauer\n"
         "  --sent N              und sendet N Bytes (für Tarifdateien mit Datenvolumen)\n"
         "  --traffic DATEI       die Zähler der Leitung aus einer Datei: Zeilen „Sekunden\n"
         "                        Empfangen Gesendet“, die bis zu der Sekunde bewegten Bytes\n"
         "  --units               jeden Gebührenschritt auflisten, bei einem Datentarif auch\n"
         "                        die Datenblöcke und Tagespreise\n"
         "  --json                Ausgabe als JSON\n";
}

// Walks the arguments once and writes each option into the request, so a repeated option
// overwrites its earlier value. The three flags are set to true but not cleared, so the caller
// must initialise them. After --help the request comes back unfinished and without the closing
// checks; test `wants_help` before using it.
ReplayRequest ParseRateArguments(std::vector<std::string> arguments, bool* wants_json,
                                 bool* wants_units, bool* wants_help) {
  ReplayRequest request;
  // These flags record that an option was given, which the request's values cannot show: a zone
  // named explicitly may equal the default one.
  bool has_start = false;
  bool has_duration = false;
  bool has_zone = false;
  bool has_bytes = false, has_trace = false;
  ArgumentReader reader(std::move(arguments));
  while (!reader.AtEnd()) {
    const std::string option = reader.Next();
    if (option == "--help" || option == "-h") {
      *wants_help = true;
      return request;
    } else if (option == "--start") {
      request.start = ParseStart(reader.ValueOf(option));
      has_start = true;
    } else if (option == "--duration") {
      request.duration_ms = ParseDurationMs(reader.ValueOf(option));
      has_duration = true;
    } else if (option == "--zone") {
      request.zone = ParseZoneArgument(option, reader.ValueOf(option));
      has_zone = true;
    } else if (option == "--ruleset") {
      // The file is read during parsing, so a refused ruleset is reported like any other bad
      // argument, before a replay starts.
      request.ruleset = ReadRulesetArgument(option, reader.ValueOf(option));
    } else if (option == "--cityweekend") {
      request.city_weekend = true;
    } else if (option == "--cityplus") {
      request.city_plus = true;
    } else if (option == "--buendelung") {
      request.buendelung = true;
    } else if (option == "--isdn") {
      request.analog = false;
    } else if (option == "--einheiten") {
      // Checked as a number from 1 to 800, then turned back into text, the form in which the
      // request holds it.
      request.einheiten =
          std::to_string(ParseIntegerArgument(option, reader.ValueOf(option), 1, 800));
    } else if (option == "--verbraucht") {
      request.city_plus_used = ParseIntegerArgument(option, reader.ValueOf(option), 0, 1'000'000);
    } else if (option == "--warnzeit") {
      // The three warning values are passed on as typed; nothing here checks their form.
      request.warn_zeit = reader.ValueOf(option);
    } else if (option == "--warnzeitmin") {
      request.warn_zeit_min = reader.ValueOf(option);
    } else if (option == "--warnzeitdm") {
      request.warn_zeit_dm = reader.ValueOf(option);
    } else if (option == "--name") {
      request.name = reader.ValueOf(option);
    } else if (option == "--log") {
      request.log_file = reader.ValueOf(option);
      // An empty name has to be refused, because RunRate reads an empty `log_file` as no log
      // wanted.
      if (request.log_file.empty())
        throw ArgumentError("--log: Dateiname fehlt");
    } else if (option == "--tick-ms") {
      request.tick_ms = ParseIntegerArgument(option, reader.ValueOf(option), 1, 60000);
    } else if (option == "--received" || option == "--sent") {
      // Created once, so that --received and --sent fill the same object in either order; a second
      // emplace would wipe the first value.
      if (!request.traffic)
        request.traffic.emplace();
      const int64_t bytes = ParseCountArgument(option, reader.ValueOf(option), kMostBytes);
      (option == "--received" ? request.traffic->total.received : request.traffic->total.sent) =
          bytes;
      has_bytes = true;
    } else if (option == "--traffic") {
      if (!request.traffic)
        request.traffic.emplace();
      request.traffic->trace = ReadTrace(reader.ValueOf(option));
      has_trace = true;
    } else if (option == "--units") {
      *wants_units = true;
    } else if (option == "--json") {
      *wants_json = true;
    } else {
      throw ArgumentError(option + ": unbekannte Option");
    }
  }
  // Checked after the loop, so the order of the options on the command line makes no difference.
  if (!has_start)
    throw ArgumentError("--start fehlt");
  if (!has_duration)
    throw ArgumentError("--duration fehlt");
  if (has_zone && request.ruleset)
    throw ArgumentError("--zone und --ruleset schließen einander aus");
  // Goes by the options given, not their values: "--received 0" together with --traffic is refused
  // too.
  if (has_bytes && has_trace)
    throw ArgumentError("--received/--sent und --traffic schließen einander aus");
  return request;
}

// Returns 0 for a printed result or the help, 1 when the replay reports errors and 2 for bad
// arguments.
int RunRate(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  bool wants_json = false;
  bool wants_units = false;
  bool wants_help = false;
  ReplayRequest request;
  try {
    request = ParseRateArguments(arguments, &wants_json, &wants_units, &wants_help);
  } catch (const ArgumentError& error) {
    err << "tarivo-cli rate: " << error.what() << "\n";
    return 2;
  }
  // Must come before the request is used, since --help leaves it without the start and duration
  // that are otherwise required.
  if (wants_help) {
    out << RateUsage();
    return 0;
  }
  // The steps are kept only to be listed: a long call then needs no more memory than a
  // short one.
  request.keep_steps = wants_units;
  // Saves of the log's folder that a kill interrupted are cleared before this one writes.
  if (!request.log_file.empty()) {
    // A log named without a folder lies in the current directory, so an empty folder becomes ".".
    const std::string folder = FolderOfPath(request.log_file);
    RemoveStaleTemporaryFiles(folder.empty() ? "." : folder,
                              std::filesystem::file_time_type::clock::now());
  }
  const ReplayResult result = ReplayConnection(request);
  // Notices go to the error stream and leave the status alone; the result is still printed after
  // them.
  for (const std::string& notice : result.notices)
    err << notice << "\n";
  if (!result.errors.empty()) {
    for (const std::string& error : result.errors)
      err << error << "\n";
    return 1;
  }
  if (wants_json) {
    PrintJson(result, wants_units, out);
  } else {
    PrintText(result, wants_units, out);
  }
  return 0;
}

}  // namespace tarivo::cli
