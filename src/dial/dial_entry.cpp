#include "dial/dial_entry.h"

#include "base/text.h"
#include "dial/stored_password.h"
#include "platform/dial_up_network.h"
#include "platform/dialogs.h"
#include "settings/settings.h"
#include "state/dial_state.h"

namespace tarivo {

void DialEntry(DialState& dial, const Settings& settings, const Services& services,
               std::optional<size_t> position) {
  // Without a position the entry dialed last is dialed again; -1 (a start entry the
  // phonebook does not have) is no entry, and dials nothing.
  if (!position && dial.DialIndex < 0)
    return;
  const size_t index = position.value_or(static_cast<size_t>(dial.DialIndex));
  dial.DialIndex = static_cast<int>(index);
  if (index >= settings.Connections.size())
    return;
  const ConnectionSettings& entry = settings.Connections[index];

  std::string password = PasswordToDial(entry, dial, services);
  if (password.empty()) {
    std::optional<std::string> typed = services.dialogs.AskPassword(entry.Name);
    if (!typed)
      return;
    password = std::move(*typed);  // for this dial only
  }
  services.dialup.Dial(std::string(TruncateCharacters(entry.Name, kMaxDialFieldCharacters)),
                       std::string(TruncateCharacters(entry.UserId, kMaxDialFieldCharacters)),
                       std::string(TruncateCharacters(password, kMaxDialFieldCharacters)));
}

}  // namespace tarivo
