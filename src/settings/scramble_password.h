#pragma once

#include <string>
#include <string_view>

namespace tarivo {

// The byte every character of a stored password is combined with by exclusive or. Its high
// bit is set, so a password of plain ASCII characters never scrambles into a line break,
// a NUL or a blank.
inline constexpr unsigned char kPasswordScrambleByte = 0xA5;

// Turns a password into its stored form and the stored form back into the password: each
// character (a byte of code page 1252) is combined with kPasswordScrambleByte. Applying it
// twice gives the input back. Characters that code page 1252 cannot hold become "?".
std::string ScramblePassword(std::string_view text);

// The stored form as the settings file carries it. A scrambled form that a value of the
// file cannot hold (a line break or NUL, a blank at either end) is written as "~" and its
// bytes in hexadecimal; so is one that begins with "~" itself, so that the two forms are
// never confused.
std::string EncodeStoredPassword(std::string_view stored);
std::string DecodeStoredPassword(std::string_view value);

}  // namespace tarivo
