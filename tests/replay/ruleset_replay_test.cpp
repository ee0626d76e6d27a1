#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "base/number_format.h"
#include "base/text.h"
#include "log/log_entry.h"
#include "log/log_table.h"
#include "replay/replay.h"
#include "tariff/ruleset_price.h"
#include "tariff/ruleset_reader.h"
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

// A line the meter logged under a ruleset is priced again from its login and duration to
// the units and amount the meter wrote, whatever the tick and the steps.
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
  for (int i = 0; i < 400; ++i) {
    ReplayRequest request;
    request.ruleset = rulesets[i % 4];
    request.start = *EncodeDate(1998 + static_cast<int>(random() % 2), 1, 1) +
                    static_cast<double>(random() % (365 * 86400)) / kSecondsPerDay;
    request.duration_ms = static_cast<int64_t>(random() % (3 * 3600 * 1000));
    request.tick_ms = 900 + static_cast<int>(random() % 200);
    request.name = i % 2 ? "Internet" : "";
    const ReplayResult result = ReplayConnection(request);

    // Read as the viewer reads it: more than 999 units move the later fields.
    const std::string& line = result.log_line;
    const LogCells cells = ParseLogLine(line);
    const DateTime login = *ParseDateTime(line.substr(4, 19));
    const int64_t duration_ms = ToMilliseconds(*ParseDuration(cells[kColDuration]));
    const RulesetPrice price = PriceRulesetConnection(*request.ruleset, login, duration_ms);
    const std::string described = line + " (tick " + std::to_string(request.tick_ms) + ")";
    EXPECT_EQ(std::stoll(std::string(Trim(cells[kColUnits]))), price.steps) << described;
    EXPECT_EQ(std::string(Trim(cells[kColAmount])),
              RulesetLogAmount(price.amount, request.ruleset->currency_digits))
        << described;
    EXPECT_EQ(result.betrag, price.amount.Format(request.ruleset->currency_digits)) << described;
    EXPECT_EQ(cells[kColZone], "R") << described;
    EXPECT_EQ(cells[kColTariff], "R") << described;
    const auto tag = ReadRulesetLogName(cells[kColZone], LogLineName(line));
    ASSERT_TRUE(tag) << described;
    EXPECT_EQ(tag->file_name, request.ruleset->file_name);
    EXPECT_EQ(tag->connection_name, request.name);
  }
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

}  // namespace
}  // namespace tarivo
