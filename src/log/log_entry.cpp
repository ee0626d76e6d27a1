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

bool IsLogHead(std::string_view text) {
  const auto digits = [&text](size_t from, size_t count) {
    for (size_t i = from; i < from + count; ++i) {
      if (text[i] < '0' || text[i] > '9')
        return false;
    }
    return true;
  };
  return text.size() == kLogHeadLength && text[2] == '.' && text[3] == ' ' && digits(4, 2) &&
         text[6] == '.' && digits(7, 2) && text[9] == '.' && digits(10, 4) && text[14] == ' ' &&
         digits(15, 2) && text[17] == ':' && digits(18, 2) && text[20] == ':' && digits(21, 2) &&
         text[23] == ' ';
}

std::string LogTail(DateTime start_time, DateTime elapsed, const MeterDisplay& display,
                    const std::string& connection_name) {
  std::string amount = display.LblBetrag.Caption;
  if (amount.size() < 6)
    amount.insert(0, 6 - amount.size(), ' ');
  const DateTime online = ParseTime(display.LblZeit.Caption).value_or(0.0);
  const int units = ParseWholeNumber(display.LblEinheiten.Caption).value_or(0);
  char units_text[16];
  std::snprintf(units_text, sizeof units_text, "%3d", units);

  std::string tail = FormatTime(start_time + online);
  // The display shows the time of day of the online time; the log keeps whole hours.
  tail += ' ';
  tail += ToMilliseconds(elapsed) >= kMillisecondsPerDay ? FormatDuration(elapsed)
                                                         : display.LblZeit.Caption;
  tail += ' ' + display.LblZone.Caption;
  tail += ' ' + display.LblTarif.Caption;
  tail += ' ';
  tail += units_text;
  tail += ' ' + amount;
  if (!connection_name.empty()) {
    tail += ' ';
    for (const char c : connection_name)
      tail += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? ' ' : c;
  }
  return tail;
}

}  // namespace tarivo
