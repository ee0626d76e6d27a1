#include "dial/dial_entry.h"

#include "base/text.h"
#include "platform/dial_up_network.h"
#include "platform/dialogs.h"
#include "settings/scramble_password.h"
#include "state/core_state.h"

namespace tarivo {

void DialEntry(CoreState& state, const Services& services, std::optional<size_t> position) {
  // Without a position the entry dialed last is dialed again; -1 (a start entry the
  // phonebook does not have) is no entry, and dials nothing.
  if (!position && state.Dial.DialIndex < 0)
    return;
  const size_t index = position.value_or(static_cast<size_t>(state.Dial.DialIndex));
  state.Dial.DialIndex = static_cast<int>(index);
  if (index >= state.Settings.Connections.size())
    return;
  const ConnectionSettings& entry = state.Settings.Connections[index];

  std::string password = ScramblePassword(entry.Password);
  if (password.empty()) {
    std::optional<std::string> typed = services.dialogs.AskPassword();
    if (!typed)
      return;
    password = std::move(*typed);  // for this dial only
  }
  services.dialup.Dial(std::string(TruncateCharacters(entry.Name, kMaxDialFieldCharacters)),
                       std::string(TruncateCharacters(entry.UserId, kMaxDialFieldCharacters)),
                       std::string(TruncateCharacters(password, kMaxDialFieldCharacters)));
}

}  // namespace tarivo
