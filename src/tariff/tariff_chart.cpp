#include "tariff/tariff_chart.h"

#include <algorithm>
#include <cmath>

#include "base/number_format.h"
#include "tariff/decide_unit.h"
#include "tariff/prices.h"
#include "tariff/ruleset_price.h"
#include "tariff/tariff_tables.h"

namespace tarivo {
namespace {

constexpr int kBoundaryScale[8] = {0, 40, 100, 180, 240, 360, 420, 482};
constexpr int kChartScale = 480;
// The longest unit length of the tables, which fills the seconds display.
constexpr double kLongestUnitSeconds = 240;

DayFlags FlagsOf(const ChartChoice& choice) {
  // A date is read by the calendar as the meter reads the day it meters.
  if (choice.day == ChartDay::Datum)
    return DayFlagsOf(choice.date, DecodeDate(choice.date).year);
  DayFlags flags;
  flags.weekend = choice.day == ChartDay::Wochenende;
  flags.holiday = choice.day == ChartDay::Feiertag;
  return flags;
}

// One bar of a service zone: its fixed unit length; 01802x costs one unit, however long.
ChartBar ServiceBar(const ChartChoice& choice, double seconds) {
  ChartBar bar;
  const bool seconds_display = choice.display == ChartDisplay::SecondsPerUnit;
  if (ZoneRowOf(choice.zone).per_call) {
    bar.label = seconds_display ? "unbegrenzt" : "0,12 (Zeit unbegrenzt)";
    bar.fraction = seconds_display ? 1.0 : 1.0 / 30.0;
    return bar;
  }
  if (seconds_display) {
    bar.label = FormatGeneral3(seconds);
    bar.fraction = seconds / kLongestUnitSeconds;
  } else {
    const double per = choice.display == ChartDisplay::DmPerMinute ? 60 : 3600;
    bar.label = FormatFixed(kUnitPrice * per / seconds, 2, 1);
    bar.fraction = 2 / seconds;
  }
  return bar;
}

// The label and height of a period's bar for a unit of `seconds`.
void PriceBar(const ChartChoice& choice, double seconds, ChartBar& bar) {
  const double minute_fee = ZoneRowOf(choice.zone).minute_fee;
  const bool t_online = ZoneRowOf(choice.zone).HasMinuteFee();
  switch (choice.display) {
    case ChartDisplay::SecondsPerUnit:
      bar.label = FormatGeneral3(seconds);
      bar.fraction = seconds / kLongestUnitSeconds;
      return;
    case ChartDisplay::DmPerMinute:
      bar.label = FormatFixed(kUnitPrice * 60 / seconds + minute_fee, 2, 1);
      bar.fraction = (t_online ? 22 : 13) / seconds;
      return;
    case ChartDisplay::DmPerHour:
      if (ZoneRowOf(choice.zone).options.ten_plus) {
        const double discount = choice.isdn ? kTenPlusDiscountIsdn : kTenPlusDiscountAnalog;
        bar.label = FormatFixed(kUnitPrice * kFullPriceSecondsPerHour / seconds +
                                    kUnitPrice * (1 - discount) * kTenPlusSecondsPerHour / seconds,
                                2, 1);
        bar.fraction = (choice.isdn ? 9.75 : 10.8329) / seconds;
      } else {
        bar.label = FormatFixed(kUnitPrice * 3600 / seconds + minute_fee * 60, 2, 1);
        bar.fraction = (t_online ? 22 : 13) / seconds;
      }
      return;
  }
}

ChartColor ColorOf(ChartDisplay display) {
  return display == ChartDisplay::SecondsPerUnit ? ChartColor::Red
         : display == ChartDisplay::DmPerMinute  ? ChartColor::Blue
                                                 : ChartColor::Navy;
}

// What a bar of a ruleset measures for a step of `rate`: its seconds, or its cost per
// minute or per hour.
double RulesetBarValue(const RulesetRate& rate, ChartDisplay display) {
  const double seconds = static_cast<double>(rate.length_ms) / 1000;
  if (display == ChartDisplay::SecondsPerUnit)
    return seconds;
  const double per = display == ChartDisplay::DmPerMinute ? 60 : 3600;
  return rate.cost.Rounded(RulesetCost::kDecimals) * per / seconds;
}

TariffChart RulesetChartOf(const Ruleset& ruleset, DateTime date, ChartDisplay display) {
  TariffChart chart;
  chart.color = ColorOf(display);
  chart.by_minutes = true;
  chart.currency = ruleset.currency_symbol;
  // Each minute is asked at its middle, so that a rule's end at hh:mm:00 (its first second
  // included) does not give the whole minute to it.
  const int64_t midnight = DayNumber(date) * kMillisecondsPerDay;
  std::vector<const RulesetRate*> rates;
  for (int minute = 0; minute < 24 * 60; ++minute) {
    const int64_t moment = midnight + minute * 60'000LL + 30'000;
    rates.push_back(RulesetRuleAt(ruleset, moment, 0).rate);
  }
  double highest = 0;
  for (int minute = 0; minute < 24 * 60; ++minute) {
    if (minute > 0 && *rates[minute] == *rates[minute - 1]) {
      chart.bars.back().to_minute = minute + 1;
      continue;
    }
    ChartBar bar;
    bar.from_minute = minute;
    bar.to_minute = minute + 1;
    const double value = RulesetBarValue(*rates[minute], display);
    bar.fraction = value;
    highest = std::max(highest, value);
    chart.bars.push_back(bar);
  }
  const int digits = std::max(ruleset.currency_digits, 2);
  for (ChartBar& bar : chart.bars) {
    bar.from_hour = bar.from_minute / 60;
    bar.to_hour = (bar.to_minute + 59) / 60;
    bar.label = display == ChartDisplay::SecondsPerUnit ? FormatGeneral3(bar.fraction)
                                                        : FormatFixed(bar.fraction, digits, 1);
    // The highest bar fills the chart; a cost of 0 still shows a sliver.
    bar.fraction = highest > 0 ? std::max(bar.fraction / highest, 0.02) : 0.02;
  }
  return chart;
}

}  // namespace

const char* const kChartPeriodNames[7] = {"Mondschein", "Nacht",    "Freizeit",  "Vormittag",
                                          "Nachmittag", "Freizeit", "Mondschein"};

bool CityPlusCounts(ChartDisplay display) {
  return display == ChartDisplay::SecondsPerUnit;
}

TariffChart TariffChartOf(const ChartChoice& choice) {
  if (choice.ruleset)
    return RulesetChartOf(*choice.ruleset, choice.date, choice.display);
  TariffChart chart;
  chart.color = ColorOf(choice.display);
  // A CityPlus allowance that never runs out: the overview shows the option, not a balance.
  const UnitFactors tariff{choice.zone, choice.city_weekend,
                           choice.city_plus && CityPlusCounts(choice.display), 1, 0};
  const DayFlags day = FlagsOf(choice);
  if (ZoneRowOf(choice.zone).IsService()) {
    chart.bars.push_back(ServiceBar(choice, DecideUnit(tariff, day, 0).seconds));
    return chart;
  }
  for (int segment = 0; segment < 7; ++segment) {
    ChartBar bar;
    bar.from_hour = kChartHours[segment];
    bar.to_hour = kChartHours[segment + 1];
    bar.from_minute = bar.from_hour * 60;
    bar.to_minute = bar.to_hour * 60;
    // An hour belongs wholly to one period, so the first hour of a segment decides it.
    PriceBar(choice, DecideUnit(tariff, day, bar.from_hour).seconds, bar);
    chart.bars.push_back(bar);
  }
  return chart;
}

int ChartBoundaryPixel(int index, int width) {
  return kBoundaryScale[index] * width / kChartScale;
}

int ChartBarTop(double fraction, int height) {
  return height - static_cast<int>(std::lround(height * fraction));
}

int ChartTimePixel(int hour, int minute, int width) {
  return (hour * 60 + minute) * width / 1440;
}

}  // namespace tarivo
