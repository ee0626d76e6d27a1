#pragma once

#include <string>
#include <string_view>

namespace tarivo {

// The text without blanks, tabs and line-end characters at either end.
std::string_view Trim(std::string_view text);

// Compares two UTF-8 texts ignoring the letter case of ASCII and Latin-1 letters (Ä = ä),
// as names of dial-up entries and INI keys are compared.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
// The text folded as EqualsIgnoreCase folds it: two texts are equal ignoring case exactly
// when their foldings are equal (a key for looking names up).
std::u32string FoldCase(std::string_view text);
// Less-than of the same folding, for sorting names alphabetically ignoring case.
bool LessIgnoreCase(std::string_view a, std::string_view b);
// The same in the order a person sorts names with numbers: a run of digits counts as its
// number, so that "Nr. 50" comes before "Nr. 100".
bool LessNaturally(std::string_view a, std::string_view b);

// Whether `bytes` are well-formed UTF-8 (no overlong forms, no surrogates, nothing above
// U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// The text with its control characters (C0, DEL) written as "\x1B", and a backslash as
// "\\", so that a name shown on a terminal cannot move its cursor, clear it or hide
// itself: for names of files and what a file says.
std::string ControlsEscaped(std::string_view text);

// The number of characters of a UTF-8 text.
size_t CharacterCount(std::string_view text);

// The first max_characters characters of a UTF-8 text (never splits a character).
std::string_view TruncateCharacters(std::string_view text, size_t max_characters);

// Appends `byte` as two upper-case hexadecimal digits ("%" forms of the settings file).
void AppendHexByte(std::string& text, unsigned char byte);
// The value of a hexadecimal digit of either case; -1 for any other character.
int HexDigitValue(char c);

}  // namespace tarivo
