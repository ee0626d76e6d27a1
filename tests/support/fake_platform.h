#pragma once

#include <signal.h>
#include <sys/types.h>

#include <fstream>
#include <string>

#include "platform/posix/posix_file_system.h"
#include "platform/process_launcher.h"
#include "platform/headless/recording_dialogs.h"
#include "platform/headless/recording_sound_output.h"
#include "platform/headless/scripted_clock.h"
#include "platform/services.h"
#include "support/fake_desktop.h"
#include "support/fake_dial_up_network.h"

namespace tarivo::testing {

// The fakes a whole program core runs on in a test: a scripted clock, the real disk, a
// fake dial-up network and desktop. A fixture derives from it and hands `services()` with
// the program launcher of its choice to the core.
struct FakePlatform {
  explicit FakePlatform(DateTime local_start) : clock(local_start) {}

  Services services(ProcessLauncher& processes) {
    return {clock, sound, files, dialogs, network, titlebar, shell, processes};
  }

  ScriptedClock clock;
  RecordingSoundOutput sound;
  PosixFileSystem files;
  RecordingDialogs dialogs;
  FakeDialUpNetwork network;
  FakeTitleBar titlebar;
  RecordingShell shell;
};

// A process runs while it exists and is no zombie.
inline bool ProcessRunning(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  std::getline(stat, text);
  const size_t close = text.rfind(')');
  return close != std::string::npos && close + 2 < text.size() && text[close + 2] != 'Z';
}

}  // namespace tarivo::testing
