// The readers of dates, times, numbers and code page 1252 on any text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/cp1252.h"
#include "base/date_time.h"
#include "base/number_format.h"

// Whatever a reader accepts goes straight to the matching formatter, so an accepted value must
// also be one that can be written. The results are dropped: a crash is what counts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tarivo;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The year passed in ranges from 1 to 9999, so dates that depend on it are formatted far from
  // the present too.
  for (int year : {1999, 2026, 9999, 1}) {
    if (const auto date = ParseDate(text, year))
      (void)FormatLongDate(*date);
  }
  if (const auto date = ParseDateNear(text, 47000.5))
    (void)FormatShortDate(*date);
  if (const auto time = ParseTime(text))
    (void)FormatTime(*time);
  if (const auto duration = ParseDuration(text))
    (void)FormatDuration(*duration);
  if (const auto moment = ParseDateTime(text))
    (void)WeekdayAbbreviation(*moment);
  (void)ParseWholeNumber(text);
  if (const auto number = ParseDecimal(text)) {
    (void)FormatAmount(*number);
    (void)FormatGeneral3(*number);
    (void)FormatShortest(*number);
  }
  // Raw input goes through the second conversion as well, so malformed UTF-8 is covered.
  const std::string utf8 = Cp1252ToUtf8(text);
  (void)Utf8ToCp1252(utf8);
  (void)Utf8ToCp1252(text);
  return 0;
}
