/*
 * Ties the parts of a run together around one state. The meter, log writer, watcher and budget
 * work on records of that state and call back into the core. Those callbacks, and the front ends'
 * calls, are passed on here to free functions with the records they need.
 */
#include "program/core.h"

#include "dial/connection_name_prompt.h"
#include "dial/dial_errors.h"
#include "dial/hang_up.h"
#include "meter/start_stop.h"
#include "meter/window_commands.h"
#include "program/core_records.h"

namespace tarivo {

// Members are built in their order of declaration, so services_ and state_ must stay declared
// ahead of the parts that take them.
Core::Core(const Services& services, MeterEvents* events)
    : services_(services),
      meter_(MeterRecordsOf(state_), services_, *this, events),
      settings_store_(state_, services_),
      log_writer_(LogWriterRecordsOf(state_), services_, *this),
      watcher_(WatcherRecordsOf(state_), services_, *this),
      title_bar_(services.titlebar),
      budget_(BudgetRecordsOf(state_), services_, *this) {}

void Core::HandleMinimizedWindow() {
  // The qualifier is needed: the bare name would find this member, not the free function.
  tarivo::HandleMinimizedWindow(state_.Window, state_.Menu);
}

void Core::BtnStartStopClick(StartStopSender sender) {
  tarivo::BtnStartStopClick(state_.BtnStartStop, state_.Meter, state_.Menu, state_.Display, meter_,
                            sender);
}

std::string Core::NameOfManualConnection(const std::string& name) {
  // A program ending by a signal (a desktop logging out) has nobody to answer the prompt.
  if (state_.Window.ClosingUnattended)
    return name;
  // A prompt without an answer gives an empty name.
  return AskConnectionName(state_.ProgramFolder, state_.Startup, services_, name).value_or("");
}

void Core::HangUpAll() {
  tarivo::HangUpAll(state_.Dial, services_);
}

void Core::HandleDialError(uint32_t code) {
  tarivo::HandleDialError(state_.Dial, state_.Watch, state_.Settings, services_, code);
}

void Core::StartConnectionPrograms(int mode) {
  tarivo::StartConnectionPrograms(state_.Dial, state_.Settings, state_.Meter.ConnectionName,
                                  services_, mode);
}

}  // namespace tarivo
