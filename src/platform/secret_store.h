#pragma once

#include <string>

namespace tarivo {

// The desktop's keyring (the Secret Service: GNOME Keyring, KWallet, KeePassXC), which
// keeps the user's secrets encrypted, unlocked with the session.
class SecretStore {
 public:
  enum class Status {
    Done,
    NotFound,     // the keyring answered, and holds nothing under the key
    Unavailable,  // no keyring answered, or it stayed locked
  };
  struct ReadResult {
    Status status = Status::Unavailable;
    std::string secret;  // with Done
  };

  virtual ~SecretStore() = default;

  // The secret kept under `key`.
  virtual ReadResult ReadSecret(const std::string& key) = 0;
  // Keeps `secret` under `key`: Done only once the keyring has confirmed the write.
  virtual Status WriteSecret(const std::string& key, const std::string& secret) = 0;
  // Removes what is kept under `key`: Done also when there was nothing.
  virtual Status RemoveSecret(const std::string& key) = 0;
};

}  // namespace tarivo
