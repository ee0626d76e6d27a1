/*
 * Folds, compares, sorts, measures, cuts and checks UTF-8 texts held as plain bytes, keeping no
 * state between calls. Ignoring case rests on one step, NextFolded: FoldCase applies it to a whole
 * text and CompareIgnoreCase to two texts side by side, so a lookup by folded key and a direct
 * comparison agree. LessNaturally walks two folded texts and falls back on that comparison to
 * settle ties.
 */
#include "base/text.h"

#include <algorithm>
#include <cstdint>

namespace tarivo {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Reads one UTF-8 character at pos and returns it folded to lower case; a byte that starts
// no valid sequence stands for itself.
uint32_t NextFolded(std::string_view text, size_t& pos) {
  const auto byte = static_cast<unsigned char>(text[pos]);
  uint32_t code = byte;
  // Leads C0 and C1 are left out because they could only begin overlong forms. Sequences of three
  // or four bytes are passed on byte by byte; their bytes lie outside the ranges folded below, so
  // they come out unchanged.
  if (byte >= 0xC2 && byte <= 0xDF && pos + 1 < text.size() &&
      (static_cast<unsigned char>(text[pos + 1]) & 0xC0) == 0x80) {
    // "Ä" is C3 84: (0x03 << 6) | 0x04 gives 0xC4, which the next step folds to 0xE4, the code of
    // "ä".
    code = ((byte & 0x1Fu) << 6) | (static_cast<unsigned char>(text[pos + 1]) & 0x3Fu);
    pos += 2;
  } else {
    pos += 1;
  }
  // 0xD7 is the multiplication sign; adding 0x20 would make it equal to the division sign, 0xF7.
  if ((code >= 'A' && code <= 'Z') || (code >= 0xC0 && code <= 0xDE && code != 0xD7)) {
    code += 0x20;
  }
  return code;
}

int CompareIgnoreCase(std::string_view a, std::string_view b) {
  // Each text has its own position, since a character may take one byte in one text and two in the
  // other.
  size_t i = 0;
  size_t j = 0;
  while (i < a.size() && j < b.size()) {
    const uint32_t x = NextFolded(a, i);
    const uint32_t y = NextFolded(b, j);
    if (x != y)
      return x < y ? -1 : 1;
  }
  // One text is used up without a difference, so the longer one sorts after its own beginning.
  if (i < a.size())
    return 1;
  if (j < b.size())
    return -1;
  return 0;
}

}  // namespace

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back()))
    text.remove_suffix(1);
  return text;
}

std::u32string FoldCase(std::string_view text) {
  std::u32string folded;
  // Each step consumes at least one byte, so the byte count is enough room for all codes.
  folded.reserve(text.size());
  for (size_t pos = 0; pos < text.size();)
    folded += static_cast<char32_t>(NextFolded(text, pos));
  return folded;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return CompareIgnoreCase(a, b) == 0;
}

bool LessIgnoreCase(std::string_view a, std::string_view b) {
  return CompareIgnoreCase(a, b) < 0;
}

bool LessNaturally(std::string_view a, std::string_view b) {
  const std::u32string x = FoldCase(a);
  const std::u32string y = FoldCase(b);
  const auto digit = [](char32_t c) { return c >= U'0' && c <= U'9'; };
  size_t i = 0;
  size_t j = 0;
  while (i < x.size() && j < y.size()) {
    if (digit(x[i]) && digit(y[j])) {
      // Two numbers: without their leading zeros, the shorter is the smaller, else the
      // first digit that differs tells.
      size_t x_end = i;
      size_t y_end = j;
      while (x_end < x.size() && digit(x[x_end]))
        ++x_end;
      while (y_end < y.size() && digit(y[y_end]))
        ++y_end;
      size_t x_from = i;
      size_t y_from = j;
      // The last digit of a run is kept even if it is zero, so "000" is compared as "0" and not as
      // an empty number.
      while (x_from + 1 < x_end && x[x_from] == U'0')
        ++x_from;
      while (y_from + 1 < y_end && y[y_from] == U'0')
        ++y_from;
      // Numbers are compared as digit strings and never converted, so a run of any length cannot
      // overflow.
      if (x_end - x_from != y_end - y_from)
        return x_end - x_from < y_end - y_from;
      const int order = x.compare(x_from, x_end - x_from, y, y_from, y_end - y_from);
      if (order != 0)
        return order < 0;
      i = x_end;
      j = y_end;
      continue;
    }
    if (x[i] != y[j])
      return x[i] < y[j];
    ++i;
    ++j;
  }
  // What is left is compared, not the whole lengths: leading zeros may have moved i and j apart.
  // "Nr. 005" against "Nr. 5a" leaves 0 and 1 characters, so the first is less.
  if (x.size() - i != y.size() - j)
    return x.size() - i < y.size() - j;
  // Equal in this order ("Nr. 05" and "Nr. 5"): one order all the same.
  return LessIgnoreCase(a, b) || (!LessIgnoreCase(b, a) && a < b);
}

size_t CharacterCount(std::string_view text) {
  size_t count = 0;
  // Counts the bytes that are not continuation bytes (10xxxxxx), which is one for each character
  // of well-formed text.
  for (char c : text)
    count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

std::string_view TruncateCharacters(std::string_view text, size_t max_characters) {
  size_t pos = 0;
  size_t count = 0;
  while (pos < text.size() && count < max_characters) {
    // Steps over the lead byte, then over its continuation bytes, so the cut falls between
    // characters.
    ++pos;
    while (pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80)
      ++pos;
    ++count;
  }
  return text.substr(0, pos);
}

bool IsValidUtf8(std::string_view bytes) {
  size_t pos = 0;
  while (pos < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[pos]);
    if (lead < 0x80) {
      ++pos;
      continue;
    }
    int length = 0;
    unsigned char low = 0x80;  // the range of the second byte, narrower after some leads
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0)
        low = 0xA0;  // overlong
      if (lead == 0xED)
        high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0)
        low = 0x90;
      if (lead == 0xF4)
        high = 0x8F;  // above U+10FFFF
    } else {
      // A continuation byte without a lead, C0, C1, or anything from F5 up.
      return false;
    }
    // Must come before the loop below, which reads all bytes of the sequence without testing the
    // end again.
    if (pos + length > bytes.size())
      return false;
    for (int i = 1; i < length; ++i) {
      const auto next = static_cast<unsigned char>(bytes[pos + i]);
      const unsigned char first_low = i == 1 ? low : 0x80;
      const unsigned char first_high = i == 1 ? high : 0xBF;
      if (next < first_low || next > first_high)
        return false;
    }
    pos += length;
  }
  return true;
}

void AppendHexByte(std::string& text, unsigned char byte) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  text += kHex[byte >> 4];
  text += kHex[byte & 0xF];
}

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  return -1;
}

std::string ControlsEscaped(std::string_view text) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string shown;
  shown.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Doubling the backslash keeps a text that literally holds "\x1B" distinct from an escaped
    // control character.
    if (c == '\\') {
      shown += "\\\\";
    } else if (byte < 0x20 || byte == 0x7F) {
      shown += "\\x";
      shown += kDigits[byte >> 4];
      shown += kDigits[byte & 0xF];
    } else {
      shown += c;
    }
  }
  return shown;
}

}  // namespace tarivo
