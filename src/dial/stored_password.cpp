#include "dial/stored_password.h"

#include "platform/dialogs.h"
#include "platform/secret_store.h"
#include "settings/scramble_password.h"
#include "settings/settings.h"
#include "state/dial_state.h"

namespace tarivo {

void SayNoKeyringOnce(DialState& dial, const Services& services) {
  if (dial.NoKeyringSaid)
    return;
  dial.NoKeyringSaid = true;
  services.dialogs.ShowMessage(MessageKind::Warning, kNoKeyringMessage);
}

std::string PasswordToDial(const ConnectionSettings& entry, DialState& dial,
                           const Services& services) {
  if (!entry.Password.empty())
    return ScramblePassword(entry.Password);
  if (entry.PasswordLookedUp)
    return {};
  const SecretStore::ReadResult read = services.secrets.ReadSecret(entry.Name);
  if (read.status == SecretStore::Status::Unavailable)
    SayNoKeyringOnce(dial, services);
  return read.status == SecretStore::Status::Done ? read.secret : std::string();
}

}  // namespace tarivo
