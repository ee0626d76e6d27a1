/*
 * Reads the text of a ruleset file into a Ruleset, or gives the line and reason of the first thing
 * it refuses. ReadRuleset makes the text UTF-8, strips comments and blanks and hands each
 * statement to a Reader, which treats `on` rules and key=value settings apart. Free functions turn
 * the single values into costs, milliseconds, bytes, days and times, and throw a Refusal when one
 * does not fit. ReadRuleset catches it and adds the line it had reached. Finish comes after the
 * last line, as it checks what only the whole file can show.
 */
#include "tariff/ruleset_reader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

#include "base/cp1252.h"
#include "base/text.h"

namespace tarivo {
namespace {

// What is wrong with a line; ReadRuleset adds the file and the line.
struct Refusal {
  std::string what;
};

[[noreturn]] void Refuse(std::string what) {
  throw Refusal{std::move(what)};
}

// Refuses with the likely meaning of the text, where there is one.
[[noreturn]] void Refuse(std::string what, const std::optional<std::string>& meant) {
  if (meant)
    what += ", gemeint ist wohl " + *meant;
  Refuse(std::move(what));
}

// A text of the file as a message quotes it: cut short, and with its control characters
// (a binary file's) as "?", so that no message carries them to a terminal or a window.
std::string Quoted(std::string_view text) {
  constexpr size_t kShown = 40;
  std::string shown(TruncateCharacters(text, kShown));
  // Noted before the loop, which may itself shorten `shown` when it replaces a two-byte control
  // character by one "?".
  const bool cut = shown.size() < text.size();
  for (size_t i = 0; i < shown.size(); ++i) {
    const auto c = static_cast<unsigned char>(shown[i]);
    if (c < 0x20 || c == 0x7F) {
      shown[i] = '?';
    } else if (c == 0xC2 && i + 1 < shown.size() &&
               static_cast<unsigned char>(shown[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(shown[i + 1]) <= 0x9F) {
      shown.replace(i, 2, "?");  // a control character of Latin-1's upper half
    }
  }
  if (cut)
    shown += "…";
  return "„" + shown + "“";
}

// Changes ASCII letters only, whatever the locale, so the bytes of longer UTF-8 characters pass
// through as they are and the length stays the same.
char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  std::transform(lowered.begin(), lowered.end(), lowered.begin(), Lower);
  return lowered;
}

// The text without its comment and the blanks around it.
std::string_view Statement(std::string_view line) {
  // A "#" ends the statement wherever it stands, even in a value: "name=Tarif #1" leaves
  // "name=Tarif". Without one, find gives npos and substr takes the whole line.
  return Trim(line.substr(0, line.find('#')));
}

// Splits `text` at `separator`; an empty text gives no parts.
std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
  // The parts are views into `text`, which must outlive them. Empty parts between separators are
  // kept, so "a,,b" gives three and ReadDays can refuse the gap.
  std::vector<std::string_view> parts;
  if (Trim(text).empty())
    return parts;
  size_t from = 0;
  while (true) {
    const size_t at = text.find(separator, from);
    parts.push_back(Trim(text.substr(from, at - from)));
    if (at == std::string_view::npos)
      return parts;
    from = at + separator.size();
  }
}

// The text with each `from` replaced by `to`.
std::string Replaced(std::string_view text, char from, char to) {
  std::string replaced(text);
  std::replace(replaced.begin(), replaced.end(), from, to);
  return replaced;
}

RulesetCost ReadCost(std::string_view text) {
  text = Trim(text);
  const std::optional<RulesetCost> cost = RulesetCost::Parse(text);
  if (!cost) {
    // A decimal comma, as German amounts are written.
    const std::string with_point = Replaced(text, ',', '.');
    std::optional<std::string> meant;
    // Suggested only when the changed text reads as a cost: "0,12" gives "0.12", but "1.000,50"
    // would have two points and gets no suggestion. A comma arrives here only from settings
    // without parentheses, as the others are split at their commas first.
    if (with_point != text && RulesetCost::Parse(with_point))
      meant = with_point;
    Refuse(Quoted(text) +
               " ist kein Betrag (eine Zahl mit Dezimalpunkt, höchstens 9 Stellen davor und 18 "
               "danach)",
           meant);
  }
  return *cost;
}

// A number of seconds as milliseconds, rounded half up: "90", "22.5", "158.4". A length
// is 0 (until another rule counts) or at least a second; AFTER may be 0.
int64_t ReadSeconds(std::string_view text, bool is_length) {
  text = Trim(text);
  const std::optional<RulesetCost> value = RulesetCost::Parse(text);
  if (!value) {
    const bool digits =
        !text.empty() && text.find_first_not_of("0123456789.") == std::string_view::npos;
    Refuse(Quoted(text) + (digits ? " Sekunden sind zu lang (höchstens 1000000000)"
                                  : " ist keine Zahl von Sekunden"));
  }
  // Both bounds are tested on the exact value, before rounding. A length of 0.0004 is refused
  // here; rounded first it would become 0 and mean a step that lasts until another rule counts.
  if (is_length && !value->IsZero() && *value < RulesetCost::Whole(1))
    Refuse("die Länge " + Quoted(text) + " ist kürzer als 1 Sekunde");
  if (RulesetCost::Whole(kRulesetMaximumSeconds) < *value)
    Refuse(Quoted(text) + " Sekunden sind zu lang (höchstens 1000000000)");
  // Three decimals of a second are milliseconds: "22.5" gives 22500. The upper bound above keeps
  // the result far below the int64_t limit.
  return value->RoundedUnits(3);
}

// The most bytes a block or an allowance may state: a petabyte, far beyond any tariff, so
// that sums of blocks cannot overflow.
constexpr int64_t kRulesetMaximumBytes = 1'000'000'000'000'000;

// A whole number of bytes, at least `least`: "102400", "1048576".
int64_t ReadBytes(std::string_view text, int64_t least) {
  text = Trim(text);
  int64_t value = 0;
  // from_chars stops at the first character that does not belong to the number, so "1024 KB"
  // leaves `end` short of the text's end and is refused. A number too long for int64_t passes this
  // first test to get the message about size, and a negative one falls below `least`.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || end != text.data() + text.size() ||
      (error != std::errc() && error != std::errc::result_out_of_range))
    Refuse(Quoted(text) + " ist keine ganze Zahl von Bytes");
  if (error == std::errc::result_out_of_range || value > kRulesetMaximumBytes)
    Refuse(Quoted(text) + " Bytes sind zu viele (höchstens 1000000000000000)");
  if (value < least)
    Refuse(least == 1 ? "ein Block hat mindestens 1 Byte, nicht " + Quoted(text)
                      : Quoted(text) + " Bytes sind weniger als " + std::to_string(least));
  return value;
}

// Takes a minus sign as well, so the caller has to test the range. A number past what an int holds
// is refused with the same message as a text that is none.
int ReadWholeNumber(std::string_view text) {
  text = Trim(text);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size())
    Refuse(Quoted(text) + " ist keine ganze Zahl");
  return value;
}

// The values inside the parentheses of "(a, b, c)"; `what` names the statement.
std::vector<std::string_view> Parenthesized(std::string_view text, std::string_view what,
                                            std::string_view form = "(Betrag, Sekunden)") {
  text = Trim(text);
  // The size is tested first, because front() and back() of an empty view are undefined.
  if (text.size() < 2 || text.front() != '(' || text.back() != ')')
    Refuse(std::string(what) + " erwartet Werte in Klammern: " + std::string(form));
  const std::string_view inside = text.substr(1, text.size() - 2);
  if (inside.find_first_of("()") != std::string_view::npos)
    Refuse("Klammern in Klammern sind nicht erlaubt: " + Quoted(text));
  // Empty parentheses give no values at all, which the callers' tests of the number of values
  // refuse.
  return Split(inside, ",");
}

struct RateWithAfter {
  RulesetRate rate;
  // Empty when no third value was given, which differs from 0: "default=(0.12, 60, 0)" makes a
  // rule, "default=(0.12, 60)" the default.
  std::optional<int64_t> after_ms;
};

// The values of "(COST, SECONDS)" or, where allowed, "(COST, SECONDS, AFTER)".
RateWithAfter RateOf(const std::vector<std::string_view>& values, std::string_view what,
                     bool after_allowed) {
  if (values.size() != 2 && !(after_allowed && values.size() == 3)) {
    Refuse(std::string(what) + (after_allowed ? " erwartet (Betrag, Sekunden) oder (Betrag, "
                                                "Sekunden, nach Sekunden)"
                                              : " erwartet (Betrag, Sekunden)"));
  }
  RateWithAfter read;
  // "(0.12, 60, 300)" gives a cost of 0.12, a length of 60000 ms and an AFTER of 300000 ms. The
  // values are read in the order written, so the first wrong one is the one reported.
  read.rate.cost = ReadCost(values[0]);
  read.rate.length_ms = ReadSeconds(values[1], true);
  if (values.size() == 3)
    read.after_ms = ReadSeconds(values[2], false);
  return read;
}

RateWithAfter ReadRate(std::string_view text, std::string_view what, bool after_allowed) {
  return RateOf(Parenthesized(text, what), what, after_allowed);
}

// The values of "(COST, BYTES)".
RulesetVolume VolumeOf(const std::vector<std::string_view>& values, std::string_view what) {
  if (values.size() != 2)
    Refuse(std::string(what) + " erwartet (Betrag, Bytes)");
  return {ReadCost(values[0]), ReadBytes(values[1], 1)};
}

// Sunday comes first because the index is also the bit in RulesetDayItem::weekdays and the weekday
// number the price calculation tests. The German tables in LikelyWeekday and FirstUncoveredMoment
// have to keep the same order.
constexpr std::array<std::string_view, 7> kWeekdayNames = {
    "sunday", "monday", "tuesday", "wednesday", "thursday", "friday", "saturday"};

std::optional<int> WeekdayOf(std::string_view name) {
  const std::string lowered = Lowered(name);
  for (size_t i = 0; i < kWeekdayNames.size(); ++i) {
    if (kWeekdayNames[i] == lowered)
      return static_cast<int>(i);
  }
  return std::nullopt;
}

// The weekday a file likely means by a German name or a short form of one or of the
// English name: "montag", "mon", "Sa". Only a form that fits a single weekday counts.
std::optional<std::string> LikelyWeekday(std::string_view name) {
  constexpr std::array<std::string_view, 7> kGerman = {
      "sonntag", "montag", "dienstag", "mittwoch", "donnerstag", "freitag", "samstag"};
  const std::string lowered = Lowered(Trim(name));
  // The other German name of Saturday, for which the table has no second place.
  if (lowered == "sonnabend")
    return std::string(kWeekdayNames[6]);
  // One letter says too little: "s" and "m" each fit two days, and an empty text would be the
  // beginning of all seven.
  if (lowered.size() < 2)
    return std::nullopt;
  std::optional<size_t> found;
  for (size_t i = 0; i < kWeekdayNames.size(); ++i) {
    // "mo" begins both "monday" and "montag", but at the same index, so it still means a single
    // day. A text longer than a name, such as "mondays", fits nothing.
    const bool fits = kWeekdayNames[i].substr(0, lowered.size()) == lowered ||
                      kGerman[i].substr(0, lowered.size()) == lowered;
    if (!fits)
      continue;
    if (found && *found != i)
      return std::nullopt;
    found = i;
  }
  if (!found)
    return std::nullopt;
  return std::string(kWeekdayNames[*found]);
}

// The likely meaning of a range of weekdays written with German names or short forms.
std::optional<std::string> LikelyWeekdayRange(std::string_view first, std::string_view last) {
  // An end that is already right is only put in lower case, so "Montag..Friday" becomes
  // "monday..friday". The suggestion needs both ends; one that stays unknown leaves the message
  // without it.
  const auto from = WeekdayOf(first) ? std::optional(Lowered(Trim(first))) : LikelyWeekday(first);
  const auto to = WeekdayOf(last) ? std::optional(Lowered(Trim(last))) : LikelyWeekday(last);
  if (!from || !to)
    return std::nullopt;
  return *from + ".." + *to;
}

// "12/25" (month first) or "25.12" (day first) as month * 100 + day; nullopt when the
// text has neither form, a refusal when it has one but names no date.
std::optional<int> DateOf(std::string_view text) {
  const size_t slash = text.find('/');
  const size_t point = text.find('.');
  // Exactly one of the two signs has to be there, since it alone tells which number is the month.
  // Each side then needs one or two digits, so "25.12." and "24.12.98" are no dates here, and
  // ReadDayItem refuses them.
  if ((slash == std::string_view::npos) == (point == std::string_view::npos))
    return std::nullopt;
  const size_t at = slash != std::string_view::npos ? slash : point;
  const std::string_view first = Trim(text.substr(0, at));
  const std::string_view second = Trim(text.substr(at + 1));
  const auto number = [](std::string_view digits) -> std::optional<int> {
    if (digits.empty() || digits.size() > 2 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return std::nullopt;
    return std::stoi(std::string(digits));
  };
  const std::optional<int> a = number(first);
  const std::optional<int> b = number(second);
  if (!a || !b)
    return std::nullopt;
  const bool month_first = slash != std::string_view::npos;
  const int month = month_first ? *a : *b;
  const int day = month_first ? *b : *a;
  const auto exists = [](int m, int d) {
    // February has 29 days because no year is stated: 2/29 is accepted and simply matches no day
    // in other years. The month is tested before it is used as an index.
    constexpr std::array<int, 12> kDays = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m >= 1 && m <= 12 && d >= 1 && d <= kDays[m - 1];
  };
  if (!exists(month, day)) {
    // The other order of the two forms: "25/12" for 25.12, "12.25" for 12/25.
    std::optional<std::string> meant;
    if (exists(day, month)) {
      meant = month_first ? std::string(first) + "." + std::string(second)
                          : std::string(first) + "/" + std::string(second);
    }
    Refuse("das Datum " + Quoted(text) + " gibt es nicht", meant);
  }
  // 12/25 becomes 1225. The numbers sort as the dates do within a year, which the comparison with
  // a range relies on.
  return month * 100 + day;
}

std::optional<int> EasterOffsetOf(std::string_view text) {
  const std::string lowered = Lowered(text);
  // "easter" alone gives 0, "easter-2" gives -2 (Good Friday), and "easter + 1" gives 1, since the
  // blanks around the sign are trimmed. A longer word such as "eastern" is left to the caller to
  // refuse.
  if (lowered.rfind("easter", 0) != 0)
    return std::nullopt;
  const std::string_view rest = Trim(std::string_view(lowered).substr(6));
  if (rest.empty())
    return 0;
  if (rest[0] != '+' && rest[0] != '-')
    return std::nullopt;
  // At most three digits are taken, so stoi cannot overflow.
  const std::string_view digits = Trim(rest.substr(1));
  if (digits.empty() || digits.size() > 3 ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    Refuse(Quoted(text) + " ist kein Ostertag (easter, easter+N oder easter-N)");
  const int days = std::stoi(std::string(digits));
  return rest[0] == '+' ? days : -days;
}

// Tries a range first, then a weekday, a date and an Easter day. WeekdayOf, DateOf and
// EasterOffsetOf give nullopt for a text of another kind, which lets the next one try; the last
// two throw for a text of their own kind that names no day.
RulesetDayItem ReadDayItem(std::string_view text) {
  RulesetDayItem item;
  const size_t range = text.find("..");
  if (range != std::string_view::npos) {
    const std::string_view first = Trim(text.substr(0, range));
    const std::string_view last = Trim(text.substr(range + 2));
    if (const auto from = WeekdayOf(first)) {
      const std::optional<int> to = WeekdayOf(last);
      if (!to)
        Refuse(Quoted(last) + " ist kein Wochentag (monday … sunday)", LikelyWeekday(last));
      item.kind = RulesetDayItem::Kind::Weekdays;
      // Forward through the week, past Sunday.
      for (int day = *from;; day = (day + 1) % 7) {
        // friday..monday sets bits 5, 6, 0 and 1. The end is tested after its bit is set, so
        // monday..monday is one day, not a walk around the week. Both ends lie in 0 to 6, so the
        // loop meets its end within seven rounds.
        item.weekdays |= 1u << day;
        if (day == *to)
          break;
      }
      return item;
    }
    const std::optional<int> from = DateOf(first);
    const std::optional<int> to = DateOf(last);
    if (!from || !to) {
      Refuse(Quoted(text) + " ist weder ein Bereich von Wochentagen noch von Daten",
             LikelyWeekdayRange(first, last));
    }
    item.kind = RulesetDayItem::Kind::Dates;
    // The ends are not put in order: 24.12..6.1 is kept as 1224 and 106, and a first date larger
    // than the last is read as a range over New Year.
    item.first_date = *from;
    item.last_date = *to;
    return item;
  }
  if (const auto weekday = WeekdayOf(text)) {
    item.weekdays = 1u << *weekday;
    return item;
  }
  if (const auto date = DateOf(text)) {
    item.kind = RulesetDayItem::Kind::Dates;
    item.first_date = item.last_date = *date;
    return item;
  }
  if (const auto offset = EasterOffsetOf(text)) {
    item.kind = RulesetDayItem::Kind::Easter;
    item.easter_offset = *offset;
    return item;
  }
  Refuse(Quoted(text) + " ist kein Wochentag, Datum oder Ostertag", LikelyWeekday(text));
}

// An empty list gives no items, which counts as every day, so "on ()" sets no limit on the date.
// An empty entry between two commas is refused.
std::vector<RulesetDayItem> ReadDays(std::string_view text) {
  std::vector<std::string_view> parts = Split(text, ",");
  // A comma may end the list.
  if (parts.size() > 1 && parts.back().empty())
    parts.pop_back();
  std::vector<RulesetDayItem> days;
  for (std::string_view part : parts) {
    if (part.empty())
      Refuse("leerer Eintrag in der Liste der Tage");
    days.push_back(ReadDayItem(part));
  }
  return days;
}

// "8:00", "0:0", "24:00" as minutes from midnight.
int ReadTimeOfDay(std::string_view text) {
  text = Trim(text);
  const size_t colon = text.find(':');
  const std::string_view hours = Trim(text.substr(0, colon));
  const std::string_view minutes =
      colon == std::string_view::npos ? std::string_view() : Trim(text.substr(colon + 1));
  const auto digits = [](std::string_view part) {
    return !part.empty() && part.size() <= 2 &&
           std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (!digits(hours) || !digits(minutes)) {
    // A point where the colon belongs: "8.00".
    std::optional<std::string> meant;
    const size_t point = text.find('.');
    if (colon == std::string_view::npos && point != std::string_view::npos &&
        digits(text.substr(0, point)) && digits(text.substr(point + 1))) {
      meant = Replaced(text, '.', ':');
    }
    Refuse(Quoted(text) + " ist keine Uhrzeit (HH:MM)", meant);
  }
  const int hour = std::stoi(std::string(hours));
  const int minute = std::stoi(std::string(minutes));
  // Two digits each would allow 99:99. The minute test catches 8:75, and the sum lets 24:00
  // through (1440) but not 24:01.
  if (minute > 59 || hour * 60 + minute > 24 * 60)
    Refuse("die Uhrzeit " + Quoted(text) + " liegt nicht zwischen 0:00 und 24:00");
  return hour * 60 + minute;
}

constexpr int kMinutesPerDay = 24 * 60;
// A day has 86,400,000 ms, so the times of day and the sums made of them here fit an int.
constexpr int kMillisecondsPerMinute = 60'000;

// Takes the throw as the answer, so that ReadTimeOfDay remains the one place that decides what a
// time is. The message it built is dropped.
bool IsTimeOfDay(std::string_view text) {
  try {
    ReadTimeOfDay(text);
    return true;
  } catch (const Refusal&) {
    return false;
  }
}

// "HH:MM..HH:MM", both ends included: an end HH:59 takes its whole minute, any other end
// its first second; an end 0:00 or 24:00 is the midnight that ends the day.
std::optional<RulesetTimes> ReadTimes(std::string_view text) {
  // Empty parentheses mean no limit on the time of day, the same as a rule without times.
  if (Trim(text).empty())
    return std::nullopt;
  const std::vector<std::string_view> ends = Split(text, "..");
  if (ends.size() != 2) {
    // A dash where the two points belong: "8:00-9:00".
    const std::vector<std::string_view> dashed = Split(text, "-");
    std::optional<std::string> meant;
    // Both sides have to read as times, so that the range suggested would itself be accepted.
    if (ends.size() == 1 && dashed.size() == 2 && IsTimeOfDay(dashed[0]) && IsTimeOfDay(dashed[1]))
      meant = std::string(dashed[0]) + ".." + std::string(dashed[1]);
    Refuse(Quoted(Trim(text)) + " ist kein Zeitraum (HH:MM..HH:MM)", meant);
  }
  const int begin = ReadTimeOfDay(ends[0]);
  const int end = ReadTimeOfDay(ends[1]);
  RulesetTimes times;
  // A beginning of 24:00 is the midnight the day begins with.
  times.begin_ms = begin % kMinutesPerDay * kMillisecondsPerMinute;
  // 8:00..17:59 gives 28,800,000 to 64,800,000, while 8:00..18:00 ends at 64,801,000, as its end
  // is kept exclusive and 18:00:00 counts. 0:00..0:00 gives the whole day. 18:00..7:59 ends at
  // 28,800,000, below its beginning, and that is how a range over midnight is told.
  if (end == 0 || end == kMinutesPerDay) {
    times.end_ms = kMinutesPerDay * kMillisecondsPerMinute;
  } else if (end % 60 == 59) {
    times.end_ms = (end + 1) * kMillisecondsPerMinute;
  } else {
    times.end_ms = end * kMillisecondsPerMinute + 1000;
  }
  return times;
}

bool CoversWholeDay(const std::optional<RulesetTimes>& times) {
  if (!times)
    return true;
  constexpr int kDay = kMinutesPerDay * kMillisecondsPerMinute;
  // An end at or below the beginning runs over midnight. 8:00..7:59 ends at 8:00, just where it
  // begins, and covers 86,400,000 - 28,800,000 + 28,800,000, the whole day; 8:00..8:00 covers one
  // second.
  const int covered = times->end_ms > times->begin_ms ? times->end_ms - times->begin_ms
                                                      : kDay - times->begin_ms + times->end_ms;
  return covered >= kDay;
}

bool CoversEveryDay(const std::vector<RulesetDayItem>& days) {
  unsigned weekdays = 0;
  for (const RulesetDayItem& item : days) {
    // A date or Easter day makes the answer false even beside all seven weekdays; such a rule is
    // then kept as an ordinary one instead of becoming the default.
    if (item.kind != RulesetDayItem::Kind::Weekdays)
      return false;
    weekdays |= item.weekdays;
  }
  // The items add up: "monday..friday, saturday, sunday" gives 0x3E, 0x40 and 0x01, together 0x7F,
  // the bits of all seven days.
  return days.empty() || weekdays == 0x7F;
}

// Whether `rest` begins with the keyword as a word of its own ("use (", "use(").
bool StartsWithKeyword(std::string_view rest, std::string_view keyword) {
  // `keyword` has to be in lower case. The comparison fails when `rest` is shorter than it, so the
  // index below is reached only where a character follows.
  if (Lowered(rest.substr(0, keyword.size())) != keyword)
    return false;
  return rest.size() == keyword.size() || rest[keyword.size()] == ' ' ||
         rest[keyword.size()] == '\t' || rest[keyword.size()] == '(';
}

// The text inside the parentheses that follow the keyword at the start of `rest`, which
// moves past the closing parenthesis.
std::string_view KeywordGroup(std::string_view& rest, std::string_view keyword) {
  rest = Trim(rest);
  if (Lowered(rest.substr(0, keyword.size())) != keyword)
    Refuse("„" + std::string(keyword) + " (…)“ erwartet");
  rest = Trim(rest.substr(keyword.size()));
  if (rest.empty() || rest.front() != '(')
    Refuse("nach „" + std::string(keyword) + "“ fehlt die öffnende Klammer");
  const size_t close = rest.find(')');
  if (close == std::string_view::npos)
    Refuse("nach „" + std::string(keyword) + " (“ fehlt die schließende Klammer");
  const std::string_view inside = rest.substr(1, close - 1);
  // Also catches a forgotten parenthesis: in "on (monday between ()" the first ")" belongs to
  // `between`, and the text before it holds a second "(".
  if (inside.find('(') != std::string_view::npos)
    Refuse("Klammern in Klammern sind nicht erlaubt");
  // Leaves `rest` at the next keyword: after "on (monday) between () use (0.12, 60)" it is "
  // between () use (0.12, 60)".
  rest = rest.substr(close + 1);
  return inside;
}

// A text statement's value, refused when it holds a control character: such a name
// would reach a terminal, a window and the log's fixed columns.
std::string PlainText(std::string_view value, std::string_view what) {
  for (size_t i = 0; i < value.size(); ++i) {
    const auto c = static_cast<unsigned char>(value[i]);
    // The lead byte 0xC2 matters: 0x80 to 0x9F also end ordinary letters, such as "À" (C3 80),
    // which a name may hold.
    const bool latin1_control = c == 0xC2 && i + 1 < value.size() &&
                                static_cast<unsigned char>(value[i + 1]) >= 0x80 &&
                                static_cast<unsigned char>(value[i + 1]) <= 0x9F;
    if (c < 0x20 || c == 0x7F || latin1_control)
      Refuse(std::string(what) + " enthält ein Steuerzeichen");
  }
  return std::string(value);
}

// The first moment of a week, Monday first, that no rule without AFTER covers, as
// "Samstag 00:00"; nullopt when they cover every moment of every weekday.
std::optional<std::string> FirstUncoveredMoment(const std::vector<RulesetRule>& rules) {
  constexpr int kDay = kMinutesPerDay * kMillisecondsPerMinute;
  constexpr std::array<std::string_view, 7> kGermanNames = {
      "Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"};
  for (int weekday : {1, 2, 3, 4, 5, 6, 0}) {
    std::vector<std::pair<int, int>> covered;
    for (const RulesetRule& rule : rules) {
      // Dates and Easter days are passed over, as they hold on single days and not on each such
      // weekday.
      const bool on_weekday =
          rule.days.empty() ||
          std::any_of(rule.days.begin(), rule.days.end(), [&](const RulesetDayItem& item) {
            return item.kind == RulesetDayItem::Kind::Weekdays && (item.weekdays >> weekday & 1u);
          });
      // A rule with AFTER leaves the beginning of a connection without a rate, so it covers
      // nothing here.
      if (rule.after_ms || !on_weekday)
        continue;
      if (!rule.times) {
        covered.emplace_back(0, kDay);
      } else if (rule.times->end_ms > rule.times->begin_ms) {
        covered.emplace_back(rule.times->begin_ms, rule.times->end_ms);
      } else {
        // Both parts belong to the same weekday, as a rule's days are tested against the date of
        // the moment itself. friday 18:00..7:59 covers Friday before 8:00 and from 18:00, not
        // Saturday morning.
        covered.emplace_back(rule.times->begin_ms, kDay);
        covered.emplace_back(0, rule.times->end_ms);
      }
    }
    std::sort(covered.begin(), covered.end());
    // `reached` is the end of the unbroken cover from midnight. With ranges 0 to 8, 8 to 18 and 19
    // to 24 hours it stops at 18, and the sorting ensures that no later range begins earlier. The
    // maximum is needed because a range may lie inside one before it.
    int reached = 0;
    for (const auto& [begin, end] : covered) {
      if (begin > reached)
        break;
      reached = std::max(reached, end);
    }
    if (reached < kDay) {
      // Seconds are dropped: a cover up to and including 18:00 reaches 18:00:01 and is reported as
      // 18:00.
      const int minute = reached / kMillisecondsPerMinute;
      const auto two_digits = [](int value) {
        return std::string(1, static_cast<char>('0' + value / 10)) +
               static_cast<char>('0' + value % 10);
      };
      return std::string(kGermanNames[static_cast<size_t>(weekday)]) + " " +
             two_digits(minute / 60) + ":" + two_digits(minute % 60);
    }
  }
  return std::nullopt;
}

// Collects one file. ReadLine takes the statements in file order, as the last matching rule
// counts, and Finish is called once at the end. A setting stated twice keeps the later value,
// while rules add up. After a Refusal the half-filled ruleset is not used.
class Reader {
 public:
  void ReadLine(std::string_view statement, int line) {
    if (Lowered(statement.substr(0, 2)) == "on" && (statement.size() == 2 || statement[2] == ' ' ||
                                                    statement[2] == '\t' || statement[2] == '(')) {
      ReadOnRule(statement, line);
      return;
    }
    // Only the first "=" separates, so "name=A=B" gives the name "A=B".
    const size_t equals = statement.find('=');
    if (equals == std::string_view::npos)
      Refuse(Quoted(statement) + " ist keine Angabe eines Tarifs");
    const std::string key = Lowered(Trim(statement.substr(0, equals)));
    const std::string_view value = Trim(statement.substr(equals + 1));
    ReadSetting(key, value, line, statement);
  }

  Ruleset Finish() {
    if (ruleset_.name.empty())
      Refuse("es fehlt die Angabe „name=…“");
    if (!has_default_) {
      // Rules that cover every moment of every weekday leave the default nothing to do.
      if (ruleset_.rules.empty())
        Refuse("es fehlt die Angabe „default=(…)“");
      if (const std::optional<std::string> gap = FirstUncoveredMoment(ruleset_.rules)) {
        Refuse(
            "es fehlt die Angabe „default=(…)“ (die Regeln ohne Mindestdauer gelten nicht "
            "zu jeder Zeit: " +
            *gap + ")");
      }
    }
    // Moves the member out, so the reader holds no usable ruleset afterwards.
    return std::move(ruleset_);
  }

 private:
  void ReadSetting(const std::string& key, std::string_view value, int line,
                   std::string_view statement) {
    if (key == "name") {
      if (value.empty())
        Refuse("der Name ist leer");
      ruleset_.name = PlainText(value, "der Name");
    } else if (key == "currency_symbol") {
      ruleset_.currency_symbol = PlainText(value, "das Währungszeichen");
    } else if (key == "currency_position") {
      const std::string position = Lowered(value);
      if (position != "left" && position != "right")
        Refuse("currency_position ist „left“ oder „right“, nicht " + Quoted(value));
      ruleset_.currency_left = position == "left";
    } else if (key == "currency_digits") {
      const int digits = ReadWholeNumber(value);
      if (digits < 0 || digits > kRulesetMaximumDigits)
        Refuse("currency_digits liegt zwischen 0 und " + std::to_string(kRulesetMaximumDigits) +
               ", nicht " + Quoted(value));
      ruleset_.currency_digits = digits;
    } else if (key == "per_connection") {
      ruleset_.per_connection = ReadCost(value);
    } else if (key == "minimum_costs") {
      ruleset_.minimum_costs = ReadCost(value);
    } else if (key == "flat_init_costs") {
      const RulesetRate flat = ReadRate(value, "flat_init_costs", false).rate;
      // Nothing for no time is no flat start.
      if (flat.cost.IsZero() && flat.length_ms == 0) {
        ruleset_.flat_init.reset();
      } else {
        // A cost for no time is kept: the meter pays it and begins the next step at the same
        // moment. Free time, a cost of 0 with a length, is kept as well.
        ruleset_.flat_init = flat;
      }
    } else if (key == "volume" || key == "volume_included" || key == "per_day") {
      ReadVolumeSetting(key, value, line);
    } else if (key == "default") {
      const RateWithAfter read = ReadRate(value, "default", true);
      // With an AFTER this is a rule for all days and times at its place in the list, so a
      // matching rule further down still goes before it. It does not count as the default, which
      // has to hold from the first moment.
      if (read.after_ms) {
        AddRule({{}, std::nullopt, read.rate, read.after_ms, line, std::nullopt});
      } else {
        SetDefault(read.rate, line);
      }
    } else {
      Refuse(Quoted(statement) + " ist keine Angabe eines Tarifs");
    }
  }

  void ReadVolumeSetting(const std::string& key, std::string_view value, int line) {
    if (key == "volume") {
      ruleset_.default_volume =
          VolumeOf(Parenthesized(value, "volume", "(Betrag, Bytes)"), "volume");
      ruleset_.default_volume_line = line;
    } else if (key == "volume_included") {
      ruleset_.volume_included = ReadBytes(value, 0);
    } else {
      ruleset_.per_day = ReadCost(value);
    }
    NoteVolumeLine(line);
  }

  void NoteVolumeLine(int line) {
    // 0 means no such line yet, which no real line can be, as ReadRuleset counts from 1. Later
    // volume settings leave the first line in place.
    if (ruleset_.first_volume_line == 0)
      ruleset_.first_volume_line = line;
  }

  void ReadOnRule(std::string_view statement, int line) {
    std::string_view rest = statement;
    RulesetRule rule;
    rule.line = line;
    // KeywordGroup moves `rest` forward, so these calls have to stay in the order in which the
    // groups are written.
    rule.days = ReadDays(KeywordGroup(rest, "on"));
    rule.times = ReadTimes(KeywordGroup(rest, "between"));
    // "use (…)", "volume (…)" or both, in this order.
    rest = Trim(rest);
    const bool uses_time = StartsWithKeyword(rest, "use");
    if (uses_time) {
      const RateWithAfter read = RateOf(Split(KeywordGroup(rest, "use"), ","), "use", true);
      rule.rate = read.rate;
      rule.after_ms = read.after_ms;
      rest = Trim(rest);
    }
    if (StartsWithKeyword(rest, "volume")) {
      rule.volume = VolumeOf(Split(KeywordGroup(rest, "volume"), ","), "volume");
      rest = Trim(rest);
    }
    if (!uses_time && !rule.volume)
      Refuse("„use (Betrag, Sekunden)“ oder „volume (Betrag, Bytes)“ erwartet");
    // "volume (…) use (…)" ends here too: once the volume is read, the `use` behind it is left
    // over.
    if (!rest.empty())
      Refuse(Quoted(rest) + " nach der Regel ist zu viel");
    // An AFTER given in `use` also holds back the volume part of the same rule, so neither part
    // becomes a default then.
    const bool every_moment =
        !rule.after_ms && CoversEveryDay(rule.days) && CoversWholeDay(rule.times);
    if (rule.volume && every_moment) {
      // A block price for every moment is the default, as "volume=" is: the later counts.
      ruleset_.default_volume = rule.volume;
      ruleset_.default_volume_line = line;
      NoteVolumeLine(line);
    } else if (rule.volume) {
      if (ruleset_.volume_rules.size() >= kRulesetMaximumRules)
        Refuse("mehr als 10000 Regeln");
      // A copy, because a rule with both parts goes on to AddRule as well. The two lists are
      // searched separately, one for time and one for data.
      ruleset_.volume_rules.push_back(rule);
      NoteVolumeLine(line);
    }
    // A rule with a volume part alone has no rate that was read, and must not get among the rules
    // that price time.
    if (!uses_time)
      return;
    // A rule for every moment is the default, wherever it stands.
    if (every_moment) {
      // Kept in the list, it would match at every moment and hide all rules above it; as the
      // default it counts only where none of them does.
      SetDefault(rule.rate, line);
      return;
    }
    AddRule(std::move(rule));
  }

  void SetDefault(const RulesetRate& rate, int line) {
    ruleset_.default_rate = rate;
    ruleset_.default_line = line;
    has_default_ = true;
  }

  void AddRule(RulesetRule rule) {
    // The limit holds for this list and for the volume rules separately.
    if (ruleset_.rules.size() >= kRulesetMaximumRules)
      Refuse("mehr als 10000 Regeln");
    ruleset_.rules.push_back(std::move(rule));
  }

  Ruleset ruleset_;
  // Needed beside the rate, since a default that costs nothing may be stated and looks no
  // different from none.
  bool has_default_ = false;
};

}  // namespace

RulesetReading ReadRuleset(std::string_view bytes, std::string_view file_name) {
  // Owns the characters that the views of lines, keys and values point into, so it has to outlive
  // the loop. One invalid UTF-8 sequence makes the whole file count as Windows-1252.
  const std::string text = IsValidUtf8(bytes) ? std::string(bytes) : Cp1252ToUtf8(bytes);
  std::string_view rest = text;
  // The byte order mark would otherwise stick to the first key, which would then not be
  // recognized.
  if (rest.substr(0, 3) == "\xEF\xBB\xBF")
    rest.remove_prefix(3);

  Reader reader;
  // Declared outside the try block so that the handler can name the line. Empty lines and comments
  // count too, which keeps the number equal to what an editor shows.
  int line = 0;
  RulesetReading reading;
  try {
    while (!rest.empty()) {
      ++line;
      const size_t end = rest.find('\n');
      const std::string_view statement = Statement(rest.substr(0, end));
      rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
      if (!statement.empty())
        reader.ReadLine(statement, line);
    }
    line = std::max(line, 1);
    Ruleset ruleset = reader.Finish();
    ruleset.file_name = std::string(file_name);
    // Set only once Finish has accepted everything, so a refused file hands over no partly read
    // ruleset.
    reading.ruleset = std::move(ruleset);
  } catch (const Refusal& refusal) {
    reading.reason = "Zeile " + std::to_string(line) + ": " + refusal.what;
    reading.error = std::string(file_name) + ", " + reading.reason;
  }
  return reading;
}

}  // namespace tarivo
