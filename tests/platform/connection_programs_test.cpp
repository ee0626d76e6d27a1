// The programs of a dial-up entry as real processes, started and ended by the watcher.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/headless/recording_dialogs.h"
#include "platform/headless/recording_sound_output.h"
#include "platform/headless/scripted_clock.h"
#include "platform/posix/posix_file_system.h"
#include "platform/posix/posix_process_launcher.h"
#include "program/core.h"
#include "program/startup.h"
#include "support/fake_platform.h"
#include "support/meter_world.h"
#include "support/temp_folder.h"

namespace tarivo {
namespace {

using testing::TempFolder;

using testing::ProcessRunning;

// The process numbers a program has written to its file, one per start.
std::vector<pid_t> Starts(const TempFolder& folder, const std::string& name) {
  // Rereads the file up to 200 times, 10 ms apart, so for about two seconds, and returns at the
  // first reading that holds a number. A second start written a little later can therefore be
  // missing, and a caller that counts starts has to wait beforehand. An empty result means nothing
  // was written in time.
  std::vector<pid_t> pids;
  for (int i = 0; i < 200; ++i) {
    std::ifstream file(folder.File(name));
    pid_t pid;
    pids.clear();
    while (file >> pid)
      pids.push_back(pid);
    if (!pids.empty())
      return pids;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return pids;
}

struct ProgramsWorld : testing::FakePlatform {
  ProgramsWorld() : FakePlatform(testing::At(1999, 3, 15, 14, 5, 33)) {
    core.state().ProgramFolder = folder.path();
    network.phonebook = std::vector<std::string>{"Arcor"};
    // Entry 0 of Connections is used below unchecked, so startup has to succeed first. The ASSERT
    // macros of gtest cannot be used in a constructor, hence the abort.
    if (!FormCreate(core, CommandLine()))
      std::abort();
    // exec puts sleep in the shell's place under the same process number, so the number written is
    // that of the process that stays alive.
    folder.Write("prog.sh", "#!/bin/sh\necho $$ >> \"$1\"\nexec sleep 30\n");
    ::chmod(folder.File("prog.sh").c_str(), 0755);
    ConnectionSettings& arcor = core.state().Settings.Connections[0];
    arcor.Password = "x";
    ConnectionProgram at_dial;
    at_dial.Path = folder.File("prog.sh");
    at_dial.Parameter = "beim-waehlen";
    at_dial.StartMode = "0";
    at_dial.CloseApp = "1";
    // The same script, but started on connection instead of at dial, and left running on hang-up
    // instead of ended.
    ConnectionProgram once_connected = at_dial;
    once_connected.Parameter = "verbunden";
    once_connected.StartMode = "1";
    once_connected.CloseApp = "0";
    arcor.Programs = {at_dial, once_connected};
  }
  // Ends what a test leaves behind, such as the program with CloseApp 0, which would otherwise
  // sleep on for up to 30 seconds. The body runs before the members are destroyed, so the files in
  // the folder can still be read.
  ~ProgramsWorld() {
    for (const char* name : {"beim-waehlen", "verbunden"}) {
      std::ifstream file(folder.File(name));
      pid_t pid;
      while (file >> pid)
        ::kill(pid, SIGKILL);
    }
  }
  void Tick() {
    clock.AdvanceMilliseconds(988);
    core.Timer1Timer();
  }

  TempFolder folder;
  PosixProcessLauncher processes;
  Core core{services(processes)};
};

TEST(ConnectionPrograms, StartAtDialAndConnectionAndEndAsMarked) {
  ProgramsWorld world;
  world.network.StartDialing(1, "Arcor");
  world.Tick();
  const std::vector<pid_t> at_dial = Starts(world.folder, "beim-waehlen");
  ASSERT_EQ(at_dial.size(), 1u);
  // Read looks once, where Starts would poll for its full two seconds on a file expected to be
  // empty.
  EXPECT_TRUE(world.folder.Read("verbunden").empty());
  world.network.Connection(1).connected = true;
  world.network.Connection(1).error = 0;
  world.Tick();
  const std::vector<pid_t> connected = Starts(world.folder, "verbunden");
  ASSERT_EQ(connected.size(), 1u);
  EXPECT_TRUE(world.core.state().Meter.Running);

  world.core.HangUpAll();  // "Verbindung beenden"
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(ProcessRunning(at_dial[0])) << "CloseApp 1 is ended";
  EXPECT_TRUE(ProcessRunning(connected[0])) << "CloseApp 0 keeps running";
  world.Tick();
  EXPECT_FALSE(world.core.state().Meter.Running);
}

TEST(ConnectionPrograms, ARedialKeepsTheProgramAndDoesNotStartItTwice) {
  ProgramsWorld world;
  world.core.state().Settings.WahlWdh = true;
  world.network.StartDialing(1, "Arcor");
  world.Tick();
  const pid_t first = Starts(world.folder, "beim-waehlen").at(0);
  world.network.Connection(1).error = kErrorLineBusy;
  world.Tick();  // the redial dialog counts down and dials again
  // Counts the dials the program makes itself; the StartDialing above only put a connection on the
  // network and is not among them.
  ASSERT_EQ(world.network.dials.size(), 1u);
  world.network.StartDialing(2, "Arcor");
  world.Tick();
  world.Tick();
  // A second start would need a moment to write its number, and Starts returns as soon as it finds
  // the first.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(Starts(world.folder, "beim-waehlen").size(), 1u);
  EXPECT_TRUE(ProcessRunning(first));

  // This time the redial is cancelled: the program marked to close ends.
  world.network.Connection(2).error = kErrorLineBusy;
  // The first redial went ahead without a scripted answer; false refuses this one.
  world.dialogs.redial_answers = {false};
  world.Tick();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(ProcessRunning(first));
}

}  // namespace
}  // namespace tarivo
