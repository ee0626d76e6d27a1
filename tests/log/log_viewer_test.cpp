/*
 * Checks how a connection log is cut into columns, selected by row or date and summed up into the
 * figures on display. The viewer tests put a log as text into an in-memory file system, load it
 * through LogViewer and then read its Fields, its selection and the recorded dialogs. Loading
 * comes first, because buttons, date fields and SelectRows work on rows already read. Two tables
 * test the billing period arithmetic directly, without a log. The closing LogTable tests leave the
 * viewer out and work on single lines and on the byte counts carried in the name column.
 */
#include "log/log_viewer.h"
#include "program/core_records.h"

#include <gtest/gtest.h>

#include "log/log_entry.h"
#include "platform/dial_up_network.h"
#include "platform/headless/memory_file_system.h"
#include "platform/headless/null_services.h"
#include "platform/headless/recording_dialogs.h"
#include "platform/headless/recording_sound_output.h"
#include "platform/headless/scripted_clock.h"
#include "platform/process_launcher.h"
#include "platform/shell.h"
#include "platform/title_bar.h"
#include "state/core_state.h"
#include "support/fake_platform.h"
#include "support/meter_world.h"
#include "tariff/billing_period.h"
#include "tariff/ruleset.h"

namespace tarivo {
namespace {

using testing::At;

// Becomes row 0 of the loaded table, so the entries behind it count from 1.
const std::string kHeader = std::string(kLogHeaderLine) + "\r\n";

// A log line of the given date, duration, units and amount.
std::string Entry(const char* date, const char* duration, int units, const char* amount,
                  const char* name = "") {
  char line[128];
  // Columns are found by position, so units are padded to 3 places and amounts to 6: 2 and "0,24"
  // become "  2" and "  0,24". Start and end are both 10:00:00 whatever the duration, so the
  // totals expected below can come only from the duration column.
  std::snprintf(line, sizeof line, "Mo. %s 10:00:00 10:00:00 %s C V %3d %6s%s%s\r\n", date,
                duration, units, amount, *name ? " " : "", name);
  // A text beyond 127 characters is cut by snprintf and would lose its line end, joining the next
  // entry to this one. Keep names short or enlarge the buffer.
  return line;
}

// One viewer on its own fake platform, with the given text as its log file. The default day is 15
// March 1999, the date of the last entry in kMarch.
struct ViewerWorld : testing::FakePlatform {
  explicit ViewerWorld(const std::string& log, DateTime today = At(1999, 3, 15, 12))
      : FakePlatform(today) {
    // The viewer already exists here but has read nothing; the text takes effect when a test calls
    // Load.
    files.files["/d/tarivo.LOG"] = log;
  }
  bool Load() { return viewer.LoadLog("/d/tarivo.LOG"); }
  const LogSummaryFields& fields() const { return viewer.Fields; }

  // The viewer is built from state and files, so both must stay declared above it: members are
  // initialized in the order of their declaration.
  MemoryFileSystem files;
  CoreState state;
  LogViewer viewer{LogViewerRecordsOf(state), services(files)};
};

// Four entries on the 1st, 3rd, 10th and 15th; the date tests rely on the gaps between them. It
// must stay below kHeader, since strings at namespace scope are built in the order of their
// definition.
const std::string kMarch = kHeader + Entry("01.03.1999", "00:10:00", 2, "0,24") +
                           Entry("03.03.1999", "01:00:00", 3, "0,36", "Arcor") +
                           Entry("10.03.1999", "23:03:04", 2, "0,24") +
                           Entry("15.03.1999", "00:00:30", 1, "0,12");

TEST(LogViewer, OpeningSelectsAllEntriesAndSumsThem) {
  ViewerWorld world(kMarch);
  ASSERT_TRUE(world.Load());
  EXPECT_EQ(world.viewer.EntryCount(), 4u);
  EXPECT_EQ(world.viewer.first(), 1u);
  EXPECT_EQ(world.viewer.last(), 4u);
  const LogSummaryFields& f = world.fields();
  EXPECT_EQ(f.EdtDatumVon, "01.03.99");
  EXPECT_EQ(f.EdtDatumBis, "15.03.99");
  // 10 min + 1 h + 23 h 3 min 4 s + 30 s. Hours run on past 24 instead of turning into days.
  EXPECT_EQ(f.EdtDauer, "24:13:34");
  EXPECT_EQ(f.EdtEinheiten, "8");
  EXPECT_EQ(f.EdtDM, "0,96");
  EXPECT_EQ(f.EdtEintraege, "4");
  // 24:13:34 is 87214 seconds; a quarter of it is 21803.5, and the half second is dropped.
  EXPECT_EQ(f.EdtDDauer, "06:03:23");
  EXPECT_EQ(f.EdtDEinheiten, "2,00");
  EXPECT_EQ(f.EdtDDM, "0,24");
  EXPECT_EQ(world.viewer.table().CellText(2, kColName), "Arcor");
  EXPECT_EQ(world.viewer.table().CellText(0, kColName), "Verbindung:");
}

// A ruleset's line: zone "R", the ruleset's file in brackets before the name.
std::string RulesetEntry(const char* date, const char* amount, const char* tag_and_name) {
  char line[160];
  std::snprintf(line, sizeof line, "Mo. %s 10:00:00 10:01:00 00:01:00 R R   1 %6s %s\r\n", date,
                amount, tag_and_name);
  return line;
}

// The viewer finds the currency of a line by matching the bracketed file name in the log against
// the file_name set here.
std::shared_ptr<const Ruleset> RulesetIn(const char* file_name, const char* currency) {
  auto ruleset = std::make_shared<Ruleset>();
  ruleset->file_name = file_name;
  ruleset->currency_symbol = currency;
  return ruleset;
}

// Rows 2 and 5 belong to euro.rst and row 3 to weg.rst, which is not among the offered rulesets;
// rows 1 and 4 carry no tag and count as DM, together with row 6 from mark.rst.
TEST(LogViewer, AmountsOfEachCurrencyAreSummedApart) {
  const std::string log = kHeader + Entry("01.03.1999", "00:10:00", 2, "0,24") +
                          RulesetEntry("02.03.1999", "0,23", "[euro.rst] Internet") +
                          RulesetEntry("03.03.1999", "0,10", "[weg.rst]") +
                          Entry("04.03.1999", "00:10:00", 1, "0,12") +
                          RulesetEntry("05.03.1999", "0,50", "[euro.rst]") +
                          RulesetEntry("06.03.1999", "0,11", "[mark.rst] Arcor");
  // Both ways of summing, from figures kept per row and from the lines themselves, must give the
  // same result. Keeping is switched on before the load.
  for (const bool kept : {false, true}) {
    SCOPED_TRACE(kept ? "figures kept" : "lines read");
    ViewerWorld world(log);
    world.state.Rulesets.Offered = {RulesetIn("euro.rst", "EUR"), RulesetIn("mark.rst", "DM")};
    if (kept)
      world.viewer.KeepRowFigures();
    ASSERT_TRUE(world.Load());
    // A reference into the viewer, so the checks after SelectRows see the new figures without
    // fetching the fields again.
    const LogSummaryFields& f = world.fields();
    // DM of the built-in zones and of a ruleset in DM; EUR apart; a ruleset no longer
    // offered is of no known currency and is added to nothing.
    EXPECT_EQ(f.LblDM, "DM:");
    // 0,24 + 0,12 + 0,11. The average divides by the three DM rows and not by all six entries:
    // 0,47 / 3 is 0,1567, shown as 0,16.
    EXPECT_EQ(f.EdtDM, "0,47");
    EXPECT_EQ(f.EdtDDM, "0,16");
    // Stops the test on a wrong size, because the lines below index both elements.
    ASSERT_EQ(f.FurtherCurrencies.size(), 2u);
    EXPECT_EQ(f.FurtherCurrencies[0].Label, "EUR:");
    EXPECT_EQ(f.FurtherCurrencies[0].Sum, "0,73");
    // 0,73 / 2 is 0,365, and the half is rounded up.
    EXPECT_EQ(f.FurtherCurrencies[0].Average, "0,37");
    EXPECT_EQ(f.FurtherCurrencies[1].Label, "[weg.rst]:");
    EXPECT_EQ(f.FurtherCurrencies[1].Sum, "0,10");
    EXPECT_EQ(f.EdtEintraege, "6");

    // A selection of one currency names it.
    world.viewer.SelectRows(2, 2);
    // The main label and sum follow the selection: with one EUR row they show EUR, and nothing is
    // left for the further currencies.
    EXPECT_EQ(f.LblDM, "EUR:");
    EXPECT_EQ(f.EdtDM, "0,23");
    EXPECT_TRUE(f.FurtherCurrencies.empty());
  }
}

TEST(LogViewer, SummaryFormats) {
  ViewerWorld world(kHeader + Entry("01.03.1999", "23:00:00", 3, "1,00") +
                    Entry("02.03.1999", "03:03:04", 2, "0,01") +
                    Entry("03.03.1999", "00:00:00", 2, "0,00"));
  ASSERT_TRUE(world.Load());
  EXPECT_EQ(world.fields().EdtDauer, "26:03:04");
  // 7 units over 3 entries, and 1,01 over 3 for the amount. The entry without duration or cost
  // still counts in the divisor.
  EXPECT_EQ(world.fields().EdtDEinheiten, "2,33");
  EXPECT_EQ(world.fields().EdtDDM, "0,34");
  world.viewer.SelectRows(2, 2);
  EXPECT_EQ(world.fields().EdtDauer, "03:03:04");
}

// 1,45 has no exact binary value, so a plain floating-point sum over 100000 rows could drift away
// from the exact amount. The total has to come out to the last digit.
TEST(LogViewer, AmountsAreSummedToThePfennig) {
  std::string log = kHeader;
  for (int i = 0; i < 100000; ++i)
    log += Entry("01.03.1999", "00:16:37", 12, "1,45");
  ViewerWorld world(log);
  ASSERT_TRUE(world.Load());
  EXPECT_EQ(world.fields().EdtDM, "145000,00");
  EXPECT_EQ(world.fields().EdtEinheiten, "1200000");
  // 16:37 is 997 seconds, so the sum is 99700000 seconds: 27694 hours and 1600 seconds over. The
  // hours field has no fixed width.
  EXPECT_EQ(world.fields().EdtDauer, "27694:26:40");
}

TEST(LogViewer, AHeaderOnlyLogShowsNoSummary) {
  // A bare header, an empty file, and a header followed by an entry that stops after its start
  // time. Each one loads successfully but yields no entries, and the fields stay blank instead of
  // showing zeros.
  for (const std::string& log : {kHeader, std::string(), kHeader + "Mo. 15.03.1999 14:05:33 "}) {
    ViewerWorld world(log);
    ASSERT_TRUE(world.Load());
    EXPECT_EQ(world.viewer.EntryCount(), 0u);
    EXPECT_FALSE(world.viewer.HasSelection());
    EXPECT_EQ(world.fields().EdtEintraege, "");
    EXPECT_EQ(world.fields().EdtDatumVon, "");
  }
}

// The trailing text has a date and a start time but no end, duration or amount. It must neither
// count as a fifth entry nor disturb the sums of the four complete ones.
TEST(LogViewer, AnUnfinishedHeadIsNotShown) {
  ViewerWorld world(kMarch + "Mo. 15.03.1999 14:05:33 ");
  ASSERT_TRUE(world.Load());
  EXPECT_EQ(world.viewer.EntryCount(), 4u);
  EXPECT_EQ(world.fields().EdtEintraege, "4");
}

// The bounds need not be dates that occur in the log: 02.03. to 10.03. takes rows 2 and 3, since
// the row of the 3rd is the first one inside. A day with a leading blank is accepted too.
TEST(LogViewer, DateRanges) {
  const struct {
    const char* von;
    const char* bis;
    std::optional<std::pair<size_t, size_t>> rows;
  } cases[] = {
      {"02.03.99", "10.03.99", std::pair<size_t, size_t>{2, 3}},
      {"01.03.99", "01.03.99", std::pair<size_t, size_t>{1, 1}},
      {" 1.03.99", "31.12.99", std::pair<size_t, size_t>{1, 4}},
      {"10.03.99", "02.03.99", std::nullopt},  // end before start
      {"01.01.99", "28.02.99", std::nullopt},  // before the first entry
      {"16.03.99", "31.03.99", std::nullopt},  // after the last
      {"04.03.99", "09.03.99", std::nullopt},  // between two entries
  };
  for (const auto& c : cases) {
    ViewerWorld world(kMarch);
    ASSERT_TRUE(world.Load());
    world.viewer.Fields.EdtDatumVon = c.von;
    world.viewer.Fields.EdtDatumBis = c.bis;
    // Both fields are filled before the exit handler runs, because it reads the pair as one range.
    world.viewer.EdtDatumVonExit();
    EXPECT_EQ(world.viewer.HasSelection(), c.rows.has_value()) << c.von << "-" << c.bis;
    if (c.rows) {
      EXPECT_EQ(world.viewer.first(), c.rows->first) << c.von;
      EXPECT_EQ(world.viewer.last(), c.rows->second) << c.von;
    } else {
      // Without a matching row the figures are emptied, but the typed date stays so that it can be
      // corrected.
      EXPECT_EQ(world.fields().EdtDauer, "") << c.von;
      EXPECT_EQ(world.fields().EdtDatumVon, c.von);
    }
  }
}

// On 1 April the month so far is a single day, which leaves row 5 alone and asks for no scrolling.
// On 15 March the same button takes the four March rows and requests row 1 at the top.
TEST(LogViewer, CurrentMonthOnTheFirstSelectsOnlyToday) {
  ViewerWorld world(kMarch + Entry("01.04.1999", "00:01:00", 1, "0,12"), At(1999, 4, 1, 9));
  ASSERT_TRUE(world.Load());
  world.viewer.BtnAktMonatClick();
  EXPECT_EQ(world.viewer.first(), 5u);
  EXPECT_EQ(world.viewer.last(), 5u);
  EXPECT_FALSE(world.viewer.TopRowRequest.has_value());
  ViewerWorld march(kMarch);
  ASSERT_TRUE(march.Load());
  march.viewer.BtnAktMonatClick();
  EXPECT_EQ(march.fields().EdtEintraege, "4");
  EXPECT_EQ(march.viewer.TopRowRequest, 1u);
}

// A period runs from the start day to the day before the next start. With start day 15, 10 March
// still belongs to the period begun on 15 February. A start day the month lacks moves to an
// earlier day: for 31, the period from 30 April ends on 30 May, one day before 31 May.
TEST(LogViewer, BillingPeriods) {
  const struct {
    int start_day;
    DateTime today;
    const char *von, *bis;
  } cases[] = {
      {15, *EncodeDate(1999, 3, 10), "15.02.99", "14.03.99"},
      {15, *EncodeDate(1998, 12, 20), "15.12.98", "14.01.99"},
      {31, *EncodeDate(1999, 5, 10), "30.04.99", "30.05.99"},
      {31, *EncodeDate(1999, 1, 31), "31.01.99", "27.02.99"},
      // The period that begins on the 30th of April contains that day.
      {31, *EncodeDate(1999, 4, 30), "30.04.99", "30.05.99"},
      {1, *EncodeDate(1999, 3, 15), "01.03.99", "31.03.99"},
      // Every month of 30 days limits the 31st, as April does; February to its 28th, in a
      // leap year too.
      {31, *EncodeDate(1999, 6, 30), "30.06.99", "30.07.99"},
      {31, *EncodeDate(1999, 9, 29), "31.08.99", "29.09.99"},
      {31, *EncodeDate(1999, 11, 30), "30.11.99", "30.12.99"},
      {31, *EncodeDate(1999, 7, 15), "30.06.99", "30.07.99"},
      {29, *EncodeDate(2000, 2, 28), "28.02.00", "28.03.00"},
  };
  for (const auto& c : cases) {
    const DateRange period = BillingPeriodOf(c.today, c.start_day);
    EXPECT_EQ(FormatShortDate(period.first), c.von) << c.start_day << " " << c.von;
    EXPECT_EQ(FormatShortDate(period.last), c.bis) << c.start_day << " " << c.von;
  }
  ViewerWorld world(kMarch, At(1999, 3, 20, 12));
  // From 20 March, start day 3 reaches back to 3 March and leaves out row 1. A setting that is no
  // number does not stop the button; the selection then begins at row 1, as it would with start
  // day 1.
  world.state.Settings.StartTag = "3";
  ASSERT_TRUE(world.Load());
  world.viewer.BtnAbrZeitrClick();
  EXPECT_EQ(world.viewer.first(), 2u);
  EXPECT_EQ(world.viewer.last(), 4u);
  world.state.Settings.StartTag = "kein";
  world.viewer.BtnAbrZeitrClick();
  EXPECT_EQ(world.viewer.first(), 1u);
}

// The result lies after the last run even if that was itself a start day: 1 December leads to 1
// January. For start day 30, 28 February already counts as that month's start, so the next one is
// 30 March.
TEST(LogViewer, NextCityPlusPeriodStarts) {
  const struct {
    int start_day;
    DateTime last_run;
    DateTime next;
  } cases[] = {
      {1, *EncodeDate(1999, 3, 15), *EncodeDate(1999, 4, 1)},
      {15, *EncodeDate(1999, 3, 10), *EncodeDate(1999, 3, 15)},
      {31, *EncodeDate(1999, 3, 15), *EncodeDate(1999, 3, 31)},
      {31, *EncodeDate(1999, 4, 5), *EncodeDate(1999, 4, 30)},
      {1, *EncodeDate(1999, 12, 1), *EncodeDate(2000, 1, 1)},
      // A run on the period's first day in February does not start yet another period.
      {30, *EncodeDate(1999, 2, 28), *EncodeDate(1999, 3, 30)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NextPeriodStart(c.last_run, c.start_day), c.next) << FormatShortDate(c.last_run);
  }
}

// Each bad line spoils one column: duration, units, amount. The message quotes the cell with its
// padding, hence the blanks in front of 1x and 0.12; the amount fails because its decimal sign
// must be a comma.
TEST(LogViewer, AnUnreadableTextStopsWithTheConversionMessage) {
  const struct {
    std::string bad_line;
    const char* message;
  } cases[] = {
      {"Mo. 02.03.1999 10:00:00 10:00:00 00:xx:00 C V   1   0,12\r\n",
       "'00:xx:00' ist keine gültige Zeit"},
      {"Mo. 02.03.1999 10:00:00 10:00:00 00:01:00 C V  1x   0,12\r\n",
       "' 1x' ist kein gültiger Integerwert"},
      {"Mo. 02.03.1999 10:00:00 10:00:00 00:01:00 C V   1   0.12\r\n",
       "'  0.12' ist kein gültiger Fließkommawert"},
  };
  for (const auto& c : cases) {
    ViewerWorld world(kHeader + Entry("01.03.1999", "00:10:00", 2, "0,24") + c.bad_line);
    // Loading still succeeds; it is the summing of the initial selection that fails and reports
    // once.
    ASSERT_TRUE(world.Load());
    EXPECT_EQ(world.dialogs.messages(),
              (std::vector<RecordingDialogs::Message>{{MessageKind::Error, c.message}}));
    world.viewer.SelectRows(1, 1);
    EXPECT_EQ(world.fields().EdtDauer, "00:10:00");
    // Row 2 is the bad one, so this sum fails and the result for row 1 remains.
    world.viewer.SelectRows(1, 2);
    EXPECT_EQ(world.fields().EdtDauer, "00:10:00") << "the fields keep what they showed";
  }
  ViewerWorld dates(kMarch);
  ASSERT_TRUE(dates.Load());
  // Well formed, but no such day exists. The earlier selection of four entries survives the error.
  dates.viewer.Fields.EdtDatumVon = "31.02.99";
  dates.viewer.EdtDatumVonExit();
  EXPECT_EQ(dates.dialogs.messages().back().text, "'31.02.99' ist kein gültiges Datum");
  EXPECT_EQ(dates.fields().EdtEintraege, "4");
}

TEST(LogViewer, AMissingFileCannotBeRead) {
  ViewerWorld world(kMarch);
  EXPECT_FALSE(world.viewer.LoadLog("/d/fehlt.LOG"));
  EXPECT_EQ(world.dialogs.messages().back().text, kLogReadError);
}

// Cells keep their padding, and a name is cut after 20 characters. A line that ends early gives a
// shortened cell and then empty ones, so asking for a later column is still valid.
TEST(LogTable, CutsColumnsAsTheHeaderNamesThem) {
  const LogCells cells = ParseLogLine(
      "Mo. 15.03.1999 14:05:33 14:22:10 00:16:37 C N  12   1,45 Eine sehr lange Verbindung");
  const std::vector<std::string_view> expected = {
      "Mo.", "15.03.1999", "14:05:33", "14:22:10", "00:16:37",
      "C",   "N",          " 12",      "  1,45",   "Eine sehr lange Verb"};
  EXPECT_EQ(std::vector<std::string_view>(cells.begin(), cells.end()), expected);
  const LogCells header = ParseLogLine(kLogHeaderLine);
  EXPECT_EQ(header[kColDate], "Datum:    ");
  EXPECT_EQ(header[kColName], "Verbindung:");
  EXPECT_EQ(ParseLogLine("Mo. 15.03")[kColDate], "15.03");
  EXPECT_EQ(ParseLogLine("Mo. 15.03")[kColLogin], "");
}

// The bytes of a connection stand before its name, behind a ruleset's tag; a name that
// would read as bytes is written behind an empty tag and comes back as it was.
TEST(LogTable, TheBytesOfALineAndItsNameApart) {
  const struct {
    std::optional<TrafficCounters> bytes;
    const char* name;
    const char* field;
  } cases[] = {
      {TrafficCounters{250000, 1234}, "Internet", "{E=250000 S=1234} Internet"},
      {TrafficCounters{0, 0}, "", "{E=0 S=0}"},
      {std::nullopt, "Internet", "Internet"},
      {std::nullopt, "{E=1 S=2} Gast", "{} {E=1 S=2} Gast"},
      {TrafficCounters{5, 6}, "{x}", "{E=5 S=6} {x}"},
  };
  // Writes and reads back each pair. Without the empty tag, the name "{E=1 S=2} Gast" would return
  // as "Gast" with bytes 1 and 2; behind real bytes, "{x}" needs no such protection.
  for (const auto& c : cases) {
    const std::string field = TrafficLogName(c.bytes, c.name);
    EXPECT_EQ(field, c.field);
    const TrafficLogTag read = ReadTrafficLogName(field);
    EXPECT_EQ(read.bytes, c.bytes) << field;
    EXPECT_EQ(read.connection_name, c.name) << field;
  }
  // In a log: the name column shows the name alone, the bytes are the row's own.
  const LogTable table(std::string(kLogHeaderLine) + "\r\n" +
                       "Mo. 21.12.2026 10:00:00 10:05:00 00:05:00 R R   4   0,76 [daten.rst] "
                       "{E=250000 S=0} Mobil\r\n"
                       "Mo. 21.12.2026 11:00:00 11:01:00 00:01:00 C V   1   0,12 {E=9 S=1}\r\n"
                       "Mo. 21.12.2026 12:00:00 12:01:00 00:01:00 C V   1   0,12 {E=x} Gast\r\n");
  EXPECT_EQ(table.CellText(1, kColName), "Mobil");
  EXPECT_EQ(table.TrafficOf(1), (TrafficCounters{250000, 0}));
  EXPECT_EQ(table.CellText(2, kColName), "");
  EXPECT_EQ(table.TrafficOf(2), (TrafficCounters{9, 1}));
  // A tag with an unreadable number is no tag: the whole text counts as the name, and the row has
  // no bytes, which differs from having zero bytes.
  EXPECT_EQ(table.CellText(3, kColName), "{E=x} Gast");
  EXPECT_EQ(table.TrafficOf(3), std::nullopt);
}

}  // namespace
}  // namespace tarivo
