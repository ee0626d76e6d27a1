#include "tariff/decide_unit.h"

namespace tarivo {
namespace {

bool IsCityLike(Zone zone) {
  return zone == Zone::City || zone == Zone::TOnline;
}
bool Between(int hour, int first, int last) {
  return hour >= first && hour <= last;
}

TariffPeriod WeekendPeriod(const TariffChoice& choice, const DayFlags& day, int hour) {
  TariffPeriod period;
  if (Between(hour, 0, 4) || Between(hour, 21, 23)) {
    period = TariffPeriod::Mondschein;
  } else if (choice.zone == Zone::Region200 && (day.holiday || day.special)) {
    period = TariffPeriod::Mondschein;
  } else if (day.special && !IsCityLike(choice.zone) && Between(hour, 9, 17)) {
    period = TariffPeriod::Mondschein;
  } else {
    period = TariffPeriod::Freizeit;
  }
  if (day.special && !day.weekend && Between(hour, 2, 5))
    period = TariffPeriod::Nacht;
  if (choice.city_weekend && IsCityLike(choice.zone))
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

UnitDecision DecideUnit(const TariffChoice& choice, const DayFlags& day, int hour) {
  const Zone zone = choice.zone;
  if (IsServiceZone(zone)) {
    return {"S", "Servicenummer", ServiceUnitLengths[ZoneIndex(zone) - ZoneIndex(Zone::WU82)]};
  }

  const bool weekend_rules = day.holiday || (day.special && IsRegioOrGerman(zone)) || day.weekend;
  const TariffPeriod period =
      weekend_rules ? WeekendPeriod(choice, day, hour) : WorkingDayPeriod(hour);

  const bool holiday_row = day.holiday || (day.special && zone == Zone::Region200);
  const int zone_row = zone == Zone::TOnline ? 0 : ZoneIndex(zone);
  const int row = holiday_row ? zone_row + 3 : zone_row;
  const TariffPeriodText texts = TariffPeriodTexts(period);
  const std::string_view hint = holiday_row ? texts.holiday_hint : texts.hint;

  if (choice.city_plus && period != TariffPeriod::Mondschein && IsCityLike(zone) &&
      Between(hour, 5, 20) && choice.einheiten > choice.city_plus_used) {
    return {kCityPlusLetter, "CityPlus-Tarif", kCityPlusUnitSeconds};
  }

  if (zone == Zone::Region200 && !day.holiday && !day.special && Between(hour, 5, 20) &&
      day.weekend) {
    return {texts.letter, hint, kGermanCallWeekendUnitSeconds};
  }
  return {texts.letter, hint, UnitLengthTable[row][static_cast<int>(period)]};
}

}  // namespace tarivo
