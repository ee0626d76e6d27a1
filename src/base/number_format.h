#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarivo {

// Number texts with the decimal comma. The "%W.Df" and "%1.3g" forms take the value's
// decimal image to 15 significant digits and round that half away from zero, so that an
// amount held as the float 0.60500002 shows "0,61", 7.8649998 shows "7,86" and 0.125
// shows "0,13".

// printf "%<min_width>.<decimals>f": at least min_width characters, padded with blanks.
std::string FormatFixed(double value, int decimals, int min_width);
// "%2.2f", the form of every amount in DM the program shows or writes.
std::string FormatAmount(double value);
// "%1.3g": three significant digits, trailing zeros dropped.
std::string FormatGeneral3(double value);
// The shortest decimal form with up to 15 significant digits ("6", "6,5", "0,333333333333333").
std::string FormatShortest(double value);

// Reads a decimal number with the decimal comma ("05,00", " 1,5", "-2", "1,5E2");
// blanks around it are allowed. nullopt for anything else.
std::optional<double> ParseDecimal(std::string_view text);
// Reads a whole decimal number that fits 32 bits ("400", "-3", " 15 "); nullopt otherwise.
std::optional<int> ParseWholeNumber(std::string_view text);
// The same for a count that may pass 32 bits (units, bytes): whatever fits 64 bits.
std::optional<int64_t> ParseCount(std::string_view text);

// A number of bytes as the program shows it: "999 B", then with one decimal (a comma) in
// kB, MB and GB of 1,000, 1,000,000 and 1,000,000,000 bytes: "250,0 kB", "1,2 MB".
std::string FormatBytes(int64_t bytes);

}  // namespace tarivo
