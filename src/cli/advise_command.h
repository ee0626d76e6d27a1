#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tarivo::cli {

// Runs `tarivo-cli advise` with the arguments after the command name; returns the exit
// status.
int RunAdvise(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace tarivo::cli
