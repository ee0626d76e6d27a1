/*
 * Moves the scripted time, kept in days: advancing moves steady and local time, a shift moves
 * local time only.
 */
#include "platform/headless/scripted_clock.h"

namespace tarivo {

void ScriptedClock::AdvanceMilliseconds(int64_t milliseconds) {
  steady_ += static_cast<double>(milliseconds) / static_cast<double>(kMillisecondsPerDay);
}

void ScriptedClock::AdvanceSeconds(double seconds) {
  steady_ += SecondsToDays(seconds);
}

void ScriptedClock::ShiftLocalHours(double hours) {
  zone_offset_ += hours / 24.0;
}

}  // namespace tarivo
