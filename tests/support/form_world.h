#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "program/core.h"
#include "program/startup.h"
#include "support/fake_platform.h"
#include "support/temp_folder.h"
#include "ui/meter/tfrm_main.h"

namespace tarivo::testing {

// The program's core and its main window on the platform fakes, with the files in a fresh
// folder and two phonebook entries.
struct FormWorld : FakePlatform {
  explicit FormWorld(DateTime now = *EncodeDateTime(1999, 3, 15, 14, 5, 33)) : FakePlatform(now) {
    core.state().ProgramFolder = folder.path();
    network.phonebook = std::vector<std::string>{"Internet", "Arcor"};
    if (!FormCreate(core, CommandLine()))
      std::abort();
    // The window was made before start-up here; it draws what start-up changed.
    form.Refresh();
  }
  void Tick() {
    clock.AdvanceMilliseconds(988);
    core.Timer1Timer();
    form.Refresh();
  }

  TempFolder folder;
  Core core{services()};
  TFrmMain form{core};
};

}  // namespace tarivo::testing
