#pragma once

#include <string>
#include <string_view>

#include "base/date_time.h"

namespace tarivo {

struct MeterDisplay;

// One connection's line of the log file, in fixed columns:
//   Mo. 15.03.1999 14:05:33 14:22:10 00:16:37 C N  12   1,45 Internet
// It is written in two pieces: the head (weekday, date, login time and a blank, always 24
// characters) when the meter starts, and the tail (logout, duration, zone and tariff
// letters, units, amount, name) when it ends.

inline constexpr const char* kLogHeaderLine =
    "WT: Datum:     Login:   Logout:  Dauer:   Z T GE: DM:    Verbindung:";
inline constexpr size_t kLogHeadLength = 24;

// The head of the line of a connection that began at `start_time`.
std::string LogHead(DateTime start_time);
// Whether `text` (24 characters) is such a head: "Mo. 15.03.1999 14:05:33 ".
bool IsLogHead(std::string_view text);
// The tail as the display reads now: the online time, zone and tariff letters, units and
// amount of `display`; the logout time is start_time plus the online time. A connection of
// 24 hours or more gets its whole hours (`elapsed`, days): "27:00:00". Control characters
// of the name become blanks, so that the line stays one line.
std::string LogTail(DateTime start_time, DateTime elapsed, const MeterDisplay& display,
                    const std::string& connection_name);

}  // namespace tarivo
