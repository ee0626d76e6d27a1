#include "platform/sim/sim_dial_up_network.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <set>

#include "platform/headless/memory_file_system.h"
#include "platform/posix/posix_file_system.h"
#include "support/temp_folder.h"

namespace tarivo {
namespace {

using testing::TempFolder;

// A simulated network in a fresh folder on a clock the test moves.
struct SimWorld {
  SimDialUpNetwork Network() {
    return SimDialUpNetwork(files, folder.path(), [this] { return now_ms; });
  }
  PosixFileSystem files;
  TempFolder folder;
  int64_t now_ms = 1'000'000;
};

TEST(SimDialUpNetwork, DemoEntriesWithoutAPhonebookFile) {
  SimWorld world;
  EXPECT_EQ(world.Network().PhonebookEntries(),
            (std::vector<std::string>{"Internet", "Besetzt", "Wackelig"}));
}

TEST(SimDialUpNetwork, ADialConnectsAfterItsSecondsAndHangsUp) {
  SimWorld world;
  SimDialUpNetwork network = world.Network();
  network.Dial("internet", "anna", "");
  auto connections = network.ActiveConnections();
  ASSERT_EQ(connections.size(), 1u);
  EXPECT_EQ(connections[0].entry_name, "Internet");
  EXPECT_FALSE(connections[0].connected);
  EXPECT_EQ(connections[0].error, kDialPending);
  world.now_ms += 2999;
  EXPECT_FALSE(network.ActiveConnections()[0].connected);
  world.now_ms += 1;
  EXPECT_TRUE(network.ActiveConnections()[0].connected);
  // Another process on the same folder sees the same line.
  SimDialUpNetwork other = world.Network();
  EXPECT_EQ(other.ActiveConnections(), network.ActiveConnections());
  other.HangUp(connections[0].handle);
  EXPECT_TRUE(network.ActiveConnections().empty());
}

// The line's traffic as scripted from outside: bytes at once and a rate from then on, for
// a line still dialing from the moment it is up; none once the line is gone.
TEST(SimDialUpNetwork, TheTrafficOfTheLine) {
  SimWorld world;
  SimDialUpNetwork network = world.Network();
  EXPECT_FALSE(network.TryMoveTraffic(5, 5, std::nullopt));  // no line
  network.Dial("Internet", "", "");
  const int64_t line = network.ActiveConnections().at(0).handle;
  ASSERT_TRUE(network.TryMoveTraffic(1000, 10, 100));  // dialing: counts once it is up
  EXPECT_EQ(network.TrafficOf(line), (TrafficCounters{0, 0}));
  world.now_ms += 3000;  // up now
  EXPECT_EQ(network.TrafficOf(line), (TrafficCounters{1000, 10}));
  world.now_ms += 2500;
  EXPECT_EQ(network.TrafficOf(line), (TrafficCounters{1250, 260}));
  ASSERT_TRUE(network.TryMoveTraffic(0, 40, 0));  // the rate stops, the bytes stay
  world.now_ms += 10'000;
  EXPECT_EQ(network.TrafficOf(line), (TrafficCounters{1250, 300}));
  EXPECT_EQ(network.TrafficOf(line + 1), std::nullopt);
  // Its counters began at 0 as it came up: a meter that starts later counts from there.
  EXPECT_EQ(network.TrafficAtLineUp(line), (TrafficCounters{0, 0}));
  EXPECT_EQ(network.TrafficAtLineUp(line + 1), std::nullopt);
  network.HangUp(line);
  EXPECT_EQ(network.TrafficOf(line), std::nullopt);
}

TEST(SimDialUpNetwork, ABusyEntryFailsTwiceThenConnects) {
  SimWorld world;
  SimDialUpNetwork network = world.Network();
  for (int attempt = 1; attempt <= 3; ++attempt) {
    network.Dial("Besetzt", "", "");
    world.now_ms += 3000;
    const DialUpConnection connection = network.ActiveConnections().at(0);
    if (attempt < 3) {
      EXPECT_EQ(connection.error, kErrorLineBusy) << attempt;
      EXPECT_FALSE(connection.connected);
    } else {
      EXPECT_TRUE(connection.connected);
    }
    network.HangUp(connection.handle);
  }
  EXPECT_EQ(network.ErrorText(kErrorLineBusy), "Die Leitung ist besetzt.");
  EXPECT_EQ(network.ErrorText(12345), std::nullopt);
}

TEST(SimDialUpNetwork, PhonebookFileWithPasswordAndDrop) {
  SimWorld world;
  world.folder.Write(SimDialUpNetwork::kPhonebookFile,
                     "[T-Online]\r\nVerbindungsaufbau=5\r\nPasswort=geheim\r\n"
                     "[Kurz]\r\nVerbindungsaufbau=1\r\nAbbruch=10\r\n");
  SimDialUpNetwork network = world.Network();
  EXPECT_EQ(network.PhonebookEntries(), (std::vector<std::string>{"T-Online", "Kurz"}));
  network.Dial("T-Online", "anna", "falsch");
  world.now_ms += 5000;
  EXPECT_EQ(network.ActiveConnections().at(0).error, kErrorLoginRefused);
  network.HangUp(network.ActiveConnections().at(0).handle);
  network.Dial("T-Online", "anna", "geheim");
  network.Dial("Kurz", "", "");
  world.now_ms += 5000;
  ASSERT_EQ(network.ActiveConnections().size(), 2u);
  EXPECT_TRUE(network.ActiveConnections().at(0).connected);
  world.now_ms += 6000;  // Kurz has been connected for 10 s: its line drops
  const auto left = network.ActiveConnections();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].entry_name, "T-Online");
}

// The line's files are read again only when they changed: an edit in place, even one of
// the same length, is seen at the next question, and a line dialed by another process too.
TEST(SimDialUpNetwork, AChangedFileIsSeenAtTheNextQuestion) {
  SimWorld world;
  world.folder.Write(SimDialUpNetwork::kPhonebookFile, "[Anna]\r\n");
  SimDialUpNetwork network = world.Network();
  EXPECT_EQ(network.PhonebookEntries(), (std::vector<std::string>{"Anna"}));
  EXPECT_EQ(network.PhonebookEntries(), (std::vector<std::string>{"Anna"}));
  {
    // The same file written over in place, as an editor may: same length, same inode.
    std::FILE* file = std::fopen(world.folder.File(SimDialUpNetwork::kPhonebookFile).c_str(), "r+");
    ASSERT_NE(file, nullptr);
    std::fputs("[Otto]\r\n", file);
    std::fclose(file);
  }
  EXPECT_EQ(network.PhonebookEntries(), (std::vector<std::string>{"Otto"}));
  EXPECT_TRUE(network.ActiveConnections().empty());
  world.Network().Dial("Otto", "", "");
  ASSERT_EQ(network.ActiveConnections().size(), 1u);
  EXPECT_EQ(network.ActiveConnections()[0].entry_name, "Otto");
}

TEST(SimDialUpNetwork, UnknownEntriesAreNotDialed) {
  SimWorld world;
  SimDialUpNetwork network = world.Network();
  network.Dial("Nirgendwo", "", "");
  EXPECT_TRUE(network.ActiveConnections().empty());
}

TEST(SimDialUpNetwork, TwoProcessesDialingAtOnceLoseNothing) {
  SimWorld world;
  constexpr int kDialsEach = 40;
  std::vector<pid_t> children;
  for (int child = 0; child < 2; ++child) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      SimDialUpNetwork network(world.files, world.folder.path());
      for (int i = 0; i < kDialsEach; ++i)
        network.Dial("Internet", "", "");
      ::_exit(0);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children)
    ::waitpid(pid, nullptr, 0);
  const auto connections = SimDialUpNetwork(world.files, world.folder.path()).ActiveConnections();
  EXPECT_EQ(connections.size(), 2u * kDialsEach);
  std::set<int64_t> handles;
  for (const auto& connection : connections)
    handles.insert(connection.handle);
  EXPECT_EQ(handles.size(), connections.size());
}

// The network keeps its phonebook and line in the files it is handed, so it runs on files
// held in memory as well as on the disk.
TEST(SimDialUpNetwork, RunsOnTheFilesItIsHanded) {
  MemoryFileSystem memory;
  int64_t now_ms = 0;
  memory.files["/netz/simnet-phonebook.ini"] = "[Modem]\r\nVerbindungsaufbau=1\r\n";
  SimDialUpNetwork network(memory, "/netz/", [&] { return now_ms; });
  EXPECT_EQ(network.PhonebookEntries(), (std::vector<std::string>{"Modem"}));
  network.Dial("Modem", "", "");
  now_ms += 1000;
  ASSERT_EQ(network.ActiveConnections().size(), 1u);
  EXPECT_TRUE(network.ActiveConnections()[0].connected);
  EXPECT_TRUE(memory.files.count("/netz/simnet-state.ini"));
}

}  // namespace
}  // namespace tarivo
