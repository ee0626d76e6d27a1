/*
 * Turns the argument strings of the commands into checked values. Each parser here either returns
 * a value within its limits or throws an ArgumentError that names the option, which the commands
 * print before they exit with status 2.
 */
#include "cli/arguments.h"

#include <charconv>

#include <optional>

#include "base/number_format.h"
#include "base/text.h"

namespace tarivo::cli {

// Takes the next argument whatever it looks like, even one that begins with a dash. The reference
// points into the reader and is valid only as long as the reader lives.
const std::string& ArgumentReader::ValueOf(std::string_view option) {
  if (AtEnd())
    throw ArgumentError(std::string(option) + ": Wert fehlt");
  return Next();
}

Zone ParseZoneArgument(std::string_view option, const std::string& value) {
  if (const std::optional<Zone> zone = ZoneFromStoredText(value))
    return *zone;
  throw ArgumentError(std::string(option) + ": unbekannte Zone '" + value +
                      "' (bekannt: " + ZoneStoredTexts() + ")");
}

std::string ZoneListHelp(size_t first_column, size_t indent) {
  constexpr size_t kLineWidth = 88;
  std::string help;
  size_t column = first_column;
  bool line_begun = false;
  for (const ZoneRow& row : ZoneRows()) {
    // Compares addresses, so ZoneRows must return the same table at each call.
    const bool last = &row == &ZoneRows().back();
    const std::string item = std::string(row.stored_text) + (last ? "" : ",");
    // The 1 is the blank before the item: at column 80 an item of 7 characters still fits the 88,
    // one of 8 starts a new line.
    if (line_begun && column + 1 + item.size() > kLineWidth) {
      help += "\n" + std::string(indent, ' ');
      column = indent;
    } else if (line_begun) {
      help += ' ';
      ++column;
    }
    help += item;
    column += item.size();
    line_begun = true;
  }
  return help;
}

int ParseIntegerArgument(std::string_view option, const std::string& value, int min, int max) {
  const auto number = ParseWholeNumber(value);
  // Comparing with the trimmed text refuses blanks around the number.
  if (!number || value != std::string(Trim(value)) || *number < min || *number > max) {
    throw ArgumentError(std::string(option) + ": '" + value + "' ist keine ganze Zahl von " +
                        std::to_string(min) + " bis " + std::to_string(max));
  }
  return *number;
}

int64_t ParseCountArgument(std::string_view option, const std::string& value, int64_t max) {
  int64_t count = -1;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), count);
  // from_chars stops at the first character that is no digit, so the end must be the end of the
  // text: "12x" is refused. The minus sign is tested by itself because "-0" would otherwise pass
  // as 0.
  if (value.empty() || value.front() == '-' || error != std::errc() ||
      end != value.data() + value.size() || count > max) {
    throw ArgumentError(std::string(option) + ": '" + value + "' ist keine ganze Zahl von 0 bis " +
                        std::to_string(max));
  }
  return count;
}

}  // namespace tarivo::cli
