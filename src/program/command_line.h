#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"

namespace tarivo {

// What the window program's command line says. Options are "/X:value", the letter in either
// case; a later option overrides an earlier one; anything else is ignored.
struct CommandLine {
  std::optional<std::string> LogName;         // /L:name
  std::optional<std::string> IniName;         // /I:name
  std::optional<std::string> StartEntryName;  // /V:name
  // /N: the dial-up network: "sim" (default), "nm", "none"; SimFolder for /N:sim:FOLDER.
  std::string Network = "sim";
  std::string SimFolder;
  std::optional<DateTime> ClockStart;  // /T:"DD.MM.YYYY hh:mm:ss"
  bool Help = false;                   // --help or -h
  // A /N: or /T: value that cannot be used, as a German message.
  std::optional<std::string> Error;
};

CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

extern const char* const kWindowProgramUsage;

}  // namespace tarivo
