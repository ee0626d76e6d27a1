#pragma once

#include "platform/services.h"

namespace tarivo {

struct CoreState;

// Hangs up every active connection (the lines go down in the background; the watcher sees
// the end at a later tick). Unless KeepPrograms is set, the programs started for the
// connection with CloseApp "1" are ended, and all started programs are forgotten.
void HangUpAll(CoreState& state, const Services& services);

// Starts the programs of the metered entry (ConnectionName) whose start mode is `mode`:
// 0 when the dial begins, 1 once connected.
void StartConnectionPrograms(CoreState& state, const Services& services, int mode);

}  // namespace tarivo
