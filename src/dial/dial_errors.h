#pragma once

#include <cstdint>
#include <string>

#include "platform/services.h"

namespace tarivo {

struct DialState;
struct Settings;
struct WatchState;

// The system's text for a dial-up error code, or a text of our own when it has none.
std::string GetRasErrorText(const Services& services, uint32_t code);

// A dial failed with `code`: hangs up, then, with WahlWdh on, offers the redial dialog and
// dials the last entry again unless it is cancelled; with WahlWdh off shows the error text
// when FehlerZeigen is on. The programs started for the dial keep running over a redial.
void HandleDialError(DialState& dial, WatchState& watch, const Settings& settings,
                     const Services& services, uint32_t code);

}  // namespace tarivo
