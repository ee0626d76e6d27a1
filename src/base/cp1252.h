#pragma once

#include <string>
#include <string_view>

namespace tarivo {

// Files of the program (settings, log, marker, history) are code page 1252; the core works
// in UTF-8. These convert at the file boundary.

// Every byte maps to one character, so this never fails.
std::string Cp1252ToUtf8(std::string_view bytes);
// A character that code page 1252 cannot hold, or a malformed UTF-8 sequence, becomes "?".
std::string Utf8ToCp1252(std::string_view text);

}  // namespace tarivo
