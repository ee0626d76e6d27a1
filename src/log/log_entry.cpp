#include "log/log_entry.h"

#include <cstdio>

#include "base/number_format.h"
#include "base/text.h"
#include "state/meter_display.h"
#include "tariff/ruleset.h"

namespace tarivo {

// The parts must add up to kLogHeadLength: 4 for "Mo. ", 10 for the date, a blank, 8 for the time
// and a blank make 24.
std::string LogHead(DateTime start_time) {
  std::string head(WeekdayAbbreviation(start_time));
  head += ". ";
  head += FormatLongDate(start_time);
  head += ' ';
  head += FormatTime(start_time);
  head += ' ';
  return head;
}

namespace {

// The shape of a head: "A" a letter, "0" a digit, anything else itself.
constexpr std::string_view kHeadPattern = "AA. 00.00.0000 00:00:00 ";

// Accepts the pattern cut at any length, even an empty text, so the callers settle the length.
// Only the shape counts: "Xx. 99.99.9999" fits too.
bool FollowsHeadPattern(std::string_view text) {
  if (text.size() > kHeadPattern.size())
    return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool fits = kHeadPattern[i] == 'A'   ? (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')
                      : kHeadPattern[i] == '0' ? c >= '0' && c <= '9'
                                               : c == kHeadPattern[i];
    if (!fits)
      return false;
  }
  return true;
}

}  // namespace

bool IsLogHead(std::string_view text) {
  return text.size() == kLogHeadLength && FollowsHeadPattern(text);
}

bool IsLogHeadFragment(std::string_view text) {
  return !text.empty() && text.size() < kLogHeadLength && FollowsHeadPattern(text);
}

std::string LogTail(DateTime start_time, DateTime elapsed, const MeterDisplay& display,
                    const std::string& connection_name, std::string_view amount_text) {
  std::string amount(amount_text.empty() ? std::string_view(display.LblBetrag.Caption)
                                         : amount_text);
  if (amount.size() < 6)
    amount.insert(0, 6 - amount.size(), ' ');
  const DateTime online = ParseTime(display.LblZeit.Caption).value_or(0.0);
  // Units in 64 bits, right-aligned in at least three places as "%3d" puts them.
  std::string units_text = std::to_string(ParseCount(display.LblEinheiten.Caption).value_or(0));
  if (units_text.size() < 3)
    units_text.insert(0, 3 - units_text.size(), ' ');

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
    for (const char c : connection_name) {
      // Cut between characters, not within one of UTF-8's sequences.
      if (kLogHeadLength + tail.size() >= kLongestLogLine - 4 &&
          (static_cast<unsigned char>(c) & 0xC0) != 0x80)
        break;
      tail += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? ' ' : c;
    }
  }
  return tail;
}

bool TailFitsHead(std::string_view head, std::string_view tail) {
  // The duration runs to the next blank, as its hours may need more than two digits. The lengths
  // are tested before any substr, which throws when its start lies past the end.
  const size_t duration_end = tail.find(' ', 9);
  if (head.size() < kLogHeadLength || tail.size() < 9 || duration_end == std::string_view::npos)
    return false;
  const std::optional<DateTime> login = ParseTime(head.substr(15, 8));
  const std::optional<DateTime> logout = ParseTime(tail.substr(0, 8));
  const std::optional<DateTime> duration = ParseDuration(tail.substr(9, duration_end - 9));
  if (!login || !logout || !duration)
    return false;
  // In whole seconds, as the columns hold them.
  const auto seconds = [](DateTime value) { return (ToMilliseconds(value) + 500) / 1000; };
  // Both sides are reduced to a time of day: login 23:50:00 (85800) plus 27:00:00 (97200) is
  // 183000, which leaves 10200, a logout at 02:50:00.
  constexpr int64_t kSecondsOfADay = 86'400;
  return seconds(*logout) % kSecondsOfADay ==
         (seconds(*login) + seconds(*duration)) % kSecondsOfADay;
}

std::string RulesetLogName(std::string_view file_name, std::string_view connection_name) {
  std::string name = "[" + std::string(file_name) + "]";
  if (!connection_name.empty())
    name += " " + std::string(connection_name);
  return name;
}

std::optional<RulesetLogTag> ReadRulesetLogName(std::string_view zone_letter,
                                                std::string_view name_field) {
  if (zone_letter != kRulesetZoneLetter || name_field.empty() || name_field.front() != '[')
    return std::nullopt;
  // A ruleset's file name ends in ".rst"; the tag ends at the first "]" after that.
  constexpr std::string_view kEnd = ".rst]";
  size_t end = std::string_view::npos;
  // Looks for the whole ending and not just a bracket, since a file name may hold "]" itself:
  // "[a].rst] X" gives "a].rst" and "X".
  for (size_t at = 1; at + kEnd.size() <= name_field.size(); ++at) {
    if (EqualsIgnoreCase(name_field.substr(at, kEnd.size()), kEnd)) {
      end = at + kEnd.size();
      break;
    }
  }
  if (end == std::string_view::npos)
    return std::nullopt;
  RulesetLogTag tag;
  // `end` counts both brackets: in "[citycall.rst] Internet" it is 14, which leaves 12 characters
  // for the file name.
  tag.file_name = name_field.substr(1, end - 2);
  std::string_view rest = name_field.substr(end);
  if (!rest.empty() && rest.front() == ' ')
    rest.remove_prefix(1);
  tag.connection_name = rest;
  return tag;
}

std::string TrafficLogName(const std::optional<TrafficCounters>& bytes,
                           std::string_view connection_name) {
  std::string tag;
  if (bytes) {
    tag = "{E=" + std::to_string(bytes->received) + " S=" + std::to_string(bytes->sent) + "}";
  } else if (!connection_name.empty() && connection_name.front() == '{') {
    tag = "{}";
  }
  // The blank is written only between a tag and a name, so neither stands with a stray one.
  if (tag.empty() || connection_name.empty())
    return tag.empty() ? std::string(connection_name) : tag;
  return tag + " " + std::string(connection_name);
}

TrafficLogTag ReadTrafficLogName(std::string_view name_field) {
  // Starts as the answer for a field without a tag: each early return below hands back the whole
  // field as the name, with no bytes.
  TrafficLogTag read{std::nullopt, name_field};
  if (name_field.empty() || name_field.front() != '{')
    return read;
  const size_t close = name_field.find('}');
  // The brace must end the field or be followed by a blank; "{a}b" is an ordinary name.
  if (close == std::string_view::npos ||
      (close + 1 < name_field.size() && name_field[close + 1] != ' '))
    return read;
  const std::string_view inside = name_field.substr(1, close - 1);
  const auto number = [](std::string_view text, std::string_view key) -> std::optional<int64_t> {
    // At most 18 digits are taken, so the value cannot overflow an int64_t.
    if (text.substr(0, key.size()) != key || text.size() == key.size() ||
        text.size() > key.size() + 18)
      return std::nullopt;
    int64_t value = 0;
    for (const char c : text.substr(key.size())) {
      if (c < '0' || c > '9')
        return std::nullopt;
      value = value * 10 + (c - '0');
    }
    return value;
  };
  // An empty tag gives no bytes but is still taken off: "{} {name" reads as "{name".
  if (!inside.empty()) {
    const size_t blank = inside.find(' ');
    if (blank == std::string_view::npos)
      return read;
    const std::optional<int64_t> received = number(inside.substr(0, blank), "E=");
    const std::optional<int64_t> sent = number(inside.substr(blank + 1), "S=");
    if (!received || !sent)
      return read;
    // Set only once both numbers read, so a half-readable tag never yields bytes.
    read.bytes = TrafficCounters{*received, *sent};
  }
  // Skips the brace and its blank; the minimum keeps the start within a field that ends at the
  // brace.
  read.connection_name = name_field.substr(std::min(close + 2, name_field.size()));
  return read;
}

std::string RulesetLogAmount(RulesetCost amount, int digits) {
  const int64_t hundredths = HundredthsOf(amount, digits);
  // One digit of cents needs a leading zero: 105 hundredths give "1,05", not "1,5".
  const std::string cents = std::to_string(hundredths % 100);
  return std::to_string(hundredths / 100) + "," + (cents.size() < 2 ? "0" : "") + cents;
}

}  // namespace tarivo
