/*
 * Scrambles passwords and fits the result into a settings value. Saving takes ScramblePassword,
 * then EncodeStoredPassword; loading takes DecodeStoredPassword, then ScramblePassword again. The
 * work is done on code page 1252 bytes, one per character.
 */
#include "settings/scramble_password.h"

#include "base/cp1252.h"
#include "base/text.h"

namespace tarivo {
namespace {

constexpr char kEncodedMark = '~';

bool IsBlank(unsigned char c) {
  return c == ' ' || c == '\t';
}

bool NeedsEncoding(std::string_view bytes) {
  if (bytes.empty())
    return false;
  if (bytes.front() == kEncodedMark || IsBlank(bytes.front()) || IsBlank(bytes.back())) {
    return true;
  }
  for (char c : bytes) {
    if (c == '\r' || c == '\n' || c == '\0')
      return true;
  }
  return false;
}

}  // namespace

std::string ScramblePassword(std::string_view text) {
  std::string bytes = Utf8ToCp1252(text);
  for (char& c : bytes)
    c = static_cast<char>(static_cast<unsigned char>(c) ^ kPasswordScrambleByte);
  return Cp1252ToUtf8(bytes);
}

std::string EncodeStoredPassword(std::string_view stored) {
  const std::string bytes = Utf8ToCp1252(stored);
  if (!NeedsEncoding(bytes))
    return std::string(stored);
  // The password "…" is byte 0x85, which scrambles to 0x20, a blank, and is stored as "~20".
  std::string encoded(1, kEncodedMark);
  for (char c : bytes)
    AppendHexByte(encoded, static_cast<unsigned char>(c));
  return encoded;
}

std::string DecodeStoredPassword(std::string_view value) {
  // The mark plus two digits per byte makes an odd length; an even one, or a digit that is not
  // hexadecimal, returns the value as it stands.
  if (value.empty() || value.front() != kEncodedMark || value.size() % 2 == 0) {
    return std::string(value);
  }
  std::string bytes;
  for (size_t i = 1; i < value.size(); i += 2) {
    const int high = HexDigitValue(value[i]);
    const int low = HexDigitValue(value[i + 1]);
    if (high < 0 || low < 0)
      return std::string(value);
    bytes += static_cast<char>(high * 16 + low);
  }
  return Cp1252ToUtf8(bytes);
}

}  // namespace tarivo
