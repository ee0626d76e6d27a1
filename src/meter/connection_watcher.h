#pragma once

#include <cstdint>
#include <string>

#include "platform/dial_up_network.h"
#include "platform/services.h"

namespace tarivo {

struct ButtonState;
struct DialState;
struct MeterDisplay;
struct MeterState;
struct PopupMenu;
struct Settings;
struct TrayIcon;
struct WatchState;
struct WindowState;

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
// The records, `services` and `peers` must outlive the watcher.
class ConnectionWatcher {
 public:
  // The records the watcher reads and writes.
  struct Records {
    WatchState& watch;
    MeterState& meter;
    MeterDisplay& display;
    ButtonState& button;
    PopupMenu& menu;
    TrayIcon& tray;
    DialState& dial;
    WindowState& window;
    const Settings& settings;
  };
  ConnectionWatcher(const Records& records, const Services& services, WatcherPeers& peers);

  // Looks at the connections once; true when the followed one is established.
  bool PollConnections();

 private:
  void FirstSight(const DialUpConnection& connection);
  void Announce();
  void MarkConnectionPresent();
  void ConnectionGone();

  Records records_;
  Services services_;
  WatcherPeers& peers_;
};

}  // namespace tarivo
