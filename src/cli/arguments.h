#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tariff/zone.h"

namespace tarivo::cli {

// A bad command line: the message names the argument. Exit status 2.
class ArgumentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Walks the arguments of one command.
class ArgumentReader {
 public:
  explicit ArgumentReader(std::vector<std::string> arguments) : arguments_(std::move(arguments)) {}

  bool AtEnd() const { return position_ >= arguments_.size(); }
  const std::string& Next() { return arguments_[position_++]; }
  // The value that must follow `option`.
  const std::string& ValueOf(std::string_view option);

 private:
  std::vector<std::string> arguments_;
  size_t position_ = 0;
};

// The zone a stored text names ("City", "01910", ...), or an ArgumentError naming
// `option` and the zones known.
Zone ParseZoneArgument(std::string_view option, const std::string& value);
// The zones known, wrapped to lines of a usage text: the first continues a line already
// `first_column` characters wide, the others are indented by `indent`.
std::string ZoneListHelp(size_t first_column, size_t indent);

// A whole number from `min` to `max`, or an ArgumentError naming `option`.
int ParseIntegerArgument(std::string_view option, const std::string& value, int min, int max);
// A count of digits only (bytes) from 0 to `max`, or an ArgumentError naming `option`.
int64_t ParseCountArgument(std::string_view option, const std::string& value, int64_t max);

}  // namespace tarivo::cli
