#pragma once

#include <map>
#include <string>

#include "platform/secret_store.h"

namespace tarivo {

// A keyring in memory for the tests: it answers (`available`), or refuses writes
// (`writes_fail`) as a keyring that is full or locked again would.
class MemorySecretStore final : public SecretStore {
 public:
  ReadResult ReadSecret(const std::string& key) override {
    if (!available)
      return {Status::Unavailable, {}};
    const auto found = secrets.find(key);
    if (found == secrets.end())
      return {Status::NotFound, {}};
    return {Status::Done, found->second};
  }
  Status WriteSecret(const std::string& key, const std::string& secret) override {
    if (!available || writes_fail)
      return Status::Unavailable;
    secrets[key] = secret;
    return Status::Done;
  }
  Status RemoveSecret(const std::string& key) override {
    if (!available)
      return Status::Unavailable;
    secrets.erase(key);
    return Status::Done;
  }

  bool available = true;
  bool writes_fail = false;
  std::map<std::string, std::string> secrets;
};

}  // namespace tarivo
