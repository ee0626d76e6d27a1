#include "log/log_entry.h"

#include <cstdio>

#include "base/number_format.h"
#include "state/meter_display.h"

namespace tarivo {

std::string LogHead(DateTime start_time) {
  std::string head(WeekdayAbbreviation(start_time));
  head += ". ";
  head += FormatLongDate(start_time);
  head += ' ';
  head += FormatTime(start_time);
  head += ' ';
  return head;
}

std::string LogTail(DateTime start_time, const MeterDisplay& display,
                    const std::string& connection_name) {
  std::string amount = display.LblBetrag.Caption;
  if (amount.size() < 6)
    amount.insert(0, 6 - amount.size(), ' ');
  const DateTime online = ParseTime(display.LblZeit.Caption).value_or(0.0);
  const int units = ParseWholeNumber(display.LblEinheiten.Caption).value_or(0);
  char units_text[16];
  std::snprintf(units_text, sizeof units_text, "%3d", units);

  std::string tail = FormatTime(start_time + online);
  tail += ' ' + display.LblZeit.Caption;
  tail += ' ' + display.LblZone.Caption;
  tail += ' ' + display.LblTarif.Caption;
  tail += ' ';
  tail += units_text;
  tail += ' ' + amount;
  if (!connection_name.empty())
    tail += ' ' + connection_name;
  return tail;
}

}  // namespace tarivo
