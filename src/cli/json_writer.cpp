/*
 * Appends JSON to one string and places the commas through a single flag, need_comma_. Values and
 * opening brackets pass through BeforeValue, which writes a comma if something precedes them on
 * the same level; opening brackets and keys clear the flag, closing brackets set it again. No
 * stack of levels is needed, because a closed object or array is itself a value that a comma must
 * follow.
 */
#include "cli/json_writer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tarivo::cli {

void JsonWriter::BeforeValue() {
  if (need_comma_)
    text_ += ',';
  need_comma_ = true;
}

void JsonWriter::BeginObject() {
  BeforeValue();
  text_ += '{';
  need_comma_ = false;
}

void JsonWriter::EndObject() {
  text_ += '}';
  need_comma_ = true;
}

void JsonWriter::BeginArray() {
  BeforeValue();
  text_ += '[';
  need_comma_ = false;
}

void JsonWriter::EndArray() {
  text_ += ']';
  need_comma_ = true;
}

// The name takes its comma and its escaping from String; clearing the flag then keeps a comma from
// coming between the colon and the value.
void JsonWriter::Key(std::string_view key) {
  String(key);
  text_ += ':';
  need_comma_ = false;
}

void JsonWriter::String(std::string_view value) {
  BeforeValue();
  text_ += '"';
  for (char c : value) {
    switch (c) {
      case '"':
        text_ += "\\\"";
        break;
      case '\\':
        text_ += "\\\\";
        break;
      case '\n':
        text_ += "\\n";
        break;
      case '\r':
        text_ += "\\r";
        break;
      case '\t':
        text_ += "\\t";
        break;
      default:
        // Without the cast, the bytes of a UTF-8 character would be negative where char is signed
        // and be escaped as control characters.
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
          text_ += escaped;
        } else {
          text_ += c;
        }
    }
  }
  text_ += '"';
}

void JsonWriter::Number(int64_t value) {
  BeforeValue();
  text_ += std::to_string(value);
}

void JsonWriter::Number(double value) {
  BeforeValue();
  // JSON has no form for infinity or NaN.
  if (!std::isfinite(value)) {
    text_ += "null";
    return;
  }
  char buffer[32];
  // Whole numbers below 1e15 are written without exponent or decimal point: 400.0 becomes 400.
  if (value == std::trunc(value) && std::fabs(value) < 1e15) {
    std::snprintf(buffer, sizeof buffer, "%.0f", value);
    text_ += buffer;
    return;
  }
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  // The shortest text that reads back as the same double.
  for (int precision = 1; precision <= 17; ++precision) {
    char candidate[32];
    // 0.25 gives "0.2" at precision 1, which reads back as another number, and is taken at
    // precision 2.
    std::snprintf(candidate, sizeof candidate, "%.*g", precision, value);
    if (std::strtod(candidate, nullptr) == value) {
      text_ += candidate;
      return;
    }
  }
  text_ += buffer;
}

void JsonWriter::Bool(bool value) {
  BeforeValue();
  text_ += value ? "true" : "false";
}

void JsonWriter::Null() {
  BeforeValue();
  text_ += "null";
}

}  // namespace tarivo::cli
