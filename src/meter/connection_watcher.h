#pragma once

#include <cstdint>
#include <string>

#include "platform/services.h"

namespace tarivo {

struct CoreState;

// What the watcher asks of dialing and the connection programs. Every call does nothing
// here; the program's core overrides them with the dialing part.
class WatcherPeers {
 public:
  virtual ~WatcherPeers() = default;
  // A dial failed with `code`: hang up, then redial or report it.
  virtual void HandleDialError(uint32_t /*code*/) {}
  // Starts the programs of the connection's entry whose start mode is `mode` (0 at the
  // dial, 1 once connected).
  virtual void StartConnectionPrograms(int /*mode*/) {}
  // Hangs up every connection and ends the programs marked to close.
  virtual void HangUpAll() {}
};

// Follows the computer's dial-up connections, once per tick: notices a new connection,
// announces it when it is established, and does the end actions when it is gone. The
// first connection the system lists is the one followed; the others only count as present.
//
// `state`, `services` and `peers` must outlive the watcher.
class ConnectionWatcher {
 public:
  ConnectionWatcher(CoreState& state, const Services& services, WatcherPeers& peers);

  // Looks at the connections once; true when the followed one is established.
  bool PollConnections();

 private:
  void FirstSight(const std::string& entry_name);
  void Announce();
  void MarkConnectionPresent();
  void ConnectionGone();

  CoreState& state_;
  Services services_;
  WatcherPeers& peers_;
};

}  // namespace tarivo
