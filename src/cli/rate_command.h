#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "replay/replay.h"

namespace tarivo::cli {

// Reads the arguments of `tarivo-cli rate`; throws ArgumentError. `wants_json` and
// `wants_units` receive the two output options.
ReplayRequest ParseRateArguments(std::vector<std::string> arguments, bool* wants_json,
                                 bool* wants_units, bool* wants_help);

// Runs `tarivo-cli rate` with the arguments after the command name; returns the exit status.
int RunRate(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

std::string RateUsage();

}  // namespace tarivo::cli
