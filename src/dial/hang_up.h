#pragma once

#include "platform/services.h"

namespace tarivo {

struct CoreState;

// Hangs up every active connection (the lines go down in the background; the watcher sees
// the end at a later tick).
void HangUpAll(CoreState& state, const Services& services);

}  // namespace tarivo
