#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarivo {

// Error codes of dial-up connections. 0 and kDialPending mean no error.
inline constexpr uint32_t kDialPending = 600;
inline constexpr uint32_t kErrorLineBusy = 676;
inline constexpr uint32_t kErrorNoAnswer = 678;
inline constexpr uint32_t kErrorNoDialTone = 680;
inline constexpr uint32_t kErrorLoginRefused = 691;
inline constexpr uint32_t kErrorRemoteDisconnected = 629;

// The German texts of the error codes above; nullopt for any other code.
std::optional<std::string> StandardDialErrorText(uint32_t code);

// One active dial-up connection, dialing, established or failed.
struct DialUpConnection {
  int64_t handle = 0;
  std::string entry_name;
  bool connected = false;
  uint32_t error = 0;  // 0 or kDialPending: no error
  bool operator==(const DialUpConnection&) const = default;
};

// The bytes a connection's line has counted, received and sent. The counters of a device
// run from when it appeared; one made anew starts again at 0.
struct TrafficCounters {
  int64_t received = 0;
  int64_t sent = 0;
  bool operator==(const TrafficCounters&) const = default;
};

// The computer's dial-up networking: its phonebook and its connections, whoever dialed
// them. Every call returns at once; dials and hang-ups go on in the background.
class DialUpNetwork {
 public:
  virtual ~DialUpNetwork() = default;

  // The active connections in the order the system lists them.
  virtual std::vector<DialUpConnection> ActiveConnections() = 0;
  // The names of the phonebook entries, in phonebook order; nullopt when dial-up
  // networking is not available at all.
  virtual std::optional<std::vector<std::string>> PhonebookEntries() = 0;
  // Starts dialing the entry with the given user name and password.
  virtual void Dial(const std::string& entry, const std::string& user,
                    const std::string& password) = 0;
  // Starts hanging up a connection.
  virtual void HangUp(int64_t handle) = 0;
  // The system's text for an error code; nullopt when it has none.
  virtual std::optional<std::string> ErrorText(uint32_t code) = 0;
  // The byte counters of the line of a connection; nullopt when the system counts none
  // for it (or there is no such connection).
  virtual std::optional<TrafficCounters> TrafficOf(int64_t handle) = 0;
  // The counters the line of a connection had when it came up, where the system knows them
  // (a device made with the connection starts at 0); nullopt where it does not.
  virtual std::optional<TrafficCounters> TrafficAtLineUp(int64_t /*handle*/) {
    return std::nullopt;
  }
};

}  // namespace tarivo
