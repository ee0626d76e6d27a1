/*
 * Turns a failed dial into a hang-up followed by a redial, a message or silence, depending on the
 * settings.
 */
#include "dial/dial_errors.h"

#include "dial/dial_entry.h"
#include "dial/hang_up.h"
#include "dial/redial_countdown.h"
#include "platform/dial_up_network.h"
#include "platform/dialogs.h"
#include "settings/settings.h"
#include "state/dial_state.h"
#include "state/watch_state.h"

namespace tarivo {

std::string GetRasErrorText(const Services& services, uint32_t code) {
  if (auto text = services.dialup.ErrorText(code))
    return *text;
  return "Beim Wählen ist der Fehler " + std::to_string(code) + " aufgetreten.";
}

void HandleDialError(DialState& dial, WatchState& watch, const Settings& settings,
                     const Services& services, uint32_t code) {
  if (settings.WahlWdh) {
    // Must be set before HangUpAll, which otherwise ends the programs started for this dial.
    dial.KeepPrograms = true;
    HangUpAll(dial, services);
    watch.ConnectionSeen = false;
    // Ticks go on while the dialog is open; a failed line they see meanwhile is hung up
    // again, but gets no dialog of its own.
    if (dial.RedialDialogOpen)
      return;
    RedialCountdown countdown(settings.WahlWdhInt);
    // Set just around the dialog, so that a nested call during it returns early above.
    dial.RedialDialogOpen = true;
    const bool redial =
        services.dialogs.ShowRedialDialog(GetRasErrorText(services, code), countdown);
    dial.RedialDialogOpen = false;
    if (!redial) {
      // The first hang-up spared the programs; with the flag cleared, this second call ends those
      // marked for closing and forgets them all.
      dial.KeepPrograms = false;
      HangUpAll(dial, services);
      return;
    }
    // Without a position, DialEntry takes the entry dialed last.
    DialEntry(dial, settings, services);
    return;
  }
  HangUpAll(dial, services);
  watch.ConnectionSeen = false;
  if (settings.FehlerZeigen) {
    services.dialogs.ShowMessage(MessageKind::Error, GetRasErrorText(services, code));
  }
}

}  // namespace tarivo
