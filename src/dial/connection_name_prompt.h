#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/services.h"

namespace tarivo {

struct StartupValues;

inline constexpr size_t kHistoryLength = 10;

// The names typed before, most recent first, from the section History of the settings
// file named like the program (whatever /I: says).
std::vector<std::string> ReadNameHistory(const std::string& program_folder,
                                         const StartupValues& startup, const Services& services);

// The connection-name prompt with the history: after OK a new, non-empty name goes to the
// top of the history, which is written back (ten names at most); Cancel changes nothing.
std::optional<std::string> AskConnectionName(const std::string& program_folder,
                                             const StartupValues& startup, const Services& services,
                                             const std::string& name);

}  // namespace tarivo
