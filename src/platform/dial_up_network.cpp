/*
 * Turns the dial-up error codes it knows into German messages for the user; every other code,
 * including 0 and kDialPending, gives nullopt, so the caller must be ready to have no text.
 */
#include "platform/dial_up_network.h"

namespace tarivo {

std::optional<std::string> StandardDialErrorText(uint32_t code) {
  switch (code) {
    case kErrorLineBusy:
      return "Die Leitung ist besetzt.";
    case kErrorNoAnswer:
      return "Die Gegenstelle antwortet nicht.";
    case kErrorNoDialTone:
      return "Kein Wählton. Bitte prüfen Sie, ob das Modem am Telefonanschluss angeschlossen ist.";
    case kErrorLoginRefused:
      return "Die Anmeldung wurde abgelehnt: Benutzername oder Kennwort ist ungültig.";
    case kErrorRemoteDisconnected:
      return "Die Gegenstelle hat die Verbindung getrennt.";
    default:
      return std::nullopt;
  }
}

}  // namespace tarivo
