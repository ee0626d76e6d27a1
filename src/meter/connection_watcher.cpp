#include "meter/connection_watcher.h"

#include "dial/auto_hang_up.h"
#include "meter/give_signal.h"
#include "meter/window_commands.h"
#include "platform/dial_up_network.h"
#include "state/core_state.h"

namespace tarivo {

ConnectionWatcher::ConnectionWatcher(CoreState& state, const Services& services,
                                     WatcherPeers& peers)
    : state_(state), services_(services), peers_(peers) {}

bool ConnectionWatcher::PollConnections() {
  bool established = false;
  const std::vector<DialUpConnection> connections = services_.dialup.ActiveConnections();
  if (connections.empty()) {
    // A red status caption marks a connection that was present. (A meter running by hand
    // makes it red as well, but then nobody asks for the connections: the meter is not
    // ended by the line, and a stopped meter has cleared both.)
    if (state_.Display.LblTarivo.Color == TextColor::Red)
      ConnectionGone();
    return false;
  }

  const DialUpConnection& followed = connections.front();
  WatchState& watch = state_.Watch;
  if (followed.error != 0 && followed.error != kDialPending) {
    peers_.HandleDialError(followed.error);
    return false;
  }
  if (followed.connected && watch.ConnectionSeen) {
    if (!watch.ConnectedAnnounced)
      Announce();
    established = true;
    state_.Display.LblTarivo.Caption = "Tarivo Pro";
  } else {
    watch.ConnectedAnnounced = false;
    if (!watch.ConnectionSeen)
      FirstSight(followed.entry_name);
  }
  MarkConnectionPresent();
  return established;
}

void ConnectionWatcher::FirstSight(const std::string& entry_name) {
  state_.Watch.ConnectionSeen = true;
  state_.Meter.ConnectionName = entry_name;
  if (!state_.Dial.KeepPrograms)
    peers_.StartConnectionPrograms(0);
  state_.Display.LblTarivo.Caption = "Verbinde...";
  state_.Tray.SetTooltip("Verbinde...");
  state_.Tray.Icon = "IconRed";
  MeterDisplay& display = state_.Display;
  display.LblBetrag.Caption = "0,00";
  display.LblEinheiten.Caption = "0";
  display.LblZeit.Caption = "00:00:00";
  display.LblCountDown.Caption = "0:00";
}

void ConnectionWatcher::Announce() {
  WatchState& watch = state_.Watch;
  watch.ConnectedAnnounced = true;
  watch.HangUpSignalDue = true;
  state_.Dial.KeepPrograms = false;
  peers_.StartConnectionPrograms(1);
  GiveSignal(services_.sound, state_.Settings.SignalAnmldg, state_.Settings.SoundAnmldg);
}

void ConnectionWatcher::MarkConnectionPresent() {
  // An enabled start button marks the first pass that sees this connection.
  if (state_.Settings.AutoMaxMin && state_.Window.WindowHidden && state_.BtnStartStop.Enabled) {
    MnuMinimierenClick(state_.Window, state_.Menu);
  }
  PopupMenu& menu = state_.Menu;
  menu.MnuManuellStarten.Enabled = false;
  state_.BtnStartStop.Hint.clear();
  state_.Display.LblTarivo.Color = TextColor::Red;
  state_.BtnStartStop.Enabled = false;
  if (menu.DialMenuItemPlaced) {
    menu.DialMenuItemPlaced = false;
    menu.HangUpMenuItemPlaced = true;
    menu.MnuAutoHang.Visible = true;
  }
}

void ConnectionWatcher::ConnectionGone() {
  MeterDisplay& display = state_.Display;
  PopupMenu& menu = state_.Menu;
  display.LblTarivo.Caption = "Tarivo Pro";
  state_.Tray.Icon = "IconBlack";
  state_.Tray.SetTooltip("Tarivo Pro");
  menu.MnuManuellStarten.Caption = "Manuell &Starten";
  display.LblTarivo.Color = TextColor::WindowText;
  state_.BtnStartStop.Enabled = true;
  menu.MnuManuellStarten.Enabled = true;
  ResetAutoHang(state_.Menu, state_.Dial);
  state_.BtnStartStop.Hint = "manuell Starten";
  if (state_.Settings.AutoMaxMin && !state_.Window.WindowHidden)
    MnuMinimierenClick(state_.Window, state_.Menu);
  if (menu.HangUpMenuItemPlaced) {
    menu.HangUpMenuItemPlaced = false;
    menu.DialMenuItemPlaced = true;
  }
  peers_.HangUpAll();
  WatchState& watch = state_.Watch;
  if (watch.HangUpSignalDue) {
    watch.HangUpSignalDue = false;
    GiveSignal(services_.sound, state_.Settings.SignalAuflegen, state_.Settings.SoundAuflegen);
  }
  watch.ConnectionSeen = false;
}

}  // namespace tarivo
