#pragma once

#include <string>

#include "platform/services.h"

namespace tarivo {

struct DialState;
struct Settings;

// Hangs up every active connection (the lines go down in the background; the watcher sees
// the end at a later tick). Unless KeepPrograms is set, the programs started for the
// connection with CloseApp "1" are ended, and all started programs are forgotten.
void HangUpAll(DialState& dial, const Services& services);

// Starts the programs of the phonebook entry `connection_name` (the metered one) whose
// start mode is `mode`: 0 when the dial begins, 1 once connected.
void StartConnectionPrograms(DialState& dial, const Settings& settings,
                             const std::string& connection_name, const Services& services,
                             int mode);

}  // namespace tarivo
