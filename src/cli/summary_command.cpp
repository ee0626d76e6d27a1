/*
 * Loads a log into the same viewer the log window uses, but headless, and prints its sums for the
 * whole log, a selection, month by month, or with a projection to the end of the billing period.
 * ParseArguments settles which of these is wanted and refuses combinations that do not fit, so the
 * printing code need not check them again. RunSummary sets up the clock, settings and rulesets
 * before it creates the viewer, then loads, selects and looks for errors. Printing comes last, so
 * a failed run leaves the normal output empty.
 */
#include "cli/summary_command.h"

#include <chrono>
#include <cstdio>
#include <ostream>

#include "base/date_time.h"
#include "base/text.h"
#include "cli/arguments.h"
#include "cli/json_writer.h"
#include "cli/log_selection.h"
#include "cli/ruleset_command.h"
#include "log/log_export.h"
#include "log/log_viewer.h"
#include "platform/headless/headless_platform.h"
#include "platform/posix/posix_file_system.h"
#include "program/core_records.h"
#include "state/core_state.h"
#include "tariff/billing_period.h"

namespace tarivo::cli {
namespace {

// The flags are not independent: once ParseArguments returns without help, `csv` implies
// `by_month` and excludes `json`, and `projection` excludes `by_month`.
struct SummaryRequest {
  LogSelection selection;
  // In the order named on the command line, which matters: RulesetsOfLog lets the first of two
  // files of one name count.
  std::vector<std::shared_ptr<const Ruleset>> rulesets;
  bool json = false;
  bool csv = false;
  bool by_month = false;
  bool projection = false;
  bool help = false;
};

SummaryRequest ParseArguments(std::vector<std::string> arguments) {
  SummaryRequest request;
  ArgumentReader reader(std::move(arguments));
  while (!reader.AtEnd()) {
    const std::string argument = reader.Next();
    if (argument == "--help" || argument == "-h") {
      // Returns before CheckSelection, so the help can be had without a complete set of arguments.
      request.help = true;
      return request;
    } else if (TakeSelectionArgument(argument, reader, request.selection)) {
      // Selection arguments are tried before the options below. The call is handed the reader as
      // well, so it can fetch an option's value itself.
      continue;
    } else if (argument == "--json") {
      request.json = true;
    } else if (argument == "--csv") {
      request.csv = true;
    } else if (argument == "--by-month") {
      request.by_month = true;
    } else if (argument == "--projection") {
      request.projection = true;
    } else if (argument == "--date") {
      // Stored as the selection's own "today", so the projection and the platform's clock both
      // follow it through SelectionToday.
      request.selection.today = ParseDayArgument(argument, reader.ValueOf(argument));
    } else if (argument == "--ruleset") {
      request.rulesets.push_back(ReadRulesetArgument(argument, reader.ValueOf(argument)));
    } else {
      throw ArgumentError(argument + ": unbekannte Option");
    }
  }
  CheckSelection(request.selection);
  if (request.json && request.csv)
    throw ArgumentError("--json und --csv schließen einander aus");
  if (request.csv && !request.by_month)
    throw ArgumentError("--csv gibt es nur mit --by-month");
  // The kind is still All when no selection was given, which is how these checks notice one.
  if (request.by_month && request.selection.kind != LogSelection::Kind::All)
    throw ArgumentError("--by-month fasst die ganze Logdatei zusammen: keine Auswahl angeben");
  if (request.projection &&
      (request.by_month || request.csv || request.selection.kind != LogSelection::Kind::All)) {
    throw ArgumentError(
        "--projection fasst den Abrechnungszeitraum bis zum Datum zusammen: keine Auswahl und "
        "kein --by-month angeben");
  }
  // Must follow the checks above, since it changes the kind from All to Range and would then look
  // like a selection by the user.
  if (request.projection) {
    // The billing period that holds the date, from its first day up to the date.
    LogSelection& selection = request.selection;
    const DateTime today = SelectionToday(selection);
    selection.kind = LogSelection::Kind::Range;
    // The range is stored as short dates, the form of --from and --to, and goes the same way
    // through ApplySelection. For the date 10.03.2001 in a period that began on 15.02.2001, the
    // range is 15.02.01 to 10.03.01.
    selection.from = FormatShortDate(BillingPeriodOf(today, selection.start_day).first);
    selection.to = FormatShortDate(today);
  }
  return request;
}

// The amount fields of every currency of the summary, the first one's first.
std::vector<CurrencyFields> EveryCurrency(const LogSummaryFields& f) {
  // The viewer keeps the first currency in fields of its own and the others in a list; joining
  // them lets callers use one loop. The result is a copy, which matters to callers that keep
  // pointers into it.
  std::vector<CurrencyFields> currencies = {{f.LblDM, f.EdtDM, f.EdtDDM}};
  currencies.insert(currencies.end(), f.FurtherCurrencies.begin(), f.FurtherCurrencies.end());
  return currencies;
}

// The currency a label names: "EUR" of "EUR:".
std::string CurrencyOf(const CurrencyFields& fields) {
  return CurrencyOfLabel(fields.Label);
}

// The sum of the amounts in DM, as the columns headed "DM" give it: "0,00" when the month
// has none.
const CurrencyFields* DmFields(const std::vector<CurrencyFields>& currencies) {
  // The result points into the vector passed in, so callers must keep that vector in a variable;
  // with a temporary the pointer would dangle. Null means that the summary has no sum in DM.
  for (const CurrencyFields& fields : currencies) {
    if (CurrencyOf(fields) == kBuiltInCurrency)
      return &fields;
  }
  return nullptr;
}

// The amounts of the other currencies, each with its currency: "0,73 EUR, 1,20 $".
std::string OtherAmounts(const std::vector<CurrencyFields>& currencies) {
  std::string text;
  for (const CurrencyFields& fields : currencies) {
    // DM is skipped because it has a column of its own, and an empty sum means there is no amount
    // to show.
    if (CurrencyOf(fields) == kBuiltInCurrency || fields.Sum.empty())
      continue;
    text += (text.empty() ? "" : ", ") + std::string(Trim(fields.Sum)) + " " + CurrencyOf(fields);
  }
  return text;
}

// The bytes of the entries that keep them, and how many those are; nothing when none does.
void WriteBytes(JsonWriter& json, const LogSummaryFields& f) {
  // The keys are left out rather than written as 0, so that a log without byte counts differs from
  // one that counted none. "eintraege_mit_daten" tells how many entries the totals rest on.
  if (!f.Bytes)
    return;
  json.Key("empfangen");
  json.Number(f.Bytes->received);
  json.Key("gesendet");
  json.Number(f.Bytes->sent);
  json.Key("eintraege_mit_daten");
  json.Number(f.BytesEntries);
}

// "betraege": the sum and average of each currency, named.
void WriteAmounts(JsonWriter& json, const LogSummaryFields& f) {
  // The array is written even when it stays empty, so readers can rely on the key.
  json.Key("betraege");
  json.BeginArray();
  for (const CurrencyFields& currency : EveryCurrency(f)) {
    if (currency.Sum.empty())
      continue;  // nothing selected
    json.BeginObject();
    json.Key("waehrung");
    json.String(CurrencyOf(currency));
    json.Key("summe");
    json.String(std::string(Trim(currency.Sum)));
    json.Key("schnitt");
    json.String(std::string(Trim(currency.Average)));
    json.EndObject();
  }
  json.EndArray();
}

void PrintText(const LogSummaryFields& f, std::ostream& out) {
  // One sum and one average for each currency: no amount is added to one of another.
  const std::vector<CurrencyFields> currencies = EveryCurrency(f);
  // The lines hold pointers to the values, not copies. They stay valid because `f` and
  // `currencies` outlive the loop and `currencies` is not changed once pointers into it are taken.
  std::vector<std::pair<std::string, const std::string*>> lines = {{"Von:", &f.EdtDatumVon},
                                                                   {"Bis:", &f.EdtDatumBis},
                                                                   {"Dauer:", &f.EdtDauer},
                                                                   {"GE:", &f.EdtEinheiten}};
  for (const CurrencyFields& currency : currencies)
    lines.emplace_back(currency.Label, &currency.Sum);
  // The bytes only where entries of the selection keep them.
  if (f.Bytes) {
    lines.emplace_back("Empfangen:", &f.EdtEmpfangen);
    lines.emplace_back("Gesendet:", &f.EdtGesendet);
  }
  lines.emplace_back("Einträge sel.:", &f.EdtEintraege);
  lines.emplace_back("Durchschnitt:", &f.EdtDDauer);
  lines.emplace_back("GE (Schnitt):", &f.EdtDEinheiten);
  for (const CurrencyFields& currency : currencies)
    lines.emplace_back(CurrencyOf(currency) + " (Schnitt):", &currency.Average);
  if (f.Bytes) {
    lines.emplace_back("Empf. (Schnitt):", &f.EdtDEmpfangen);
    lines.emplace_back("Ges. (Schnitt):", &f.EdtDGesendet);
  }
  constexpr size_t kLabelWidth = 16;
  for (const auto& [label, value] : lines) {
    // Counts characters, not bytes, or labels with umlauts would shift their values. "Einträge
    // sel.:" has 14 characters in 15 bytes of UTF-8 and gets 2 spaces to reach column 16. A label
    // of 16 characters or more still gets one space.
    const size_t characters = CharacterCount(label);
    out << label;
    // An empty value ends the line right after its label, without trailing spaces.
    if (!value->empty())
      out << std::string(characters < kLabelWidth ? kLabelWidth - characters : 1, ' ') << *value;
    out << "\n";
  }
}

// The projection to the period's end, after the summary; or why there is none.
void PrintProjection(const LogSummaryFields& f, const LogSelection& selection, std::ostream& out) {
  // No projection means no entries in the range; the dates named are those ParseArguments stored
  // in the selection.
  if (!f.Hochrechnung) {
    out << "Hochrechnung:   keine Einträge vom " << selection.from << " bis " << selection.to
        << "\n";
    return;
  }
  const ProjectionFields& h = *f.Hochrechnung;
  std::vector<std::pair<std::string, std::string>> lines = {{"Dauer:", h.EdtHDauer}};
  lines.insert(lines.end(), h.Betraege.begin(), h.Betraege.end());
  if (h.Bytes) {
    lines.emplace_back("Empfangen:", h.EdtHEmpfangen);
    lines.emplace_back("Gesendet:", h.EdtHGesendet);
  }
  out << h.LblHochrechnung << "\n";
  // Two less than in PrintText, because these lines are indented by two: the values of both blocks
  // begin in the same column. "Dauer:" has 6 characters and gets 8 spaces.
  constexpr size_t kLabelWidth = 14;
  for (const auto& [label, value] : lines) {
    const size_t characters = CharacterCount(label);
    out << "  " << label
        << std::string(characters < kLabelWidth ? kLabelWidth - characters : 1, ' ') << value
        << "\n";
  }
}

// "hochrechnung": the projected figures, null without entries.
void WriteProjection(JsonWriter& json, const LogSummaryFields& f) {
  // The key is written in either case, with null standing for no entries, so a reader can tell
  // that a projection was asked for.
  json.Key("hochrechnung");
  if (!f.Hochrechnung) {
    json.Null();
    return;
  }
  const ProjectionFields& h = *f.Hochrechnung;
  json.BeginObject();
  json.Key("von");
  json.String(FormatLongDate(h.Span.period.first));
  json.Key("bis");
  json.String(FormatLongDate(h.Span.period.last));
  json.Key("tage");
  json.Number(h.Span.days_elapsed);
  json.Key("tage_zeitraum");
  json.Number(h.Span.days_in_period);
  json.Key("dauer");
  json.String(h.EdtHDauer);
  json.Key("sekunden");
  json.Number(h.Seconds);
  json.Key("betraege");
  json.BeginArray();
  // `Betraege` and `Hundredths` run in parallel, so index i must mean the same currency in both.
  // The name is taken from `Hundredths`, as `Betraege` pairs its amount with the label
  // PrintProjection prints.
  for (size_t i = 0; i < h.Betraege.size(); ++i) {
    json.BeginObject();
    json.Key("waehrung");
    json.String(h.Hundredths[i].first);
    json.Key("summe");
    json.String(h.Betraege[i].second);
    json.EndObject();
  }
  json.EndArray();
  if (h.Bytes) {
    json.Key("empfangen");
    json.Number(h.Bytes->received);
    json.Key("gesendet");
    json.Number(h.Bytes->sent);
  }
  json.EndObject();
}

// One month of the log as the viewer sums a selection of its entries.
struct MonthSummary {
  std::string month;
  LogSummaryFields fields;
};

// A month's sum in DM, "0,00" when it has none.
std::string DmSum(const LogSummaryFields& fields) {
  // Kept in a variable because DmFields returns a pointer into it.
  const std::vector<CurrencyFields> currencies = EveryCurrency(fields);
  const CurrencyFields* dm = DmFields(currencies);
  return dm ? std::string(Trim(dm->Sum)) : "0,00";
}

void PrintMonths(const std::vector<MonthSummary>& months, const SummaryRequest& request,
                 std::ostream& out) {
  // A column of the other currencies' amounts, when the log has any.
  bool other_currencies = false;
  bool bytes = false;  // columns of the bytes, when the log keeps any
  // A first pass over the months settles the optional columns, since the heading is written before
  // any row and has to match them all. One month with bytes or another currency is enough to give
  // every row the column.
  for (const MonthSummary& month : months) {
    other_currencies = other_currencies || !OtherAmounts(EveryCurrency(month.fields)).empty();
    bytes = bytes || month.fields.Bytes.has_value();
  }
  const auto bytes_of = [](const MonthSummary& month, char separator) {
    const std::optional<TrafficCounters>& kept = month.fields.Bytes;
    // Gives two cells joined by the separator: 500 received and 200 sent become "500;200". A month
    // without bytes gives the bare separator, which is two empty cells, so the row keeps its
    // number of columns.
    return kept ? std::to_string(kept->received) + separator + std::to_string(kept->sent)
                : std::string(1, separator);
  };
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
      // The counts are read back from the viewer's text fields. That needs plain digits:
      // std::stoll throws on empty text and stops at the first character that is not a digit.
      json.Number(static_cast<int64_t>(std::stoll(month.fields.EdtEintraege)));
      json.Key("dauer");
      json.String(month.fields.EdtDauer);
      json.Key("einheiten");
      json.Number(static_cast<int64_t>(std::stoll(month.fields.EdtEinheiten)));
      json.Key("dm");
      json.String(DmSum(month.fields));
      WriteAmounts(json, month.fields);
      WriteBytes(json, month.fields);
      json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    out << json.text() << "\n";
    return;
  }
  if (request.csv) {
    out << "Monat;Einträge;Dauer;Einheiten;DM" << (other_currencies ? ";Weitere" : "")
        << (bytes ? ";Empfangen;Gesendet" : "") << "\r\n";
    for (const MonthSummary& month : months) {
      out << month.month << ';' << month.fields.EdtEintraege << ';' << month.fields.EdtDauer << ';'
          << month.fields.EdtEinheiten << ';' << DmSum(month.fields);
      // The other currencies come before the bytes here, in the order of the heading above; the
      // text table below has them the other way round.
      if (other_currencies)
        out << ';' << OtherAmounts(EveryCurrency(month.fields));
      if (bytes)
        out << ';' << bytes_of(month, ';');
      out << "\r\n";
    }
    return;
  }
  // The heading is spaced by hand to match the widths below, 46 columns for the fixed part and 12
  // for each byte column, so change both together. "Weitere" comes last because its text has no
  // fixed width.
  out << "Monat     Einträge     Dauer      GE        DM"
      << (bytes ? "   Empfangen    Gesendet" : "") << (other_currencies ? "  Weitere" : "") << "\n";
  for (const MonthSummary& month : months) {
    char line[128];
    // The widths are minimums: a longer value pushes the rest of its row to the right. snprintf
    // cuts the line at 127 characters rather than writing past the buffer.
    std::snprintf(line, sizeof line, "%-9s %8s %9s %7s %9s", month.month.c_str(),
                  month.fields.EdtEintraege.c_str(), month.fields.EdtDauer.c_str(),
                  month.fields.EdtEinheiten.c_str(), DmSum(month.fields).c_str());
    out << line;
    if (bytes) {
      // The buffer can be used again, as its first content has already gone to the stream.
      std::snprintf(line, sizeof line, " %11s %11s", month.fields.EdtEmpfangen.c_str(),
                    month.fields.EdtGesendet.c_str());
      out << line;
    }
    if (other_currencies)
      out << "  " << OtherAmounts(EveryCurrency(month.fields));
    out << "\n";
  }
}

void PrintJson(const LogViewer& viewer, bool projection, std::ostream& out) {
  const LogSummaryFields& f = viewer.Fields;
  const std::vector<CurrencyFields> currencies = EveryCurrency(f);
  const CurrencyFields* dm = DmFields(currencies);
  // Something for the pointers below to refer to when there is no DM sum. "dm" and "d_dm" are then
  // empty strings, unlike the month table, where DmSum gives "0,00".
  const std::string none;
  JsonWriter json;
  json.BeginObject();
  // "dm" and "d_dm" are the amounts in DM alone; "betraege" has every currency's.
  const std::pair<const char*, const std::string*> fields[] = {
      {"von", &f.EdtDatumVon},
      {"bis", &f.EdtDatumBis},
      {"dauer", &f.EdtDauer},
      {"einheiten", &f.EdtEinheiten},
      {"dm", dm ? &dm->Sum : &none},
      {"eintraege", &f.EdtEintraege},
      {"d_dauer", &f.EdtDDauer},
      {"d_einheiten", &f.EdtDEinheiten},
      {"d_dm", dm ? &dm->Average : &none},
  };
  // The order of the array is the order of the keys in the output.
  for (const auto& [key, value] : fields) {
    json.Key(key);
    json.String(*value);
  }
  WriteAmounts(json, f);
  WriteBytes(json, f);
  if (projection)
    WriteProjection(json, f);
  // The number of entries the viewer holds, whereas "eintraege" above is the summary's own count
  // for the selection.
  json.Key("rows");
  json.Number(static_cast<int64_t>(viewer.EntryCount()));
  json.Key("first");
  // Without a selection the viewer has no first and last entry to give, so both become null; the
  // keys stay.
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

// The help is printed in three parts, with kSelectionUsage between this text and kSummaryOptions,
// so that the shared selection options are described in one place. Hence the blank line at the
// end.
const char* const kSummaryUsage =
    "Aufruf: tarivo-cli summary DATEI [--from TT.MM.JJ --to TT.MM.JJ | --month | --period]\n"
    "                          [--today TT.MM.JJJJ] [--starttag N] [--json]\n"
    "       tarivo-cli summary DATEI --by-month [--json | --csv]\n"
    "       tarivo-cli summary DATEI --projection [--date TT.MM.JJJJ] [--starttag N] [--json]\n"
    "\n"
    "Lädt die Logdatei wie die Logdatei-Anzeige und gibt die Zusammenfassung aus.\n"
    "\n";
const char* const kSummaryOptions =
    "  --json         Ausgabe als JSON\n"
    "  --by-month     eine Zeile je Monat: Einträge, Dauer, Einheiten, DM (und die Bytes,\n"
    "                 wo Zeilen sie halten, und die Beträge anderer Währungen)\n"
    "  --ruleset DATEI  die Tarifdatei, deren Währung ihre Zeilen haben (mehrfach möglich;\n"
    "                 die Tarifdateien im Ordner Tarife neben der Logdatei gelten ohnehin)\n"
    "  --csv          mit --by-month: Ausgabe als CSV (Semikolon, Dezimalkomma)\n"
    "  --projection   der Abrechnungszeitraum, der das Datum enthält, bis zum Datum, und seine\n"
    "                 Hochrechnung bis zu seinem letzten Tag: Wert / Tage bisher x Tage\n"
    "  --date         das Datum der Hochrechnung, TT.MM.JJJJ (Vorgabe: heute)\n";

// Returns 0 for a printed summary or the help, 1 when the log cannot be read properly and 2 for
// bad arguments.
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
  // The clock starts at the selection's "today", so --today and --date take the place of the real
  // date in what the viewer works out.
  HeadlessPlatform platform(SelectionToday(request.selection), files);
  // Messages that a window would show in a dialog are recorded here instead, and looked at after
  // loading and selecting.
  RecordingDialogs& dialogs = platform.dialogs;
  CoreState state;
  // Settings and rulesets are filled in before the viewer is created from this state, so it sees
  // the billing start day and the currencies when it loads the log.
  state.Settings.StartTag = std::to_string(request.selection.start_day);
  state.Rulesets = RulesetsOfLog(request.selection.file, request.rulesets);
  LogViewer viewer(LogViewerRecordsOf(state), platform.services());
  // Opening sums every entry; with a selection of its own only the selection's lines are
  // read, so a damaged line elsewhere says nothing.
  const bool whole_log = !request.by_month && request.selection.kind == LogSelection::Kind::All;
  const bool loaded =
      whole_log ? viewer.LoadLog(request.selection.file) : viewer.OpenLog(request.selection.file);
  std::vector<MonthSummary> months;
  if (loaded && request.by_month) {
    try {
      // Each block brings its totals along with its first and last entry, so a month's fields are
      // formatted from sums already made. The viewer's clock and currencies are passed in so that
      // months are summed by the same rules as a selection.
      for (const MonthBlock& block :
           SummedMonthBlocks(viewer.table(), platform.clock.Now(), viewer.Currencies()))
        months.push_back(
            {block.month, viewer.SummaryFieldsOf(block.first, block.last, block.totals)});
    } catch (const ConversionError& error) {
      // A file cut short reads as zeros at its end, which can make a line unreadable. The cut is
      // then the real cause and is reported in place of the conversion error.
      err << (AMappedFileWasCut() ? kFileCutMessage : error.what()) << "\n";
      return 1;
    }
  }
  // The month table has its sums already, so just the other modes need the selection applied,
  // which leaves its result in the viewer's fields.
  if (loaded && !request.by_month)
    ApplySelection(viewer, request.selection);
  // A log cut by another program while it was read: its end read as zeros.
  if (AMappedFileWasCut()) {
    // Tested before the recorded messages, since zeros in place of the lost end may have caused
    // some of those.
    err << kFileCutMessage << "\n";
    return 1;
  }
  // Any recorded message fails the run, even if the log did load: no sums are printed beside an
  // error.
  if (!dialogs.messages().empty()) {
    for (const auto& message : dialogs.messages())
      err << message.text << "\n";
    return 1;
  }
  if (request.by_month) {
    PrintMonths(months, request, out);
  } else if (request.json) {
    PrintJson(viewer, request.projection, out);
  } else {
    PrintText(viewer.Fields, out);
    // The projection follows the summary of the same range, the billing period up to the date.
    if (request.projection)
      PrintProjection(viewer.Fields, request.selection, out);
  }
  return 0;
}

}  // namespace tarivo::cli
