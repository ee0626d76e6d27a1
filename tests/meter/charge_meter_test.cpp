/*
 * Checks the charge meter by moving a scripted clock tick by tick and reading back labels, tray
 * text, sounds and recorded calls. Starting the meter charges the first unit at once. After that
 * each timer tick measures the online time, updates the countdown and, once a unit is over, counts
 * the next one at the tariff then in force; warnings, log entries and the watch on the connection
 * hang on the same tick. Zone and tariff are chosen before the start, because the running meter
 * locks their menus. A normal unit costs 0.121, from which the expected amounts follow.
 */
#include "meter/charge_meter.h"

#include <gtest/gtest.h>

#include "base/number_format.h"
#include "meter/give_signal.h"
#include "meter/zone_selection.h"
#include "support/meter_world.h"
#include "tariff/ruleset_reader.h"

namespace tarivo {
namespace {

using testing::At;
using testing::MeterWorld;

// A working day in the daytime: City Call then counts units of 90 s under the tariff letter V.
const DateTime kWednesday10 = At(1999, 3, 17, 10);

struct Shown {
  std::string betrag, einheiten, zeit, countdown;
};

// Returns copies of the captions, so a value kept from before a tick can still be compared after
// the meter has overwritten the label.
Shown Display(const MeterWorld& world) {
  const MeterDisplay& d = world.state.Display;
  return {d.LblBetrag.Caption, d.LblEinheiten.Caption, d.LblZeit.Caption, d.LblCountDown.Caption};
}

TEST(ChargeMeter, CityCallByHandChargesTheFirstUnitAtOnce) {
  MeterWorld world(kWednesday10);
  world.StartByHand();
  EXPECT_EQ(Display(world).einheiten, "1");
  EXPECT_EQ(Display(world).betrag, "0,12");
  EXPECT_EQ(world.state.Display.LblTarif.Caption, "V");
  EXPECT_EQ(world.state.Tray.Icon, "IconRed");

  // The first tick comes at 0.988 s: the online time drops the fraction and shows 0 s, while the
  // countdown still shows the full 90 s.
  world.Tick();
  EXPECT_EQ(Display(world).countdown, "1:30");
  EXPECT_EQ(Display(world).zeit, "00:00:00");
  // It counts down to 0:01 within the first unit...
  std::string last;
  // The caption is saved before each tick, because the tick that ends the loop has already set the
  // countdown to the next unit's 1:30.
  while (world.state.Meter.PaidUnits == 1) {
    last = Display(world).countdown;
    world.Tick();
  }
  EXPECT_EQ(last, "0:01");
  // ...and the tick after 90 s counts the second unit.
  EXPECT_EQ(Display(world).einheiten, "2");
  EXPECT_EQ(Display(world).betrag, "0,24");
  EXPECT_EQ(Display(world).zeit, "00:01:30");
  EXPECT_EQ(Display(world).countdown, "1:30");
}

// With bundling both channels are charged, so the start already costs 2 x 0.121 = 0.242 and the
// next step brings the count to 4.
TEST(ChargeMeter, BundlingCountsTwoUnitsAtEveryStep) {
  MeterWorld world(kWednesday10);
  ToggleSpecialTariff(world.state.Menu, SpecialTariff::Buendelung);
  world.StartByHand();
  EXPECT_EQ(Display(world).einheiten, "2");
  EXPECT_EQ(Display(world).betrag, "0,24");
  world.TickToNextUnit();
  EXPECT_EQ(Display(world).einheiten, "4");
}

// Both amounts lie on a rounding edge, and the nearest single-precision value decides. For 5 x
// 0.121 = 0.605 it is slightly above and shows 0,61; for 65 x 0.121 = 7.865 it is slightly below
// and shows 7,86. Summing in double or rounding in decimal could change the second to 7,87.
TEST(ChargeMeter, SinglePrecisionAmountsShowAsTheNetworkBillsThem) {
  MeterWorld world(kWednesday10);
  world.StartByHand();
  while (world.state.Meter.PaidUnits < 5)
    world.TickToNextUnit();
  EXPECT_EQ(Display(world).betrag, "0,61");
  while (world.state.Meter.PaidUnits < 65)
    world.TickToNextUnit();
  EXPECT_EQ(Display(world).betrag, "7,86");
}

// Units begin at 0, 26, ... 598 s, so 24 of them are counted at the full price before ten minutes
// are reached. The next falls due at 624 s and is the first cheaper one: 24 x 0.121 + 0.109 =
// 3.013 with an analog line, 2.989 with the price of 0.085 otherwise.
TEST(ChargeMeter, TenPlusStartsAtTenMinutesOnline) {
  for (bool analog : {true, false}) {
    MeterWorld world(kWednesday10);
    world.state.Settings.Analog = analog;
    MnuCityZoneClick(world.state.Menu, world.state.Display, Zone::Region50);
    world.StartByHand();
    // 26-second units: the units counted before 00:10:00 cost 0.121 each.
    while (world.state.Meter.Elapsed * kSecondsPerDay < 599)
      world.Tick();
    EXPECT_EQ(world.state.Meter.TenPlusUnits, 0);
    const int before = world.state.Meter.PaidUnits;
    world.TickToNextUnit();
    // Makes sure that the unit just counted really lies past the threshold, so that the price
    // expected below is the right one.
    EXPECT_GE(ToMilliseconds(world.state.Meter.Elapsed), 600000);
    EXPECT_EQ(world.state.Meter.TenPlusUnits, 1);
    const double price = analog ? 0.109 : 0.085;
    const float amount = static_cast<float>(before * 0.121 + price);
    EXPECT_EQ(Display(world).betrag, FormatAmount(amount));
    world.TickToNextUnit();
    EXPECT_EQ(world.state.Meter.TenPlusUnits, 2);
  }
}

TEST(ChargeMeter, TenPlusNeedsTheThresholdToTheMillisecond) {
  // A unit counted at 599.999 s online is not a 10Plus unit; one counted at 600.000 s is.
  MeterWorld world(kWednesday10);
  MnuCityZoneClick(world.state.Menu, world.state.Display, Zone::Region200);
  world.StartByHand();
  // The unit's end is moved by hand to just before the coming tick, which makes that tick count a
  // unit at exactly 599.999 s. Counting sets a new end, so it has to be moved again for the second
  // tick.
  world.state.Meter.UnitEnd = SecondsToDays(599.5);
  world.clock.AdvanceSeconds(599.999);
  world.meter.Timer1Timer();
  EXPECT_EQ(world.state.Meter.TenPlusUnits, 0);
  world.state.Meter.UnitEnd = SecondsToDays(599.9);
  world.clock.AdvanceSeconds(0.001);
  world.meter.Timer1Timer();
  EXPECT_EQ(world.state.Meter.TenPlusUnits, 1);
}

// The allowance is 400 units. From 398 a bundled step of two just fits and is free; the step after
// it is paid in full, 2 x 0.121 = 0.242.
TEST(ChargeMeter, CityPlusAllowanceRunningOutWithBundling) {
  MeterWorld world(kWednesday10);
  ToggleSpecialTariff(world.state.Menu, SpecialTariff::CityPlus);
  ToggleSpecialTariff(world.state.Menu, SpecialTariff::Buendelung);
  world.state.Meter.CityPlusUsed = 398;
  world.StartByHand();
  EXPECT_EQ(world.state.Meter.CityPlusUnits, 2);
  EXPECT_EQ(world.state.Meter.CityPlusUsed, 400);
  EXPECT_EQ(Display(world).betrag, "0,00");
  world.TickToNextUnit();
  EXPECT_EQ(world.state.Display.LblTarif.Caption, "V");
  EXPECT_EQ(Display(world).betrag, "0,24");

  MeterWorld last_one(kWednesday10);
  ToggleSpecialTariff(last_one.state.Menu, SpecialTariff::CityPlus);
  ToggleSpecialTariff(last_one.state.Menu, SpecialTariff::Buendelung);
  // With one unit left the bundled step is split: one unit uses up the allowance and the other is
  // paid. The window still shows 2 units, but only 0,12, and the count stops at 400 instead of
  // going past it.
  last_one.state.Meter.CityPlusUsed = 399;
  last_one.StartByHand();
  EXPECT_EQ(last_one.state.Meter.CityPlusUnits, 1);
  EXPECT_EQ(last_one.state.Meter.PaidUnits, 1);
  EXPECT_EQ(last_one.state.Meter.CityPlusUsed, 400);
  EXPECT_EQ(Display(last_one).betrag, "0,12");
  EXPECT_EQ(Display(last_one).einheiten, "2");
}

// The program runs over the first day of a billing period: the CityPlus allowance counts
// afresh, with no connection (the count seen at midnight) and during one (its units from
// the new period's first day on), but not at a midnight inside a period. CityPlus units
// are day units: the new period's first one comes after 05:00.
TEST(ChargeMeter, ANewBillingPeriodWhileTheProgramRunsCountsTheAllowanceAfresh) {
  // With start day 1 the midnight to 1 April opens a new period. With start day 15 the period runs
  // from 15 March to 14 April, so the same midnight lies inside it and the used-up allowance stays
  // used up.
  const struct {
    int start_day;
    bool connection;
    bool afresh;
  } cases[] = {{1, false, true}, {1, true, true}, {15, false, false}, {15, true, false}};
  for (const auto& c : cases) {
    MeterWorld world(At(1999, 3, 31, 23, 58));
    world.state.Startup.RunStartDate = *EncodeDate(1999, 3, 31);
    world.state.Settings.StartTag = std::to_string(c.start_day);
    world.state.Settings.Einheiten = "400";
    ToggleSpecialTariff(world.state.Menu, SpecialTariff::CityPlus);
    world.state.Meter.CityPlusUsed = 400;  // the old period's allowance is used up
    if (c.connection)
      world.StartByHand();
    // Ten minutes past 05:00, so that a unit begun from here on is a day unit and can draw on the
    // allowance.
    while (world.clock.Now() < At(1999, 4, 1, 5, 10))
      world.Tick();
    if (!c.connection) {
      // The run's start date moves on at midnight in both cases; only the count of used units
      // depends on the start day.
      EXPECT_EQ(world.state.Startup.RunStartDate, *EncodeDate(1999, 4, 1));
      EXPECT_EQ(world.state.Meter.CityPlusUsed, c.afresh ? 0 : 400) << c.start_day;
      world.StartByHand();
    } else {
      // Ticks on until a unit has certainly begun in the day tariff; the one running at the loop's
      // end may date from before.
      world.TickToNextUnit();
    }
    // A unit begun in the new period is a CityPlus unit, one of the old is paid.
    EXPECT_EQ(world.state.Meter.CityPlusUnits > 0, c.afresh) << c.start_day << c.connection;
    // After a fresh start the count holds nothing but this connection's CityPlus units; those from
    // before midnight must not be in it.
    EXPECT_EQ(world.state.Meter.CityPlusUsed, c.afresh ? world.state.Meter.CityPlusUnits : 400)
        << c.start_day << c.connection;
  }
}

// The fee is 0.05 for each minute begun and comes on top of the unit: 0.121 + 0.05 = 0.171 in the
// first minute, 0.121 + 0.10 = 0.221 from 60 s on. No second unit is due yet, so the step from
// 0,17 to 0,22 is the fee alone.
TEST(ChargeMeter, TOnlineAddsTheFeeOfEveryStartedMinute) {
  MeterWorld world(kWednesday10);
  MnuCityZoneClick(world.state.Menu, world.state.Display, Zone::TOnline);
  world.StartByHand();
  EXPECT_EQ(Display(world).betrag, "0,00");  // the first tick sets it
  world.Tick();
  EXPECT_EQ(Display(world).betrag, "0,17");
  world.TickUntil(59);
  EXPECT_EQ(Display(world).zeit, "00:00:59");
  EXPECT_EQ(Display(world).betrag, "0,17");
  world.TickUntil(60);
  EXPECT_EQ(Display(world).zeit, "00:01:00");
  EXPECT_EQ(Display(world).betrag, "0,22");
  EXPECT_EQ(world.state.Meter.TOnlineMinutes, 2);
}

// The one unit never ends, so there is no countdown to warn of. The warning set for five minutes
// online stays silent too, although the test runs for an hour.
TEST(ChargeMeter, Service01802CostsOneUnitForever) {
  MeterWorld world(kWednesday10);
  MnuCityZoneClick(world.state.Menu, world.state.Display, Zone::WU82);
  world.state.Settings.WarnZeitDM = "00:05:00";
  world.state.Settings.SignalDM = kSignalBeep;
  world.StartByHand();
  world.TickUntil(3600);
  EXPECT_EQ(Display(world).countdown, "ewig");
  EXPECT_EQ(Display(world).einheiten, "1");
  EXPECT_EQ(Display(world).betrag, "0,12");
  EXPECT_EQ(world.state.Display.LblCountDown.Color, TextColor::WindowText);
  EXPECT_EQ(world.beeps(), 0);
}

// The endless unit depends on the zone chosen in the menu. Here the zone comes from the
// connection's entry instead, so units end after 100 s and the countdown shows a time.
TEST(ChargeMeter, EntryZone01802WhileTheMenuSaysCityIsCountedInHundredSecondUnits) {
  MeterWorld world(kWednesday10);
  world.state.Settings.Connections.push_back(testing::Entry("Shop", "4"));
  world.state.Meter.ConnectionName = "Shop";
  // A meter not started by hand asks for the connection while it runs and ends when there is none,
  // so the connection has to be there before the ticks.
  world.peers.connection_established = true;
  world.meter.ToggleMeter();
  world.TickUntil(101);
  EXPECT_EQ(Display(world).einheiten, "2");
  EXPECT_NE(Display(world).countdown, "ewig");
}

// The warning comes at 15 s left, at about 75 s and again at about 165 s. Between 0:15 and the
// unit's end the label stays red, but later ticks must not beep again.
TEST(ChargeMeter, CountdownTurnsRedOncePerUnitWithTheSignal) {
  MeterWorld world(kWednesday10);
  world.StartByHand();
  LabelState& countdown = world.state.Display.LblCountDown;
  // Within the first unit of 90 s, or the test ends.
  for (world.Tick(); countdown.Caption != "0:15"; world.Tick()) {
    EXPECT_EQ(countdown.Color, TextColor::WindowText) << countdown.Caption;
    ASSERT_LT(world.state.Meter.Elapsed, SecondsToDays(90)) << "never 0:15";
  }
  EXPECT_EQ(countdown.Color, TextColor::Red);
  EXPECT_EQ(world.beeps(), 1);
  world.TickUntil(89);
  EXPECT_EQ(countdown.Color, TextColor::Red);
  EXPECT_EQ(world.beeps(), 1);
  world.TickToNextUnit();
  EXPECT_EQ(countdown.Color, TextColor::WindowText);
  world.TickUntil(176);
  EXPECT_EQ(world.beeps(), 2);
}

// Steps no longer than the warning time would be warned of at their start, each of them:
// neither red nor a signal then; a longer step is warned of as a unit is.
TEST(ChargeMeter, StepsNoLongerThanTheWarningTimeAreNotWarnedOf) {
  // A 20-second step is warned of at about 5, 25 and 45 s, three times a minute. Steps of 6 s with
  // 5 s of warning give 1, 7, ... 55 s, ten times.
  const struct {
    const char* rate;
    int warn;
    int beeps_in_a_minute;
  } cases[] = {{"(0.01,6)", 15, 0},
               {"(0.01,15)", 15, 0},
               {"(0.01,16)", 15, 3},
               {"(0.01,20)", 15, 3},
               {"(0.01,6)", 5, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.rate) + " warned " + std::to_string(c.warn) + " s before");
    MeterWorld world(kWednesday10);
    world.state.Settings.WarnZeit = std::to_string(c.warn);
    // The ruleset and its menu item both stand at index 0, the index passed to the click below, so
    // the two lists have to match in order.
    world.state.Rulesets.Offered = {std::make_shared<const Ruleset>(
        *ReadRuleset("name=Kurz\ndefault=" + std::string(c.rate) + "\n", "kurz.rst").ruleset)};
    world.state.Menu.RulesetItems = {MenuItemState("Kurz")};
    MnuRulesetClick(world.state.Menu, world.state.Display, world.state.Rulesets, 0);
    world.StartByHand();
    bool red = false;
    for (int second = 0; second < 60; ++second) {
      world.Tick();
      red = red || world.state.Display.LblCountDown.Color == TextColor::Red;
    }
    EXPECT_EQ(red, c.beeps_in_a_minute > 0);
    // One beep of tolerance: sixty ticks cover only 59.28 s, and a warning may fall on either side
    // of the minute's edge.
    EXPECT_NEAR(world.beeps(), c.beeps_in_a_minute, 1);
  }
}

// The next unit begins at the first tick that finds the countdown at "0:00": with a tick
// every 988 ms the 90-second unit of City Call ends between the ticks at 89.908 s (0:01
// left) and 90.896 s, and the 180th second between 179.816 s and 180.804 s.
TEST(ChargeMeter, TheNextUnitBeginsAtTheFirstTickPastTheUnitsEnd) {
  MeterWorld world(kWednesday10);
  world.StartByHand();
  // The argument is the number of ticks since the start, not a number of further ticks, so the
  // calls have to go upwards. Ticks already made count: after 91, asking for 92 makes just one
  // more.
  const auto units_after = [&world](int ticks) {
    while (ToMilliseconds(world.clock.Steady() - world.state.Meter.StartSteady) < ticks * 988)
      world.Tick();
    return world.state.Meter.PaidUnits;
  };
  EXPECT_EQ(units_after(91), 1);
  EXPECT_EQ(Display(world).countdown, "0:01");
  EXPECT_EQ(units_after(92), 2);
  EXPECT_EQ(Display(world).countdown, "1:30");
  EXPECT_EQ(units_after(182), 2);
  EXPECT_EQ(units_after(183), 3);
}

// The run of 200 s passes the unit ends at 90 s and 180 s, so a warning taken as zero or as a
// default would have had two chances to sound.
TEST(ChargeMeter, WarnZeitThatIsNoNumberSwitchesTheWarningOff) {
  MeterWorld world(kWednesday10);
  world.state.Settings.WarnZeit = "";
  world.StartByHand();
  world.TickUntil(200);
  EXPECT_EQ(world.beeps(), 0);
}

// The signal weighs the units' amount; T-Online's minute fee, shown with it, does not count
// (with it the fourth unit would already reach 0,50).
TEST(ChargeMeter, AmountSignalSoundsOnceWhenItsUnitIsCounted) {
  // Seven units cost 0.847, which reaches 0,85 only as the rounded amount shown. For 0,50 the
  // fourth unit brings 0.484, too little, and the fifth 0.605, so the signal sounds above the
  // threshold and not exactly at it.
  const struct {
    Zone zone;
    const char* threshold;
    int unit;
    const char* shown;  // nullptr: the minute fee is shown as well
  } cases[] = {{Zone::City, "00,85", 7, "0,85"},
               {Zone::City, "00,50", 5, "0,61"},
               {Zone::TOnline, "00,50", 5, nullptr}};
  for (const auto& c : cases) {
    MeterWorld world(kWednesday10);
    MnuCityZoneClick(world.state.Menu, world.state.Display, c.zone);
    // The countdown's own signal is switched off, so that each sound recorded here comes from the
    // amount.
    world.state.Settings.Signal = kSignalNone;
    world.state.Settings.SignalZeit = kSignalWaveFile;
    world.state.Settings.SoundZeit = "kasse.wav";
    world.state.Settings.WarnZeitMin = c.threshold;
    world.StartByHand();
    while (world.state.Meter.PaidUnits < c.unit - 1)
      world.TickToNextUnit();
    EXPECT_TRUE(world.sound.sounds().empty()) << c.threshold;
    world.TickToNextUnit();
    if (c.shown) {
      EXPECT_EQ(Display(world).betrag, c.shown);
    }
    ASSERT_EQ(world.sound.sounds().size(), 1u) << c.threshold;
    EXPECT_EQ(world.sound.sounds()[0].path, "kasse.wav");
    // Further units stay above the threshold, yet the signal must not come again within the
    // connection.
    world.TickUntil(900);
    EXPECT_EQ(world.sound.sounds().size(), 1u) << c.threshold;
  }
}

TEST(ChargeMeter, OnlineTimeSignalSoundsAtTheTickShowingThatTime) {
  MeterWorld world(kWednesday10);
  world.state.Settings.Signal = kSignalNone;
  world.state.Settings.SignalDM = kSignalBeep;
  world.state.Settings.WarnZeitDM = "00:10:00";
  world.StartByHand();
  // This stops at 599.716 s, still shown as 00:09:59; the next tick at 600.704 s is the first to
  // show the warning time. Without the countdown signal switched off above, its beeps would be in
  // the count.
  world.TickUntil(599.5);
  EXPECT_EQ(world.beeps(), 0);
  world.TickUntil(600);
  EXPECT_EQ(Display(world).zeit, "00:10:00");
  EXPECT_EQ(world.beeps(), 1);
  world.TickUntil(700);
  EXPECT_EQ(world.beeps(), 1);
}

// Nine units of 90 s have begun by 754 s: 9 x 0.121 = 1.089, shown as 1,09. The long format adds
// units and countdown; one tick later, at 00:12:35, the ninth unit has 810 - 755 = 55 s left.
TEST(ChargeMeter, TooltipAndTitleBarTextInBothFormats) {
  MeterWorld world(kWednesday10);
  world.StartByHand();
  world.TickUntil(754);
  EXPECT_EQ(world.state.Tray.Tooltip, "1,09 DM / 00:12:34");
  EXPECT_EQ(world.peers.title, "1,09 DM / 00:12:34");
  world.state.Settings.TitelformatLang = true;
  world.Tick();
  EXPECT_EQ(world.state.Tray.Tooltip, "9 GE / 1,09 DM / 00:12:35 / 0:55");
  world.state.Meter.Manual = true;
  world.meter.ToggleMeter();
  EXPECT_EQ(world.state.Tray.Tooltip, "Tarivo Pro");
  EXPECT_EQ(world.state.Tray.Icon, "IconBlack");
}

// Under a ruleset the window, the tooltip and the title bar show its currency where the
// symbol stands, its digits, and its steps as units; back on a zone, DM again.
TEST(ChargeMeter, ARulesetsCurrencyInTheWindowTooltipAndTitleBar) {
  MeterWorld world(kWednesday10);
  CoreState& state = world.state;
  state.Rulesets.Offered = {std::make_shared<const Ruleset>(
      *ReadRuleset("name=Euro\ncurrency_symbol=EUR\ncurrency_position=left\ncurrency_digits=3\n"
                   "default=(0.0125,60)\n",
                   "euro.rst")
           .ruleset)};
  state.Menu.RulesetItems = {MenuItemState("Euro")};
  MnuRulesetClick(state.Menu, state.Display, state.Rulesets, 0);
  // Nothing metered yet: the chosen tariff's nothing, in its currency and digits.
  EXPECT_EQ(state.Display.Label1.Caption, "EUR");
  EXPECT_EQ(state.Display.LblBetrag.Caption, "0,000");
  MnuCityZoneClick(state.Menu, state.Display, Zone::City);
  EXPECT_EQ(state.Display.Label1.Caption, "DM");
  EXPECT_EQ(state.Display.LblBetrag.Caption, "0,00");
  MnuRulesetClick(state.Menu, state.Display, state.Rulesets, 0);
  world.StartByHand();
  // Steps begin at 0, 60 and 120 s, so 3 x 0.0125 = 0.0375 is due, rounded to the ruleset's three
  // digits as 0,038.
  world.TickUntil(125);
  EXPECT_EQ(state.Tray.Tooltip, "EUR 0,038 / 00:02:05");
  EXPECT_EQ(world.peers.title, "EUR 0,038 / 00:02:05");
  EXPECT_EQ(state.Display.LblEinheiten.Caption, "3");
  EXPECT_EQ(state.Display.LblZone.Caption, "R");
  world.state.Meter.Manual = true;
  world.meter.ToggleMeter();
  // The connection's amount stays, and its currency beside it, whatever is chosen now;
  // the next connection shows its own.
  MnuCityZoneClick(state.Menu, state.Display, Zone::City);
  EXPECT_EQ(state.Display.Label1.Caption, "EUR");
  EXPECT_EQ(state.Display.LblBetrag.Caption, "0,038");
  world.StartByHand();
  EXPECT_EQ(state.Display.Label1.Caption, "DM");
}

// Only the hours within a day are shown, so 24 h and 5 s read like 5 s. The last digit is left out
// of the comparison because ticks do not fall on whole seconds.
TEST(ChargeMeter, OnlineTimeOfADayOrMoreShowsTheHoursFromZeroAgain) {
  MeterWorld world(kWednesday10);
  MnuCityZoneClick(world.state.Menu, world.state.Display, Zone::WU82);
  world.StartByHand();
  world.TickUntil(24 * 3600 + 5);
  EXPECT_EQ(Display(world).zeit.substr(0, 7), "00:00:0");
}

// Online time comes from the steady clock, so an hour's jump of the local clock adds just the one
// second of the tick. The tariff does change: without the jump the second unit would begin at
// 20:00:30, still in the F period.
TEST(ChargeMeter, ChangingTheLocalClockDoesNotChangeTheOnlineTime) {
  // A Sunday evening, City Call: "F" units of 150 s until 21:00.
  MeterWorld world(At(1999, 3, 28, 19, 58));
  world.StartByHand();
  EXPECT_EQ(world.state.Display.LblTarif.Caption, "F");
  world.TickUntil(60);
  world.clock.ShiftLocalHours(1);
  world.Tick();
  EXPECT_EQ(Display(world).zeit, "00:01:01");
  EXPECT_EQ(Display(world).einheiten, "1");
  // The tariff period follows the local time: the next unit begins at 21:00:30.
  world.TickUntil(151);
  EXPECT_EQ(Display(world).einheiten, "2");
  EXPECT_EQ(world.state.Display.LblTarif.Caption, "M");
}

// After about 301 s the units due at 90, 180 and 270 s are all outstanding. Each tick counts one
// and moves the end on by a unit, so three ticks catch up; the end is then at 360 s and the fourth
// tick adds nothing.
TEST(ChargeMeter, UnitsOverdueAfterASuspendAreCountedOnePerTick) {
  MeterWorld world(kWednesday10);
  world.StartByHand();
  world.Tick();
  world.clock.AdvanceSeconds(300);  // the computer slept
  world.meter.Timer1Timer();
  EXPECT_EQ(Display(world).einheiten, "2");
  // UnitEnd is 180 s, the online time about 301 s: the countdown shows the magnitude.
  EXPECT_EQ(Display(world).countdown, "1:59");
  world.Tick();
  EXPECT_EQ(Display(world).einheiten, "3");
  world.Tick();
  EXPECT_EQ(Display(world).einheiten, "4");
  world.Tick();
  EXPECT_EQ(Display(world).einheiten, "4");
}

// The entry is found although the names differ in letter case. Its 30 s of lead time put the start
// at 09:59:30, before the meter was switched on, and its log name replaces the menu's, which is
// kept aside to be restored at the end.
TEST(ChargeMeter, WatcherStartAppliesTheEntrysLeadTimeAndLogFile) {
  MeterWorld world(kWednesday10);
  world.state.ProgramFolder = "/daten/";
  world.state.Meter.LogFileName = "/daten/tarivo.LOG";
  world.state.Settings.Connections.push_back(testing::Entry("Arcor", "0", "30", "arcor"));
  world.state.Meter.ConnectionName = "arcor";
  world.state.Settings.Automatik = true;
  world.peers.connection_established = true;
  world.meter.Timer1Timer();  // the watcher reports the connection: the meter starts
  ASSERT_TRUE(world.state.Meter.Running);
  EXPECT_EQ(world.state.Meter.LogFileName, "/daten/arcor.LOG");
  EXPECT_EQ(world.state.Log.MenuLogFileName, "/daten/tarivo.LOG");
  // The log is prepared before the first entry, so a line torn earlier is repaired before a new
  // one begins.
  EXPECT_EQ(world.peers.calls, (std::vector<std::string>{"PrepareLogFile", "WriteLogEntry(false)",
                                                         "WriteLogEntry(true)"}));
  world.Tick();
  EXPECT_EQ(Display(world).zeit, "00:00:30");
  EXPECT_EQ(FormatTime(world.state.Meter.StartTime), "09:59:30");

  // The connection is gone: the meter ends and the menu's log file is back.
  world.peers.calls.clear();
  world.peers.connection_established = false;
  world.Tick();
  EXPECT_FALSE(world.state.Meter.Running);
  EXPECT_EQ(world.state.Meter.LogFileName, "/daten/tarivo.LOG");
  EXPECT_EQ(world.state.Meter.LastConnectionName, "arcor");
  EXPECT_EQ(world.state.Meter.ConnectionName, "");
  EXPECT_EQ(world.peers.calls,
            (std::vector<std::string>{"ClearTitleBar", "WriteLogEntry(true)", "PrepareLogFile"}));
}

TEST(ChargeMeter, AutoBeendenClosesTheWindowAfterTheConnection) {
  MeterWorld world(kWednesday10);
  world.state.Settings.AutoBeenden = true;
  world.peers.connection_established = true;
  world.meter.Timer1Timer();
  world.peers.connection_established = false;
  world.Tick();
  // Closing comes last, after the log entry and the other calls of the ending, so nothing is cut
  // off by it.
  EXPECT_EQ(world.peers.calls.back(), "CloseMainWindow");
}

// The automatic watch is switched on, yet a meter started by hand runs 100 s without a single
// poll; a missing connection therefore cannot end it.
TEST(ChargeMeter, ManualMeterNeverAsksTheWatcher) {
  MeterWorld world(kWednesday10);
  world.state.Settings.Automatik = true;
  world.StartByHand();
  world.TickUntil(100);
  EXPECT_EQ(world.peers.polls, 0);
}

// No entries are written, but the ending still prepares the log file, which also keeps the lists
// of log files current.
TEST(ChargeMeter, WithoutLoggingNoLogCallIsMade) {
  MeterWorld world(kWednesday10);
  world.state.Log.LogEnabled = false;
  world.StartByHand();
  world.TickUntil(200);
  world.meter.ToggleMeter();
  EXPECT_EQ(world.peers.calls, (std::vector<std::string>{"ClearTitleBar", "PrepareLogFile"}));
}

TEST(ChargeMeter, MenuLocksZoneTariffAndLogFileWhileRunning) {
  MeterWorld world(kWednesday10);
  world.state.Menu.DialMenuExists = true;
  world.StartByHand();
  const PopupMenu& menu = world.state.Menu;
  for (const MenuItemState* item :
       {&menu.ZoneItem(Zone::City), &menu.ZoneItem(Zone::Region50), &menu.ZoneItem(Zone::Region200),
        &menu.MnuService, &menu.MnuWeitereTarife, &menu.MnuSonder, &menu.MnuLogDateien,
        &menu.DialMenuItem}) {
    EXPECT_FALSE(item->Enabled) << item->Caption;
  }
  world.meter.ToggleMeter();
  for (const MenuItemState* item :
       {&menu.ZoneItem(Zone::City), &menu.MnuWeitereTarife, &menu.MnuSonder, &menu.DialMenuItem}) {
    EXPECT_TRUE(item->Enabled) << item->Caption;
  }
}

// The entry's zone overrides the menu's Region200, so the window shows C and P. The CityPlus check
// mark set for the connection has to go at its end, or the next one would be counted with it as
// well.
TEST(ChargeMeter, CityPlusFromTheEntryLastsForThatConnectionOnly) {
  MeterWorld world(kWednesday10);
  MnuCityZoneClick(world.state.Menu, world.state.Display, Zone::Region200);
  world.state.Settings.Connections.push_back(testing::Entry("Arcor", "11"));
  world.state.Meter.ConnectionName = "Arcor";
  world.peers.connection_established = true;
  world.meter.ToggleMeter();
  EXPECT_EQ(world.state.Display.LblZone.Caption, "C");
  EXPECT_EQ(world.state.Display.LblTarif.Caption, "P");
  world.meter.ToggleMeter();
  EXPECT_FALSE(world.state.Menu.MnuCityPlus.Checked);
}

// A wave file that cannot be played is followed by a beep, so the warning is still heard; the
// failed attempt is recorded as well, hence two sounds. Kinds outside the known ones, such as 7
// and -1, stay silent.
TEST(GiveSignal, KindsOfSignal) {
  const struct {
    int kind;
    bool wave_fails;
    std::vector<RecordingSoundOutput::Sound> heard;
  } cases[] = {
      {kSignalNone, false, {}},
      {kSignalBeep, false, {{true, ""}}},
      {kSignalWaveFile, false, {{false, "a.wav"}}},
      {kSignalWaveFile, true, {{false, "a.wav"}, {true, ""}}},
      {7, false, {}},
      {-1, false, {}},
  };
  for (const auto& c : cases) {
    RecordingSoundOutput sound;
    sound.waves_fail = c.wave_fails;
    GiveSignal(sound, c.kind, "a.wav");
    EXPECT_EQ(sound.sounds(), c.heard) << c.kind;
  }
}

}  // namespace
}  // namespace tarivo
