// The data volume statements: read, and charged block by block.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "replay/replay.h"
#include "tariff/ruleset_price.h"
#include "tariff/ruleset_reader.h"
#include "tariff/ruleset_volume.h"

namespace tarivo {
namespace {

Ruleset Read(const std::string& text) {
  RulesetReading reading = ReadRuleset(text, "daten.rst");
  EXPECT_TRUE(reading.ruleset) << reading.error << "\n" << text;
  return reading.ruleset.value_or(Ruleset{});
}

int64_t LocalMs(int year, int month, int day, int hour, int minute, int second = 0) {
  return ToMilliseconds(*EncodeDateTime(year, month, day, hour, minute, second));
}

std::string Text(RulesetCost cost) {
  return cost.Format(2);
}

// A connection of a volume ruleset: its time steps and its blocks, moved as `moves` say.
struct Connection {
  Connection(const Ruleset& ruleset, int64_t start_ms, VolumeAccount account = {},
             int start_day = 1)
      : time(ruleset, start_ms), volume(ruleset, start_ms, account, start_day), ruleset(ruleset) {
    time.BeginStepsBefore(0);
    volume.Move(0, 0);
  }
  void Move(int64_t elapsed_s, int64_t bytes) {
    time.BeginStepsBefore(elapsed_s * 1000);
    volume.Move(elapsed_s * 1000, bytes);
  }
  int64_t Units() const { return time.Steps() + volume.Blocks(); }
  std::string Amount() const { return Text(RulesetTotal(ruleset, time.Paid(), volume.Paid())); }

  RulesetMeter time;
  RulesetVolumeMeter volume;
  const Ruleset& ruleset;
};

constexpr const char* kExample =
    "name=Beispiel\ndefault=(0,0)\nvolume=(0.09,102400)\nper_day=0.49\n";

TEST(RulesetVolumeReading, StatementsAndRulesWithAVolumePart) {
  const Ruleset ruleset = Read(
      "name=Mobil\ndefault=(0.01,60)\nvolume=(0.09,102400)\nvolume_included=1048576\n"
      "per_day=0.49\n"
      "on (saturday..sunday) between () use (0,60) volume (0.19,10240)\n"
      "on () between (22:00..6:00) volume (0,1)\n");
  ASSERT_TRUE(ruleset.default_volume);
  EXPECT_EQ(ruleset.default_volume->bytes, 102400);
  EXPECT_EQ(Text(ruleset.default_volume->cost), "0,09");
  EXPECT_EQ(ruleset.default_volume_line, 3);
  EXPECT_EQ(ruleset.volume_included, 1048576);
  EXPECT_EQ(Text(ruleset.per_day), "0,49");
  // The weekend rule prices both time and data; the night rule only data.
  ASSERT_EQ(ruleset.rules.size(), 1u);
  EXPECT_EQ(ruleset.rules[0].rate.length_ms, 60'000);
  ASSERT_EQ(ruleset.volume_rules.size(), 2u);
  EXPECT_EQ(ruleset.volume_rules[0].volume->bytes, 10240);
  EXPECT_EQ(ruleset.volume_rules[1].line, 7);
  EXPECT_TRUE(ruleset.PricesVolume());
  EXPECT_FALSE(Read("name=Zeit\ndefault=(0.01,60)\n").PricesVolume());
}

TEST(RulesetVolumeReading, FaultsAreRefusedWithTheirLine) {
  const struct {
    const char* lines;
    const char* error;
  } cases[] = {
      {"volume=(0.09,0)\n", "Zeile 3: ein Block hat mindestens 1 Byte, nicht „0“"},
      {"volume=(0.09)\n", "Zeile 3: volume erwartet (Betrag, Bytes)"},
      {"volume=0.1,1000\n", "Zeile 3: volume erwartet Werte in Klammern: (Betrag, Bytes)"},
      {"volume=(0.09,1.5)\n", "Zeile 3: „1.5“ ist keine ganze Zahl von Bytes"},
      {"volume=(0,09,100)\n", "Zeile 3: volume erwartet (Betrag, Bytes)"},
      {"volume_included=-1\n", "Zeile 3: „-1“ Bytes sind weniger als 0"},
      {"volume_included=99999999999999999999\n",
       "Zeile 3: „99999999999999999999“ Bytes sind zu viele"},
      {"per_day=viel\n", "Zeile 3: „viel“ ist kein Betrag"},
      {"on () between () volume (0.1,100) use (0,60)\n",
       "Zeile 3: „use (0,60)“ nach der Regel ist zu viel"},
      {"on () between () price (0.1,100)\n",
       "Zeile 3: „use (Betrag, Sekunden)“ oder „volume (Betrag, Bytes)“ erwartet"},
  };
  for (const auto& c : cases) {
    const RulesetReading reading =
        ReadRuleset(std::string("name=x\ndefault=(0.1,60)\n") + c.lines, "daten.rst");
    EXPECT_FALSE(reading.ruleset) << c.lines;
    EXPECT_NE(reading.error.find(c.error), std::string::npos) << reading.error;
  }
}

// A block is paid when its first byte is moved: one byte begins the first, the byte after
// its 102,400 the second.
TEST(RulesetVolumeCharging, BlocksAtTheirFirstByte) {
  const Ruleset ruleset = Read("name=x\ndefault=(0,0)\nvolume=(0.09,102400)\n");
  const struct {
    int64_t bytes;
    int64_t blocks;
  } moves[] = {{0, 0}, {1, 1}, {102400, 1}, {102401, 2}, {204800, 2}, {250000, 3}, {250000, 3}};
  Connection connection(ruleset, LocalMs(2026, 12, 21, 10, 0));
  int64_t second = 0;
  for (const auto& move : moves) {
    connection.Move(++second, move.bytes);
    EXPECT_EQ(connection.volume.Blocks(), move.blocks) << move.bytes;
  }
  EXPECT_EQ(connection.Amount(), "0,27");
}

// A block keeps the price and size of the rule that counted at its first byte; the next
// one takes the rule of its own first byte.
TEST(RulesetVolumeCharging, ARuleThatChangesMidBlock) {
  const Ruleset ruleset = Read(
      "name=x\ndefault=(0,0)\nvolume=(0.09,102400)\n"
      "on () between (18:00..24:00) volume (0.01,1000)\n");
  Connection connection(ruleset, LocalMs(2026, 12, 21, 17, 59, 0));
  std::vector<VolumeBlock> begun;
  connection.volume.Move(30'000, 50'000, &begun);   // 17:59:30: a day block
  connection.volume.Move(90'000, 100'000, &begun);  // 18:00:30: still in that block
  EXPECT_EQ(connection.volume.Blocks(), 1);
  connection.volume.Move(91'000, 150'000, &begun);  // 47,600 bytes past it: evening blocks
  EXPECT_EQ(connection.volume.Blocks(), 1 + 48);
  ASSERT_EQ(begun.size(), 2u);
  EXPECT_EQ(begun[0].volume.bytes, 102400);
  EXPECT_EQ(begun[0].count, 1);
  EXPECT_EQ(begun[1].first_byte, 102401);
  EXPECT_EQ(begun[1].line, 4);
  EXPECT_EQ(begun[1].count, 48);
  EXPECT_EQ(begun[1].volume.bytes, 1000);
  EXPECT_EQ(Text(connection.volume.Paid()), "0,57");
}

// The included bytes are counted over the connections of a billing period; the first block
// begins with the first byte past them, and a new period includes them afresh.
TEST(RulesetVolumeCharging, TheAllowanceOverTwoConnectionsAndANewPeriod) {
  const Ruleset ruleset =
      Read("name=x\ndefault=(0,0)\nvolume=(0.09,10000)\nvolume_included=100000\n");
  const struct {
    int64_t start_ms;
    int64_t bytes;
    int64_t blocks;
    int64_t used_after;
  } connections[] = {
      {LocalMs(1999, 3, 10, 12, 0), 60'000, 0, 60'000},
      {LocalMs(1999, 3, 14, 12, 0), 60'000, 2, 100'000},  // 40,000 free, 20,000 in 2 blocks
      {LocalMs(1999, 3, 14, 13, 0), 1, 1, 100'000},
      {LocalMs(1999, 3, 15, 9, 0), 60'000, 0, 60'000},  // the period of the 15th begins
  };
  VolumeAccount account;
  for (const auto& c : connections) {
    Connection connection(ruleset, c.start_ms, account, 15);
    connection.Move(60, c.bytes);
    EXPECT_EQ(connection.volume.Blocks(), c.blocks) << c.bytes;
    account = connection.volume.account();
    EXPECT_EQ(account.included_used, c.used_after);
  }
}

// The day rate is paid for each calendar day a connection is online: one over midnight pays
// the new day as soon as it has been online past midnight (a move up to 00:00:00 exactly
// has not), and a later one that day pays none.
TEST(RulesetVolumeCharging, ADayRateOverMidnight) {
  const Ruleset ruleset = Read(kExample);
  Connection night(ruleset, LocalMs(1999, 3, 14, 23, 59, 0));
  EXPECT_EQ(night.volume.DaysPaid(), 1);
  night.Move(60, 0);  // up to 00:00:00
  EXPECT_EQ(night.volume.DaysPaid(), 1);
  night.Move(61, 0);
  EXPECT_EQ(night.volume.DaysPaid(), 2);
  EXPECT_EQ(night.Amount(), "0,98");
  Connection morning(ruleset, LocalMs(1999, 3, 15, 8, 0), night.volume.account());
  morning.Move(600, 0);
  EXPECT_EQ(morning.volume.DaysPaid(), 0);
  EXPECT_EQ(morning.Amount(), "0,00");
}

// The worked example: time is free, the data and the day are paid; the units are the time
// step and the blocks.
TEST(RulesetVolumeCharging, TheFormatPagesExample) {
  const Ruleset ruleset = Read(kExample);
  Connection first(ruleset, LocalMs(2026, 12, 21, 10, 0));
  first.Move(300, 250'000);
  EXPECT_EQ(first.Units(), 4);
  EXPECT_EQ(first.Amount(), "0,76");
  Connection second(ruleset, LocalMs(2026, 12, 21, 15, 0), first.volume.account());
  second.Move(60, 100);
  EXPECT_EQ(second.Units(), 2);
  EXPECT_EQ(second.Amount(), "0,09");
}

// Volume alone: a connection that moves nothing pays nothing but the minimum cost; bytes
// moved while no volume rule counts are free and begin no block.
TEST(RulesetVolumeCharging, VolumeAloneAndFreeHours) {
  const Ruleset ruleset = Read(
      "name=x\ndefault=(0,0)\nminimum_costs=0.05\n"
      "on () between (8:00..20:00) volume (0.20,1000000)\n");
  Connection night(ruleset, LocalMs(2026, 12, 21, 19, 59, 0));
  night.Move(30, 0);
  EXPECT_EQ(night.Amount(), "0,05");
  night.Move(59, 3'000'000);  // 19:59:59: one block of the day
  EXPECT_EQ(night.volume.Blocks(), 3);
  night.Move(61, 9'000'000);  // 20:00:01: free
  EXPECT_EQ(night.volume.Blocks(), 3);
  EXPECT_EQ(night.Amount(), "0,60");
}

// The format's rules, each to the letter: the days of moments before the end (one that ends
// at midnight exactly does not pay the new day), the bytes of a connection of no time paid
// at its start, free hours that leave the allowance alone, a block price for every moment
// as a default of which the later line counts, and an allowance of 0 as none. Replayed as
// the window meters them.
TEST(RulesetVolumeCharging, TheRulesToTheLetter) {
  const struct {
    const char* what;
    const char* rules;
    int hour, minute;
    int64_t duration_ms;
    int64_t received;
    const char* amount;
    const char* units;
  } cases[] = {
      {"ends at midnight", "default=(0,0)\nper_day=0.49\n", 23, 59, 60'000, 0, "0,49", "1"},
      {"25 hours from 23:00", "default=(0,0)\nper_day=0.49\n", 23, 0, 25 * 3'600'000, 0, "0,98",
       "1"},
      {"a second past", "default=(0,0)\nper_day=0.49\n", 23, 0, 25 * 3'600'000 + 1000, 0, "1,47",
       "1"},
      {"no time, bytes", "default=(0,0)\nvolume=(0.09,102400)\n", 10, 0, 0, 100, "0,09", "2"},
      // 300,000 bytes in the free evening leave the 102,400 free bytes for the day after.
      {"free hours keep the allowance",
       "default=(0,0)\nvolume_included=102400\non () between (8:00..20:00) volume (0.09,102400)\n",
       20, 0, 120'000, 300'000, "0,00", "1"},
      {"an every-moment rule after volume=",
       "default=(0,0)\nvolume=(0.09,102400)\non () between () volume (0.50,102400)\n", 10, 0,
       60'000, 100, "0,50", "2"},
      {"volume= after an every-moment rule",
       "default=(0,0)\non () between () volume (0.50,102400)\nvolume=(0.09,102400)\n", 10, 0,
       60'000, 100, "0,09", "2"},
      {"an allowance of 0", "default=(0,0)\nvolume_included=0\nvolume=(0.09,102400)\n", 10, 0,
       60'000, 100, "0,09", "2"},
  };
  for (const auto& c : cases) {
    ReplayRequest request;
    request.ruleset = std::make_shared<const Ruleset>(Read(std::string("name=x\n") + c.rules));
    request.start = *EncodeDateTime(2026, 12, 21, c.hour, c.minute, 0);
    request.duration_ms = c.duration_ms;
    request.traffic = ReplayTraffic{{c.received, 0}, {}};
    const ReplayResult result = ReplayConnection(request);
    EXPECT_EQ(result.betrag, c.amount) << c.what << ": " << result.log_line;
    EXPECT_EQ(result.einheiten, c.units) << c.what;
    if (c.received > 0) {
      EXPECT_NE(result.log_line.find("{E=" + std::to_string(c.received) + " S=0}"),
                std::string::npos)
          << c.what << ": " << result.log_line;
    }
    VolumeAccount account;
    const RulesetDataPrice priced =
        PriceRulesetData(*request.ruleset, request.start, c.duration_ms, c.received, account, 1);
    EXPECT_EQ(priced.amount.Format(2), c.amount) << c.what << " priced without the window";
    EXPECT_EQ(account.included_used, 0) << c.what;
  }
}

// rate --units lists a data tariff's blocks and days beside the steps.
TEST(RulesetVolumeCharging, TheBlocksAndDaysAreListedWithTheSteps) {
  ReplayRequest request;
  request.ruleset = std::make_shared<const Ruleset>(Read(kExample));
  request.start = *EncodeDateTime(2026, 12, 21, 23, 59, 0);
  request.duration_ms = 70'000;
  request.traffic = ReplayTraffic{{250'000, 0}, {}};
  request.keep_steps = true;
  const ReplayResult result = ReplayConnection(request);
  std::vector<std::string> listed;
  for (const DataCharge& charge : result.data_charges) {
    listed.push_back(charge.zeit + (charge.kind == DataCharge::Kind::Day ? " Tag " : " Block ") +
                     std::to_string(charge.first_byte) + " " + std::to_string(charge.bytes) + " " +
                     charge.price);
  }
  EXPECT_EQ(listed, (std::vector<std::string>{
                        "00:00:00 Tag 0 0 0,49", "00:00:00 Block 1 102400 0,09",
                        "00:00:29 Block 102401 102400 0,09", "00:00:58 Block 204801 102400 0,09",
                        "00:01:00 Tag 0 0 0,49"}));
}

}  // namespace
}  // namespace tarivo
