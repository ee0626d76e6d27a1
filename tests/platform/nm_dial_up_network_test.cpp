// The NetworkManager dial-up network against python-dbusmock's NetworkManager mock on a
// private session bus (the test runs under dbus-run-session).
#include "platform/linux/nm_dial_up_network.h"
#include "meter/follow_line_traffic.h"
#include "platform/headless/null_services.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>

extern char** environ;

namespace tarivo {
namespace {

const char* const kMockScript = TARIVO_NM_MOCK_SCRIPT;

// Runs the mock driver and returns what it printed, without the final line end.
std::string Mock(const std::string& arguments) {
  const std::string command = std::string("/usr/bin/python3 ") + kMockScript + " " + arguments;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  std::string output;
  char buffer[256];
  while (pipe && std::fgets(buffer, sizeof buffer, pipe.get()))
    output += buffer;
  while (!output.empty() && output.back() == '\n')
    output.pop_back();
  return output;
}

void Pump(int milliseconds) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < milliseconds)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Lets the events run until `done` holds, ten seconds at most: the mock answers in its own
// process, as fast as the machine lets it.
template <typename Condition>
void PumpUntil(Condition done) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < 10000)
    Pump(20);
}

class NmDialUpNetworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* argv[] = {"/usr/bin/python3", "-m",   "dbusmock", "--session", "-t",
                          "networkmanager",   nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    const int spawned =
        posix_spawn(&mock_, argv[0], &quiet, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&quiet);
    ASSERT_EQ(spawned, 0);
    QElapsedTimer timer;
    timer.start();
    while (!QDBusConnection::sessionBus().interface()->isServiceRegistered(
               "org.freedesktop.NetworkManager") &&
           timer.elapsed() < 10000) {
      Pump(50);
    }
    ASSERT_TRUE(QDBusConnection::sessionBus().interface()->isServiceRegistered(
        "org.freedesktop.NetworkManager"));
  }
  void TearDown() override {
    ::kill(mock_, SIGTERM);
    ::waitpid(mock_, nullptr, 0);
    // The bus lets the name go a moment after the process ends; the next test's SetUp
    // must not take the old mock's name for its new one.
    QElapsedTimer timer;
    timer.start();
    while (QDBusConnection::sessionBus().interface()->isServiceRegistered(
               "org.freedesktop.NetworkManager") &&
           timer.elapsed() < 10000) {
      Pump(50);
    }
  }
  pid_t mock_ = 0;
};

TEST(NmDialUpNetworkAbsent, WithoutNetworkManagerThereIsNoDialUpNetworking) {
  NmDialUpNetwork network(QDBusConnection::sessionBus());
  EXPECT_EQ(network.PhonebookEntries(), std::nullopt);
  EXPECT_TRUE(network.ActiveConnections().empty());
}

TEST_F(NmDialUpNetworkTest, ThePhonebookHoldsTheDialUpProfiles) {
  Mock("profile T-Mobile gsm");
  Mock("profile Kabel 802-3-ethernet");
  Mock("profile DSL pppoe");
  Mock("profile Handy bluetooth");
  NmDialUpNetwork network(QDBusConnection::sessionBus());
  EXPECT_EQ(network.PhonebookEntries(), (std::vector<std::string>{"T-Mobile", "DSL", "Handy"}));
}

TEST_F(NmDialUpNetworkTest, DialingActivatesAndHangingUpDeactivates) {
  const std::string profile = Mock("profile T-Mobile gsm");
  NmDialUpNetwork network(QDBusConnection::sessionBus());
  network.Dial("T-Mobile", "", "");
  PumpUntil([&] {
    return !Mock("calls ActivateConnection").empty() && network.ActiveConnections().size() == 1;
  });
  EXPECT_EQ(Mock("calls ActivateConnection"), profile + " / /");
  const std::vector<DialUpConnection> connections = network.ActiveConnections();
  ASSERT_EQ(connections.size(), 1u);
  EXPECT_EQ(connections[0].entry_name, "T-Mobile");
  EXPECT_TRUE(connections[0].connected);
  network.HangUp(connections[0].handle);
  PumpUntil([] { return !Mock("calls DeactivateConnection").empty(); });
  EXPECT_EQ(Mock("calls DeactivateConnection"),
            "/org/freedesktop/NetworkManager/ActiveConnection/0");
}

TEST_F(NmDialUpNetworkTest, AFailedDialStaysListedWithItsErrorUntilHungUp) {
  const std::string profile = Mock("profile DSL pppoe");
  const std::string active = Mock("activating " + profile + " 7");
  NmDialUpNetwork network(QDBusConnection::sessionBus());
  std::vector<DialUpConnection> connections = network.ActiveConnections();
  ASSERT_EQ(connections.size(), 1u);
  EXPECT_FALSE(connections[0].connected);
  EXPECT_EQ(connections[0].error, kDialPending);

  Mock("state " + active + " 4 10");  // deactivated: login failed
  PumpUntil([&] {
    const std::vector<DialUpConnection> now = network.ActiveConnections();
    return now.size() == 1 && now[0].error != kDialPending;
  });
  connections = network.ActiveConnections();
  ASSERT_EQ(connections.size(), 1u);
  EXPECT_EQ(connections[0].error, kErrorLoginRefused);
  EXPECT_EQ(connections[0].entry_name, "DSL");
  EXPECT_NE(network.ErrorText(kErrorLoginRefused), std::nullopt);
  network.HangUp(connections[0].handle);
  EXPECT_FALSE(network.ActiveConnections().at(0).error == kErrorLoginRefused);
}

// The counters of a connection's line: its device's statistics, asked to refresh where
// they are off; without them, those of the device's IP interface in the folder of the
// network interfaces (a test folder here).
TEST_F(NmDialUpNetworkTest, TheLinesCountersAreItsDevicesStatisticsOrItsInterfaces) {
  const std::string profile = Mock("profile T-Mobile gsm");
  const std::string modem = Mock("device modem0 cdcwdm0");
  const std::string active = Mock("connected " + profile + " 0 " + modem);
  char folder_template[] = "/tmp/tarivo-net-XXXXXX";
  const std::string folder = std::string(::mkdtemp(folder_template)) + "/";
  NmDialUpNetwork network(QDBusConnection::sessionBus(), folder);
  const std::vector<DialUpConnection> connections = network.ActiveConnections();
  ASSERT_EQ(connections.size(), 1u);
  const int64_t line = connections[0].handle;

  // No statistics, no IP interface yet: no counters.
  EXPECT_EQ(network.TrafficOf(line), std::nullopt);
  // The modem's IP interface is another device's name: its counters count.
  Mock("ip-interface " + modem + " wwan0");
  ASSERT_EQ(::mkdir((folder + "wwan0").c_str(), 0700), 0);
  ASSERT_EQ(::mkdir((folder + "wwan0/statistics").c_str(), 0700), 0);
  const auto write = [&](const char* name, const char* value) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(
        std::fopen((folder + "wwan0/statistics/" + name).c_str(), "w"), std::fclose);
    std::fputs(value, file.get());
  };
  write("rx_bytes", "5000\n");
  write("tx_bytes", "700\n");
  EXPECT_EQ(network.TrafficOf(line), (TrafficCounters{5000, 700}));
  // With statistics of its own the device's count; their refresh is switched on.
  Mock("statistics " + modem + " 123456 7890");
  EXPECT_EQ(network.TrafficOf(line), (TrafficCounters{123456, 7890}));
  PumpUntil([&] { return Mock("refresh-rate " + modem) == "1000"; });
  EXPECT_EQ(Mock("refresh-rate " + modem), "1000");
  Mock("statistics " + modem + " 223456 8890");
  EXPECT_EQ(network.TrafficOf(line), (TrafficCounters{223456, 8890}));
  // Metered from here, as the meter takes them: a device made anew counts from 0 again,
  // and nothing counted before is lost.
  LineTraffic metered;
  FollowLineTraffic(metered, network.TrafficOf(line));
  Mock("statistics " + modem + " 323456 9890");
  FollowLineTraffic(metered, network.TrafficOf(line));
  Mock("statistics " + modem + " 100 10");
  FollowLineTraffic(metered, network.TrafficOf(line));
  EXPECT_EQ(metered.Bytes(), (TrafficCounters{100000, 1000}));
  Mock("statistics " + modem + " 5100 510");
  FollowLineTraffic(metered, network.TrafficOf(line));
  EXPECT_EQ(metered.Bytes(), (TrafficCounters{105000, 1500}));
  // A connection that is not there has no counters.
  EXPECT_EQ(network.TrafficOf(line + 5), std::nullopt);
  std::system(("rm -r " + folder).c_str());
}

TEST(NmDialUpNetworkReasons, ReasonsBecomeDialErrors) {
  EXPECT_EQ(NmDialUpNetwork::ErrorCodeOfReason(10), kErrorLoginRefused);
  EXPECT_EQ(NmDialUpNetwork::ErrorCodeOfReason(9), kErrorLoginRefused);
  EXPECT_EQ(NmDialUpNetwork::ErrorCodeOfReason(6), kErrorNoAnswer);
  EXPECT_EQ(NmDialUpNetwork::ErrorCodeOfReason(13), 20013u);
}

}  // namespace
}  // namespace tarivo

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
