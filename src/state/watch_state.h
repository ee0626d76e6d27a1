#pragma once

namespace tarivo {

// What the connection watcher remembers of the connection it follows.
struct WatchState {
  // The connection has been noticed and its first-sight actions are done.
  bool ConnectionSeen = false;
  // Its established state has been announced (login signal, programs of start mode 1).
  bool ConnectedAnnounced = false;
  // The hang-up signal is to sound when the connection is gone; a dial that never
  // connects gives none.
  bool HangUpSignalDue = false;
};

}  // namespace tarivo
