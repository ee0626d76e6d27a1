/*
 * Runs the summary, rate and export commands in-process on small logs and compares exit status and
 * printed text, often to the byte. The tests write a log into a temporary folder, pass its path
 * and options to one of three helpers, and get back the status with what went to each stream.
 * Expected figures are worked out by hand from the log lines, so changing a shared log line
 * changes the sums in the tests that use it. Exit status 0 stands for success, 1 for a file that
 * cannot be read, written or converted, and 2 for refused arguments.
 */
#include "cli/summary_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>

#include "cli/export_command.h"
#include "cli/rate_command.h"
#include "log/log_entry.h"
#include "support/temp_folder.h"

namespace tarivo::cli {
namespace {

using tarivo::testing::TempFolder;

// Result of one command call. The helpers fill it by position, so status, out and err must keep
// this order; swapping out and err would still compile and exchange the two texts.
struct CliRun {
  int status;
  std::string out, err;
};

// Gives the command its own string streams, so nothing reaches the real console and each call
// starts with empty output. The arguments carry no program name: the log file is an ordinary
// element of the list.
CliRun Summary(std::vector<std::string> arguments) {
  std::ostringstream out, err;
  const int status = RunSummary(arguments, out, err);
  return {status, out.str(), err.str()};
}

CliRun Rate(std::vector<std::string> arguments) {
  std::ostringstream out, err;
  const int status = RunRate(arguments, out, err);
  return {status, out.str(), err.str()};
}

CliRun Export(std::vector<std::string> arguments) {
  std::ostringstream out, err;
  const int status = RunExport(arguments, out, err);
  return {status, out.str(), err.str()};
}

// Log lines end in CR LF, the header included. This constant must stay above the logs built from
// it: namespace-scope strings in one source file are initialized in the order of their definition.
const std::string kHeader = std::string(kLogHeaderLine) + "\r\n";
// Three entries of March 1999, on the 1st, 3rd and 15th. The columns have fixed widths, so the
// blanks before units and amount are part of the format, and the connection name after the amount
// may be absent.
const std::string kLog = kHeader +
                         "Mo. 01.03.1999 10:00:00 10:10:00 00:10:00 C V   2   0,24\r\n"
                         "Mi. 03.03.1999 20:00:00 21:00:00 01:00:00 C F   3   0,36 Arcor\r\n"
                         "Mo. 15.03.1999 14:05:33 15:00:00 00:54:27 C N   2   0,24\r\n";

TEST(SummaryCommand, PrintsTheSummaryOfAllEntries) {
  TempFolder folder;
  folder.Write("tarivo.LOG", kLog);
  const CliRun run = Summary({folder.File("tarivo.LOG"), "--today", "20.03.1999"});
  EXPECT_EQ(run.status, 0) << run.err;
  // Durations of 600, 3600 and 3267 seconds make 7467 s, or 02:04:27; a third of that is 2489 s,
  // or 00:41:29. Units 2+3+2 give 7 and an average of 2,33; amounts 0,24+0,36+0,24 give 0,84 and
  // an average of 0,28.
  EXPECT_EQ(run.out,
            "Von:            01.03.99\n"
            "Bis:            15.03.99\n"
            "Dauer:          02:04:27\n"
            "GE:             7\n"
            "DM:             0,84\n"
            "Einträge sel.:  3\n"
            "Durchschnitt:   00:41:29\n"
            "GE (Schnitt):   2,33\n"
            "DM (Schnitt):   0,28\n");
}

TEST(SummaryCommand, JsonOfASelectionAndOfNothingSelected) {
  TempFolder folder;
  folder.Write("tarivo.LOG", kLog);
  const CliRun range = Summary({folder.File("tarivo.LOG"), "--from", "02.03.99", "--to", "31.03.99",
                                "--today", "20.03.1999", "--json"});
  // "von" is the date of the first selected entry, 03.03., not the requested 02.03. "rows" counts
  // the entries of the whole log, while "first" and "last" are row numbers starting at 1. The
  // average duration is 6867 s / 2 = 3433.5 s, shown as 00:57:13 with the half second dropped.
  EXPECT_EQ(range.out,
            "{\"von\":\"03.03.99\",\"bis\":\"15.03.99\",\"dauer\":\"01:54:27\",\"einheiten\":\"5\","
            "\"dm\":\"0,60\",\"eintraege\":\"2\",\"d_dauer\":\"00:57:13\",\"d_einheiten\":\"2,50\","
            "\"d_dm\":\"0,30\",\"betraege\":[{\"waehrung\":\"DM\",\"summe\":\"0,60\","
            "\"schnitt\":\"0,30\"}],\"rows\":3,\"first\":2,\"last\":3}\n");
  // With start day 20 and today the 10th of May, the period began on 20.04. and runs to 19.05.,
  // past today. No entry lies in it, so the dates shown are those of the period itself, the
  // figures are empty strings rather than zeros, and the row numbers are null.
  const CliRun none = Summary({folder.File("tarivo.LOG"), "--period", "--starttag", "20", "--today",
                               "10.05.1999", "--json"});
  EXPECT_EQ(
      none.out,
      "{\"von\":\"20.04.99\",\"bis\":\"19.05.99\",\"dauer\":\"\",\"einheiten\":\"\",\"dm\":\"\","
      "\"eintraege\":\"\",\"d_dauer\":\"\",\"d_einheiten\":\"\",\"d_dm\":\"\",\"betraege\":[],"
      "\"rows\":3,"
      "\"first\":null,\"last\":null}\n");
  // A log with nothing but its header is valid. Without a period option there are no dates to fall
  // back on either, so "von" and "bis" stay empty too.
  folder.Write("empty.LOG", kHeader);
  const CliRun empty = Summary({folder.File("empty.LOG"), "--json"});
  EXPECT_EQ(
      empty.out,
      "{\"von\":\"\",\"bis\":\"\",\"dauer\":\"\",\"einheiten\":\"\",\"dm\":\"\",\"eintraege\":\"\","
      "\"d_dauer\":\"\",\"d_einheiten\":\"\",\"d_dm\":\"\",\"betraege\":[],\"rows\":0,\"first\":"
      "null,"
      "\"last\":null}\n");
  const CliRun month =
      Summary({folder.File("tarivo.LOG"), "--month", "--today", "10.04.1999", "--json"});
  // The month selection ends today, on 10.04., not on the last day of April, unlike the period
  // above, which reaches its full end.
  EXPECT_NE(month.out.find("\"von\":\"01.04.99\",\"bis\":\"10.04.99\",\"dauer\":\"\""),
            std::string::npos);
  EXPECT_NE(month.out.find("\"first\":null"), std::string::npos);
}

// A DM line, a ruleset's line in EUR and one of a ruleset in DM, the rulesets in the
// folder "Tarife" beside the log, as the program keeps them.
TEST(SummaryCommand, ASumPerCurrency) {
  TempFolder folder;
  folder.Write("tarivo.LOG",
               kLog +
                   "Di. 16.03.1999 10:00:00 10:01:00 00:01:00 R R   1   0,23 [euro.rst] Web\r\n"
                   "Di. 16.03.1999 11:00:00 11:01:00 00:01:00 R R   1   0,11 [mark.rst]\r\n"
                   "Do. 01.04.1999 11:00:00 11:01:00 00:01:00 R R   2   0,50 [euro.rst]\r\n");
  std::filesystem::create_directory(folder.File("Tarife"));
  // A log line holds just the ruleset's file name in brackets; the currency comes from
  // currency_symbol in that file. Both files must therefore exist before the first summary is run.
  folder.Write("Tarife/euro.rst", "name=Euro\ncurrency_symbol=EUR\ndefault=(0.23,60)\n");
  folder.Write("Tarife/mark.rst", "name=Mark\ncurrency_symbol=DM\ndefault=(0.11,60)\n");
  const CliRun text = Summary({folder.File("tarivo.LOG"), "--today", "20.04.1999"});
  EXPECT_EQ(text.status, 0) << text.err;
  // Each currency is averaged over its own lines, not over all six: 0,95 DM / 4 = 0,2375 gives
  // 0,24 and 0,73 EUR / 2 = 0,365 gives 0,37. Duration and units are averaged over all six: 7647 s
  // / 6 = 1274.5 s is shown as 00:21:14, and 11 / 6 as 1,83.
  EXPECT_EQ(text.out,
            "Von:            01.03.99\n"
            "Bis:            01.04.99\n"
            "Dauer:          02:07:27\n"
            "GE:             11\n"
            "DM:             0,95\n"
            "EUR:            0,73\n"
            "Einträge sel.:  6\n"
            "Durchschnitt:   00:21:14\n"
            "GE (Schnitt):   1,83\n"
            "DM (Schnitt):   0,24\n"
            "EUR (Schnitt):  0,37\n");
  const CliRun json = Summary({folder.File("tarivo.LOG"), "--today", "20.04.1999", "--json"});
  EXPECT_NE(json.out.find("\"dm\":\"0,95\""), std::string::npos) << json.out;
  EXPECT_NE(
      json.out.find("\"betraege\":[{\"waehrung\":\"DM\",\"summe\":\"0,95\",\"schnitt\":"
                    "\"0,24\"},{\"waehrung\":\"EUR\",\"summe\":\"0,73\",\"schnitt\":\"0,37\"}]"),
      std::string::npos)
      << json.out;
  const CliRun months = Summary({folder.File("tarivo.LOG"), "--by-month", "--csv"});
  // The DM column holds DM alone, so April shows 0,00 although its one entry cost 0,50 EUR. Other
  // currencies go to the extra column "Weitere", each amount with its symbol.
  EXPECT_EQ(months.out,
            "Monat;Einträge;Dauer;Einheiten;DM;Weitere\r\n"
            "03.1999;5;02:06:27;9;0,95;0,23 EUR\r\n"
            "04.1999;1;00:01:00;2;0,00;0,50 EUR\r\n");
  // Without its ruleset the currency of a line is not known: it is summed apart, by name.
  const CliRun unknown =
      Summary({folder.File("tarivo.LOG"), "--from", "16.03.99", "--to", "16.03.99", "--json"});
  // The ruleset is still in place here, so the line counts as EUR. This is the control for the
  // same call after the file has been emptied.
  EXPECT_NE(unknown.out.find("{\"waehrung\":\"EUR\",\"summe\":\"0,23\""), std::string::npos);
  // Emptying the file leaves it in the folder but without a currency_symbol. The checks above need
  // the intact ruleset, so this must come after them; from here on the bracketed name takes the
  // currency's place.
  folder.Write("Tarife/euro.rst", "");
  const CliRun gone =
      Summary({folder.File("tarivo.LOG"), "--from", "16.03.99", "--to", "16.03.99", "--json"});
  EXPECT_NE(gone.out.find("{\"waehrung\":\"[euro.rst]\",\"summe\":\"0,23\""), std::string::npos)
      << gone.out;
  const CliRun csv = Export({folder.File("tarivo.LOG"), "--csv"});
  // The export resolves currencies in the same way: the line of the emptied ruleset carries its
  // bracketed name in the currency column, while the line of mark.rst still gets DM. The name
  // column keeps the bracketed part, and the last two fields are empty because neither line has
  // bytes.
  EXPECT_NE(csv.out.find(";0,23;[euro.rst] Web;[euro.rst];;\r\n"), std::string::npos) << csv.out;
  EXPECT_NE(csv.out.find(";0,11;[mark.rst];DM;;\r\n"), std::string::npos) << csv.out;
}

// The bytes of the lines that keep them: summed, averaged over those lines, by month and
// in the CSV; a summary of lines without any has none.
TEST(SummaryCommand, TheBytesOfTheLinesThatKeepThem) {
  TempFolder folder;
  folder.Write("tarivo.LOG",
               kLog +
                   "Di. 16.03.1999 10:00:00 10:01:00 00:01:00 C V   1   0,12 {E=250000 S=1000} "
                   "Web\r\n"
                   "Do. 01.04.1999 11:00:00 11:01:00 00:01:00 C V   1   0,12 {E=1750000 S=0}\r\n");
  const CliRun text = Summary({folder.File("tarivo.LOG"), "--today", "20.04.1999"});
  // 250000 + 1750000 bytes received show as 2,0 MB and 1000 sent as 1,0 kB, so the units step by
  // 1000, not 1024. The averages divide by the two lines that keep bytes, not by all five: 1,0 MB
  // and 500 B.
  EXPECT_NE(text.out.find("Empfangen:      2,0 MB\nGesendet:       1,0 kB\n"), std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find("Empf. (Schnitt): 1,0 MB\nGes. (Schnitt): 500 B\n"), std::string::npos)
      << text.out;
  const CliRun json = Summary({folder.File("tarivo.LOG"), "--today", "20.04.1999", "--json"});
  EXPECT_NE(json.out.find("\"empfangen\":2000000,\"gesendet\":1000,\"eintraege_mit_daten\":2"),
            std::string::npos)
      << json.out;
  const CliRun months = Summary({folder.File("tarivo.LOG"), "--by-month", "--csv"});
  // The byte columns hold plain numbers without a unit. March sums four entries, of which one has
  // bytes, and the other three add nothing to these columns.
  EXPECT_EQ(months.out,
            "Monat;Einträge;Dauer;Einheiten;DM;Empfangen;Gesendet\r\n"
            "03.1999;4;02:05:27;8;0,96;250000;1000\r\n"
            "04.1999;1;00:01:00;1;0,12;1750000;0\r\n");
  const CliRun none =
      Summary({folder.File("tarivo.LOG"), "--from", "01.03.99", "--to", "03.03.99", "--json"});
  // The keys are left out altogether instead of being written as 0, so a reader of the JSON can
  // tell "not recorded" from "nothing transferred".
  EXPECT_EQ(none.out.find("empfangen"), std::string::npos) << none.out;
  const CliRun csv = Export({folder.File("tarivo.LOG"), "--csv"});
  EXPECT_NE(csv.out.find(";0,12;{E=250000 S=1000} Web;DM;250000;1000\r\n"), std::string::npos)
      << csv.out;
}

// Three connections in the first ten days of March 1999 (31 days), one before the period
// and one after the date, which count for nothing: 01:55:07 (6,907 s), 1,21 DM and
// 250,000 / 50,000 bytes, times 31 / 10.
TEST(SummaryCommand, TheProjectionOfThePeriodToItsLastDay) {
  TempFolder folder;
  folder.Write("tarivo.LOG", kHeader +
                                 "So. 28.02.1999 10:00:00 11:00:00 01:00:00 C V   9   1,09\r\n"
                                 "Mo. 01.03.1999 10:00:00 10:10:00 00:10:00 C V   2   0,24\r\n"
                                 "Mi. 03.03.1999 20:00:00 21:00:00 01:00:00 C F   3   0,36 "
                                 "{E=250000 S=50000} Arcor\r\n"
                                 "Mi. 10.03.1999 18:30:00 19:15:07 00:45:07 C N   5   0,61\r\n"
                                 "Fr. 12.03.1999 18:30:00 19:15:07 00:45:07 C N   5   0,61\r\n");
  const CliRun text = Summary({folder.File("tarivo.LOG"), "--projection", "--date", "10.03.1999"});
  EXPECT_EQ(text.status, 0) << text.err;
  // The ordinary part of the summary is bounded by the same period and date: three of the log's
  // five entries count, and the unscaled time is shown here.
  EXPECT_NE(text.out.find("Dauer:          01:55:07\n"), std::string::npos) << text.out;
  // The factor is 31 / 10 = 3.1: 6907 s become 21411.7 s, rounded to 21412 s or 05:56:52; 1,21 DM
  // become 3,751, shown as 3,75; 250000 and 50000 bytes become 775000 and 155000.
  EXPECT_NE(text.out.find("Hochrechnung bis 31.03.1999 (Tag 10 von 31):\n"
                          "  Dauer:        05:56:52\n"
                          "  DM:           3,75\n"
                          "  Empfangen:    775,0 kB\n"
                          "  Gesendet:     155,0 kB\n"),
            std::string::npos)
      << text.out;
  const CliRun json =
      Summary({folder.File("tarivo.LOG"), "--projection", "--date", "10.03.1999", "--json"});
  EXPECT_NE(json.out.find("\"hochrechnung\":{\"von\":\"01.03.1999\",\"bis\":\"31.03.1999\","
                          "\"tage\":10,\"tage_zeitraum\":31,\"dauer\":\"05:56:52\","
                          "\"sekunden\":21412,\"betraege\":[{\"waehrung\":\"DM\",\"summe\":"
                          "\"3,75\"}],\"empfangen\":775000,\"gesendet\":155000}"),
            std::string::npos)
      << json.out;
  // A period of the 15th: 15.03. to 14.04., its day 10 the 24th; nothing in it yet.
  const CliRun later = Summary({folder.File("tarivo.LOG"), "--projection", "--date", "24.03.1999",
                                "--starttag", "15", "--json"});
  EXPECT_NE(later.out.find("\"hochrechnung\":null"), std::string::npos) << later.out;
  // The projection brings its own period, so choosing the month as well is refused as an argument
  // error.
  EXPECT_EQ(Summary({folder.File("tarivo.LOG"), "--projection", "--month"}).status, 2);
}

TEST(SummaryCommand, FileAndConversionErrorsExitWithOne) {
  TempFolder folder;
  // The units column is three characters wide, so the message quotes the cell with its leading
  // blank, ' zz'. Standard output stays empty: no partial summary is printed before the error.
  folder.Write("bad.LOG", kHeader + "Mo. 01.03.1999 10:00:00 10:10:00 00:10:00 C V  zz   0,24\r\n");
  const CliRun bad = Summary({folder.File("bad.LOG")});
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.out, "");
  EXPECT_EQ(bad.err, "' zz' ist kein gültiger Integerwert\n");
  const CliRun missing = Summary({folder.File("fehlt.LOG")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "Fehler beim Lesen der Logdatei!\n");
}

TEST(SummaryCommand, BadArgumentsExitWithTwo) {
  // Each case pairs an argument list with a word the error message must contain. The files named
  // here are not created, and the status must still be 2 and not 1, so bad arguments have to be
  // reported ahead of a missing file. The cases cover a half-given range, a date that does not
  // exist (31.02.), a four-digit year where --from wants two, exclusive options, a missing value,
  // a second file and an unknown option.
  const struct {
    std::vector<std::string> arguments;
    const char* named;
  } cases[] = {
      {{}, "FILE"},
      {{"a.LOG", "--from", "01.03.99"}, "--to"},
      {{"a.LOG", "--from", "31.02.99", "--to", "01.03.99"}, "--from"},
      {{"a.LOG", "--from", "01.03.1999", "--to", "01.03.99"}, "--from"},
      {{"a.LOG", "--month", "--period"}, "--month"},
      {{"a.LOG", "--today", "1.3.99"}, "--today"},
      {{"a.LOG", "--starttag", "32"}, "--starttag"},
      {{"a.LOG", "--starttag"}, "--starttag"},
      {{"a.LOG", "b.LOG"}, "b.LOG"},
      {{"a.LOG", "--wochen"}, "--wochen"},
  };
  for (const auto& c : cases) {
    const CliRun run = Summary(c.arguments);
    EXPECT_EQ(run.status, 2) << c.named;
    EXPECT_EQ(run.out, "") << c.named;
    EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
  }
}

// Each bounded option takes both of its ends and refuses one past either.
TEST(CliArguments, EveryBoundTakesItsEnds) {
  TempFolder folder;
  folder.Write("t.LOG", kLog);
  const std::string log = folder.File("t.LOG");
  const std::vector<std::string> rate = {"--start", "17.03.1999 10:00:00", "--duration", "0:01:00"};
  // Takes its base by value, so the shared rate arguments stay unchanged from one call to the
  // next.
  const auto with = [](std::vector<std::string> base, std::vector<std::string> more) {
    base.insert(base.end(), more.begin(), more.end());
    return base;
  };
  // One row per bounded option: the two values it must accept, the two just outside, and a call
  // that puts the option into an otherwise valid command line. The lambdas capture the locals
  // above by reference, so they may not outlive this test.
  const struct {
    const char* option;
    const char* low;
    const char* high;
    const char* below;
    const char* above;
    std::function<CliRun(const std::string&, const std::string&)> run;
  } cases[] = {
      {"--starttag", "1", "31", "0", "32",
       [&](const std::string& o, const std::string& v) {
         return Summary({log, o, v});
       }},
      {"--einheiten", "1", "800", "0", "801",
       [&](const std::string& o, const std::string& v) {
         return Rate(with(rate, {"--cityplus", o, v}));
       }},
      {"--tick-ms", "1", "60000", "0", "60001",
       [&](const std::string& o, const std::string& v) {
         return Rate(with(rate, {o, v}));
       }},
  };
  for (const auto& c : cases) {
    for (const char* taken : {c.low, c.high})
      EXPECT_EQ(c.run(c.option, taken).status, 0) << c.option << " " << taken;
    for (const char* refused : {c.below, c.above}) {
      const CliRun run = c.run(c.option, refused);
      EXPECT_EQ(run.status, 2) << c.option << " " << refused;
      EXPECT_NE(run.err.find(c.option), std::string::npos) << run.err;
    }
  }
}

TEST(RateCommand, LogAppendsTheLineAsTheProgramsWriterDoes) {
  TempFolder folder;
  const std::string log = folder.File("test.LOG");
  const CliRun first = Rate({"--start", "15.03.1999 14:05:33", "--duration", "0:16:37", "--name",
                             "Internet", "--log", log});
  ASSERT_EQ(first.status, 0) << first.err;
  const CliRun second =
      Rate({"--start", "16.03.1999 10:00:00", "--duration", "0:00:20", "--log", log});
  ASSERT_EQ(second.status, 0) << second.err;
  // The first call finds no log and creates it with the header; the second appends without another
  // header. The logout time is start plus duration: 14:05:33 + 00:16:37 = 14:22:10. Without --name
  // the line ends right after the amount, with no trailing blank.
  EXPECT_EQ(folder.Read("test.LOG"),
            kHeader + "Mo. 15.03.1999 14:05:33 14:22:10 00:16:37 C N  12   1,45 Internet\r\n" +
                "Di. 16.03.1999 10:00:00 10:00:20 00:00:20 C V   1   0,12\r\n");
  // The .ERR file beside the log is the writer's crash marker; it must hold nothing once a line
  // has been completed.
  EXPECT_FALSE(folder.Read("test.ERR").size());
  // Reads the written log back through the other command, which shows that both agree on the
  // column layout: 1,45 + 0,12 = 1,57.
  const CliRun summary = Summary({log, "--json"});
  EXPECT_NE(summary.out.find("\"dm\":\"1,57\""), std::string::npos) << summary.out;
}

TEST(RateCommand, ALogThatCannotBeWrittenExitsWithOne) {
  const CliRun run = Rate({"--start", "15.03.1999 14:05:33", "--duration", "0:00:10", "--log",
                           "/nonexistent-folder/x.LOG"});
  EXPECT_EQ(run.status, 1);
  // The rated result is not printed either when its log line cannot be stored, so output on this
  // stream implies that the whole command succeeded.
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("Fehler beim Anlegen der Logdatei!"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace tarivo::cli

namespace tarivo::cli {
namespace {

// Two entries in March and one in April, all in DM and without bytes, so the month tables below
// have neither the "Weitere" column nor the byte columns.
const std::string kTwoMonths = kHeader +
                               "Mo. 01.03.1999 10:00:00 10:10:00 00:10:00 C V   2   0,24\r\n"
                               "Mi. 03.03.1999 20:00:00 21:00:00 01:00:00 C F   3   0,36 Arcor\r\n"
                               "Do. 01.04.1999 10:00:00 11:00:00 01:00:00 C V  41   4,96 Uni\r\n";

// Each month's row is what the viewer sums for that month's entries.
TEST(SummaryCommand, OneRowAMonth) {
  TempFolder folder;
  folder.Write("t.LOG", kTwoMonths);
  const CliRun text = Summary({folder.File("t.LOG"), "--by-month"});
  EXPECT_EQ(text.status, 0);
  EXPECT_EQ(text.out,
            "Monat     Einträge     Dauer      GE        DM\n"
            "03.1999          2  01:10:00       5      0,60\n"
            "04.1999          1  01:00:00      41      4,96\n");
  // The same March entries chosen by a date range must give the figures of the March row:
  // 01:10:00, 5 units and 0,60 DM.
  const CliRun march = Summary({folder.File("t.LOG"), "--from", "01.03.99", "--to", "31.03.99"});
  EXPECT_NE(march.out.find("Dauer:          01:10:00\nGE:             5\nDM:             0,60"),
            std::string::npos);
  EXPECT_EQ(Summary({folder.File("t.LOG"), "--by-month", "--csv"}).out,
            "Monat;Einträge;Dauer;Einheiten;DM\r\n03.1999;2;01:10:00;5;0,60\r\n"
            "04.1999;1;01:00:00;41;4,96\r\n");
  // Here "eintraege" and "einheiten" are JSON numbers, whereas the summary of a single selection
  // writes them as strings. Amounts and durations are strings in both, with a decimal comma.
  EXPECT_EQ(
      Summary({folder.File("t.LOG"), "--by-month", "--json"}).out,
      "{\"months\":[{\"monat\":\"03.1999\",\"eintraege\":2,\"dauer\":\"01:10:00\","
      "\"einheiten\":5,\"dm\":\"0,60\",\"betraege\":[{\"waehrung\":\"DM\",\"summe\":\"0,60\","
      "\"schnitt\":\"0,30\"}]},{\"monat\":\"04.1999\",\"eintraege\":1,\"dauer\":\"01:00:00\","
      "\"einheiten\":41,\"dm\":\"4,96\",\"betraege\":[{\"waehrung\":\"DM\",\"summe\":\"4,96\","
      "\"schnitt\":\"4,96\"}]}]}\n");
  // Three refused combinations: --csv without --by-month, --by-month together with --month, and
  // two output formats at once. The last argument labels a failure.
  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{folder.File("t.LOG"), "--csv"},
        std::vector<std::string>{folder.File("t.LOG"), "--by-month", "--month"},
        std::vector<std::string>{folder.File("t.LOG"), "--by-month", "--json", "--csv"}}) {
    EXPECT_EQ(Summary(bad).status, 2) << bad.back();
  }
}

TEST(SummaryCommand, ADamagedLineOutsideTheRangeDoesNotStopIt) {
  TempFolder folder;
  // The damaged line has a readable date but an unreadable duration. It can therefore be placed
  // outside March by its date, and its figures must not be converted unless it is selected.
  folder.Write("t.LOG",
               kTwoMonths + "Fr. 02.04.1999 10:00:00 11:00:00 01:xx:00 C V   1   0,12\r\n");
  const CliRun march = Summary({folder.File("t.LOG"), "--from", "01.03.99", "--to", "31.03.99"});
  EXPECT_EQ(march.status, 0) << march.err;
  EXPECT_EQ(march.err, "");
  // Without a range every entry is selected, the damaged one included, so the same file now ends
  // with status 1 and a message quoting the cell.
  const CliRun all = Summary({folder.File("t.LOG")});
  EXPECT_EQ(all.status, 1);
  EXPECT_EQ(all.err, "'01:xx:00' ist keine gültige Zeit\n");
}

TEST(ExportCommand, EveryEntryAsCsv) {
  TempFolder folder;
  folder.Write("t.LOG", kTwoMonths);
  const CliRun run = Export({folder.File("t.LOG"), "--csv"});
  EXPECT_EQ(run.status, 0);
  // The export drops the log's padding and the dot after the weekday. Its header has the currency
  // and byte columns even if no line has bytes, unlike the month table, so each row keeps 13
  // fields and a missing name or byte count is an empty one.
  EXPECT_EQ(run.out,
            "Wochentag;Datum;Login;Logout;Dauer;Zone;Tarif;Einheiten;Betrag;Verbindung;Währung;"
            "Empfangen;Gesendet\r\n"
            "Mo;01.03.1999;10:00:00;10:10:00;00:10:00;C;V;2;0,24;;DM;;\r\n"
            "Mi;03.03.1999;20:00:00;21:00:00;01:00:00;C;F;3;0,36;Arcor;DM;;\r\n"
            "Do;01.04.1999;10:00:00;11:00:00;01:00:00;C;V;41;4,96;Uni;DM;;\r\n");
  EXPECT_EQ(Export({folder.File("fehlt.LOG"), "--csv"}).status, 1);
  // The file exists here, so the refusal comes from the missing --csv alone: the export has no
  // default format.
  EXPECT_EQ(Export({folder.File("t.LOG")}).status, 2);
  EXPECT_EQ(Export({}).status, 2);
}

}  // namespace
}  // namespace tarivo::cli
