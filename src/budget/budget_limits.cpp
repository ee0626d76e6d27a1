/*
 * Turns the budget limits typed as text into whole numbers and back, and works out when a limit's
 * warning is due. BudgetFields() ties each settings text to its span, measure and key.
 * BudgetLimitsOf() walks that table and passes each text through ReadBudgetValue(), which picks
 * the reader for the measure. All arithmetic on limits is done in integers, so comparing a used
 * figure with a limit is exact. Nothing here keeps state apart from the constant table.
 */
#include "budget/budget_limits.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "base/date_time.h"
#include "base/number_format.h"
#include "base/text.h"
#include "settings/settings.h"

namespace tarivo {
namespace {

constexpr int64_t kBytesPerMegabyte = 1000 * 1000;
// The largest limit of each kind: ten million in money, a million hours, a million GB.
constexpr int64_t kMostHundredths = int64_t{1000} * 1000 * 1000;
constexpr int64_t kMostHours = 1000 * 1000;
constexpr int64_t kMostMegabytes = int64_t{1000} * 1000 * 1000;

bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c));
  });
}

// The length check comes before the conversion: twelve digits always fit in 64 bits, so the result
// of from_chars needs no check. Leading zeros count towards the twelve. Signs, spaces and empty
// text fail in AllDigits().
std::optional<int64_t> DigitsValue(std::string_view text, int64_t most) {
  if (!AllDigits(text) || text.size() > 12)
    return std::nullopt;
  int64_t value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  if (value > most)
    return std::nullopt;
  return value;
}

// Without a comma, find() gives npos, so `whole` is the entire text and `part` stays empty. A
// comma must be followed by one or two digits, and DigitsValue() refuses an empty whole part, so
// neither "30," nor ",50" reads.
std::optional<int64_t> ReadHundredths(std::string_view text) {
  const size_t comma = text.find(',');
  const std::string_view whole = text.substr(0, comma);
  const std::string_view part = comma == std::string_view::npos ? "" : text.substr(comma + 1);
  if (comma != std::string_view::npos && (part.empty() || part.size() > 2 || !AllDigits(part)))
    return std::nullopt;
  const std::optional<int64_t> units = DigitsValue(whole, kMostHundredths / 100);
  if (!units)
    return std::nullopt;
  int64_t cents = 0;
  // A single digit after the comma is tenths: "30,5" gives 5 * 10 = 50 and so 3050, the same as
  // "30,50".
  if (!part.empty())
    cents = (part[0] - '0') * 10 + (part.size() > 1 ? part[1] - '0' : 0);
  return *units * 100 + cents;
}

// The result is in seconds: "20:30" gives (20 * 60 + 30) * 60 = 73800. Minutes need exactly two
// digits, so "20:5" is refused rather than taken as 5 or 50 minutes.
std::optional<int64_t> ReadHoursAndMinutes(std::string_view text) {
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos)
    return std::nullopt;
  const std::optional<int64_t> hours = DigitsValue(text.substr(0, colon), kMostHours);
  const std::string_view minutes_text = text.substr(colon + 1);
  const std::optional<int64_t> minutes =
      minutes_text.size() == 2 ? DigitsValue(minutes_text, 59) : std::nullopt;
  if (!hours || !minutes)
    return std::nullopt;
  return (*hours * 60 + *minutes) * 60;
}

}  // namespace

const std::vector<BudgetField>& BudgetFields() {
  static const std::vector<BudgetField> kFields = {
      {BudgetSpan::Period, BudgetMeasure::Amount, &Settings::BudgetMonatBetrag, "MonatBetrag"},
      {BudgetSpan::Period, BudgetMeasure::OnlineTime, &Settings::BudgetMonatZeit, "MonatZeit"},
      {BudgetSpan::Period, BudgetMeasure::Data, &Settings::BudgetMonatDaten, "MonatDaten"},
      {BudgetSpan::Day, BudgetMeasure::Amount, &Settings::BudgetTagBetrag, "TagBetrag"},
      {BudgetSpan::Day, BudgetMeasure::OnlineTime, &Settings::BudgetTagZeit, "TagZeit"},
      {BudgetSpan::Day, BudgetMeasure::Data, &Settings::BudgetTagDaten, "TagDaten"},
  };
  return kFields;
}

std::optional<int64_t> ReadBudgetValue(BudgetMeasure measure, std::string_view text) {
  text = Trim(text);
  std::optional<int64_t> value;
  switch (measure) {
    case BudgetMeasure::Amount:
      value = ReadHundredths(text);
      break;
    case BudgetMeasure::OnlineTime:
      value = ReadHoursAndMinutes(text);
      break;
    case BudgetMeasure::Data:
      if (const std::optional<int64_t> megabytes = DigitsValue(text, kMostMegabytes))
        value = *megabytes * kBytesPerMegabyte;
      break;
  }
  // A zero counts as no limit, so the limits built from this are at least 1 and a used figure of 0
  // never reaches one.
  if (value && *value <= 0)
    return std::nullopt;
  return value;
}

std::string BudgetValueText(BudgetMeasure measure, int64_t value) {
  switch (measure) {
    case BudgetMeasure::Amount: {
      const std::string cents = std::to_string(value % 100);
      return std::to_string(value / 100) + "," + (cents.size() < 2 ? "0" : "") + cents;
    }
    case BudgetMeasure::OnlineTime: {
      // Seconds short of a full minute are dropped, as are bytes short of a full MB below. Values
      // that came from ReadBudgetValue() have no such remainder and survive the round trip: 73800
      // gives 1230 minutes, then "20:30".
      const int64_t minutes = value / 60;
      const std::string rest = std::to_string(minutes % 60);
      return std::to_string(minutes / 60) + ":" + (rest.size() < 2 ? "0" : "") + rest;
    }
    case BudgetMeasure::Data:
      return std::to_string(value / kBytesPerMegabyte);
  }
  return {};
}

std::string BudgetValueMessage(BudgetMeasure measure) {
  switch (measure) {
    case BudgetMeasure::Amount:
      return "Bitte geben Sie den Betrag mit höchstens zwei Stellen nach dem Komma ein, zum "
             "Beispiel 30,00, oder lassen Sie das Feld leer.";
    case BudgetMeasure::OnlineTime:
      return "Bitte geben Sie die Online-Zeit in Stunden und Minuten ein, zum Beispiel 20:00, "
             "oder lassen Sie das Feld leer.";
    case BudgetMeasure::Data:
      return "Bitte geben Sie die Datenmenge als ganze Zahl von MB ein, zum Beispiel 500, oder "
             "lassen Sie das Feld leer.";
  }
  return {};
}

std::vector<BudgetLimit> BudgetLimitsOf(const Settings& settings) {
  std::vector<BudgetLimit> limits;
  for (const BudgetField& field : BudgetFields()) {
    if (const std::optional<int64_t> value = ReadBudgetValue(field.measure, settings.*field.text))
      limits.push_back({field.span, field.measure, *value, field.key});
  }
  return limits;
}

// Text that is no number, and numbers outside 1 to 99, fall back to the default.
int BudgetWarnShare(const Settings& settings) {
  const std::optional<int> share = ParseWholeNumber(settings.BudgetWarnung);
  return share && *share >= 1 && *share <= 99 ? *share : kDefaultBudgetWarnShare;
}

// Adding 99 before dividing by 100 rounds up: 33 percent of 50 is 16.5, and (1650 + 99) / 100
// gives 17. The product is formed in 128 bits so that a large limit cannot overflow it.
int64_t WarnThreshold(int64_t limit, int share) {
  return static_cast<int64_t>((static_cast<__int128>(limit) * share + 99) / 100);
}

std::string FormatBudgetFigure(BudgetMeasure measure, int64_t value, const std::string& currency) {
  switch (measure) {
    case BudgetMeasure::Amount:
      return BudgetValueText(BudgetMeasure::Amount, value) + " " + currency;
    case BudgetMeasure::OnlineTime:
      // FormatDuration() takes a time in days, hence the division of the seconds.
      return FormatDuration(static_cast<DateTime>(value) / kSecondsPerDay) + " Std.";
    case BudgetMeasure::Data:
      return FormatBytes(value);
  }
  return {};
}

}  // namespace tarivo
