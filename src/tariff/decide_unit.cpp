/*
 * Picks the tariff period, label and length of one unit from the zone, the hour and the day's
 * flags. Service zones return at once; the others get a weekend or working-day period, which
 * CityPlus or a fixed weekend length may then override. Nothing is counted here: the caller
 * supplies the allowance used and books the unit.
 */
#include "tariff/decide_unit.h"

namespace tarivo {
namespace {

bool Between(int hour, int first, int last) {
  return hour >= first && hour <= last;
}

TariffPeriod WeekendPeriod(const UnitFactors& choice, const ZoneRow& zone, const DayFlags& day,
                           int hour) {
  TariffPeriod period;
  if (Between(hour, 0, 4) || Between(hour, 21, 23)) {
    period = TariffPeriod::Mondschein;
  } else if (zone.holidays_at_mondschein && (day.holiday || day.special)) {
    period = TariffPeriod::Mondschein;
  } else if (day.special && zone.special_day_rules && Between(hour, 9, 17)) {
    period = TariffPeriod::Mondschein;
  } else {
    period = TariffPeriod::Freizeit;
  }
  // Overrides the choice above: at 3:00 on a special Wednesday Mondschein becomes Nacht.
  // CityWeekend, tested last, still wins over this.
  if (day.special && !day.weekend && Between(hour, 2, 5))
    period = TariffPeriod::Nacht;
  if (choice.city_weekend && zone.options.city_weekend)
    period = TariffPeriod::Mondschein;
  return period;
}

TariffPeriod WorkingDayPeriod(int hour) {
  if (hour <= 1)
    return TariffPeriod::Mondschein;
  if (hour <= 4)
    return TariffPeriod::Nacht;
  if (hour <= 8)
    return TariffPeriod::Freizeit;
  if (hour <= 11)
    return TariffPeriod::Vormittag;
  if (hour <= 17)
    return TariffPeriod::Nachmittag;
  if (hour <= 20)
    return TariffPeriod::Freizeit;
  return TariffPeriod::Mondschein;
}

}  // namespace

UnitDecision DecideUnit(const UnitFactors& choice, const DayFlags& day, int hour) {
  const ZoneRow& zone = ZoneRowOf(choice.zone);
  if (zone.IsService())
    return {zone.letter, zone.letter_hint, zone.service_seconds};

  const bool weekend_rules = day.holiday || (day.special && zone.special_day_rules) || day.weekend;
  const TariffPeriod period =
      weekend_rules ? WeekendPeriod(choice, zone, day, hour) : WorkingDayPeriod(hour);

  // Not the same test as weekend_rules: a special day can take its period from one rule and its
  // lengths from the other.
  const bool holiday_lengths = day.holiday || (day.special && zone.holidays_at_mondschein);
  const TariffPeriodText texts = TariffPeriodTexts(period);
  const std::string_view hint = holiday_lengths ? texts.holiday_hint : texts.hint;

  // Comes before the fixed weekend length, so CityPlus wins over it. With 100 units allowed, 99
  // used still gives a CityPlus unit, 100 used falls through.
  if (choice.city_plus && zone.options.city_plus && period != TariffPeriod::Mondschein &&
      Between(hour, 5, 20) && choice.einheiten > choice.city_plus_used) {
    return {kCityPlusLetter, "CityPlus-Tarif", kCityPlusUnitSeconds, true};
  }

  if (zone.weekend_day_seconds > 0 && !day.holiday && !day.special && Between(hour, 5, 20) &&
      day.weekend) {
    return {texts.letter, hint, zone.weekend_day_seconds};
  }
  const UnitLengthRow& lengths = holiday_lengths ? *zone.holiday_lengths : *zone.day_lengths;
  return {texts.letter, hint, lengths[static_cast<int>(period)]};
}

}  // namespace tarivo
