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
#include <unistd.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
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

void Pump(int milliseconds);

// Runs the mock driver as Mock does while this process answers on the bus meanwhile: for
// what the mock asks of the program's own objects.
std::string MockPumping(const std::string& arguments) {
  char output[] = "/tmp/tarivo-nm-mock-XXXXXX";
  const int file = ::mkstemp(output);
  ::close(file);
  const std::string command = std::string("/usr/bin/python3 ") + kMockScript + " " + arguments;
  const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
  posix_spawn_file_actions_t to_file;
  posix_spawn_file_actions_init(&to_file);
  posix_spawn_file_actions_addopen(&to_file, 1, output, O_WRONLY | O_TRUNC, 0);
  pid_t driver = 0;
  posix_spawn(&driver, argv[0], &to_file, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&to_file);
  QElapsedTimer timer;
  timer.start();
  while (::waitpid(driver, nullptr, WNOHANG) == 0 && timer.elapsed() < 10000)
    Pump(20);
  std::ifstream read(output);
  std::string text((std::istreambuf_iterator<char>(read)), std::istreambuf_iterator<char>());
  ::unlink(output);
  while (!text.empty() && text.back() == '\n')
    text.pop_back();
  return text;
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

// The password typed for a dial reaches NetworkManager only through the program's secret
// agent, when NetworkManager asks for it, marked as the agent's: no call to the profile
// carries it, another peer on the bus gets nothing, and after the hang-up nobody does. A
// profile that keeps a password of its own is dialed with it.
TEST_F(NmDialUpNetworkTest, ThePasswordGoesToNetworkManagerOnlyThroughTheAgent) {
  Mock("agent-manager");
  const std::string profile = Mock("profile T-Mobile gsm");
  NmDialUpNetwork network(QDBusConnection::sessionBus());
  EXPECT_EQ(Mock("registered"), "de.tarivo.Tarivo");
  const std::string agent = QDBusConnection::sessionBus().baseService().toStdString();
  EXPECT_EQ(MockPumping("ask-secrets " + agent + " " + profile + " gsm"),
            "fehler.name=org.freedesktop.NetworkManager.SecretAgent.NoSecrets");

  network.Dial("T-Mobile", "anna", "geheim");
  EXPECT_EQ(MockPumping("ask-secrets " + agent + " " + profile + " gsm"), "gsm.password=geheim");
  EXPECT_EQ(MockPumping("ask-directly " + agent + " " + profile + " gsm"),
            "org.freedesktop.NetworkManager.SecretAgent.PermissionDenied");
  // A stranger can neither erase the offered password nor have anything kept or cancelled.
  for (const char* method : {"DeleteSecrets", "SaveSecrets", "CancelGetSecrets"}) {
    EXPECT_EQ(MockPumping(std::string("call-directly ") + method + " " + agent + " " + profile),
              "org.freedesktop.NetworkManager.SecretAgent.PermissionDenied")
        << method;
  }
  EXPECT_EQ(MockPumping("ask-secrets " + agent + " " + profile + " gsm"), "gsm.password=geheim");
  const std::string unsaved = Mock("profile-calls " + profile + " UpdateUnsaved");
  EXPECT_EQ(unsaved.find("geheim"), std::string::npos) << unsaved;
  EXPECT_NE(unsaved.find("'password-flags'): dbus.UInt32(1,"), std::string::npos) << unsaved;
  EXPECT_NE(unsaved.find("'username'): dbus.String('anna',"), std::string::npos) << unsaved;
  EXPECT_EQ(Mock("profile-calls " + profile + " Update"), "");

  PumpUntil([&] { return network.ActiveConnections().size() == 1; });
  ASSERT_EQ(network.ActiveConnections().size(), 1u);
  network.HangUp(network.ActiveConnections()[0].handle);
  EXPECT_EQ(MockPumping("ask-secrets " + agent + " " + profile + " gsm"),
            "fehler.name=org.freedesktop.NetworkManager.SecretAgent.NoSecrets");

  const std::string own = Mock("profile Eigen gsm eigenes");
  network.Dial("Eigen", "", "geheim");
  EXPECT_EQ(MockPumping("ask-secrets " + agent + " " + own + " gsm"),
            "fehler.name=org.freedesktop.NetworkManager.SecretAgent.NoSecrets");
  EXPECT_EQ(Mock("profile-calls " + own + " UpdateUnsaved"), "");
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

// A NetworkManager started again while the program runs knows no agents: the program's
// registers with it anew.
TEST_F(NmDialUpNetworkTest, ANetworkManagerStartedAgainGetsTheAgentRegisteredAgain) {
  Mock("agent-manager");
  NmDialUpNetwork network(QDBusConnection::sessionBus());
  EXPECT_EQ(Mock("registered"), "de.tarivo.Tarivo");
  TearDown();
  SetUp();
  Mock("agent-manager");
  PumpUntil([] { return Mock("registered") == "de.tarivo.Tarivo"; });
  EXPECT_EQ(Mock("registered"), "de.tarivo.Tarivo");
}

}  // namespace
}  // namespace tarivo

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
