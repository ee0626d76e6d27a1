#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tarivo::cli {

// Runs `tarivo-cli chart` with the arguments after the command name; returns the exit
// status.
int RunChart(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

std::string ChartUsage();

}  // namespace tarivo::cli
