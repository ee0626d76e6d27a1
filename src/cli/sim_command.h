#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tarivo::cli {

// Runs `tarivo-cli sim` with the arguments after the command name; returns the exit status.
int RunSim(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

extern const char* const kSimUsage;

}  // namespace tarivo::cli
