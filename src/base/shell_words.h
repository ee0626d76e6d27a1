#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarivo {

// Splits a parameter text into words as a POSIX shell splits them: blanks separate words,
// '...' is taken as it stands, "..." keeps blanks and lets a backslash escape \ " $ and `,
// and outside quotes a backslash escapes the next character. Nothing is expanded: no
// variables, no wildcards, no commands. An unclosed quote runs to the end of the text.
std::vector<std::string> SplitShellWords(std::string_view text);

}  // namespace tarivo
