/*
 * Checks which tariff letter, hint and unit length AdvanceUnit gives for a zone, a moment and the
 * CityWeekend and CityPlus options. Each check goes through BeginUnitAt, which starts from a fresh
 * CoreState, so no case depends on an earlier one; only the last test keeps a state over two
 * units. The large table kDays writes the periods of a day as text, which ParsePieces takes apart
 * and the first test compares hour by hour. The remaining tests pin down single boundaries, the
 * CityPlus allowance, service numbers and the years for which holidays are known.
 */
#include "meter/advance_unit.h"

#include <gtest/gtest.h>

#include <sstream>

#include "state/core_state.h"
#include "support/meter_world.h"

namespace tarivo {
namespace {

using testing::At;

// One unit begun at the given local time, as the meter begins one.
struct Begun {
  // The caption of LblTarif, such as "M" or "$", as the unit left it in the display state.
  std::string letter;
  std::string hint;
  double seconds;
};

// Sets only the fields a case varies, begins one unit and returns what the display then holds. It
// also checks on every call that the unit's length was stored and that its end moved by that same
// length, so the tests below need not repeat this. `used` is the number of CityPlus units already
// taken, and `einheiten` is the allowance as the text of the setting.
Begun BeginUnitAt(DateTime now, Zone zone, bool city_weekend = false, bool city_plus = false,
                  int used = 0, std::string einheiten = "400") {
  CoreState state;
  state.Meter.ActiveZone = zone;
  state.Menu.MnuCityWeekend.Checked = city_weekend;
  state.Menu.MnuCityPlus.Checked = city_plus;
  state.Meter.CityPlusUsed = used;
  state.Settings.Einheiten = einheiten;
  // A start other than zero tells adding to the old end apart from overwriting it: a unit of 240 s
  // must leave the end at 250 s.
  state.Meter.UnitEnd = SecondsToDays(10);
  const double seconds =
      AdvanceUnit(state.Meter, state.Display, state.Menu, state.Settings, now).seconds;
  // The stored length can be compared exactly, since both sides are the same seconds turned into
  // days. The end has been through an addition and a subtraction of day fractions, so it gets a
  // tolerance.
  EXPECT_EQ(state.Meter.UnitLength, SecondsToDays(seconds));
  EXPECT_NEAR((state.Meter.UnitEnd - SecondsToDays(10)) * kSecondsPerDay, seconds, 1e-6);
  return {state.Display.LblTarif.Caption, state.Display.LblTarif.Hint, seconds};
}

// The lengths of a day as "from-to letter seconds" pieces, for instance
// "0-2 M 240, 2-5 $ 240, 5-21 F 150, 21-24 M 240".
struct Piece {
  // Hours of the day, the first included and the last not: 5 to 9 stands for 5:00 to 8:59.
  int from, to;
  std::string letter;
  double seconds;
};

// Splits at the commas and reads the fields of each piece with >>, which skips the blanks. "5-9 F
// 22.5" gives from 5, the dash, to 9, the letter "F" and 22.5 seconds; the blank after the number
// in front is what keeps the letter apart from it.
std::vector<Piece> ParsePieces(const std::string& text) {
  std::vector<Piece> pieces;
  std::stringstream stream(text);
  std::string item;
  while (std::getline(stream, item, ',')) {
    std::stringstream fields(item);
    Piece piece;
    char dash;
    fields >> piece.from >> dash >> piece.to >> piece.letter >> piece.seconds;
    pieces.push_back(piece);
  }
  return pieces;
}

struct DayCase {
  const char* label;
  Zone zone;
  bool city_weekend;
  int year, month, day;
  const char* lengths;
  // Says which wording of the hints is expected over the whole day, not whether the date is a
  // holiday: "German WS" is a working day and still has it set, while "Regio WS" has not.
  bool holiday_hints;
};

// The unit lengths of every zone and kind of day, on real days of 1998 and 1999:
// W working day 17.03.1999; WS working day that is a special day 28.12.1998; E Saturday
// 20.03.1999; ES Saturday that is a special day 03.04.1999; H holiday 24.12.1998 (Thursday)
// and 03.10.1998 (Saturday); HS holiday and special day 24.05.1999 (Monday).
const DayCase kDays[] = {
    {"City W", Zone::City, false, 1999, 3, 17,
     "0-2 M 240, 2-5 $ 240, 5-9 F 150, 9-12 V 90, 12-18 N 90, 18-21 F 150, 21-24 M 240", false},
    {"City WS", Zone::City, false, 1998, 12, 28,
     "0-2 M 240, 2-5 $ 240, 5-9 F 150, 9-12 V 90, 12-18 N 90, 18-21 F 150, 21-24 M 240", false},
    {"City E", Zone::City, false, 1999, 3, 20, "0-5 M 240, 5-21 F 150, 21-24 M 240", false},
    {"City ES", Zone::City, false, 1999, 4, 3, "0-5 M 240, 5-21 F 150, 21-24 M 240", false},
    {"City H", Zone::City, false, 1998, 12, 24, "0-5 M 240, 5-21 F 150, 21-24 M 240", true},
    {"City H Saturday", Zone::City, false, 1998, 10, 3, "0-5 M 240, 5-21 F 150, 21-24 M 240", true},
    {"City HS", Zone::City, false, 1999, 5, 24, "0-2 M 240, 2-6 $ 240, 6-21 F 150, 21-24 M 240",
     true},
    {"T-Online W", Zone::TOnline, false, 1999, 3, 17,
     "0-2 M 240, 2-5 $ 240, 5-9 F 150, 9-12 V 90, 12-18 N 90, 18-21 F 150, 21-24 M 240", false},
    {"T-Online HS", Zone::TOnline, false, 1999, 5, 24,
     "0-2 M 240, 2-6 $ 240, 6-21 F 150, 21-24 M 240", true},
    {"CityWeekend W", Zone::City, true, 1999, 3, 17,
     "0-2 M 240, 2-5 $ 240, 5-9 F 150, 9-12 V 90, 12-18 N 90, 18-21 F 150, 21-24 M 240", false},
    {"CityWeekend WS", Zone::City, true, 1998, 12, 28,
     "0-2 M 240, 2-5 $ 240, 5-9 F 150, 9-12 V 90, 12-18 N 90, 18-21 F 150, 21-24 M 240", false},
    {"CityWeekend E", Zone::City, true, 1999, 3, 21, "0-24 M 240", false},
    {"CityWeekend ES", Zone::TOnline, true, 1999, 4, 4, "0-24 M 240", false},
    {"CityWeekend H", Zone::City, true, 1998, 12, 24, "0-24 M 240", true},
    {"CityWeekend HS", Zone::City, true, 1999, 5, 24, "0-24 M 240", true},
    {"Regio W", Zone::Region50, false, 1999, 3, 17,
     "0-2 M 60, 2-5 $ 120, 5-9 F 45, 9-12 V 26, 12-18 N 30, 18-21 F 45, 21-24 M 60", false},
    {"Regio WS", Zone::Region50, false, 1998, 12, 28,
     "0-2 M 60, 2-6 $ 120, 6-9 F 45, 9-18 M 60, 18-21 F 45, 21-24 M 60", false},
    {"Regio E", Zone::Region50, false, 1999, 3, 20, "0-5 M 60, 5-21 F 45, 21-24 M 60", false},
    {"Regio ES", Zone::Region50, false, 1999, 4, 3,
     "0-5 M 60, 5-9 F 45, 9-18 M 60, 18-21 F 45, 21-24 M 60", false},
    {"Regio H", Zone::Region50, false, 1998, 12, 24, "0-5 M 60, 5-21 F 45, 21-24 M 60", true},
    {"Regio HS", Zone::Region50, false, 1999, 5, 24,
     "0-2 M 60, 2-6 $ 120, 6-9 F 45, 9-18 M 60, 18-21 F 45, 21-24 M 60", true},
    {"German W", Zone::Region200, false, 1999, 3, 17,
     "0-2 M 36, 2-5 $ 120, 5-9 F 22.5, 9-12 V 13, 12-18 N 14, 18-21 F 22.5, 21-24 M 36", false},
    {"German WS", Zone::Region200, false, 1998, 12, 28, "0-2 M 36, 2-6 $ 120, 6-24 M 36", true},
    {"German E", Zone::Region200, false, 1999, 3, 20, "0-5 M 36, 5-21 F 30, 21-24 M 36", false},
    {"German ES", Zone::Region200, false, 1999, 4, 3, "0-24 M 36", true},
    {"German H", Zone::Region200, false, 1998, 12, 24, "0-24 M 36", true},
    {"German HS", Zone::Region200, false, 1999, 5, 24, "0-2 M 36, 2-6 $ 120, 6-24 M 36", true},
};

// Looks the hint up by its letter. A letter outside the table gives "?", which equals none of the
// listed hints, so a mistyped piece fails the test instead of passing unseen. "P" and "S" are not
// in the table; the tests for them name their hints directly.
std::string ExpectedHint(const std::string& letter, bool holiday) {
  const struct {
    const char *letter, *plain, *holiday;
  } kHints[] = {{"M", "Mondscheintarif", "Mondschein-/Feiertagstarif"},
                {"$", "Nachttarif", "Nacht-/Feiertagstarif"},
                {"F", "Freizeittarif", "Freizeit-/Feiertagstarif"},
                {"V", "Vormittagstarif", "Vormittags-/Feiertagstarif"},
                {"N", "Nachmittagstarif", "Nachmittags-/Feiertagstarif"}};
  for (const auto& hint : kHints) {
    if (letter == hint.letter)
      return holiday ? hint.holiday : hint.plain;
  }
  return "?";
}

TEST(AdvanceUnit, GivesTheUnitLengthsOfEveryZoneAndKindOfDay) {
  for (const DayCase& day : kDays) {
    for (const Piece& piece : ParsePieces(day.lengths)) {
      // The first and the last minute of every hour of the piece.
      for (int hour = piece.from; hour < piece.to; ++hour) {
        // Periods change on the full hour, so these two minutes catch a change that comes too
        // early or too late. The piece 5-9 is asked at 5:00, 5:59 and so on up to 8:59.
        for (int minute : {0, 59}) {
          const Begun unit = BeginUnitAt(At(day.year, day.month, day.day, hour, minute), day.zone,
                                         day.city_weekend);
          // Names the day and time in a failure message, as one assertion serves all rows.
          const std::string where =
              std::string(day.label) + " " + std::to_string(hour) + ":" + std::to_string(minute);
          EXPECT_EQ(unit.letter, piece.letter) << where;
          EXPECT_EQ(unit.seconds, piece.seconds) << where;
          EXPECT_EQ(unit.hint, ExpectedHint(piece.letter, day.holiday_hints)) << where;
        }
      }
    }
  }
}

// Uses the same day as "City W", but with the moments written out, so that this check does not
// depend on ParsePieces reading the table correctly.
TEST(AdvanceUnit, PeriodBoundariesOnAWednesday) {
  const struct {
    int hour, minute;
    const char* letter;
    double seconds;
  } cases[] = {{1, 59, "M", 240}, {2, 0, "$", 240},   {8, 59, "F", 150}, {9, 0, "V", 90},
               {17, 59, "N", 90}, {20, 59, "F", 150}, {21, 0, "M", 240}};
  for (const auto& c : cases) {
    const Begun unit = BeginUnitAt(At(1999, 3, 17, c.hour, c.minute), Zone::City);
    EXPECT_EQ(unit.letter, c.letter) << c.hour << ":" << c.minute;
    EXPECT_EQ(unit.seconds, c.seconds) << c.hour << ":" << c.minute;
  }
}

// Saturday 20.03.1999: 36 s until 4:59, then 30 s from 5:00. A working day has 22.5 s under the
// same letter, so the letter alone would not show that the weekend length was taken.
TEST(AdvanceUnit, GermanCallWeekendUnitIsThirtySecondsWithTheFreizeitHint) {
  EXPECT_EQ(BeginUnitAt(At(1999, 3, 20, 4, 59), Zone::Region200).seconds, 36);
  const Begun unit = BeginUnitAt(At(1999, 3, 20, 5, 0), Zone::Region200);
  EXPECT_EQ(unit.letter, "F");
  EXPECT_EQ(unit.hint, "Freizeittarif");
  EXPECT_EQ(unit.seconds, 30);
  EXPECT_EQ(BeginUnitAt(At(1999, 3, 20, 21, 0), Zone::Region200).letter, "M");
}

TEST(AdvanceUnit, CityPlusUnitsWhileTheAllowanceLasts) {
  // With 399 of 400 units used, one is left and this unit still takes it; with 400 used the
  // ordinary tariff returns. Both units last 90 s at this hour, so only the letter and the hint
  // tell them apart.
  const Begun plus = BeginUnitAt(At(1999, 3, 17, 10), Zone::City, false, true, 399);
  EXPECT_EQ(plus.letter, "P");
  EXPECT_EQ(plus.hint, "CityPlus-Tarif");
  EXPECT_EQ(plus.seconds, 90);
  const Begun used_up = BeginUnitAt(At(1999, 3, 17, 10), Zone::City, false, true, 400);
  EXPECT_EQ(used_up.letter, "V");
  EXPECT_EQ(used_up.seconds, 90);
  // Allowance is left in these three cases, but the hour decides: night and Mondschein units keep
  // their own letter, and 20:59 is the last minute before Mondschein in which CityPlus applies.
  EXPECT_EQ(BeginUnitAt(At(1999, 3, 17, 4), Zone::City, false, true).letter, "$");
  EXPECT_EQ(BeginUnitAt(At(1999, 3, 17, 21), Zone::City, false, true).letter, "M");
  EXPECT_EQ(BeginUnitAt(At(1999, 3, 17, 20, 59), Zone::City, false, true).letter, "P");
  // With CityWeekend every weekend hour is Mondschein, and Mondschein is never CityPlus.
  EXPECT_EQ(BeginUnitAt(At(1999, 3, 21, 10), Zone::City, true, true).letter, "M");
  // T-Online on a holiday, with allowance left.
  EXPECT_EQ(BeginUnitAt(At(1998, 12, 24, 10), Zone::TOnline, false, true).letter, "P");
  // Regio Call never takes the allowance.
  EXPECT_EQ(BeginUnitAt(At(1999, 3, 17, 10), Zone::Region50, false, true).letter, "V");
  // An allowance that is no number counts as the default's 400, wherever it is read.
  EXPECT_EQ(BeginUnitAt(At(1999, 3, 17, 10), Zone::City, false, true, 0, "viel").letter, "P");
  // Together with the line above this fixes the fallback value from both sides: there are units
  // left at 0 used, and none at 400.
  EXPECT_EQ(BeginUnitAt(At(1999, 3, 17, 10), Zone::City, false, true, 400, "viel").letter, "V");
}

// The three moments are a working day, a holiday at night and a Saturday evening. In the other
// zones they would differ in letter or length; here the zone alone must decide.
TEST(AdvanceUnit, ServiceNumbersHaveOneLengthWhateverTheDay) {
  const struct {
    Zone zone;
    double seconds;
  } cases[] = {{Zone::WU82, 100}, {Zone::WU83, 30}, {Zone::WU85, 15}, {Zone::WU91, 6},
               {Zone::WU94, 9},   {Zone::WU97, 3},  {Zone::WU98, 2}};
  for (const auto& c : cases) {
    for (DateTime when : {At(1999, 3, 17, 10), At(1998, 12, 24, 3), At(1999, 3, 20, 22)}) {
      const Begun unit = BeginUnitAt(when, c.zone);
      EXPECT_EQ(unit.letter, "S");
      EXPECT_EQ(unit.hint, "Servicenummer");
      EXPECT_EQ(unit.seconds, c.seconds);
    }
  }
}

TEST(AdvanceUnit, HolidaysAndSpecialDaysLapseFromTheYear2000On) {
  // 24.12.2000 is a Sunday: weekend rules, but no holiday row any more.
  EXPECT_EQ(BeginUnitAt(At(2000, 12, 24, 10), Zone::Region200).seconds, 30);
  // 28.12.2000, a Thursday, is an ordinary working day.
  EXPECT_EQ(BeginUnitAt(At(2000, 12, 28, 10), Zone::Region50).letter, "V");
  // A Thursday in a much later year, again charged as an ordinary working day in the morning.
  EXPECT_EQ(BeginUnitAt(At(2026, 12, 24, 10), Zone::Region200).letter, "V");
  // The day before, of and after a holiday.
  EXPECT_EQ(BeginUnitAt(At(1999, 5, 31, 10), Zone::Region200).seconds, 13);
  // A Saturday, on which the weekend alone would give 30 s; the 36 s show that the holiday goes
  // before the weekend.
  EXPECT_EQ(BeginUnitAt(At(1999, 5, 1, 10), Zone::Region200).seconds, 36);
  // The Friday before has the 13 s of a working morning.
  EXPECT_EQ(BeginUnitAt(At(1999, 4, 30, 10), Zone::Region200).seconds, 13);
  // The Sunday after has the weekend's 30 s again.
  EXPECT_EQ(BeginUnitAt(At(1999, 5, 2, 10), Zone::Region200).seconds, 30);
}

// The nationwide holidays of 1998 and Ascension Day 1999 are holidays like the others: a
// weekday among them is charged with the holiday rates.
TEST(AdvanceUnit, EveryNationwideHolidayOf1998And1999) {
  // All of these are weekdays, so at noon the weekend rules cannot give the expected result by
  // chance. An unrecognised date would show as "N" with 90 s in the City zone and as 14 s in the
  // Region200 zone.
  const DateTime holidays[] = {At(1998, 1, 1, 12),  At(1998, 4, 10, 12), At(1998, 4, 13, 12),
                               At(1998, 5, 1, 12),  At(1998, 5, 21, 12), At(1998, 6, 1, 12),
                               At(1999, 5, 13, 12), At(1999, 4, 5, 12)};
  for (const DateTime day : holidays) {
    const Begun city = BeginUnitAt(day, Zone::City);
    EXPECT_EQ(city.letter, "F") << FormatLongDate(day);
    EXPECT_EQ(city.hint, "Freizeit-/Feiertagstarif") << FormatLongDate(day);
    EXPECT_EQ(city.seconds, 150) << FormatLongDate(day);
    EXPECT_EQ(BeginUnitAt(day, Zone::Region200).seconds, 36) << FormatLongDate(day);
  }
  // The days around Ascension Day 1999 and the same dates in 2000 are working days.
  for (const DateTime day : {At(1999, 5, 12, 12), At(1999, 5, 14, 12), At(2000, 6, 1, 12)})
    EXPECT_EQ(BeginUnitAt(day, Zone::City).letter, "N") << FormatLongDate(day);
}

// The second unit begins twelve hours after the first, yet the end comes to 90 + 240 = 330 s. The
// moment passed in chooses the tariff only; the end is a running sum of lengths, counted from the
// zero of a fresh state.
TEST(AdvanceUnit, UnitEndMovesOnFromThePreviousEnd) {
  CoreState state;
  state.Meter.ActiveZone = Zone::City;
  AdvanceUnit(state.Meter, state.Display, state.Menu, state.Settings, At(1999, 3, 17, 10));
  AdvanceUnit(state.Meter, state.Display, state.Menu, state.Settings, At(1999, 3, 17, 22));
  EXPECT_NEAR(state.Meter.UnitEnd * kSecondsPerDay, 90 + 240, 1e-6);
}

}  // namespace
}  // namespace tarivo
