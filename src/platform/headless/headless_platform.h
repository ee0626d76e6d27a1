#pragma once

#include "platform/dial_up_network.h"
#include "platform/headless/null_services.h"
#include "platform/headless/recording_dialogs.h"
#include "platform/headless/recording_sound_output.h"
#include "platform/headless/scripted_clock.h"
#include "platform/process_launcher.h"
#include "platform/services.h"
#include "platform/shell.h"
#include "platform/title_bar.h"

namespace tarivo {

class FileSystem;

// The services of a run without a desktop (tarivo-cli, tests, benchmarks): a scripted
// clock, sounds and messages recorded, no dial-up network, no title bar, no shell, no
// programs. The files are the caller's and must outlive the platform.
struct HeadlessPlatform {
  HeadlessPlatform(DateTime local_start, FileSystem& file_system)
      : clock(local_start), files(file_system) {}
  HeadlessPlatform(const HeadlessPlatform&) = delete;
  HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

  Services services() {
    return {clock,    sound, files,     dialogs,       dialup,
            titlebar, shell, processes, notifications, secrets};
  }

  ScriptedClock clock;
  RecordingSoundOutput sound;
  FileSystem& files;
  RecordingDialogs dialogs;
  NoDialUpNetwork dialup;
  NoTitleBar titlebar;
  NoShell shell;
  NoProcessLauncher processes;
  NoNotifications notifications;
  NoSecretStore secrets;
};

}  // namespace tarivo
