#include "platform/linux/nm_secret_agent.h"

#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QTimer>

namespace tarivo {
namespace {

const QString kAgentManagerPath = "/org/freedesktop/NetworkManager/AgentManager";
const QString kAgentManagerInterface = "org.freedesktop.NetworkManager.AgentManager";
const QString kAgentPath = "/org/freedesktop/NetworkManager/SecretAgent";
const QString kIdentifier = TARIVO_APP_ID;
const QString kNoSecrets = "org.freedesktop.NetworkManager.SecretAgent.NoSecrets";
const QString kPermissionDenied = "org.freedesktop.NetworkManager.SecretAgent.PermissionDenied";

}  // namespace

NmSecretAgent::NmSecretAgent(QDBusConnection bus, QObject* parent)
    : QObject(parent), bus_(std::move(bus)) {
  qDBusRegisterMetaType<NmSettings>();
  // A NetworkManager started again (an update, a restart) knows no agent: this one
  // registers with it anew.
  auto* watcher =
      new QDBusServiceWatcher(kNmService, bus_, QDBusServiceWatcher::WatchForRegistration, this);
  connect(watcher, &QDBusServiceWatcher::serviceRegistered, this, [this] {
    register_tries_ = 0;
    RegisterAgain();
  });
}

bool NmSecretAgent::Register() {
  if (!bus_.objectRegisteredAt(kAgentPath))
    bus_.registerObject(kAgentPath, this, QDBusConnection::ExportAllSlots);
  QDBusInterface manager(kNmService, kAgentManagerPath, kAgentManagerInterface, bus_);
  return QDBusReply<void>(manager.call("Register", kIdentifier)).isValid();
}

void NmSecretAgent::Offer(const QString& profile, const QString& setting, const QString& password) {
  offered_[profile] = {setting, password};
}

void NmSecretAgent::Withdraw(const QString& profile) {
  offered_.erase(profile);
}

bool NmSecretAgent::AskedByNetworkManager() const {
  const QDBusReply<QString> owner = bus_.interface()->serviceOwner(kNmService);
  return owner.isValid() && owner.value() == message().service();
}

NmSettings NmSecretAgent::GetSecrets(const NmSettings&, const QDBusObjectPath& connection_path,
                                     const QString& setting_name, const QStringList&, uint) {
  if (!AskedByNetworkManager()) {
    sendErrorReply(kPermissionDenied, "Nur NetworkManager bekommt Kennwörter.");
    return {};
  }
  const auto offered = offered_.find(connection_path.path());
  if (offered == offered_.end() || offered->second.setting != setting_name) {
    sendErrorReply(kNoSecrets, "Kein Kennwort für diese Verbindung.");
    return {};
  }
  NmSettings secrets;
  secrets[setting_name]["password"] = offered->second.password;
  return secrets;
}

bool NmSecretAgent::RefuseStrangers() {
  if (AskedByNetworkManager())
    return false;
  sendErrorReply(kPermissionDenied, "Nur NetworkManager bekommt eine Antwort.");
  return true;
}

void NmSecretAgent::CancelGetSecrets(const QDBusObjectPath&, const QString&) {
  RefuseStrangers();
}

void NmSecretAgent::SaveSecrets(const NmSettings&, const QDBusObjectPath&) {
  RefuseStrangers();
}

void NmSecretAgent::DeleteSecrets(const NmSettings&, const QDBusObjectPath& connection_path) {
  // A stranger could otherwise erase the password offered for the dial now.
  if (!RefuseStrangers())
    offered_.erase(connection_path.path());
}

void NmSecretAgent::RegisterAgain() {
  // The new NetworkManager may not have its agent manager up the moment it owns its name:
  // asked again each second, for a while.
  if (Register() || ++register_tries_ >= kRegisterTries)
    return;
  QTimer::singleShot(1000, this, &NmSecretAgent::RegisterAgain);
}

}  // namespace tarivo
