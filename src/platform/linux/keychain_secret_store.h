#pragma once

#include <QString>

#include "platform/secret_store.h"

namespace tarivo {

// The keyring through QtKeychain (the Secret Service over D-Bus, through libsecret), each
// secret under the service `service` and its key. Never a file of its own: QtKeychain's
// fallback to a plain settings file is off, so that without a keyring nothing is kept.
class KeychainSecretStore final : public SecretStore {
 public:
  explicit KeychainSecretStore(QString service) : service_(std::move(service)) {}

  ReadResult ReadSecret(const std::string& key) override;
  Status WriteSecret(const std::string& key, const std::string& secret) override;
  Status RemoveSecret(const std::string& key) override;

 private:
  QString service_;
};

// The service the program's passwords are kept under.
inline constexpr const char* kKeyringService = "Tarivo";

}  // namespace tarivo
