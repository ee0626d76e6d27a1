#pragma once

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QObject>
#include <map>

#include "platform/dial_up_network.h"
#include "platform/linux/nm_secret_agent.h"

namespace tarivo {

// NetworkManager as the dial-up network, over its D-Bus interface: the phonebook is its
// connection profiles of the dial-up kinds (mobile broadband gsm and cdma, PPPoE,
// Bluetooth DUN), the connections its active connections of those kinds. A dial activates a
// profile, a hang-up deactivates it. A dial that fails before the line is up stays listed
// with an error code taken from NetworkManager's reason until it is hung up.
class NmDialUpNetwork final : public QObject, public DialUpNetwork {
  Q_OBJECT

 public:
  // `bus` is the system bus, or a private bus in tests; `net_folder` holds a folder per
  // network interface with its byte counters (/sys/class/net/, a test folder in tests).
  explicit NmDialUpNetwork(QDBusConnection bus, std::string net_folder = "/sys/class/net/");

  std::vector<DialUpConnection> ActiveConnections() override;
  std::optional<std::vector<std::string>> PhonebookEntries() override;
  void Dial(const std::string& entry, const std::string& user,
            const std::string& password) override;
  void HangUp(int64_t handle) override;
  std::optional<std::string> ErrorText(uint32_t code) override;
  // The counters of the connection's device: NetworkManager's statistics of it (asked to
  // refresh them every second where they are off), else those of its IP interface in
  // `net_folder`.
  std::optional<TrafficCounters> TrafficOf(int64_t handle) override;

  // The error code a dial gets for NetworkManager's reason of a failed activation.
  static uint32_t ErrorCodeOfReason(uint32_t reason);

 private slots:
  void OnStateChanged(uint state, uint reason, const QDBusMessage& message);

 private:
  struct Seen {
    std::string name;
    uint32_t state = 0;
  };
  // Profile object paths by name, for the dial-up kinds only.
  // nullopt when NetworkManager does not answer.
  std::optional<std::vector<std::pair<std::string, QString>>> DialUpProfiles();

  std::optional<TrafficCounters> InterfaceCounters(const QString& interface) const;
  // Whether the profile keeps a password of its own in setting `section`.
  static bool ProfileHoldsPassword(QDBusInterface& profile, const QString& section);

  QDBusConnection bus_;
  std::string net_folder_;
  std::map<int64_t, Seen> seen_;                // active connections looked at, by handle
  std::map<int64_t, DialUpConnection> failed_;  // failed dials not yet hung up
  NmSecretAgent agent_;
};

}  // namespace tarivo
