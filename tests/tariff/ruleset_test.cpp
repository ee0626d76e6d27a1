/*
 * Checks reading a ruleset from text, finding the rule for a moment, pricing a connection and
 * drawing a day's chart. Most tests write a small ruleset as text and pass it through Read, so the
 * reader takes part in the tests of matching and charging too. LengthAt asks for the rule of a
 * single moment, while Charge and the direct calls of PriceRulesetConnection run a whole
 * connection. Two tests compare ways of pricing with each other rather than with fixed numbers,
 * and the reader's tests cover the defaults, the wording of refusals and extreme input.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "base/date_time.h"
#include "tariff/ruleset_price.h"
#include "tariff/ruleset_reader.h"
#include "tariff/tariff_chart.h"

namespace tarivo {
namespace {

// For texts that must be accepted. A refusal is recorded as a failure together with the reader's
// message, and the test goes on with an empty Ruleset instead of touching a value that is not
// there. Texts that may be refused go to ReadRuleset directly.
Ruleset Read(const std::string& text) {
  RulesetReading reading = ReadRuleset(text, "test.rst");
  EXPECT_TRUE(reading.ruleset) << reading.error << "\n" << text;
  return reading.ruleset.value_or(Ruleset{});
}

// The parts must name a date-time that exists, as the result is taken without asking.
DateTime At(int year, int month, int day, int hour, int minute, int second = 0) {
  return *EncodeDateTime(year, month, day, hour, minute, second);
}

// The length in seconds of the step that begins at a moment, connected `after_s` so far.
double LengthAt(const Ruleset& ruleset, DateTime moment, int64_t after_s = 0) {
  // Both the moment and the time connected go in as milliseconds, hence the conversions; the
  // length comes back in milliseconds too.
  const RulesetChoice choice = RulesetRuleAt(ruleset, ToMilliseconds(moment), after_s * 1000);
  return static_cast<double>(choice.rate->length_ms) / 1000.0;
}

// The default step of 60 s differs from the lengths used in the rules below, so the length alone
// tells whether a rule or the default was chosen.
constexpr const char* kHead = "name=Test\ndefault=(0.10,60)\n";

// Each form of the days and times picks the moments it names and no others.
TEST(RulesetMatching, DaysAndTimesNameTheirMoments) {
  const struct {
    const char* rule;
    DateTime moment;
    // Whether the rule applies at the moment: then the step has the rule's 30 s, otherwise the 60
    // s of the default in kHead.
    bool counts;
  } cases[] = {
      // 20.03.1999 was a Saturday, 22.03.1999 a Monday.
      {"on (saturday) between () use (0.1,30)", At(1999, 3, 20, 12, 0), true},
      {"on (saturday) between () use (0.1,30)", At(1999, 3, 22, 12, 0), false},
      {"on (SATURDAY) between () use (0.1,30)", At(1999, 3, 20, 12, 0), true},
      {"on (friday..monday) between () use (0.1,30)", At(1999, 3, 22, 12, 0), true},
      {"on (friday..monday) between () use (0.1,30)", At(1999, 3, 23, 12, 0), false},
      {"on (monday, wednesday) between () use (0.1,30)", At(1999, 3, 24, 12, 0), true},
      {"on (12/25) between () use (0.1,30)", At(1998, 12, 25, 0, 0), true},
      {"on (25.12) between () use (0.1,30)", At(1999, 12, 25, 23, 59, 59), true},
      {"on (7.1) between () use (0.1,30)", At(1999, 1, 7, 8, 0), true},
      {"on (7.1) between () use (0.1,30)", At(1999, 7, 1, 8, 0), false},
      {"on (12/27..01/02) between () use (0.1,30)", At(1999, 1, 2, 8, 0), true},
      {"on (12/27..01/02) between () use (0.1,30)", At(1998, 12, 27, 8, 0), true},
      {"on (12/27..01/02) between () use (0.1,30)", At(1999, 1, 3, 8, 0), false},
      {"on (24.12..26.12) between () use (0.1,30)", At(1999, 12, 26, 8, 0), true},
      {"on (24.12..26.12) between () use (0.1,30)", At(1999, 12, 27, 8, 0), false},
      // Easter 1999 was on 4 April: Good Friday 2 April, Whit Monday 24 May.
      {"on (easter) between () use (0.1,30)", At(1999, 4, 4, 8, 0), true},
      {"on (easter-2) between () use (0.1,30)", At(1999, 4, 2, 8, 0), true},
      {"on (easter+50) between () use (0.1,30)", At(1999, 5, 24, 8, 0), true},
      {"on (easter+50) between () use (0.1,30)", At(1998, 5, 24, 8, 0), false},
      {"on (easter + 1) between () use (0.1,30)", At(1998, 4, 13, 8, 0), true},
      // Across a year's end: 100 days before Easter 1999 is Christmas 1998, 280 days after
      // it the 9th of January 2000.
      {"on (easter-100) between () use (0.1,30)", At(1998, 12, 25, 8, 0), true},
      {"on (easter-100) between () use (0.1,30)", At(1999, 12, 25, 8, 0), false},
      {"on (easter+280) between () use (0.1,30)", At(2000, 1, 9, 8, 0), true},
      {"on (easter+280) between () use (0.1,30)", At(1999, 1, 9, 8, 0), false},
      // Times: both ends included, HH:59 its whole minute, 0:00 the end of the day.
      {"on () between (9:00..17:59) use (0.1,30)", At(1999, 3, 22, 17, 59, 59), true},
      {"on () between (9:00..17:59) use (0.1,30)", At(1999, 3, 22, 18, 0), false},
      {"on () between (9:00..17:59) use (0.1,30)", At(1999, 3, 22, 8, 59, 59), false},
      {"on () between (8:00..12:00) use (0.1,30)", At(1999, 3, 22, 12, 0, 0), true},
      {"on () between (8:00..12:00) use (0.1,30)", At(1999, 3, 22, 12, 0, 1), false},
      {"on () between (21:00..0:00) use (0.1,30)", At(1999, 3, 22, 23, 59, 59), true},
      {"on () between (21:00..24:00) use (0.1,30)", At(1999, 3, 22, 23, 59, 59), true},
      {"on () between (0:0..8:00) use (0.1,30)", At(1999, 3, 22, 0, 0), true},
      {"on () between (21:00..5:00) use (0.1,30)", At(1999, 3, 22, 3, 0), true},
      {"on () between (21:00..5:00) use (0.1,30)", At(1999, 3, 22, 22, 0), true},
      {"on () between (21:00..5:00) use (0.1,30)", At(1999, 3, 22, 12, 0), false},
      // Days and times are each tested on the same moment.
      {"on (monday..friday) between (21:00..5:00) use (0.1,30)", At(1999, 3, 22, 3, 0), true},
      {"on (monday..friday) between (21:00..5:00) use (0.1,30)", At(1999, 3, 26, 23, 0), true},
      {"on (monday..friday) between (21:00..5:00) use (0.1,30)", At(1999, 3, 20, 3, 0), false},
      {"ON(Monday)BETWEEN(8:00..9:00)USE(0.1,30)", At(1999, 3, 22, 8, 30), true},
      // A comma may end a list of days; a beginning of 24:00 is the midnight before.
      {"on (monday, tuesday,) between () use (0.1,30)", At(1999, 3, 23, 8, 0), true},
      {"on (sunday,) between () use (0.1,30)", At(1999, 3, 23, 8, 0), false},
      {"on () between (24:00..06:00) use (0.1,30)", At(1999, 3, 22, 3, 0), true},
      {"on () between (24:00..06:00) use (0.1,30)", At(1999, 3, 22, 12, 0), false},
  };
  for (const auto& c : cases) {
    // Each rule gets a ruleset of its own with nothing but the default beside it, so no other rule
    // can hide a wrong match.
    const Ruleset ruleset = Read(std::string(kHead) + c.rule + "\n");
    EXPECT_EQ(LengthAt(ruleset, c.moment), c.counts ? 30.0 : 60.0)
        << c.rule << " at " << FormatLongDate(c.moment) << " " << FormatTime(c.moment);
  }
}

// The last matching rule counts; a rule for every moment is the default wherever it stands,
// and of two defaults the lower one counts.
TEST(RulesetMatching, LastRuleWinsAndEveryMomentIsTheDefault) {
  // The text follows kHead, so a default in it comes after the one of 60 s and replaces it. In the
  // fourth case a rule for all weekdays from 0:00 to 23:59 counts as a default of 90 s. In the
  // last one the third number asks for 120 s connected, which is not reached at 0 s, so the 60 s
  // stay.
  const struct {
    const char* text;
    double seconds;  // at Monday 22.03.1999 10:00, connected 0 s
  } cases[] = {
      {"on () between (8:00..12:00) use (0.1,30)\non (monday) between () use (0.1,40)", 40},
      {"on (monday) between () use (0.1,40)\non () between (8:00..12:00) use (0.1,30)", 30},
      {"on () between (8:00..12:00) use (0.1,30)\non () between () use (0.1,90)", 30},
      {"on (monday..sunday) between (0:00..23:59) use (0.1,90)", 90},
      {"on () between () use (0.1,90)\ndefault=(0.1,45)", 45},
      {"default=(0.1,45)\non () between () use (0.1,90)", 90},
      {"on () between () use (0.1,90,120)", 60},
  };
  for (const auto& c : cases) {
    const Ruleset ruleset = Read(std::string(kHead) + c.text + "\n");
    EXPECT_EQ(LengthAt(ruleset, At(1999, 3, 22, 10, 0)), c.seconds) << c.text;
  }
}

TEST(RulesetMatching, AfterCountsOnceConnectedThatLong) {
  // The third number is the time connected from which a rate counts, with the limit itself
  // included: 599 s still has steps of 60 s, 600 s has 30 s. At 1200 s the Monday rule takes over
  // with 10 s, but on the Tuesday asked last it does not match and the later default stays.
  const Ruleset ruleset = Read(
      "name=x\ndefault=(0.1,60)\ndefault=(0.05,30,600)\n"
      "on (monday) between () use (0.2,10,1200)\n");
  const DateTime monday = At(1999, 3, 22, 10, 0);
  EXPECT_EQ(LengthAt(ruleset, monday, 599), 60.0);
  EXPECT_EQ(LengthAt(ruleset, monday, 600), 30.0);
  EXPECT_EQ(LengthAt(ruleset, monday, 1200), 10.0);
  EXPECT_EQ(LengthAt(ruleset, At(1999, 3, 23, 10, 0), 1200), 30.0);
}

// The amount is kept as the text shown to the user, so that a comparison covers the rounding and
// the number of digits as well as the sum.
struct Charged {
  int64_t steps;
  std::string amount;
};

// Takes the duration in seconds and formats the amount with the digits the ruleset itself asks
// for, two unless it says otherwise.
Charged Charge(const Ruleset& ruleset, DateTime start, int64_t seconds) {
  const RulesetPrice price = PriceRulesetConnection(ruleset, start, seconds * 1000);
  return {price.steps, price.amount.Format(ruleset.currency_digits)};
}

// The charging rules: when steps begin, what they cost, and what a connection comes to.
TEST(RulesetCharging, StepsCostsAndAmounts) {
  // Rules with times are placed around this start of 10:00: a rule ending at 10:59 stops counting
  // 3600 s into the connection, and one beginning at 10:30 starts at 1800 s.
  const DateTime monday = At(1999, 3, 22, 10, 0);
  // A worked case: with free steps of no length from 10:30 to 10:59, 1801 s begin 30 steps of 0.10
  // at 0 to 1740 s and the free one at 1800 s, so 31 steps cost 3.00. That free step lasts until
  // 11:00, and at 3601 s a 32nd step at the default rate has begun, which makes 3.10. Minimum
  // costs only lift the total: two steps of 0.10 become 0.50, while six steps stay at 0.60.
  const struct {
    const char* text;
    int64_t seconds;
    int64_t steps;
    const char* amount;
  } cases[] = {
      // The first step at once, the next when it has run out; a connection pays the steps
      // that begin before it ends, the first even for a connection of no time.
      {"default=(0.12,90)", 0, 1, "0,12"},
      {"default=(0.12,90)", 89, 1, "0,12"},
      {"default=(0.12,90)", 90, 1, "0,12"},
      {"default=(0.12,90)", 91, 2, "0,24"},
      {"default=(0.12,90)", 3600, 40, "4,80"},
      {"default=(0.01,1)", 1, 1, "0,01"},
      {"default=(0.01,1)", 2, 2, "0,02"},
      {"default=(0.01,1)", 117, 117, "1,17"},
      // Lengths to the millisecond: 22.5 s steps begin at 0, 22.5, 45, 67.5 s.
      {"default=(0.121,22.5)", 67, 3, "0,36"},
      {"default=(0.121,22.5)", 68, 4, "0,48"},
      // Per connection, minimum costs, the flat initial period as the first step.
      {"default=(0.10,60)\nper_connection=0.05", 59, 1, "0,15"},
      {"default=(0.10,60)\nminimum_costs=0.50", 120, 2, "0,50"},
      {"default=(0.10,60)\nminimum_costs=0.50", 301, 6, "0,60"},
      {"default=(0.10,60)\nflat_init_costs=(0.30,180)", 180, 1, "0,30"},
      {"default=(0.10,60)\nflat_init_costs=(0.30,180)", 181, 2, "0,40"},
      {"default=(0.10,60)\nflat_init_costs=(0,0)", 61, 2, "0,20"},
      // Exact decimal sums over many steps, rounded half up only when shown.
      {"default=(0.00008055,1)", 3600, 3600, "0,29"},
      {"default=(0.00008055,1)\ncurrency_digits=6", 3600, 3600, "0,289980"},
      {"default=(0.00008055,1)\ncurrency_digits=9", 3600, 3600, "0,289980000"},
      {"default=(0.125,60)\ncurrency_digits=2", 0, 1, "0,13"},
      {"default=(0.125,60)\ncurrency_digits=0", 0, 1, "0"},
      {"default=(1.5,60)\ncurrency_digits=0", 0, 1, "2"},
      // A rule that changes within a step leaves the step as it began.
      {"default=(0.10,60)\non () between (10:00..10:00) use (1.00,600)", 600, 1, "1,00"},
      {"default=(0.10,60)\non () between (10:00..10:00) use (1.00,600)", 601, 2, "1,10"},
      // A step of no length lasts until another rule counts: paid once when it begins.
      {"default=(0,0)\nper_connection=0.20", 7200, 1, "0,20"},
      {"default=(0.10,60)\non () between (9:00..10:59) use (0.50,0)", 3600, 1, "0,50"},
      {"default=(0.10,60)\non () between (9:00..10:59) use (0.50,0)", 3601, 2, "0,60"},
      {"default=(0.10,60)\non () between (9:00..10:59) use (0.50,0)", 3661, 3, "0,70"},
      {"default=(0.10,60)\non () between (10:30..10:59) use (0,0)", 1801, 31, "3,00"},
      {"default=(0.10,60)\non () between (10:30..10:59) use (0,0)", 3601, 32, "3,10"},
      {"default=(0.10,60)\ndefault=(0,0,120)", 7200, 3, "0,20"},
  };
  for (const auto& c : cases) {
    const Ruleset ruleset = Read(std::string("name=x\n") + c.text + "\n");
    const Charged charged = Charge(ruleset, monday, c.seconds);
    EXPECT_EQ(charged.steps, c.steps) << c.text << " for " << c.seconds << " s";
    // The steps are checked apart from the amount, because free steps and minimum costs can give
    // the same amount for different numbers of steps.
    EXPECT_EQ(charged.amount, c.amount) << c.text << " for " << c.seconds << " s";
  }
}

// The example of the format: a weekend rule at the start, the default from 21:00.
TEST(RulesetCharging, SaturdayEveningExample) {
  // The start at 20:58 falls under the weekend rule, whose step of 150 s runs on until 21:00:30
  // although the rule ends before that. The next step begins under the default and would last
  // until 240 s, beyond the end at 180 s. That makes two steps of 0.12.
  const Ruleset ruleset = Read(
      "name=Beispiel\ndefault=(0.12,90)\n"
      "on (saturday..sunday) between (5:00..20:59) use (0.12,150)\n");
  // The last argument asks for the list of steps begun, which is read below.
  const RulesetPrice price =
      PriceRulesetConnection(ruleset, At(1999, 3, 20, 20, 58), 180 * 1000, true);
  // Has to stop the test on a mismatch, as the lines below index the first two steps.
  ASSERT_EQ(price.steps, 2);
  EXPECT_EQ(price.begun[0].start_ms, 0);
  EXPECT_EQ(price.begun[0].rate.length_ms, 150'000);
  EXPECT_EQ(price.begun[1].start_ms, 150'000);
  EXPECT_EQ(price.begun[1].rate.length_ms, 90'000);
  EXPECT_EQ(price.begun[1].line, 2);
  EXPECT_EQ(price.amount.Format(2), "0,24");
}

// A long connection over midnight, a new year and changing rules: the meter that caches the
// rule of a moment gives the steps that asking at every step gives.
TEST(RulesetCharging, CachedRulesEqualAskingAtEveryStep) {
  // The rules change by weekday, by a range of dates across the new year, by days counted from
  // Easter and by time connected, and lengths such as 7.5 and 13.6 s let steps begin off the full
  // minute. Each of these is an occasion on which a remembered rule has to be given up in time.
  const Ruleset ruleset = Read(
      "name=x\ndefault=(0.1,60)\n"
      "on (monday..friday) between (8:00..17:59) use (0.2,7.5)\n"
      "on (12/31..01/01) between (21:00..3:00) use (0.3,13.6)\n"
      "on (easter-2, easter, easter+1) between () use (0.01,300)\n"
      "on () between (12:00..12:30) use (0.15,1,900)\n"
      "default=(0.05,45,7200)\n");
  // The first start lies two seconds before the working-day rule begins and runs over the new
  // year. The second is the Thursday before Easter, and its 30 hours reach into Good Friday.
  for (const DateTime start : {At(1998, 12, 31, 7, 59, 58), At(1999, 4, 1, 11, 0)}) {
    const RulesetPrice price = PriceRulesetConnection(ruleset, start, 30 * 3600 * 1000, true);
    // Without a good number of steps the comparison below would prove little.
    ASSERT_GT(price.steps, 100);
    for (const RulesetStep& step : price.begun) {
      if (step.start_ms == 0)
        continue;
      // The step's start serves twice: added to the connection's start it gives the moment for
      // days and times, and by itself it is the time connected that the 900 and 7200 s limits are
      // held against.
      const RulesetChoice asked =
          RulesetRuleAt(ruleset, ToMilliseconds(start) + step.start_ms, step.start_ms);
      ASSERT_EQ(step.rate, *asked.rate) << step.start_ms;
    }
  }
}

// Steps at one rate are counted at once when no one asks for each: the same steps and the
// same amount as begun one by one.
TEST(RulesetCharging, StepsCountedAtOnceEqualStepsOneByOne) {
  // Mixes what makes counting at once difficult: a flat first step of 45.5 s, very short steps of
  // tiny cost, steps of no length, and rates that begin only after 900 or 7200 s connected.
  const Ruleset ruleset = Read(
      "name=x\ndefault=(0.1,60)\nflat_init_costs=(0.3,45.5)\nminimum_costs=0.2\n"
      "on (monday..friday) between (8:00..17:59) use (0.00008055,1)\n"
      "on (12/31..01/01) between (21:00..3:00) use (0.3,13.6)\n"
      "on () between (12:00..12:30) use (0.15,7,900)\n"
      "on (easter-2, easter+1, 12/31) between (8:00..9:00) use (0,0)\n"
      "default=(0.05,2.5,7200)\n");
  // Shared by all the connections below, so days worked out for one are there for the next. It is
  // built from this ruleset and must be used with no other.
  RulesetDays days(ruleset);
  // A fixed seed gives the same 500 connections on every run, so a failure can be repeated.
  std::mt19937 random(42);
  for (int i = 0; i < 500; ++i) {
    // Starts are spread over 400,000 s, a little more than four and a half days from 30 December,
    // and so fall on both sides of the new year.
    const DateTime start = At(1998, 12, 30, 0, 0) + static_cast<double>(random() % 400'000) / 86400;
    // Anything below ten hours, to the millisecond, so that connections may end within a step and
    // many pass the limit of 7200 s.
    const int64_t duration_ms = static_cast<int64_t>(random() % (10 * 3600 * 1000));
    const RulesetPrice at_once = PriceRulesetConnection(ruleset, start, duration_ms);
    const RulesetPrice one_by_one = PriceRulesetConnection(ruleset, start, duration_ms, true);
    // The days worked out once, as the advisor prices many connections.
    const RulesetPrice by_days = PriceRulesetConnection(ruleset, start, duration_ms, false, &days);
    // The connection begun step by step is the yardstick; both quicker ways must agree with it in
    // steps and in amount. The first difference ends the test, with the start and duration that
    // show it.
    ASSERT_EQ(at_once.steps, one_by_one.steps) << FormatTime(start) << " " << duration_ms;
    ASSERT_EQ(at_once.amount, one_by_one.amount) << FormatTime(start) << " " << duration_ms;
    ASSERT_EQ(by_days.steps, one_by_one.steps) << FormatTime(start) << " " << duration_ms;
    ASSERT_EQ(by_days.amount, one_by_one.amount) << FormatTime(start) << " " << duration_ms;
  }
}

TEST(RulesetReading, StatementsAndTheirDefaults) {
  // Blanks around names and signs, empty lines and the text after "#" must leave no trace in the
  // values. The expectations that follow are the defaults of statements the text leaves out.
  const Ruleset plain = Read("name = Plain # a comment\n\n  default = ( 0.1 , 60 )\n");
  EXPECT_EQ(plain.name, "Plain");
  EXPECT_EQ(plain.currency_symbol, "$");
  EXPECT_FALSE(plain.currency_left);
  EXPECT_EQ(plain.currency_digits, 2);
  EXPECT_TRUE(plain.per_connection.IsZero());
  EXPECT_FALSE(plain.flat_init);
  EXPECT_EQ(plain.default_rate.length_ms, 60'000);
  // Amounts are read with a decimal point but shown with a comma, filled up to the number of
  // digits.
  EXPECT_EQ(plain.AmountText(*RulesetCost::Parse("1.5")), "1,50 $");

  // The same statements with Windows line ends, where a carriage return left in place would show
  // up in the name or the symbol. The position is written in capitals and must be understood all
  // the same.
  const Ruleset full = Read(
      "name=Voll\r\ncurrency_symbol=DM\r\ncurrency_position=LEFT\r\ncurrency_digits=3\r\n"
      "per_connection=0.06\r\nminimum_costs=0.2\r\nflat_init_costs=(0.5,120)\r\n"
      "default=(0.1,60)\r\n");
  EXPECT_EQ(full.currency_symbol, "DM");
  EXPECT_TRUE(full.currency_left);
  EXPECT_EQ(full.AmountText(*RulesetCost::Parse("1.5")), "DM 1,500");
  EXPECT_EQ(full.flat_init->length_ms, 120'000);

  // Rules that cover every moment of every weekday need no default.
  const Ruleset covered = Read(
      "name=Ohne\non (monday..friday) between (0:00..23:59) use (0.1,60)\n"
      "on (saturday..sunday) between (21:00..8:59) use (0.1,240)\n"
      "on (saturday, sunday,) between (9:00..20:59) use (0.1,120)\n"
      "on (12/25) between () use (0.1,30)\n");
  // The range from 21:00 to 8:59 passes midnight, so Saturday 3:00 belongs to it.
  EXPECT_EQ(LengthAt(covered, At(1999, 3, 20, 3, 0)), 240.0);
  EXPECT_EQ(LengthAt(covered, At(1999, 3, 20, 12, 0)), 120.0);
  EXPECT_EQ(LengthAt(covered, At(1999, 3, 22, 12, 0)), 60.0);
  // This Christmas Day was a Saturday, so the 120 s rule matches as well; the date rule wins
  // because it stands lower.
  EXPECT_EQ(LengthAt(covered, At(1999, 12, 25, 12, 0)), 30.0);
  // Nine is the highest number of digits accepted; ten is among the faults below.
  EXPECT_EQ(Read("name=x\ndefault=(0.1,60)\ncurrency_digits=9\n").currency_digits, 9);
  // A flat start of no cost and no length is read as having none, so the first step is an ordinary
  // one.
  EXPECT_FALSE(Read("name=x\ndefault=(0.1,60)\nflat_init_costs=(0,0)\n").flat_init);

  // Latin-1 and UTF-8 names read alike.
  EXPECT_EQ(Read("name=Gr\xFC\xDF"
                 "e\ndefault=(0.1,60)\n")
                .name,
            "Grüße");
  // The literal above is split before its "e" because a hex escape would otherwise take that
  // letter as another digit.
  EXPECT_EQ(Read("name=Grüße\ndefault=(0.1,60)\n").name, "Grüße");
}

// A fault anywhere refuses the whole file, naming the file, the line and what is wrong.
TEST(RulesetReading, FaultsAreRefusedWithFileLineAndReason) {
  // A statement that is missing has no line of its own; in these cases the last line of the text
  // is named. Where rules leave a gap, the message gives its first moment: rules up to 11:59 and
  // again from 12:30 are refused with Monday 12:00. Control characters from the input appear as
  // "?" in the message, and the number 9223372036854775808 is one more than a signed 64-bit
  // integer can hold.
  const struct {
    const char* text;
    // A part of the message that must appear; the first cases include the file's name, the others
    // begin at the line or later.
    const char* error;
  } cases[] = {
      {"", "test.rst, Zeile 1: es fehlt die Angabe „name=…“"},
      {"default=(0.1,60)\n", "test.rst, Zeile 1: es fehlt die Angabe „name=…“"},
      {"name=x\n# nothing\n", "test.rst, Zeile 2: es fehlt die Angabe „default=(…)“"},
      {"name=x\ndefault=(0.1)\n", "test.rst, Zeile 2: default erwartet (Betrag, Sekunden)"},
      {"name=x\ndefault=(0.1,60)\nfoo=1\n", "test.rst, Zeile 3: „foo=1“ ist keine Angabe"},
      {"name=x\ndefault=(0.1,60)\nhello\n", "test.rst, Zeile 3: „hello“ ist keine Angabe"},
      {"name=x\ndefault=(0,1;60)\n", "Zeile 2: "},
      {"name=x\ndefault=(abc,60)\n", "Zeile 2: „abc“ ist kein Betrag"},
      {"name=x\ndefault=(-0.1,60)\n", "Zeile 2: „-0.1“ ist kein Betrag"},
      {"name=x\ndefault=(0.1,0.5)\n", "Zeile 2: die Länge „0.5“ ist kürzer als 1 Sekunde"},
      {"name=x\ndefault=(0.1,0.999)\n", "Zeile 2: die Länge „0.999“ ist kürzer als 1 Sekunde"},
      {"name=x\ndefault=(0.1,9223372036854775808)\n",
       "Zeile 2: „9223372036854775808“ Sekunden sind zu lang"},
      {"name=x\ndefault=(0.1,60)\n\x1b[2J\x01\n", "Zeile 3: „?[2J?“ ist keine Angabe"},
      {"name=x\ndefault=(0.1,60)\non () between (25:00..26:00) use (1,1)\n",
       "Zeile 3: die Uhrzeit „25:00“ liegt nicht zwischen 0:00 und 24:00"},
      {"name=x\ndefault=(0.1,60)\non () between (8:60..9:00) use (1,1)\n",
       "Zeile 3: die Uhrzeit „8:60“"},
      {"name=x\ndefault=(0.1,60)\non (02/30) between () use (1,1)\n",
       "Zeile 3: das Datum „02/30“ gibt es nicht"},
      {"name=x\ndefault=(0.1,60)\non (31.4) between () use (1,1)\n",
       "Zeile 3: das Datum „31.4“ gibt es nicht"},
      {"name=x\ndefault=(0.1,60)\non (someday) between () use (1,1)\n",
       "Zeile 3: „someday“ ist kein Wochentag, Datum oder Ostertag"},
      {"name=x\ndefault=(0.1,60)\non ((monday)) between () use (1,1)\n",
       "Zeile 3: Klammern in Klammern"},
      {"name=x\ndefault=((0.1,60))\n", "Zeile 2: Klammern in Klammern"},
      {"name=x\ndefault=(0.1,60)\non (monday) use (1,1)\n", "Zeile 3: „between (…)“ erwartet"},
      {"name=x\ndefault=(0.1,60)\ncurrency_digits=10\n",
       "Zeile 3: currency_digits liegt zwischen 0 und 9"},
      // Without a default the rules must cover every moment of every weekday.
      {"name=x\non (monday..friday) between () use (0.1,60)\n",
       "Zeile 2: es fehlt die Angabe „default=(…)“ (die Regeln ohne Mindestdauer gelten nicht "
       "zu jeder Zeit: Samstag 00:00)"},
      {"name=x\non () between (0:00..11:59) use (0.1,60)\non () between (12:30..0:00) use "
       "(0.1,60)\n",
       "(die Regeln ohne Mindestdauer gelten nicht zu jeder Zeit: Montag 12:00)"},
      // Text statements hold no control characters.
      {"name=a\x01b\ndefault=(0.1,60)\n", "Zeile 1: der Name enthält ein Steuerzeichen"},
      {"name=x\ncurrency_symbol=D\x1b[2JM\ndefault=(0.1,60)\n",
       "Zeile 2: das Währungszeichen enthält ein Steuerzeichen"},
      // A refusal with a likely meaning names it.
      {"name=x\ndefault=(0.1,60)\non (25/12) between () use (1,1)\n",
       "Zeile 3: das Datum „25/12“ gibt es nicht, gemeint ist wohl 25.12"},
      {"name=x\ndefault=(0.1,60)\non (12.25) between () use (1,1)\n",
       "Zeile 3: das Datum „12.25“ gibt es nicht, gemeint ist wohl 12/25"},
      {"name=x\ndefault=(0.1,60)\nper_connection=0,05\n",
       "Zeile 3: „0,05“ ist kein Betrag (eine Zahl mit Dezimalpunkt, höchstens 9 Stellen davor "
       "und 18 danach), gemeint ist wohl 0.05"},
      {"name=x\ndefault=(0.1,60)\non (montag..freitag) between () use (1,1)\n",
       "Zeile 3: „montag..freitag“ ist weder ein Bereich von Wochentagen noch von Daten, gemeint "
       "ist wohl monday..friday"},
      {"name=x\ndefault=(0.1,60)\non (sat) between () use (1,1)\n",
       "Zeile 3: „sat“ ist kein Wochentag, Datum oder Ostertag, gemeint ist wohl saturday"},
      {"name=x\ndefault=(0.1,60)\non () between (8.00..9:00) use (1,1)\n",
       "Zeile 3: „8.00“ ist keine Uhrzeit (HH:MM), gemeint ist wohl 8:00"},
      {"name=x\ndefault=(0.1,60)\non () between (8:00-9:00) use (1,1)\n",
       "Zeile 3: „8:00-9:00“ ist kein Zeitraum (HH:MM..HH:MM), gemeint ist wohl 8:00..9:00"},
      {"name=x\ndefault=(0.1,60)\ncurrency_position=middle\n", "Zeile 3: currency_position"},
      {"name=x\ndefault=(0.1,60)\nflat_init_costs=(0.1,60,5)\n",
       "Zeile 3: flat_init_costs erwartet (Betrag, Sekunden)"},
  };
  for (const auto& c : cases) {
    const RulesetReading reading = ReadRuleset(c.text, "test.rst");
    EXPECT_FALSE(reading.ruleset) << c.text;
    // Searching instead of comparing the whole lets a case leave out the parts of the message it
    // is not about. A missing message fails too, since no expected text is empty.
    EXPECT_NE(reading.error.find(c.error), std::string::npos)
        << c.text << "\ngave: " << reading.error;
  }
}

// Files no one should write: refused or read, never a crash, a hang or a step of 0 s.
TEST(RulesetReading, HostileFilesAreRefusedOrReadSafely) {
  // 100,000 valid rules, so it is their number and not their form that the reader has to deal
  // with.
  std::string many = "name=viele\ndefault=(0.1,60)\n";
  for (int i = 0; i < 100'000; ++i)
    many += "on (monday) between (8:00..9:00) use (0.1,1)\n";
  // As 37 and 256 share no factor, the 4096 bytes run through all 256 values sixteen times, zero
  // bytes and line ends among them.
  std::string binary;
  for (int i = 0; i < 4096; ++i)
    binary.push_back(static_cast<char>(i * 37 % 256));
  // Besides empty, very long and binary texts these hold the extremes of the numbers: a step of
  // 1,000,000,000 s, and an amount with nine digits before the point and eighteen after it,
  // charged every second.
  const std::string inputs[] = {
      std::string(),
      std::string(1 << 20, 'x'),
      "name=" + std::string(1 << 20, 'x') + "\ndefault=(0.1,60)\n",
      binary,
      many,
      "name=x\ndefault=(0.1,1000000000)\n",
      "name=x\ndefault=(999999999.999999999999999999,1)\nper_connection=999999999\n",
      "name=x\ndefault=(" + std::string(5000, '(') + "\n",
  };
  // Both outcomes are allowed. A refusal must still name the file and a line, and a ruleset that
  // was accepted must also get through pricing.
  for (const std::string& input : inputs) {
    const RulesetReading reading = ReadRuleset(input, "feind.rst");
    if (!reading.ruleset) {
      // A search backwards from position 0 can only match at the beginning, so this tests how the
      // message starts.
      EXPECT_EQ(reading.error.rfind("feind.rst, Zeile ", 0), 0u) << reading.error;
      continue;
    }
    // Thirty hours make up to 108,000 steps of one second, which puts the largest amount to the
    // test as a sum. The first step is always begun, hence at least one.
    const RulesetPrice price =
        PriceRulesetConnection(*reading.ruleset, At(1999, 3, 22, 10, 0), 30 * 3600 * 1000);
    EXPECT_GE(price.steps, 1);
  }
  // For the text of many rules, unlike the others, refusal is required.
  EXPECT_FALSE(ReadRuleset(many, "viele.rst").ruleset);
}

// Includes the earliest and the latest date Easter can fall on, 22 March in 1818 and 25 April in
// 2038, where a calculation is most likely to be a week out.
TEST(RulesetCalendar, EasterSundays) {
  const struct {
    int year, month, day;
  } cases[] = {{1998, 4, 12}, {1999, 4, 4},  {2000, 4, 23}, {2008, 3, 23},
               {2011, 4, 24}, {2038, 4, 25}, {1818, 3, 22}};
  for (const auto& c : cases) {
    EXPECT_EQ(EasterDay(c.year), DayNumber(*EncodeDate(c.year, c.month, c.day))) << c.year;
  }
}

}  // namespace
}  // namespace tarivo

namespace tarivo {
namespace {

// Turns the bars into one text such as "0-510:60 510-720:30 ", so that a single comparison checks
// their number, order, limits and labels. Every bar adds a blank after it, which is why the
// expected texts end with one.
std::string BarsOf(const TariffChart& chart) {
  std::string text;
  for (const ChartBar& bar : chart.bars) {
    text += std::to_string(bar.from_minute) + "-" + std::to_string(bar.to_minute) + ":" +
            bar.label + " ";
  }
  return text;
}

// The overview of a ruleset: a bar for each stretch of the chosen date under one rule.
TEST(RulesetChart, BarsFollowTheRulesOfTheDate) {
  // On a Monday 8:30 and 12:00 are the minutes 510 and 720. The default and the rule between them
  // both come to 0.12 a minute, yet three bars are expected, because bars follow the rules and not
  // the price. The last rule counts only after 600 s connected, and its length of 1 s must not
  // appear in the chart.
  const Ruleset ruleset = Read(
      "name=x\ncurrency_digits=3\ndefault=(0.12,60)\n"
      "on (monday..friday) between (8:30..12:00) use (0.06,30)\n"
      "on (saturday) between () use (0.24,240)\n"
      "on () between () use (0.01,1,600)\n");
  // On the Saturday a step of 240 s begins 15 times an hour, and 15 times 0.24 gives the label
  // 3,600 with the three digits the ruleset sets.
  const struct {
    DateTime date;
    ChartDisplay display;
    const char* bars;
  } cases[] = {
      {*EncodeDate(1999, 3, 22), ChartDisplay::SecondsPerUnit, "0-510:60 510-720:30 720-1440:60 "},
      {*EncodeDate(1999, 3, 22), ChartDisplay::DmPerMinute,
       "0-510:0,120 510-720:0,120 720-1440:0,120 "},
      {*EncodeDate(1999, 3, 20), ChartDisplay::DmPerHour, "0-1440:3,600 "},
  };
  for (const auto& c : cases) {
    ChartChoice choice;
    // The choice holds only a pointer, so the ruleset must live until the chart has been made.
    choice.ruleset = &ruleset;
    choice.date = c.date;
    choice.display = c.display;
    const TariffChart chart = TariffChartOf(choice);
    // The limits of the bars are minutes of the day here, which a change at 8:30 needs.
    EXPECT_TRUE(chart.by_minutes);
    EXPECT_EQ(BarsOf(chart), c.bars) << FormatLongDate(c.date);
  }
}

}  // namespace
}  // namespace tarivo
