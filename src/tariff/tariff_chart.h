#pragma once

#include <string>
#include <vector>

#include "base/date_time.h"
#include "tariff/ruleset.h"
#include "tariff/zone.h"

namespace tarivo {

// The kind of day the tariff overview shows: "Werktagstarif", "Wochenendtarif",
// "Feiertagstarif", or "Datum:", the rules of one date (the special days between the
// holidays have rules of their own that no kind of day shows).
enum class ChartDay : int { Werktag = 0, Wochenende = 1, Feiertag = 2, Datum = 3 };
// What the bars measure: "Sekunden/Einheit", "DM/Minute", "DM/Stunde".
enum class ChartDisplay : int { SecondsPerUnit = 0, DmPerMinute = 1, DmPerHour = 2 };

inline constexpr int kChartDayCount = 3;  // the kinds of day, without Datum
inline constexpr int kChartDayChoices = 4;
inline constexpr int kChartDisplayCount = 3;

// The choices of the tariff overview.
struct ChartChoice {
  Zone zone = Zone::City;
  ChartDay day = ChartDay::Werktag;
  DateTime date = 0.0;  // the day whose rules Datum shows
  ChartDisplay display = ChartDisplay::SecondsPerUnit;
  bool isdn = false;
  bool city_weekend = false;
  bool city_plus = false;  // counts only with SecondsPerUnit (CityPlusCounts)
  // A ruleset's tariff shown instead of `zone`: the bars of `date`, whatever `day` says.
  const Ruleset* ruleset = nullptr;
};

// The colours of the bars: red with black text for seconds, blue with white text for DM per
// minute, navy with white text for DM per hour.
enum class ChartColor { Red, Blue, Navy };

// One bar of the chart over the hours from `from_hour` to `to_hour` (0 to 24).
struct ChartBar {
  int from_hour = 0;
  int to_hour = 24;
  // The same to the minute: a ruleset's rules change at any minute of the day.
  int from_minute = 0;
  int to_minute = 24 * 60;
  std::string label;    // "240", "22,5", "0,13", "unbegrenzt"
  double fraction = 0;  // height as a share of the chart's height, before pixels
};

struct TariffChart {
  std::vector<ChartBar> bars;
  ChartColor color = ChartColor::Red;
  // The bars stand where their minutes fall, not in the seven periods of the tables.
  bool by_minutes = false;
  // The currency of the amounts per minute and per hour: DM, or the ruleset's.
  std::string currency = "DM";
};

// The CityPlus option of the overview applies to the seconds display only.
bool CityPlusCounts(ChartDisplay display);

// The bars for a choice: one over the whole day for a service zone, else one per
// time-of-day period (00-02, 02-05, 05-09, 09-12, 12-18, 18-21, 21-24), with the unit
// lengths the meter itself would use for a unit beginning in that period on such a day.
// A ruleset's chart has a bar for each stretch of the day in which a connection that begins
// then starts with the same step.
TariffChart TariffChartOf(const ChartChoice& choice);

// The period boundaries in hours, and the names of the seven periods under the chart.
inline constexpr int kChartHours[8] = {0, 2, 5, 9, 12, 18, 21, 24};
extern const char* const kChartPeriodNames[7];

// The horizontal pixel of the boundary `index` (0 to 7) on a chart `width` pixels wide: the
// boundaries sit at 0, 40, 100, 180, 240, 360, 420 and 482 on a scale of 480.
int ChartBoundaryPixel(int index, int width);
// The top of a bar of `fraction` on a chart `height` pixels high.
int ChartBarTop(double fraction, int height);
// The pixel of the time line at `hour`:`minute`.
int ChartTimePixel(int hour, int minute, int width);

}  // namespace tarivo
