/*
 * Checks the tariff chart at three levels: the labels and heights computed from a ChartChoice, the
 * conversion of hours and fractions to pixels, and the form state that leads to such a choice. The
 * pure tests build a ChartChoice by hand and compare what TariffChartOf returns. The form tests
 * fill a CoreState, let TariffChartFormShow or ChkZoneChange adjust its chart part, and partly
 * turn the result back into a choice with ChartChoiceOf. One case also asks DecideUnit for the
 * same hour, so that chart and meter cannot drift apart.
 */
#include "tariff/tariff_chart.h"

#include <gtest/gtest.h>

#include "meter/advance_unit.h"
#include "meter/chart_form.h"
#include "meter/zone_selection.h"
#include "state/core_state.h"
#include "support/meter_world.h"
#include "tariff/tariff_tables.h"

namespace tarivo {
namespace {

using testing::At;

// The loop may run over a member of the temporary chart because bars is a data member, which keeps
// the whole chart alive. Behind an accessor returning a reference it would dangle under rules
// older than C++23.
std::vector<std::string> Labels(const ChartChoice& choice) {
  std::vector<std::string> labels;
  for (const ChartBar& bar : TariffChartOf(choice).bars)
    labels.push_back(bar.label);
  return labels;
}

// Fields not set here keep their defaults, and tests that need city_weekend, city_plus or isdn set
// them afterwards. The expected tables therefore depend on those defaults.
ChartChoice Choice(Zone zone, ChartDay day, ChartDisplay display) {
  ChartChoice choice;
  choice.zone = zone;
  choice.day = day;
  choice.display = display;
  return choice;
}

using Seven = std::vector<std::string>;

TEST(TariffChart, SecondsPerUnitByZoneAndDay) {
  constexpr auto kSeconds = ChartDisplay::SecondsPerUnit;
  const struct {
    ChartChoice choice;
    // One label per bar in order of time, with a decimal comma as in "22,5". Whole vectors are
    // compared, so a missing or extra bar fails too.
    Seven labels;
  } cases[] = {
      {Choice(Zone::City, ChartDay::Werktag, kSeconds),
       {"240", "240", "150", "90", "90", "150", "240"}},
      {Choice(Zone::City, ChartDay::Wochenende, kSeconds),
       {"240", "240", "150", "150", "150", "150", "240"}},
      {Choice(Zone::Region50, ChartDay::Werktag, kSeconds),
       {"60", "120", "45", "26", "30", "45", "60"}},
      {Choice(Zone::Region200, ChartDay::Werktag, kSeconds),
       {"36", "120", "22,5", "13", "14", "22,5", "36"}},
      {Choice(Zone::Region200, ChartDay::Wochenende, kSeconds),
       {"36", "36", "30", "30", "30", "30", "36"}},
      {Choice(Zone::Region200, ChartDay::Feiertag, kSeconds),
       {"36", "36", "36", "36", "36", "36", "36"}},
      {Choice(Zone::Region50, ChartDay::Feiertag, kSeconds),
       {"60", "60", "45", "45", "45", "45", "60"}},
      {Choice(Zone::TOnline, ChartDay::Feiertag, kSeconds),
       {"240", "240", "150", "150", "150", "150", "240"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Labels(c.choice), c.labels)
        << ZoneIndex(c.choice.zone) << " " << static_cast<int>(c.choice.day);
  }
}

TEST(TariffChart, CityWeekendAndCityPlus) {
  ChartChoice weekend = Choice(Zone::City, ChartDay::Wochenende, ChartDisplay::SecondsPerUnit);
  // This flag stays set through the next four expectations, which change the same choice step by
  // step; reordering them changes what each one proves.
  weekend.city_weekend = true;
  EXPECT_EQ(Labels(weekend), Seven(7, "240"));
  weekend.day = ChartDay::Feiertag;
  EXPECT_EQ(Labels(weekend), Seven(7, "240"));
  weekend.city_plus = true;  // CityWeekend leaves no unit to CityPlus on such days
  EXPECT_EQ(Labels(weekend), Seven(7, "240"));
  weekend.day = ChartDay::Werktag;  // CityWeekend does nothing on working days
  // CityPlus turns the 150 s bars into 90 s and leaves those of 240 s and 90 s alone. The extra
  // parentheses keep the macro from splitting the braced list at its commas.
  EXPECT_EQ(Labels(weekend), (Seven{"240", "240", "90", "90", "90", "90", "240"}));

  ChartChoice plus = Choice(Zone::TOnline, ChartDay::Wochenende, ChartDisplay::SecondsPerUnit);
  plus.city_plus = true;
  EXPECT_EQ(Labels(plus), (Seven{"240", "240", "90", "90", "90", "90", "240"}));
  plus.zone = Zone::Region50;  // not a City zone
  EXPECT_EQ(Labels(plus), (Seven{"60", "60", "45", "45", "45", "45", "60"}));
  // CityPlus counts only with the seconds display.
  plus.zone = Zone::City;
  plus.day = ChartDay::Werktag;
  plus.display = ChartDisplay::DmPerMinute;
  EXPECT_EQ(Labels(plus), Labels(Choice(Zone::City, ChartDay::Werktag, ChartDisplay::DmPerMinute)));
}

TEST(TariffChart, PricesPerMinuteAndPerHour) {
  ChartChoice regio = Choice(Zone::Region50, ChartDay::Werktag, ChartDisplay::DmPerHour);
  // Price runs against unit length: the second bar has 120 s where the first has 60 s, so an hour
  // takes half the units and costs 3,33 instead of 6,66.
  EXPECT_EQ(Labels(regio), (Seven{"6,66", "3,33", "8,87", "15,36", "13,31", "8,87", "6,66"}));
  regio.isdn = true;
  EXPECT_EQ(Labels(regio)[3], "12,57");
  EXPECT_DOUBLE_EQ(TariffChartOf(regio).bars[3].fraction, 9.75 / 26);
  EXPECT_EQ(Labels(Choice(Zone::TOnline, ChartDay::Werktag, ChartDisplay::DmPerMinute))[4], "0,13");
  // The hourly price is not the shown minute price times 60, which would give 7,80; rounding comes
  // only with the label.
  EXPECT_EQ(Labels(Choice(Zone::TOnline, ChartDay::Werktag, ChartDisplay::DmPerHour))[4], "7,84");
  EXPECT_EQ(Labels(Choice(Zone::City, ChartDay::Werktag, ChartDisplay::DmPerHour))[0], "1,82");
  const TariffChart minute =
      TariffChartOf(Choice(Zone::City, ChartDay::Werktag, ChartDisplay::DmPerMinute));
  EXPECT_EQ(minute.color, ChartColor::Blue);
  // This bar's unit lasts 90 s, and here the seconds are the divisor, so a longer unit gives a
  // lower bar. In the seconds display they are the numerator, as in 30/240 for WU83.
  EXPECT_DOUBLE_EQ(minute.bars[3].fraction, 13.0 / 90);
}

TEST(TariffChart, ServiceZonesGiveOneBar) {
  const struct {
    Zone zone;
    ChartDisplay display;
    const char* label;
    // Price bars share one scale whether shown per minute or per hour: 72,60 an hour is 1,21 a
    // minute, a third of the 3,63 that fills the chart, hence 2/6.
    double fraction;
  } cases[] = {
      {Zone::WU82, ChartDisplay::SecondsPerUnit, "unbegrenzt", 1},
      {Zone::WU82, ChartDisplay::DmPerMinute, "0,12 (Zeit unbegrenzt)", 1.0 / 30},
      {Zone::WU82, ChartDisplay::DmPerHour, "0,12 (Zeit unbegrenzt)", 1.0 / 30},
      {Zone::WU83, ChartDisplay::SecondsPerUnit, "30", 30.0 / 240},
      {Zone::WU98, ChartDisplay::DmPerMinute, "3,63", 1},
      {Zone::WU91, ChartDisplay::DmPerHour, "72,60", 2.0 / 6},
  };
  for (const auto& c : cases) {
    for (ChartDay day : {ChartDay::Werktag, ChartDay::Feiertag}) {
      const TariffChart chart = TariffChartOf(Choice(c.zone, day, c.display));
      // Fatal on purpose: the lines below index bars[0], which must not happen on an empty chart.
      ASSERT_EQ(chart.bars.size(), 1u);
      EXPECT_EQ(chart.bars[0].from_hour, 0);
      EXPECT_EQ(chart.bars[0].to_hour, 24);
      EXPECT_EQ(chart.bars[0].label, c.label) << ZoneIndex(c.zone);
      EXPECT_DOUBLE_EQ(chart.bars[0].fraction, c.fraction) << ZoneIndex(c.zone);
    }
  }
}

TEST(TariffChart, PixelsFollowTheChartsSize) {
  EXPECT_EQ(ChartBoundaryPixel(0, 480), 0);
  // Boundary 3 is 9:00, since 180 of 480 pixels is 9 of 24 hours.
  EXPECT_EQ(ChartBoundaryPixel(3, 480), 180);
  EXPECT_EQ(ChartBoundaryPixel(7, 480), 482);
  EXPECT_EQ(ChartBoundaryPixel(3, 960), 360);
  EXPECT_EQ(ChartBarTop(1.0, 194), 0);
  // Tops count down from the upper edge: 90/240 of 194 is 72.75, rounded to a bar 73 pixels high.
  EXPECT_EQ(ChartBarTop(90.0 / 240, 194), 194 - 73);
  EXPECT_EQ(ChartTimePixel(12, 0, 480), 240);
  EXPECT_EQ(ChartTimePixel(22, 30, 480), 450);
}

struct ShowWorld {
  explicit ShowWorld(DateTime now) : now(now) {}
  // Returns a reference into this world, so it sees later changes and must not outlive it. Menu,
  // settings and old chart values have to be set before the call, which reads them.
  TariffChartState& Show() {
    TariffChartFormShow(state.Chart, state.Menu, state.Rulesets, state.Settings, now);
    return state.Chart;
  }
  DateTime now;
  CoreState state;
};

TEST(TariffChartForm, ShowingPresetsFromTheMenuTheDayAndTheSettings) {
  ShowWorld sunday(At(1999, 3, 21, 10));
  MnuCityZoneClick(sunday.state.Menu, sunday.state.Display, Zone::TOnline);
  sunday.state.Menu.MnuCityWeekend.Checked = true;
  sunday.state.Menu.MnuCityPlus.Checked = true;
  sunday.state.Settings.Analog = false;
  const TariffChartState& shown = sunday.Show();
  EXPECT_EQ(shown.ChkZone, ZoneIndex(Zone::TOnline));
  EXPECT_EQ(shown.RadTarif, 1);
  EXPECT_TRUE(shown.ChkCityWeekend);
  EXPECT_TRUE(shown.ChkCityPlus);
  EXPECT_EQ(shown.RadAnschluss, 1);

  // A holiday on a working day; a holiday on a Sunday shows the weekend; a working day
  // keeps the last choice.
  ShowWorld holiday(At(1999, 5, 13, 10));
  EXPECT_EQ(holiday.Show().RadTarif, 2);
  ShowWorld holiday_sunday(At(1999, 10, 3, 10));
  EXPECT_EQ(holiday_sunday.Show().RadTarif, 1);
  ShowWorld wednesday(At(1999, 3, 17, 10));
  // Set beforehand to a value a working day would not produce, so that an overwrite would show.
  wednesday.state.Chart.RadTarif = 2;
  EXPECT_EQ(wednesday.Show().RadTarif, 2);
}

// The days between the holidays have rules of their own: the overview shows them by their
// date, and opens on that date when today is such a day. The bars are those the meter
// charges: Regio Call at 10:00 on 28.12.1998 is "M", 60 s, where a working day has 26 s.
TEST(TariffChartForm, TheRulesOfADateAndTheSpecialDays) {
  ShowWorld special(At(1998, 12, 28, 10));
  MnuCityZoneClick(special.state.Menu, special.state.Display, Zone::Region50);
  const TariffChartState& shown = special.Show();
  EXPECT_EQ(shown.RadTarif, static_cast<int>(ChartDay::Datum));
  EXPECT_EQ(shown.EdtDatum, "28.12.1998");
  const TariffChart chart = TariffChartOf(ChartChoiceOf(shown, RulesetState{}));
  // Bar 3 starts at 9:00 and so holds the 10:00 asked of DecideUnit below.
  EXPECT_EQ(chart.bars[3].label, "60");
  EXPECT_EQ(DecideUnit({Zone::Region50, false, false, 1, 0},
                       DayFlagsOf(*EncodeDate(1998, 12, 28), 1998), 10)
                .seconds,
            60);
  ShowWorld wednesday(At(1999, 3, 17, 10));
  wednesday.state.Chart.RadTarif = static_cast<int>(ChartDay::Datum);
  wednesday.state.Chart.EdtDatum = "irgendwann";
  TariffChartState& chart_state = wednesday.state.Chart;
  // The date option is still selected, but unreadable text falls back to the working day.
  EXPECT_EQ(ChartChoiceOf(chart_state, RulesetState{}).day, ChartDay::Werktag)
      << "no date, no date's rules";
  // A date's rules equal those of its kind on an ordinary day.
  chart_state.EdtDatum = "21.03.1999";  // a Sunday
  // Show() is never called on this world, so zone and display are the chart's defaults, which the
  // comparison below takes to be City and seconds.
  ChartChoice by_date = ChartChoiceOf(chart_state, RulesetState{});
  EXPECT_EQ(Labels(by_date),
            Labels(Choice(Zone::City, ChartDay::Wochenende, ChartDisplay::SecondsPerUnit)));
  // A day the calendar lacks is refused, and so is a year of two digits.
  EXPECT_FALSE(ChartDate("31.02.1999"));
  EXPECT_FALSE(ChartDate("01.03.99"));
}

TEST(TariffChartForm, CityPlusOnlyWithTheSecondsDisplay) {
  ShowWorld world(At(1999, 3, 17, 10));
  world.state.Menu.MnuCityPlus.Checked = true;
  // Must be set before Show(): with a price display the menu's checked CityPlus is not taken over,
  // unlike in the Sunday test.
  world.state.Chart.DarstArt = 1;  // as the settings file left it
  const TariffChartState& shown = world.Show();
  EXPECT_FALSE(shown.ChkCityPlus);
  EXPECT_FALSE(shown.ChkCityPlusEnabled);

  TariffChartState chart;
  chart.ChkCityPlus = true;
  ChkZoneChange(chart);
  EXPECT_TRUE(chart.ChkCityPlus);
  EXPECT_TRUE(chart.ChkCityPlusEnabled);
  chart.DarstArt = 2;
  ChkZoneChange(chart);
  EXPECT_FALSE(chart.ChkCityPlus);
  chart.DarstArt = 0;
  ChkZoneChange(chart);
  EXPECT_FALSE(chart.ChkCityPlus) << "unchecked, not restored";
  EXPECT_TRUE(chart.ChkCityPlusEnabled);
  // Values just below, just above and far outside 0 to 2 must come back into that range; which
  // value they become is left open.
  for (int edited : {-1, 3, 99}) {
    chart.DarstArt = edited;
    ChkZoneChange(chart);
    EXPECT_GE(chart.DarstArt, 0);
    EXPECT_LE(chart.DarstArt, 2);
  }
}

}  // namespace
}  // namespace tarivo
