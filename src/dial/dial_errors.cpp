#include "dial/dial_errors.h"

#include "dial/dial_entry.h"
#include "dial/hang_up.h"
#include "dial/redial_countdown.h"
#include "platform/dial_up_network.h"
#include "platform/dialogs.h"
#include "state/core_state.h"

namespace tarivo {

std::string GetRasErrorText(const Services& services, uint32_t code) {
  if (auto text = services.dialup.ErrorText(code))
    return *text;
  return "Beim Wählen ist der Fehler " + std::to_string(code) + " aufgetreten.";
}

void HandleDialError(CoreState& state, const Services& services, uint32_t code) {
  DialState& dial = state.Dial;
  if (state.Settings.WahlWdh) {
    dial.KeepPrograms = true;
    HangUpAll(state.Dial, services);
    state.Watch.ConnectionSeen = false;
    // Ticks go on while the dialog is open; a failed line they see meanwhile is hung up
    // again, but gets no dialog of its own.
    if (dial.RedialDialogOpen)
      return;
    RedialCountdown countdown(state.Settings.WahlWdhInt);
    dial.RedialDialogOpen = true;
    const bool redial =
        services.dialogs.ShowRedialDialog(GetRasErrorText(services, code), countdown);
    dial.RedialDialogOpen = false;
    if (!redial) {
      dial.KeepPrograms = false;
      HangUpAll(state.Dial, services);
      return;
    }
    DialEntry(state, services);
    return;
  }
  HangUpAll(state.Dial, services);
  state.Watch.ConnectionSeen = false;
  if (state.Settings.FehlerZeigen) {
    services.dialogs.ShowMessage(MessageKind::Error, GetRasErrorText(services, code));
  }
}

}  // namespace tarivo
