#include "replay/advisor.h"

#include <gtest/gtest.h>

#include <sstream>

#include <fstream>

#include "base/number_format.h"
#include "log/log_entry.h"
#include "log/log_table.h"
#include "log/log_viewer.h"
#include "platform/headless/headless_platform.h"
#include "platform/posix/posix_file_system.h"
#include "program/core_records.h"
#include "replay/replay.h"
#include "state/core_state.h"
#include "support/temp_folder.h"
#include "tariff/billing_period.h"
#include "tariff/ruleset_reader.h"

namespace tarivo {
namespace {

// Twenty calls of 1999 in the four zones the advisor charges anew, logged as
// `tarivo-cli rate --log` logs them.
std::vector<ReplayRequest> RandomCalls(const std::string& log) {
  uint32_t seed = 4711;
  const auto next = [&seed](uint32_t range) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % range;
  };
  const Zone zones[] = {Zone::City, Zone::Region50, Zone::Region200, Zone::TOnline};
  std::vector<ReplayRequest> calls;
  DateTime start = *EncodeDateTime(1999, 2, 20, 8, 0, 0);
  for (int i = 0; i < 20; ++i) {
    start += 0.3 + next(100) / 40.0;  // in time order, over some months
    ReplayRequest request;
    request.start = start;
    request.duration_ms = static_cast<int64_t>(10 + next(2400)) * 1000;
    request.zone = zones[next(4)];
    request.log_file = log;
    calls.push_back(request);
  }
  return calls;
}

double Dm(const std::string& text) {
  return ParseDecimal(text).value_or(-1);
}

// The sum of full replays of the calls with `options`: the CityPlus allowance carried
// from call to call and begun afresh with each billing period.
std::pair<int64_t, double> ReplayedSum(std::vector<ReplayRequest> calls,
                                       const TariffOptions& options, int allowance) {
  int64_t units = 0;
  double dm = 0;
  int32_t used = 0;
  DateTime period = -1;
  for (ReplayRequest& call : calls) {
    const DateTime this_period = BillingPeriodOf(call.start, 1).first;
    if (this_period != period) {
      period = this_period;
      used = 0;
    }
    call.log_file.clear();
    call.city_weekend = options.city_weekend;
    call.city_plus = options.city_plus;
    call.analog = !options.isdn;
    call.buendelung = options.buendelung;
    call.einheiten = std::to_string(allowance);
    call.city_plus_used = used;
    const ReplayResult result = ReplayConnection(call);
    used = result.cityplus_used;
    units += result.paid_units + result.cityplus_units;
    dm += Dm(result.betrag);
  }
  return {units, dm};
}

TEST(TariffAdvisor, EveryRowIsTheSumOfReplaysOfItsOptions) {
  testing::TempFolder folder;
  const std::string log = folder.File("tarivo.LOG");
  const std::vector<ReplayRequest> calls = RandomCalls(log);
  for (const ReplayRequest& call : calls)
    ReplayConnection(call);

  PosixFileSystem files;
  HeadlessPlatform platform(*EncodeDate(1999, 12, 31), files);
  CoreState state;
  LogViewer viewer(LogViewerRecordsOf(state), platform.services());
  ASSERT_TRUE(viewer.LoadLog(log));
  ASSERT_EQ(viewer.EntryCount(), 20u);

  AdviceRequest request;
  request.allowance = 30;  // small, so that it runs out within a period
  const AdviceReport report = AdviseTariffs(viewer.table(), 1, 20, request);
  EXPECT_EQ(report.entries, 20u);
  EXPECT_EQ(report.replayed, 20u);
  EXPECT_EQ(report.kept, 0u);
  EXPECT_EQ(report.differing, 0u) << "logged with the current settings";
  ASSERT_EQ(report.rows.size(), 7u);
  EXPECT_EQ(report.rows[0].label, "Wie protokolliert");
  EXPECT_EQ(FormatAmount(report.rows[0].dm), viewer.Fields.EdtDM);
  EXPECT_EQ(std::to_string(report.rows[0].units), viewer.Fields.EdtEinheiten);
  for (size_t i = 1; i < report.rows.size(); ++i) {
    const AdviceRow& row = report.rows[i];
    const auto [units, dm] = ReplayedSum(calls, row.options, request.allowance);
    EXPECT_EQ(row.units, units) << row.label;
    EXPECT_EQ(FormatAmount(row.dm), FormatAmount(dm)) << row.label;
    EXPECT_EQ(FormatAmount(row.difference), FormatAmount(row.total - report.rows[0].total));
  }
  EXPECT_EQ(report.rows[2].label, "+CityWeekend");
  EXPECT_EQ(report.rows[4].label, "ISDN");
  EXPECT_EQ(report.rows[6].label.rfind("Günstigste: ", 0), 0u);
  for (const AdviceRow& row : report.rows)
    EXPECT_GE(FormatAmount(row.total - report.rows[6].total).front(), '0') << row.label;
}

TEST(TariffAdvisor, FeesAndLinesKeptAtTheirLoggedAmount) {
  const std::string log = std::string(kLogHeaderLine) + "\r\n" +
                          "Mo. 01.03.1999 10:00:00 10:10:00 00:10:00 C V   7   0,85 Arcor\r\n"
                          "Mo. 01.03.1999 11:00:00 11:01:00 00:01:00 S S  10   1,21 Hotline\r\n"
                          "Mo. 01.03.1999 12:00:00 00:00:00 ? ?   0   0,00 (unvollständig)\r\n"
                          "Mo. 01.04.1999 10:00:00 10:10:00 00:10:00 C V   7   0,85\r\n";
  const LogTable table(log);
  AdviceRequest request;
  request.fees.city_plus = 5;
  request.fees.isdn = 2.5;
  request.current.isdn = true;
  const AdviceReport report = AdviseTariffs(table, 1, 4, request);
  EXPECT_EQ(report.replayed, 2u);
  EXPECT_EQ(report.kept, 2u);
  EXPECT_EQ(report.periods, 2);
  const AdviceRow& logged = report.rows[0];
  EXPECT_EQ(FormatAmount(logged.dm), "2,91");
  EXPECT_EQ(FormatAmount(logged.fees), "5,00") << "ISDN for two periods";
  const AdviceRow& plus = report.rows[3];
  EXPECT_EQ(plus.label, "+CityPlus");
  EXPECT_EQ(FormatAmount(plus.fees), "15,00");
  EXPECT_EQ(FormatAmount(plus.dm), "1,21") << "the City calls from the allowance, the rest kept";
  const AdviceRow& analog = report.rows[4];
  EXPECT_EQ(analog.label, "Analog");
  EXPECT_EQ(FormatAmount(analog.fees), "0,00");
}

}  // namespace
}  // namespace tarivo

namespace tarivo {
namespace {

// The comparison the window opens asks for what the settings hold: options, allowance,
// start day and the fees the user entered, which the settings keep as amounts.
TEST(TariffAdvisor, TheRequestOfTheSettingsAndTheFeesKeptThere) {
  CoreState state;
  state.Menu.MnuCityPlus.Checked = true;
  state.Settings.Analog = false;
  state.Settings.Einheiten = "viele";
  state.Settings.StartTag = "15";
  state.Settings.GebuehrCityPlus = "5,00";
  state.Settings.GebuehrISDN = "-3";
  state.Settings.GebuehrBuendelung = "zwei";
  state.Rulesets.Offered = {std::make_shared<const Ruleset>()};
  const AdviceRequest request = AdviceRequestOf(state.Menu, state.Settings, state.Rulesets);
  EXPECT_EQ(request.rulesets, state.Rulesets.Offered);
  EXPECT_TRUE(request.current.city_plus);
  EXPECT_TRUE(request.current.isdn);
  EXPECT_EQ(request.allowance, 400);
  EXPECT_EQ(request.start_day, 15);
  EXPECT_EQ(request.fees.city_plus, 5.0);
  EXPECT_EQ(request.fees.isdn, 0.0);
  EXPECT_EQ(request.fees.buendelung, 0.0);
  StoreOptionFees(state.Settings, {1.5, 0, 2.25, 0});
  EXPECT_EQ(state.Settings.GebuehrCityWeekend, "1,50");
  EXPECT_EQ(state.Settings.GebuehrISDN, "2,25");
  EXPECT_EQ(state.Settings.GebuehrCityPlus, "0,00");
}

// A ruleset's row charges the calls charged by time (and those a ruleset metered) under it,
// the others as logged; each row says what it is, and a ruleset may be the cheapest.
TEST(TariffAdvisor, RulesetRowsChargeTheCallsByTime) {
  const std::string log =
      std::string(kLogHeaderLine) + "\r\n" +
      "Mo. 01.03.1999 10:00:00 10:10:00 00:10:00 C V   7   0,85 Arcor\r\n"
      "Mo. 01.03.1999 11:00:00 11:01:00 00:01:00 S S  10   1,21 Hotline\r\n"
      "Mo. 01.03.1999 12:00:00 12:00:59 00:00:59 R R   1   0,50 [teuer.rst] Arcor\r\n"
      "Mo. 01.03.1999 13:00:00 00:00:00 ? ?   0   0,00 (unvollständig)\r\n";
  const LogTable table(log);
  const auto ruleset = [](const char* text, const char* file) {
    return std::make_shared<const Ruleset>(*ReadRuleset(text, file).ruleset);
  };
  AdviceRequest request;
  request.rulesets = {
      ruleset("name=Minutentakt\ncurrency_symbol=DM\ndefault=(0.01,60)\n", "minute.rst"),
      ruleset("name=Teuer\ndefault=(1,1)\ncurrency_symbol=EUR\n", "teuer.rst")};
  request.allowance = 0;
  const AdviceReport report = AdviseTariffs(table, 1, 4, request);
  using Kind = AdviceRow::Kind;
  std::vector<Kind> kinds;
  for (const AdviceRow& row : report.rows)
    kinds.push_back(row.kind);
  // The euro ruleset, cheaper in its figures than every row, is no comparison to amounts in
  // DM: it comes apart after the cheapest row, without a difference.
  EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Logged, Kind::Variant, Kind::Variant, Kind::Variant,
                                      Kind::Variant, Kind::Variant, Kind::Ruleset, Kind::Cheapest,
                                      Kind::Ruleset}));
  const AdviceRow& minute = report.rows[6];
  EXPECT_EQ(minute.ruleset, "minute.rst");
  // 10 minutes: 10 steps; the service call and the unfinished line as logged. The line
  // metered in EUR is compared with nothing in DM: it is left out, and its amount is added
  // to no DM sum.
  EXPECT_EQ(minute.units, 10 + 10);
  EXPECT_EQ(FormatAmount(minute.dm), "1,31");
  EXPECT_EQ(FormatAmount(report.rows[0].dm), "2,06");
  EXPECT_EQ(report.currency, "DM");
  EXPECT_EQ(report.left_out, (std::vector<std::pair<std::string, size_t>>{{"EUR", 1}}));
  EXPECT_EQ(report.replayed, 1u);
  EXPECT_EQ(report.kept_service, 1u);
  EXPECT_EQ(report.kept_damaged, 1u);
  EXPECT_EQ(DescribeEntries(report),
            "4 Einträge: 1 nachgerechnet; mit dem protokollierten Betrag übernommen: 1 "
            "Servicenummer, 1 unvollständige oder beschädigte Zeile; nicht verglichen (andere "
            "Währung als DM): 1 in EUR.");
  EXPECT_EQ(report.rows[8].label, "Tarifdatei: Teuer (in EUR)");
  EXPECT_EQ(report.rows[8].units, 600 + 10);
  EXPECT_FALSE(report.rows[8].comparable);
  EXPECT_EQ(report.rows[7].label, "Günstigste: Tarifdatei: Minutentakt");
  EXPECT_EQ(report.rows[7].ruleset, "minute.rst");
}

// A line of a ruleset not compared is kept at its logged amount in the currency its
// ruleset names; one whose ruleset is not known at all is compared with nothing.
TEST(TariffAdvisor, EachReasonForAKeptOrLeftOutLineIsCounted) {
  const std::string log =
      std::string(kLogHeaderLine) + "\r\n" +
      "Mo. 01.03.1999 10:00:00 10:10:00 00:10:00 C V   7   0,85 Arcor\r\n"
      "Mo. 01.03.1999 12:00:00 12:01:00 00:01:00 R R   1   0,12 [mark.rst] Arcor\r\n"
      "Mo. 01.03.1999 12:00:00 12:01:00 00:01:00 R R   1   0,40 [weg.rst]\r\n"
      "Mo. 01.03.1999 12:00:00 12:01:00 00:01:00 R R   1   0,30 [euro.rst]\r\n"
      "Mo. 01.03.1999 12:00:00 12:01:00 00:01:00 R R   1   0,30 [euro.rst]\r\n"
      "Mo. 01.03.1999 12:00:00 12:01:00 00:01:00 R R   1   0,30 [euro.rst]\r\n";
  const LogTable table(log);
  const auto ruleset = [](const char* text, const char* file) {
    return std::make_shared<const Ruleset>(*ReadRuleset(text, file).ruleset);
  };
  AdviceRequest request;
  request.known_rulesets = {ruleset("name=M\ncurrency_symbol=DM\ndefault=(0.12,60)\n", "mark.rst"),
                            ruleset("name=E\ncurrency_symbol=EUR\ndefault=(0.3,60)\n", "euro.rst")};
  // Most lines are in EUR: they are the ones compared.
  const AdviceReport report = AdviseTariffs(table, 1, 6, request);
  EXPECT_EQ(report.currency, "EUR");
  EXPECT_EQ(FormatAmount(report.rows[0].dm), "0,90");
  EXPECT_EQ(report.kept_ruleset, 3u);
  EXPECT_EQ(DescribeEntries(report),
            "6 Einträge: 0 nachgerechnet; mit dem protokollierten Betrag übernommen: 3 Zeilen "
            "nicht verglichener Tarifdateien; nicht verglichen (andere Währung als EUR): 2 in DM, "
            "1 der Tarifdatei weg.rst (Währung unbekannt).");
  // Without the EUR lines the DM ones are compared: the mark ruleset's line at its amount.
  const AdviceReport dm = AdviseTariffs(table, 1, 3, request);
  EXPECT_EQ(dm.currency, "DM");
  EXPECT_EQ(FormatAmount(dm.rows[0].dm), "0,97");
  EXPECT_EQ(dm.replayed, 1u);
  EXPECT_EQ(dm.kept_ruleset, 1u);
}

// The shipped City Call ruleset prices City calls as the zone logged them, so that the
// comparison calls the tariff as dear as itself; a line the window metered under it that
// paid a step begun in its last second is priced again from its whole seconds with one
// step less, and counted as differing, as a zone's line would be.
TEST(TariffAdvisor, TheCityCallRulesetPricesCityCallsAsLogged) {
  const std::string log =
      std::string(kLogHeaderLine) + "\r\n" +
      "Mi. 17.03.1999 10:00:00 10:03:00 00:03:00 C V   2   0,24 Internet\r\n"
      "Mi. 17.03.1999 11:00:00 11:03:00 00:03:00 C V   2   0,24 Internet\r\n"
      "Mi. 17.03.1999 12:00:00 12:03:00 00:03:00 C V   2   0,24 Internet\r\n"
      "Mi. 17.03.1999 13:00:00 13:01:30 00:01:30 R R   2   0,24 [citycall.rst] Internet\r\n"
      "Mi. 17.03.1999 14:00:00 14:01:00 00:01:00 R R   1   0,12 [Ordner/mit langem Namen/"
      "citycall.rst] Internet\r\n";
  const LogTable table(log);
  std::ifstream file(std::string(TARIVO_RULESET_FOLDER) + "/citycall.rst", std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  AdviceRequest request;
  // The same ruleset also from a folder of a long name, which the name column cuts short.
  request.rulesets = {
      std::make_shared<const Ruleset>(*ReadRuleset(bytes.str(), "citycall.rst").ruleset),
      std::make_shared<const Ruleset>(
          *ReadRuleset(bytes.str(), "Ordner/mit langem Namen/citycall.rst").ruleset)};
  const AdviceReport report = AdviseTariffs(table, 1, 5, request);
  EXPECT_EQ(report.replayed, 5u);
  EXPECT_EQ(report.kept, 0u);
  EXPECT_EQ(report.differing, 1u);
  const AdviceRow& logged = report.rows.front();
  const AdviceRow& ruleset = report.rows[6];
  ASSERT_EQ(ruleset.kind, AdviceRow::Kind::Ruleset);
  EXPECT_EQ(ruleset.units, logged.units - 1);
  EXPECT_EQ(FormatAmount(ruleset.dm), "0,96");
  EXPECT_EQ(FormatAmount(logged.dm), "1,08");
}

}  // namespace
}  // namespace tarivo
