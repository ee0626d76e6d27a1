#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tarivo::cli {

// Runs `tarivo-cli summary` with the arguments after the command name; returns the exit
// status.
int RunSummary(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

extern const char* const kSummaryUsage;

}  // namespace tarivo::cli
