/*
 * Ties the meter, settings store, log writer and watcher to one shared state, and hands itself to
 * the meter and the watcher as the peer they call back.
 */
#include "meter/core.h"

#include "dial/hang_up.h"
#include "meter/start_stop.h"
#include "meter/window_commands.h"

namespace tarivo {

Core::Core(const Services& services, MeterEvents* events)
    : services_(services),
      meter_(state_, services_, *this, events),
      settings_store_(state_, services_),
      log_writer_(state_, services_),
      watcher_(state_, services_, *this),
      title_bar_(services.titlebar) {}

void Core::HandleMinimizedWindow() {
  // Qualified to reach the free function; the bare name would find this member.
  tarivo::HandleMinimizedWindow(state_);
}

void Core::BtnStartStopClick(StartStopSender sender) {
  tarivo::BtnStartStopClick(state_, meter_, sender);
}

}  // namespace tarivo

namespace tarivo {

void Core::HangUpAll() {
  tarivo::HangUpAll(state_, services_);
}

}  // namespace tarivo
