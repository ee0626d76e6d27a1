#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/dial_up_network.h"

namespace tarivo::testing {

// A dial-up network whose phonebook and connections a test sets by hand; dials and
// hang-ups are recorded, a hang-up removes the connection at once.
class FakeDialUpNetwork final : public DialUpNetwork {
 public:
  struct DialRequest {
    std::string entry, user, password;
    bool operator==(const DialRequest&) const = default;
  };

  std::vector<DialUpConnection> ActiveConnections() override { return connections; }
  std::optional<std::vector<std::string>> PhonebookEntries() override { return phonebook; }
  void Dial(const std::string& entry, const std::string& user,
            const std::string& password) override {
    dials.push_back({entry, user, password});
  }
  void HangUp(int64_t handle) override {
    hang_ups.push_back(handle);
    std::erase_if(connections, [&](const DialUpConnection& c) { return c.handle == handle; });
  }
  std::optional<std::string> ErrorText(uint32_t code) override {
    if (code == kErrorLineBusy)
      return "Die Leitung ist besetzt.";
    return std::nullopt;
  }

  // Adds a connection that is dialing.
  void StartDialing(int64_t handle, const std::string& entry) {
    connections.push_back({handle, entry, false, kDialPending});
  }
  DialUpConnection& Connection(int64_t handle) {
    for (DialUpConnection& c : connections) {
      if (c.handle == handle)
        return c;
    }
    throw std::out_of_range("no such connection");
  }

  std::optional<TrafficCounters> TrafficOf(int64_t handle) override {
    const auto found = traffic.find(handle);
    return found == traffic.end() ? std::nullopt : std::optional(found->second);
  }
  std::optional<std::vector<std::string>> phonebook = std::vector<std::string>{};
  std::map<int64_t, TrafficCounters> traffic;  // the counters of a line, set by the test
  std::vector<DialUpConnection> connections;
  std::vector<DialRequest> dials;
  std::vector<int64_t> hang_ups;
};

}  // namespace tarivo::testing
