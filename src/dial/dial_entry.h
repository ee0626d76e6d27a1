#pragma once

#include <cstddef>
#include <optional>

#include "platform/services.h"

namespace tarivo {

struct DialState;
struct Settings;

inline constexpr size_t kMaxDialFieldCharacters = 256;

// Dials a phonebook entry: the one at `position` in Connections, or without a position the
// one dialed last (DialIndex). The stored user name and password are used; without a
// stored password it is asked for (Cancel dials nothing). Returns at once; the watcher
// follows the dial.
void DialEntry(DialState& dial, const Settings& settings, const Services& services,
               std::optional<size_t> position = std::nullopt);

}  // namespace tarivo
