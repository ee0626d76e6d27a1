#pragma once

#include <string>

#include "platform/services.h"

namespace tarivo {

struct ConnectionSettings;
struct DialState;

inline constexpr const char* kNoKeyringMessage =
    "Es ist kein Schlüsselbund (Secret Service) erreichbar. Kennwörter können daher nicht "
    "gespeichert werden; sie werden bei jeder Einwahl abgefragt.";
// Why the options' password field cannot be used.
inline constexpr const char* kNoKeyringReason =
    "Kein Schlüsselbund erreichbar: das Kennwort wird bei jeder Einwahl abgefragt.";

// Says kNoKeyringMessage, once a run.
void SayNoKeyringOnce(DialState& dial, const Services& services);

// The password `entry` is dialed with: the one typed in the options this run or read from
// an older settings file, else the keyring's; empty when none is kept (the user is asked).
std::string PasswordToDial(const ConnectionSettings& entry, DialState& dial,
                           const Services& services);

}  // namespace tarivo
