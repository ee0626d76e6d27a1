#pragma once

#include <signal.h>
#include <sys/types.h>

#include <fstream>
#include <string>

#include "platform/headless/memory_secret_store.h"
#include "platform/headless/null_services.h"
#include "platform/headless/recording_dialogs.h"
#include "platform/headless/recording_notifications.h"
#include "platform/headless/recording_sound_output.h"
#include "platform/headless/scripted_clock.h"
#include "platform/posix/posix_file_system.h"
#include "platform/process_launcher.h"
#include "platform/services.h"
#include "support/fake_desktop.h"
#include "support/fake_dial_up_network.h"

namespace tarivo::testing {

// The fakes of the platform, assembled once for every test world: a scripted clock,
// recorded sounds and messages, a dial-up network and a desktop the test sets by hand. A
// world derives from it and hands `services()` to the parts it tests, with the files (the
// real disk by default) and the program launcher (none by default) of its choice; each
// must outlive the parts given them.
struct FakePlatform {
  explicit FakePlatform(DateTime local_start = 0.0) : clock(local_start) {}

  Services services(FileSystem& files, ProcessLauncher& processes) {
    return {clock,    sound, files,     dialogs,       network,
            titlebar, shell, processes, notifications, secrets};
  }
  Services services(FileSystem& files) { return services(files, no_processes); }
  Services services(ProcessLauncher& processes) { return services(disk, processes); }
  Services services() { return services(disk, no_processes); }

  ScriptedClock clock;
  RecordingSoundOutput sound;
  PosixFileSystem disk;
  RecordingDialogs dialogs;
  FakeDialUpNetwork network;
  FakeTitleBar titlebar;
  RecordingShell shell;
  NoProcessLauncher no_processes;
  RecordingNotifications notifications;
  MemorySecretStore secrets;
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
