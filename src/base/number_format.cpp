#include "base/number_format.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/text.h"

namespace tarivo {
namespace {

// The decimal image of a value to 15 significant digits: digits d1..d15 and the decimal
// exponent of d1, so that value = d1.d2d3... x 10^exponent.
struct DecimalImage {
  std::string digits;  // 15 digits, or "0" for zero
  int exponent = 0;
  bool negative = false;
};

DecimalImage ImageOf(double value) {
  DecimalImage image;
  image.negative = std::signbit(value);
  value = std::fabs(value);
  if (value == 0.0) {
    image.digits = "0";
    return image;
  }
  // The exact decimal expansion rounded to 15 significant digits, as "%.14e" gives it:
  // "d.dddddddddddddde+XX".
  char buffer[32];
  // Precision 14 counts the digits after the point; with the one before it that makes 15.
  const std::to_chars_result end =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
  const std::string_view text(buffer, static_cast<size_t>(end.ptr - buffer));
  image.digits.reserve(15);
  image.digits.append(text.substr(0, 1));
  // Index 1 is the point, 2 to 15 are the other digits, 16 is the "e" and 17 starts the signed
  // exponent. 0.125 gives the digits 125000000000000 and the exponent -1.
  image.digits.append(text.substr(2, 14));
  image.exponent = std::atoi(std::string(text.substr(17)).c_str());
  return image;
}

// Keeps the first `keep` digits of the image, rounding half away from zero on the digit
// after them. keep may be 0 or negative (everything rounds into the first kept place).
void RoundTo(DecimalImage& image, int keep) {
  if (keep >= static_cast<int>(image.digits.size()))
    return;
  // Here the value is less than a tenth of the last place shown and cannot round up to it: 0.001
  // with one decimal has keep = -3 + 1 + 1 = -1.
  if (keep < 0) {
    image.digits = "0";
    image.exponent = 0;
    return;
  }
  // With keep 0 the first digit decides alone: 0.006 with two decimals drops the 6, and the carry
  // below leaves "1" with exponent -2, which is 0,01.
  const bool round_up = image.digits[keep] >= '5';
  image.digits.resize(keep);
  if (round_up) {
    int i = keep - 1;
    while (i >= 0 && image.digits[i] == '9')
      image.digits[i--] = '0';
    if (i >= 0) {
      ++image.digits[i];
    } else {
      // The carry ran through nothing but nines, so the number gains a place: 9.996 kept to three
      // digits goes from "999" to "1000" with exponent 1, shown as 10,00.
      image.digits.insert(image.digits.begin(), '1');
      ++image.exponent;
    }
  }
  if (image.digits.empty() || image.digits.find_first_not_of('0') == std::string::npos) {
    image.digits = "0";
    image.exponent = 0;
  }
}

// The digit at decimal place `place` (0 = units, 1 = tens, -1 = tenths) of the image.
char DigitAt(const DecimalImage& image, int place) {
  // Places before the first or after the last digit read as 0, so an image shortened by RoundTo
  // needs no padding.
  const int index = image.exponent - place;
  if (index < 0 || index >= static_cast<int>(image.digits.size()))
    return '0';
  return image.digits[index];
}

bool IsZero(const DecimalImage& image) {
  return image.digits == "0";
}

std::string FixedDigits(const DecimalImage& image, int decimals) {
  std::string out;
  // Starts at the units place at least, so values below one get their leading "0".
  const int top = image.exponent > 0 && !IsZero(image) ? image.exponent : 0;
  for (int place = top; place >= 0; --place)
    out += DigitAt(image, place);
  if (decimals > 0) {
    out += ',';
    for (int place = -1; place >= -decimals; --place)
      out += DigitAt(image, place);
  }
  return out;
}

}  // namespace

std::string FormatFixed(double value, int decimals, int min_width) {
  DecimalImage image = ImageOf(value);
  // exponent + 1 digits stand before the comma: 12.345 with two decimals keeps 1 + 1 + 2 = 4
  // digits and becomes 12,35.
  if (!IsZero(image))
    RoundTo(image, image.exponent + 1 + decimals);
  std::string out = FixedDigits(image, decimals);
  // Asked after rounding, so -0.001 with two decimals shows as 0,00 without a sign.
  if (image.negative && !IsZero(image))
    out.insert(out.begin(), '-');
  if (static_cast<int>(out.size()) < min_width)
    out.insert(0, min_width - out.size(), ' ');
  return out;
}

std::string FormatAmount(double value) {
  return FormatFixed(value, 2, 2);
}

std::string FormatGeneral3(double value) {
  constexpr int kPrecision = 3;
  DecimalImage image = ImageOf(value);
  if (!IsZero(image))
    RoundTo(image, kPrecision);
  std::string out;
  // The exponent is the one after rounding: 999.6 becomes 1000 with exponent 3 and is written
  // 1e+03.
  if (!IsZero(image) && (image.exponent < -4 || image.exponent >= kPrecision)) {
    out = image.digits.substr(0, 1);
    const std::string rest = image.digits.substr(1);
    const size_t last = rest.find_last_not_of('0');
    if (last != std::string::npos)
      out += ',' + rest.substr(0, last + 1);
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "e%c%02d", image.exponent < 0 ? '-' : '+',
                  std::abs(image.exponent));
    out += exponent;
  } else {
    // Decimals needed for three significant digits: 12.5 has exponent 1 and gets one, 0.0125 has
    // exponent -2 and gets four.
    out = FixedDigits(image, kPrecision - 1 - (IsZero(image) ? 0 : image.exponent));
    // Zeros may go only behind a comma; those of "100" are part of the number.
    if (out.find(',') != std::string::npos) {
      out.erase(out.find_last_not_of('0') + 1);
      if (out.back() == ',')
        out.pop_back();
    }
  }
  if (image.negative && !IsZero(image))
    out.insert(out.begin(), '-');
  return out;
}

std::string FormatShortest(double value) {
  char buffer[40];
  // Fifteen digits hide the binary remainder: 0.1 + 0.2 gives 0,3.
  std::snprintf(buffer, sizeof buffer, "%.15g", value);
  std::string out = buffer;
  for (char& c : out) {
    if (c == '.')
      c = ',';
  }
  return out;
}

std::optional<double> ParseDecimal(std::string_view text) {
  text = Trim(text);
  size_t i = 0;
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '+' || text[i] == '-'))
    ++i;
  // Up to 15 digits are held exactly; their quotient by a power of ten is then the
  // correctly rounded double, as strtod would give it.
  int64_t mantissa = 0;
  int digits = 0;
  int decimals = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    // Digits after the 18th are counted but not added, which keeps the mantissa within 64 bits; it
    // is used only for 15 digits or fewer.
    mantissa = digits < 18 ? mantissa * 10 + (text[i] - '0') : mantissa;
    ++digits;
    ++i;
  }
  if (i < text.size() && text[i] == ',') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      mantissa = digits < 18 ? mantissa * 10 + (text[i] - '0') : mantissa;
      ++digits;
      ++decimals;
      ++i;
    }
  }
  if (digits == 0)
    return std::nullopt;
  if (i == text.size() && digits <= 15) {
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // "05,25" gives 525 / 100 = 5.25. decimals never exceeds digits, so the index stays within the
    // table.
    const double value = static_cast<double>(mantissa) / kPowers[decimals];
    return negative ? -value : value;
  }
  // Long digit strings and exponents go the slow way.
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
      ++i;
    const size_t exponent_start = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
      ++i;
    if (i == exponent_start)
      return std::nullopt;
  }
  if (i != text.size())
    return std::nullopt;
  // The scan has let through only a sign, digits, one comma and an exponent, so other forms that
  // strtod takes, such as "inf" or hexadecimal, do not get here.
  std::string c_form(text);
  for (char& c : c_form) {
    if (c == ',')
      c = '.';
  }
  const double value = std::strtod(c_form.c_str(), nullptr);
  // An exponent too large for a double, as in "1e999", makes strtod return infinity.
  if (!std::isfinite(value))
    return std::nullopt;
  return value;
}

std::optional<int64_t> ParseCount(std::string_view text) {
  text = Trim(text);
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-'))
    negative = text[i++] == '-';
  if (i == text.size())
    return std::nullopt;
  // Gathered as a negative number, which reaches one further than a positive one.
  int64_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9')
      return std::nullopt;
    if (__builtin_mul_overflow(value, 10, &value) ||
        __builtin_sub_overflow(value, text[i] - '0', &value))
      return std::nullopt;
  }
  if (!negative && value == INT64_MIN)
    return std::nullopt;
  return negative ? value : -value;
}

std::optional<int> ParseWholeNumber(std::string_view text) {
  const std::optional<int64_t> value = ParseCount(text);
  if (!value || *value > INT_MAX || *value < INT_MIN)
    return std::nullopt;
  return static_cast<int>(*value);
}

std::string FormatBytes(int64_t bytes) {
  // Negative numbers end here too and are shown in plain bytes.
  if (bytes < 1000)
    return std::to_string(bytes) + " B";
  static constexpr const char* kUnits[] = {"kB", "MB", "GB"};
  int64_t unit = 1000;
  for (size_t i = 0;; ++i, unit *= 1000) {
    // Tenths of the unit, rounded half up; 999,95 kB is shown as 1,0 MB.
    const int64_t tenths = bytes / (unit / 10) + (bytes % (unit / 10) >= unit / 20 ? 1 : 0);
    // 999,950 bytes make 10,000 tenths of a kB and move on to MB; GB, the last unit, takes any
    // size.
    if (tenths < 10'000 || i + 1 == std::size(kUnits))
      return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10) + " " + kUnits[i];
  }
}

}  // namespace tarivo
