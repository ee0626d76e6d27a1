#include "dial/hang_up.h"

#include "meter/core_state.h"
#include "platform/dial_up_network.h"

namespace tarivo {

void HangUpAll(CoreState& /*state*/, const Services& services) {
  for (const DialUpConnection& connection : services.dialup.ActiveConnections()) {
    services.dialup.HangUp(connection.handle);
  }
}

}  // namespace tarivo
