#include "cli/arguments.h"

#include "base/number_format.h"
#include "base/text.h"

namespace tarivo::cli {

const std::string& ArgumentReader::ValueOf(std::string_view option) {
  if (AtEnd())
    throw ArgumentError(std::string(option) + ": Wert fehlt");
  return Next();
}

int ParseIntegerArgument(std::string_view option, const std::string& value, int min, int max) {
  const auto number = ParseWholeNumber(value);
  if (!number || value != std::string(Trim(value)) || *number < min || *number > max) {
    throw ArgumentError(std::string(option) + ": '" + value + "' ist keine ganze Zahl von " +
                        std::to_string(min) + " bis " + std::to_string(max));
  }
  return *number;
}

}  // namespace tarivo::cli
