#pragma once

#include <string>
#include <string_view>

#include <optional>

#include "base/date_time.h"
#include "platform/dial_up_network.h"
#include "tariff/ruleset_cost.h"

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
// The longest line a writer makes (a longer connection name is cut), so that a reader can
// tell a line from a file's worth of garbage.
inline constexpr size_t kLongestLogLine = 4096;

// The head of the line of a connection that began at `start_time`.
std::string LogHead(DateTime start_time);
// Whether `text` (24 characters) is such a head: "Mo. 15.03.1999 14:05:33 ".
bool IsLogHead(std::string_view text);
// Whether `text` is the beginning of such a head, cut short: "Di. 02.03.19".
bool IsLogHeadFragment(std::string_view text);
// Whether a tail ("11:33:00 01:33:00 C V ...") belongs to a head: its logout is the head's
// login and its duration, past midnight as often as the duration says.
bool TailFitsHead(std::string_view head, std::string_view tail);
// The tail as the display reads now: the online time, zone and tariff letters, units and
// amount of `display`; the logout time is start_time plus the online time. A connection of
// 24 hours or more gets its whole hours (`elapsed`, days): "27:00:00". Control characters
// of the name become blanks, so that the line stays one line; the name is cut where the
// line would grow past kLongestLogLine.
// `amount`, when given, is written instead of the display's amount.
std::string LogTail(DateTime start_time, DateTime elapsed, const MeterDisplay& display,
                    const std::string& connection_name, std::string_view amount = {});

// A connection metered by a ruleset has the zone letter "R" and keeps the ruleset's file
// name in brackets before its connection name: "[citycall.rst] Internet". Only the zone
// letter makes a line a ruleset's, so no connection name can pass for one.
std::string RulesetLogName(std::string_view file_name, std::string_view connection_name);
struct RulesetLogTag {
  std::string_view file_name;        // "citycall.rst"
  std::string_view connection_name;  // "Internet", or empty
};
// The tag of a line's zone letter and name field; nullopt for a line of a built-in zone or
// a name field without the tag.
std::optional<RulesetLogTag> ReadRulesetLogName(std::string_view zone_letter,
                                                std::string_view name_field);
// The bytes a connection moved stand in its line's name field before the connection name
// (after a ruleset's tag): "{E=250000 S=1234} Internet", E received, S sent; a line whose
// bytes are unknown has none. A connection name that begins with "{" is written behind an
// empty tag, "{} {name", so that no name can pass for the bytes.
std::string TrafficLogName(const std::optional<TrafficCounters>& bytes,
                           std::string_view connection_name);
struct TrafficLogTag {
  std::optional<TrafficCounters> bytes;
  std::string_view connection_name;
};
// The bytes and the connection name of a name field (without a ruleset's tag).
TrafficLogTag ReadTrafficLogName(std::string_view name_field);

// The amount column of such a line: two decimals, as every reader of the log takes them,
// of the amount rounded to the ruleset's digits when it has fewer ("1" gives "1,00").
std::string RulesetLogAmount(RulesetCost amount, int digits);

}  // namespace tarivo
