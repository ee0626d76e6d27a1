/*
 * Turns each poll's list of dial-up connections into one-time actions at first sight, on
 * establishment and at the end. What has already happened is kept between polls in the watch
 * record, but also in the interface records: the red caption colour and the start button's enabled
 * state are read back as conditions. Reordering or restyling those assignments therefore changes
 * when the actions run.
 */
#include "meter/connection_watcher.h"

#include "dial/auto_hang_up.h"
#include "meter/give_signal.h"
#include "meter/window_commands.h"
#include "platform/dial_up_network.h"
#include "settings/settings.h"
#include "state/button_state.h"
#include "state/dial_state.h"
#include "state/meter_display.h"
#include "state/meter_state.h"
#include "state/popup_menu.h"
#include "state/tray_icon.h"
#include "state/watch_state.h"
#include "state/window_state.h"

namespace tarivo {

ConnectionWatcher::ConnectionWatcher(const Records& records, const Services& services,
                                     WatcherPeers& peers)
    : records_(records), services_(services), peers_(peers) {}

bool ConnectionWatcher::PollConnections() {
  bool established = false;
  const std::vector<DialUpConnection> connections = services_.dialup.ActiveConnections();
  if (connections.empty()) {
    // A red status caption marks a connection that was present. (A meter running by hand
    // makes it red as well, but then nobody asks for the connections: the meter is not
    // ended by the line, and a stopped meter has cleared both.)
    if (records_.display.LblTarivo.Color == TextColor::Red)
      ConnectionGone();
    return false;
  }

  const DialUpConnection& followed = connections.front();
  WatchState& watch = records_.watch;
  // A pending dial also carries a non-zero code and must pass. A real error returns before
  // MarkConnectionPresent, so this poll leaves the caption colour and the button as they were.
  if (followed.error != 0 && followed.error != kDialPending) {
    peers_.HandleDialError(followed.error);
    return false;
  }
  // Establishing takes at least two polls, even for a line already up when first listed: poll 1
  // runs FirstSight and returns false, poll 2 announces and returns true.
  if (followed.connected && watch.ConnectionSeen) {
    if (!watch.ConnectedAnnounced)
      Announce();
    established = true;
    records_.display.LblTarivo.Caption = "Tarivo Pro";
  } else {
    // A followed connection that stays listed but is no longer connected is announced again when
    // it comes back.
    watch.ConnectedAnnounced = false;
    if (!watch.ConnectionSeen)
      FirstSight(followed);
  }
  MarkConnectionPresent();
  return established;
}

void ConnectionWatcher::FirstSight(const DialUpConnection& connection) {
  records_.watch.ConnectionSeen = true;
  records_.meter.ConnectionName = connection.entry_name;
  records_.meter.LineHandle = connection.handle;
  // The counters at line-up are preferred as the base; the current ones stand in when there are
  // none.
  const std::optional<TrafficCounters> at_up = services_.dialup.TrafficAtLineUp(connection.handle);
  records_.meter.LineCountersAtUp = at_up ? at_up : services_.dialup.TrafficOf(connection.handle);
  // KeepPrograms holds back only the programs of mode 0, and lasts until Announce clears it.
  if (!records_.dial.KeepPrograms)
    peers_.StartConnectionPrograms(0);
  records_.display.LblTarivo.Caption = "Verbinde...";
  records_.tray.SetTooltip("Verbinde...");
  records_.tray.Icon = "IconRed";
  MeterDisplay& display = records_.display;
  display.LblBetrag.Caption = "0,00";
  display.LblEinheiten.Caption = "0";
  display.LblZeit.Caption = "00:00:00";
  display.LblCountDown.Caption = "0:00";
}

void ConnectionWatcher::Announce() {
  WatchState& watch = records_.watch;
  watch.ConnectedAnnounced = true;
  watch.HangUpSignalDue = true;
  records_.dial.KeepPrograms = false;
  peers_.StartConnectionPrograms(1);
  GiveSignal(services_.sound, records_.settings.SignalAnmldg, records_.settings.SoundAnmldg);
}

// Runs at every poll that lists a connection without a dial error. The window step must precede
// disabling the button, or its condition could not hold.
void ConnectionWatcher::MarkConnectionPresent() {
  // An enabled start button marks the first pass that sees this connection.
  if (records_.settings.AutoMaxMin && records_.window.WindowHidden && records_.button.Enabled) {
    MnuMinimierenClick(records_.window, records_.menu);
  }
  PopupMenu& menu = records_.menu;
  menu.MnuManuellStarten.Enabled = false;
  records_.button.Hint.clear();
  records_.display.LblTarivo.Color = TextColor::Red;
  records_.button.Enabled = false;
  if (menu.DialMenuItemPlaced) {
    menu.DialMenuItemPlaced = false;
    menu.HangUpMenuItemPlaced = true;
    menu.MnuAutoHang.Visible = true;
  }
}

void ConnectionWatcher::ConnectionGone() {
  MeterDisplay& display = records_.display;
  PopupMenu& menu = records_.menu;
  display.LblTarivo.Caption = "Tarivo Pro";
  records_.tray.Icon = "IconBlack";
  records_.tray.SetTooltip("Tarivo Pro");
  menu.MnuManuellStarten.Caption = "Manuell &Starten";
  // Leaving red keeps the next empty poll from running these end actions again.
  display.LblTarivo.Color = TextColor::WindowText;
  records_.button.Enabled = true;
  menu.MnuManuellStarten.Enabled = true;
  ResetAutoHang(records_.menu, records_.dial);
  records_.button.Hint = "manuell Starten";
  if (records_.settings.AutoMaxMin && !records_.window.WindowHidden)
    MnuMinimierenClick(records_.window, records_.menu);
  if (menu.HangUpMenuItemPlaced) {
    menu.HangUpMenuItemPlaced = false;
    menu.DialMenuItemPlaced = true;
  }
  peers_.HangUpAll();
  WatchState& watch = records_.watch;
  // Set only by Announce, so a dial that never got through ends without the hang-up signal.
  if (watch.HangUpSignalDue) {
    watch.HangUpSignalDue = false;
    GiveSignal(services_.sound, records_.settings.SignalAuflegen, records_.settings.SoundAuflegen);
  }
  // Lets the next connection go through FirstSight; that same poll also resets ConnectedAnnounced,
  // which is left untouched here.
  watch.ConnectionSeen = false;
}

}  // namespace tarivo
