#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "base/number_format.h"
#include "base/text.h"
#include "log/log_entry.h"
#include "log/log_figures.h"
#include "log/log_table.h"
#include "replay/replay.h"
#include "tariff/price_connection.h"
#include "tariff/ruleset_price.h"
#include "tariff/ruleset_reader.h"
#include "tariff/ruleset_volume.h"
#include "tariff/tariff_tables.h"

namespace tarivo {
namespace {

std::shared_ptr<const Ruleset> ShippedRuleset(const std::string& name) {
  std::ifstream file(std::string(TARIVO_RULESET_FOLDER) + "/" + name, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  RulesetReading reading = ReadRuleset(bytes.str(), name);
  EXPECT_TRUE(reading.ruleset) << reading.error;
  return std::make_shared<const Ruleset>(reading.ruleset.value_or(Ruleset{}));
}

// The City Call ruleset that comes with the program charges as the built-in City Call does
// at every hour of 1998 and 1999 on the days whose rules a ruleset can state: working
// days, weekends and holidays, not the special days between the years.
TEST(RulesetReplay, ShippedCityCallEqualsTheBuiltInCityCall) {
  const auto city_call = ShippedRuleset("citycall.rst");
  int compared = 0;
  for (DateTime day = *EncodeDate(1998, 1, 1); day <= *EncodeDate(1999, 12, 31); day += 1) {
    if (DayFlagsOf(day, DecodeDate(day).year).special)
      continue;
    for (int hour = 0; hour < 24; ++hour) {
      ReplayRequest request;
      request.start = day + EncodeTime(hour, 0, 0);
      request.duration_ms = 1000;
      const ReplayResult built_in = ReplayConnection(request);
      request.ruleset = city_call;
      const ReplayResult ruleset = ReplayConnection(request);
      ASSERT_EQ(ruleset.steps.at(0).seconds, built_in.steps.at(0).seconds)
          << FormatLongDate(day) << " " << hour << ":00";
      ASSERT_EQ(ruleset.betrag, built_in.betrag);
      ++compared;
    }
  }
  EXPECT_EQ(compared, (730 - 12) * 24);  // 12 special days
}

// The same at every connection length from a second to two hours in whole seconds, exact
// multiples of a unit's length included, from hours on both sides of each change of a
// working day and a Saturday.
TEST(RulesetReplay, ShippedCityCallEqualsTheBuiltInCityCallAtEveryDuration) {
  const auto city_call = ShippedRuleset("citycall.rst");
  const DateTime monday = *EncodeDate(1999, 3, 22);
  const DateTime saturday = *EncodeDate(1999, 3, 20);
  const struct {
    DateTime day;
    int hour;
  } starts[] = {{monday, 0},  {monday, 4},   {monday, 5},    {monday, 8},
                {monday, 10}, {monday, 17},  {monday, 18},   {monday, 20},
                {monday, 23}, {saturday, 4}, {saturday, 10}, {saturday, 20}};
  for (const auto& start : starts) {
    const DateTime login = start.day + EncodeTime(start.hour, 0, 0);
    for (int64_t seconds = 1; seconds <= 2 * 3600; ++seconds) {
      const ConnectionPrice built_in =
          PriceConnection(Zone::City, login, seconds * 1000, {}, {}, false, 1000);
      const RulesetPrice ruleset = PriceRulesetConnection(*city_call, login, seconds * 1000);
      ASSERT_EQ(ruleset.steps, built_in.paid_units)
          << FormatLongDate(login) << " " << start.hour << ":00 for " << seconds << " s";
      // The zone's amount is a single-precision figure: on a half pfennig exactly (65 units
      // of 0,121 DM are 7,865) it may fall below, where the ruleset's exact sum rounds up.
      const int64_t ruleset_pfennigs = HundredthsOf(ruleset.amount, 2);
      const int64_t zone_pfennigs = std::llround(built_in.amount * 100);
      if (ruleset.steps * 121 % 10 == 5) {
        ASSERT_LE(ruleset_pfennigs - zone_pfennigs, 1) << seconds << " s";
      } else {
        ASSERT_EQ(ruleset_pfennigs, zone_pfennigs) << seconds << " s";
      }
    }
  }
}

// The window pays a step at the first tick after it began: a connection metered under a
// ruleset pays the steps that begin before it ends, whatever the tick. Priced again from
// its logged login and whole seconds, a line comes to the same figures unless a step began
// within the second in which the connection ended, as a unit of the zones does.
TEST(RulesetReplay, LoggedFiguresArePricedAgainFromTheLine) {
  // Steps of a fraction of a second begin between two seconds of the online time shown.
  const auto fractions =
      std::make_shared<const Ruleset>(*ReadRuleset("name=Bruchteile\ndefault=(0.121,22.5)\n"
                                                   "on () between (8:00..17:59) use (0.121,13.6)\n",
                                                   "bruchteile.rst")
                                           .ruleset);
  const std::shared_ptr<const Ruleset> rulesets[] = {
      ShippedRuleset("citycall.rst"), ShippedRuleset("beispiel-sparvorwahl.rst"),
      ShippedRuleset("beispiel-onlinedienst.rst"), fractions};
  std::mt19937 random(1999);
  int differing = 0;
  for (int i = 0; i < 400; ++i) {
    ReplayRequest request;
    request.ruleset = rulesets[i % 4];
    request.start = *EncodeDate(1998 + static_cast<int>(random() % 2), 1, 1) +
                    static_cast<double>(random() % (365 * 86400)) / kSecondsPerDay;
    request.duration_ms = static_cast<int64_t>(random() % (3 * 3600 * 1000));
    if (i % 3 == 0)
      request.duration_ms = request.duration_ms / 1000 * 1000;  // whole seconds
    request.tick_ms = 900 + static_cast<int>(random() % 200);
    request.name = i % 2 ? "Internet" : "";
    const ReplayResult result = ReplayConnection(request);
    const std::string described = result.log_line + " (tick " + std::to_string(request.tick_ms) +
                                  ", " + std::to_string(request.duration_ms) + " ms)";

    const RulesetPrice metered =
        PriceRulesetConnection(*request.ruleset, request.start, request.duration_ms, true);
    EXPECT_EQ(result.betrag, metered.amount.Format(request.ruleset->currency_digits)) << described;

    // Read as the viewer reads it: more than 999 units move the later fields.
    const std::string& line = result.log_line;
    const LogCells cells = ParseLogLine(line);
    const DateTime login = *ParseDateTime(line.substr(4, 19));
    const int64_t logged_ms = ToMilliseconds(*ParseDuration(cells[kColDuration]));
    EXPECT_EQ(std::stoll(std::string(Trim(cells[kColUnits]))), metered.steps) << described;
    EXPECT_EQ(std::string(Trim(cells[kColAmount])),
              RulesetLogAmount(metered.amount, request.ruleset->currency_digits))
        << described;
    const bool step_in_last_second =
        metered.begun.back().start_ms >= logged_ms && metered.begun.back().start_ms > 0;
    const RulesetPrice again = PriceRulesetConnection(*request.ruleset, login, logged_ms);
    EXPECT_EQ(again.steps, metered.steps - (step_in_last_second ? 1 : 0)) << described;
    differing += step_in_last_second ? 1 : 0;
    EXPECT_EQ(cells[kColZone], "R") << described;
    EXPECT_EQ(cells[kColTariff], "R") << described;
    const auto tag = ReadRulesetLogName(cells[kColZone], LogLineName(line));
    ASSERT_TRUE(tag) << described;
    EXPECT_EQ(tag->file_name, request.ruleset->file_name);
    EXPECT_EQ(tag->connection_name, request.name);
  }
  EXPECT_GT(differing, 0);
}

// A data tariff priced without a window charges a connection as the window's meter does at
// its ticks: its blocks with the rule of the tick that sees their first byte, the day
// rates at the first tick of each day, the included bytes first.
TEST(RulesetReplay, DataPricedWithoutAWindowEqualsTheMeter) {
  const auto data = std::make_shared<const Ruleset>(
      *ReadRuleset("name=Daten\ndefault=(0.01,60)\nvolume=(0.09,102400)\nper_day=0.49\n"
                   "volume_included=300000\nminimum_costs=0.60\n"
                   "on () between (18:00..23:59) use (0,0) volume (0.01,10000)\n",
                   "daten.rst")
           .ruleset);
  std::mt19937 random(2026);
  for (int i = 0; i < 300; ++i) {
    ReplayRequest request;
    request.ruleset = data;
    // Many near six in the evening and near midnight, where the rules and days change.
    const int hour = i % 3 == 0 ? 17 : i % 3 == 1 ? 23 : static_cast<int>(random() % 24);
    request.start =
        *EncodeDateTime(2026, 12, 1 + static_cast<int>(random() % 28), hour,
                        static_cast<int>(random() % 60), static_cast<int>(random() % 60));
    request.duration_ms = static_cast<int64_t>(random() % (2 * 3600 * 1000));
    request.tick_ms = 900 + static_cast<int>(random() % 200);
    const int64_t received = i % 7 == 0 ? 0 : static_cast<int64_t>(random() % 5'000'000);
    const int64_t sent = static_cast<int64_t>(random() % 200'000);
    request.traffic = ReplayTraffic{{received, sent}, {}};
    const ReplayResult metered = ReplayConnection(request);
    VolumeAccount account;
    const RulesetDataPrice priced =
        PriceRulesetData(*data, request.start, request.duration_ms, received + sent, account,
                         request.start_day, nullptr, request.tick_ms);
    const std::string described = metered.log_line + " (tick " + std::to_string(request.tick_ms) +
                                  ", " + std::to_string(request.duration_ms) + " ms)";
    EXPECT_EQ(metered.einheiten, std::to_string(priced.units)) << described;
    EXPECT_EQ(metered.betrag, priced.amount.Format(2)) << described;
  }
}

// A step of no length in the window: paid once, the countdown "ewig" until another rule
// counts, then the steps of that rule.
TEST(RulesetReplay, AStepOfNoLengthRunsUntilAnotherRuleCounts) {
  const auto night = std::make_shared<const Ruleset>(
      *ReadRuleset("name=Nachts frei\ndefault=(0.10,60)\nper_connection=0.05\n"
                   "on () between (1:00..6:59) use (0,0)\n",
                   "nachts.rst")
           .ruleset);
  ReplayRequest request;
  request.ruleset = night;
  request.start = *EncodeDateTime(1999, 3, 17, 6, 50, 0);
  request.duration_ms = 9 * 60 * 1000;
  const ReplayResult free = ReplayConnection(request);
  EXPECT_EQ(free.countdown, "ewig");
  EXPECT_EQ(free.einheiten, "1");
  EXPECT_EQ(free.betrag, "0,05");
  request.duration_ms = 12 * 60 * 1000 + 1000;  // past 7:00 by two minutes and a second
  const ReplayResult paid = ReplayConnection(request);
  EXPECT_EQ(paid.einheiten, "4");
  EXPECT_EQ(paid.betrag, "0,35");
  EXPECT_NE(paid.countdown, "ewig");
}

TEST(RulesetLogLine, TagAndAmountColumn) {
  const struct {
    const char* zone;
    const char* field;
    const char* file;  // nullptr: no tag
    const char* name;
  } cases[] = {
      {"R", "[citycall.rst] Internet", "citycall.rst", "Internet"},
      {"R", "[citycall.rst]", "citycall.rst", ""},
      {"R", "[Mein Tarif [2].RST] T-Online", "Mein Tarif [2].RST", "T-Online"},
      {"C", "[citycall.rst] Internet", nullptr, ""},
      {"R", "citycall.rst Internet", nullptr, ""},
      {"R", "[citycall] Internet", nullptr, ""},
  };
  for (const auto& c : cases) {
    const auto tag = ReadRulesetLogName(c.zone, c.field);
    ASSERT_EQ(tag.has_value(), c.file != nullptr) << c.field;
    if (!tag)
      continue;
    EXPECT_EQ(tag->file_name, c.file);
    EXPECT_EQ(tag->connection_name, c.name);
    EXPECT_EQ(RulesetLogName(tag->file_name, tag->connection_name), c.field);
  }
  const RulesetCost amount = *RulesetCost::Parse("1.2451");
  EXPECT_EQ(RulesetLogAmount(amount, 3), "1,25");
  EXPECT_EQ(RulesetLogAmount(amount, 2), "1,25");
  EXPECT_EQ(RulesetLogAmount(amount, 1), "1,20");
  EXPECT_EQ(RulesetLogAmount(amount, 0), "1,00");
}

// Counts past 32 bits are logged and read in full; an amount that cannot be held exactly
// stops the connection with a message, never a wrapped or clamped figure.
TEST(RulesetReplay, CountsAndAmountsNeverWrap) {
  const struct {
    const char* ruleset;
    int64_t bytes_each_way;
    const char* units;  // nullptr: refused
    const char* amount;
  } cases[] = {
      {"default=(0,0)\nvolume=(0.000000001,1)\n", 1'500'000'000, "3000000001", "3,00"},
      {"default=(0,0)\nvolume=(10000000,1)\n", 70'368'744'177'664, nullptr, nullptr},
      {"default=(0,0)\nvolume=(999999999.999999999999999999,1)\n", 1'000'000, nullptr,
       nullptr},
      // Within the log's column (999.999.999.999,99 is the largest it holds), and past it.
      {"default=(0,0)\nvolume=(999999999.999999999999999999,1)\n", 499, "999",
       "998000000000,00"},
      {"default=(0,0)\nvolume=(999999999.999999999999999999,1)\n", 500, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    ReplayRequest request;
    request.ruleset = std::make_shared<const Ruleset>(
        *ReadRuleset(std::string("name=Gross\n") + c.ruleset, "gross.rst").ruleset);
    request.start = *EncodeDateTime(1999, 3, 17, 10, 0, 0);
    request.duration_ms = 60'000;
    request.traffic = ReplayTraffic{{c.bytes_each_way, c.bytes_each_way}, {}};
    const ReplayResult result = ReplayConnection(request);
    if (!c.units) {
      ASSERT_EQ(result.errors.size(), 1u) << c.ruleset << result.betrag;
      EXPECT_EQ(result.errors[0], kAmountTooLargeMessage);
      continue;
    }
    EXPECT_TRUE(result.errors.empty()) << c.ruleset;
    EXPECT_EQ(result.einheiten, c.units);
    EXPECT_EQ(std::to_string(result.paid_units), c.units);
    EXPECT_EQ(result.betrag, c.amount);
    const LogTable table(std::string(kLogHeaderLine) + "\r\n" + result.log_line + "\r\n");
    EXPECT_EQ(std::to_string(ReadLineFigures(table.Line(1)).units), c.units) << result.log_line;
  }
}

// A cost past 128 bits is too large, stays so through every sum, and is the largest of all.
TEST(RulesetCostLimits, TooLargeStaysTooLarge) {
  const RulesetCost big = *RulesetCost::Parse("999999999.999999999999999999");
  const RulesetCost past = big.Times(int64_t{1} << 40);
  EXPECT_FALSE(past.Exact());
  EXPECT_FALSE((past + RulesetCost::Whole(1)).Exact());
  EXPECT_FALSE((RulesetCost::Whole(1) + past).Exact());
  EXPECT_TRUE(big < past);
  EXPECT_FALSE(past < big);
  EXPECT_TRUE(big.Times(1000).Exact());
  EXPECT_EQ(big.Times(1000).Format(2), "1000000000000,00");
  EXPECT_FALSE(FitsTheLog(big.Times(1000), 2));
}

}  // namespace
}  // namespace tarivo
