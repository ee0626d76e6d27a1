#pragma once

#include <string>

#include "program/core.h"
#include "state/core_state.h"
#include "support/fake_platform.h"

namespace tarivo::testing {

// A program core of its own on the log `log` of a shared folder on the disk, as another
// copy of the program is: its log prepared at start, metering by hand.
struct MeteringProgram : FakePlatform {
  MeteringProgram(const std::string& folder, const std::string& log, DateTime now)
      : FakePlatform(now) {
    core.state().ProgramFolder = folder;
    core.state().Meter.LogFileName = folder + log;
    core.log_writer().PrepareLogFile();
  }
  // A click on the latching start button, which it turns over first.
  void Click(bool down) {
    core.state().BtnStartStop.Down = down;
    core.BtnStartStopClick(StartStopSender::Button);
  }
  void Seconds(int seconds) {
    for (int i = 0; i < seconds; ++i) {
      clock.AdvanceMilliseconds(1000);
      core.Timer1Timer();
    }
  }
  bool Said(const std::string& text) const {
    for (const auto& message : dialogs.messages()) {
      if (message.text == text)
        return true;
    }
    return false;
  }
  Core core{services()};
};

}  // namespace tarivo::testing
