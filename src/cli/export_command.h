#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tarivo::cli {

// Runs `tarivo-cli export` with the arguments after the command name; returns the exit
// status.
int RunExport(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

extern const char* const kExportUsage;

}  // namespace tarivo::cli
