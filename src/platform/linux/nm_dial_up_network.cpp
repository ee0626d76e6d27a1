#include "platform/linux/nm_dial_up_network.h"

#include <QDBusArgument>
#include <QDBusInterface>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <fstream>

#include "platform/linux/nm_settings.h"

namespace tarivo {
namespace {

const QString kManagerPath = "/org/freedesktop/NetworkManager";
const QString kManagerInterface = "org.freedesktop.NetworkManager";
const QString kSettingsPath = "/org/freedesktop/NetworkManager/Settings";
const QString kSettingsInterface = "org.freedesktop.NetworkManager.Settings";
const QString kProfileInterface = "org.freedesktop.NetworkManager.Settings.Connection";
const QString kActiveInterface = "org.freedesktop.NetworkManager.Connection.Active";
const QString kActivePrefix = "/org/freedesktop/NetworkManager/ActiveConnection/";
const QString kDeviceInterface = "org.freedesktop.NetworkManager.Device";
const QString kStatisticsInterface = "org.freedesktop.NetworkManager.Device.Statistics";

constexpr uint32_t kStateActivated = 2;
constexpr uint32_t kStateDeactivated = 4;
// Reasons of a deactivation that are no failure of the dial.
constexpr uint32_t kReasonNone = 1;
constexpr uint32_t kReasonUserDisconnected = 2;

// Mobile broadband, PPPoE and Bluetooth: the connection types that dial.
bool IsDialUpType(const QString& type) {
  return type == "gsm" || type == "cdma" || type == "pppoe" || type == "bluetooth";
}

// A profile that dials; of the Bluetooth ones only dial-up networking (DUN).
bool IsDialUpKind(const NmSettings& settings) {
  const QString type = settings.value("connection").value("type").toString();
  if (type != "bluetooth")
    return IsDialUpType(type);
  return settings.value("bluetooth").value("type").toString() == "dun";
}

QVariant Property(QDBusConnection& bus, const QString& path, const QString& interface,
                  const QString& name) {
  QDBusInterface properties(kNmService, path, "org.freedesktop.DBus.Properties", bus);
  const QDBusReply<QDBusVariant> reply = properties.call("Get", interface, name);
  return reply.isValid() ? reply.value().variant() : QVariant();
}

// The number at the end of an active connection's path is its handle.
int64_t HandleOf(const QString& path) {
  bool ok = false;
  const qlonglong number = path.section('/', -1).toLongLong(&ok);
  // One is added so that 0 stays free for a path without a number: a path ending in "/7" gets
  // handle 8, and PathOf(8) leads back to 7.
  return ok ? number + 1 : 0;
}

QString PathOf(int64_t handle) {
  return kActivePrefix + QString::number(handle - 1);
}

}  // namespace

NmDialUpNetwork::NmDialUpNetwork(QDBusConnection bus, std::string net_folder)
    : bus_(std::move(bus)), net_folder_(std::move(net_folder)), agent_(bus_) {
  qDBusRegisterMetaType<NmSettings>();
  agent_.Register();
  bus_.connect(kNmService, QString(), kActiveInterface, "StateChanged", this,
               SLOT(OnStateChanged(uint, uint, QDBusMessage)));
}

// Translates NetworkManager's reason into the program's error codes. A reason without a code of
// its own is moved up by 20000, so that ErrorText can show the number again: 11 becomes 20011 and
// reads "Grund 11".
uint32_t NmDialUpNetwork::ErrorCodeOfReason(uint32_t reason) {
  switch (reason) {
    case 9:   // no secrets
    case 10:  // login failed
      return kErrorLoginRefused;
    case 6:  // connect timeout
    case 7:  // service start timeout
      return kErrorNoAnswer;
    case 3:  // device disconnected
      return kErrorRemoteDisconnected;
    default:
      return 20000 + reason;
  }
}

std::optional<std::vector<std::pair<std::string, QString>>> NmDialUpNetwork::DialUpProfiles() {
  std::vector<std::pair<std::string, QString>> profiles;
  QDBusInterface settings(kNmService, kSettingsPath, kSettingsInterface, bus_);
  const QDBusReply<QList<QDBusObjectPath>> paths = settings.call("ListConnections");
  if (!paths.isValid())
    return std::nullopt;  // no NetworkManager
  for (const QDBusObjectPath& path : paths.value()) {
    QDBusInterface profile(kNmService, path.path(), kProfileInterface, bus_);
    const QDBusReply<NmSettings> reply = profile.call("GetSettings");
    if (reply.isValid() && IsDialUpKind(reply.value())) {
      profiles.emplace_back(reply.value().value("connection").value("id").toString().toStdString(),
                            path.path());
    }
  }
  return profiles;
}

std::optional<std::vector<std::string>> NmDialUpNetwork::PhonebookEntries() {
  const auto profiles = DialUpProfiles();
  if (!profiles)
    return std::nullopt;
  std::vector<std::string> names;
  for (const auto& [name, path] : *profiles)
    names.push_back(name);
  return names;
}

std::vector<DialUpConnection> NmDialUpNetwork::ActiveConnections() {
  std::vector<DialUpConnection> connections;
  const QVariant list = Property(bus_, kManagerPath, kManagerInterface, "ActiveConnections");
  // Without an answer this list is empty, and only the remembered failures are returned.
  const auto paths = qdbus_cast<QList<QDBusObjectPath>>(list);
  for (const QDBusObjectPath& path : paths) {
    const QString type = Property(bus_, path.path(), kActiveInterface, "Type").toString();
    if (!IsDialUpType(type))
      continue;
    DialUpConnection connection;
    connection.handle = HandleOf(path.path());
    connection.entry_name =
        Property(bus_, path.path(), kActiveInterface, "Id").toString().toStdString();
    const uint32_t state = Property(bus_, path.path(), kActiveInterface, "State").toUInt();
    // Noted before the check for failures, since the signal brings no name and OnStateChanged can
    // record a failure only for a connection noted here.
    seen_[connection.handle] = {connection.entry_name, state};
    if (failed_.count(connection.handle))
      continue;  // listed below with its error
    connection.connected = state == kStateActivated;
    // Every state but activated is reported as a dial still pending.
    connection.error = connection.connected ? 0 : kDialPending;
    connections.push_back(connection);
  }
  for (const auto& [handle, connection] : failed_)
    connections.push_back(connection);
  return connections;
}

void NmDialUpNetwork::OnStateChanged(uint state, uint reason, const QDBusMessage& message) {
  const int64_t handle = HandleOf(message.path());
  const auto seen = seen_.find(handle);
  // Only a dial that never came up has failed; a line that drops after it was up ends.
  if (state != kStateDeactivated || seen == seen_.end() || seen->second.state == kStateActivated ||
      reason == kReasonNone || reason == kReasonUserDisconnected) {
    // Remembers an activation that falls between two polls: a line that comes up and drops before
    // the next poll then counts as ended, not as a failed dial.
    if (seen != seen_.end())
      seen->second.state = state;
    return;
  }
  // Stored apart from the live list, so the error can still be reported once NetworkManager has
  // dropped the connection.
  failed_[handle] = {handle, seen->second.name, false, ErrorCodeOfReason(reason)};
}

void NmDialUpNetwork::Dial(const std::string& entry, const std::string& user,
                           const std::string& password) {
  for (const auto& [name, path] :
       DialUpProfiles().value_or(decltype(DialUpProfiles())::value_type())) {
    if (name != entry)
      continue;
    if (!user.empty() || !password.empty()) {
      // For this connection only: the profile on disk keeps what it has. The password goes
      // to NetworkManager only through the agent, when it asks, and as the agent's secret,
      // which it never saves; a profile that holds a password of its own dials with it.
      QDBusInterface profile(kNmService, path, kProfileInterface, bus_);
      QDBusReply<NmSettings> reply = profile.call("GetSettings");
      if (reply.isValid()) {
        NmSettings settings = reply.value();
        const QString kind = settings.value("connection").value("type").toString();
        const QString section = kind == "bluetooth" ? "gsm" : kind;
        const bool offer = !password.empty() && !ProfileHoldsPassword(profile, section);
        if (!user.empty())
          settings[section]["username"] = QString::fromStdString(user);
        if (offer) {
          agent_.Offer(path, section, QString::fromStdString(password));
          settings[section]["password-flags"] = QVariant::fromValue(kSecretAgentOwned);
        }
        if (!user.empty() || offer)
          profile.call("UpdateUnsaved", QVariant::fromValue(settings));
      }
    }
    QDBusInterface manager(kNmService, kManagerPath, kManagerInterface, bus_);
    manager.call(QDBus::NoBlock, "ActivateConnection", QVariant::fromValue(QDBusObjectPath(path)),
                 QVariant::fromValue(QDBusObjectPath("/")),
                 QVariant::fromValue(QDBusObjectPath("/")));
    return;
  }
}

bool NmDialUpNetwork::ProfileHoldsPassword(QDBusInterface& profile, const QString& section) {
  const QDBusReply<NmSettings> secrets = profile.call("GetSecrets", section);
  return secrets.isValid() &&
         !secrets.value().value(section).value("password").toString().isEmpty();
}

void NmDialUpNetwork::HangUp(int64_t handle) {
  failed_.erase(handle);
  // The dial is over: its password is not handed out again.
  const auto profile =
      qdbus_cast<QDBusObjectPath>(Property(bus_, PathOf(handle), kActiveInterface, "Connection"));
  agent_.Withdraw(profile.path());
  QDBusInterface manager(kNmService, kManagerPath, kManagerInterface, bus_);
  manager.call(QDBus::NoBlock, "DeactivateConnection",
               QVariant::fromValue(QDBusObjectPath(PathOf(handle))));
}

std::optional<TrafficCounters> NmDialUpNetwork::TrafficOf(int64_t handle) {
  const auto devices = qdbus_cast<QList<QDBusObjectPath>>(
      Property(bus_, PathOf(handle), kActiveInterface, "Devices"));
  if (devices.isEmpty())
    return std::nullopt;
  const QString device = devices.front().path();
  QDBusInterface properties(kNmService, device, "org.freedesktop.DBus.Properties", bus_);
  const QDBusReply<QVariantMap> statistics = properties.call("GetAll", kStatisticsInterface);
  if (statistics.isValid() && statistics.value().contains("RxBytes")) {
    const QVariantMap values = statistics.value();
    // Counters NetworkManager refreshes never stand still at their first value.
    if (values.value("RefreshRateMs").toUInt() == 0) {
      properties.call(QDBus::NoBlock, "Set", kStatisticsInterface, "RefreshRateMs",
                      QVariant::fromValue(QDBusVariant(QVariant::fromValue(uint(1000)))));
    }
    return TrafficCounters{static_cast<int64_t>(values.value("RxBytes").toULongLong()),
                           static_cast<int64_t>(values.value("TxBytes").toULongLong())};
  }
  // A modem's device is not its IP interface: the counters are the interface's.
  const QString interface = Property(bus_, device, kDeviceInterface, "IpInterface").toString();
  return InterfaceCounters(interface);
}

std::optional<TrafficCounters> NmDialUpNetwork::InterfaceCounters(const QString& interface) const {
  // A name with a slash or dots would lead out of the folder.
  if (interface.isEmpty() || interface.contains('/') || interface.startsWith('.'))
    return std::nullopt;
  const auto counter = [&](const char* name) -> std::optional<int64_t> {
    // The folder is joined without a separator, so net_folder_ must end with a slash.
    std::ifstream file(net_folder_ + interface.toStdString() + "/statistics/" + name);
    int64_t value = 0;
    if (!(file >> value) || value < 0)
      return std::nullopt;
    return value;
  };
  const std::optional<int64_t> received = counter("rx_bytes");
  const std::optional<int64_t> sent = counter("tx_bytes");
  // One counter alone is not reported: both must be readable numbers of at least 0.
  if (!received || !sent)
    return std::nullopt;
  return TrafficCounters{*received, *sent};
}

std::optional<std::string> NmDialUpNetwork::ErrorText(uint32_t code) {
  if (code == kErrorRemoteDisconnected)
    return "Das Gerät hat die Verbindung getrennt.";
  // Takes off the 20000 that ErrorCodeOfReason added.
  if (code > 20000) {
    return "NetworkManager hat die Verbindung abgebrochen (Grund " + std::to_string(code - 20000) +
           ").";
  }
  return StandardDialErrorText(code);
}

}  // namespace tarivo
