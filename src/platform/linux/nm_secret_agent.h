#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusObjectPath>
#include <QObject>
#include <QStringList>
#include <map>

#include "platform/linux/nm_settings.h"

namespace tarivo {

// The program's own secret agent for NetworkManager: the password typed for a dial is
// handed over when NetworkManager asks for it while it activates the profile, and kept
// nowhere else. The secret is marked as the agent's, so that NetworkManager never writes it
// to a profile on disk. Only NetworkManager itself gets an answer: a request from any
// other peer on the bus is refused, whatever it asks. A NetworkManager started again gets
// the agent registered again.
class NmSecretAgent final : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.NetworkManager.SecretAgent")

 public:
  explicit NmSecretAgent(QDBusConnection bus, QObject* parent = nullptr);

  // Exports the agent and registers it with NetworkManager's agent manager; false when
  // NetworkManager does not answer.
  bool Register();
  // The password for setting `setting` of the profile at `profile`, for the dial now.
  void Offer(const QString& profile, const QString& setting, const QString& password);
  // The dial of `profile` is over: its password is forgotten.
  void Withdraw(const QString& profile);

 public slots:
  NmSettings GetSecrets(const NmSettings& connection, const QDBusObjectPath& connection_path,
                        const QString& setting_name, const QStringList& hints, uint flags);
  void CancelGetSecrets(const QDBusObjectPath& connection_path, const QString& setting_name);
  // NetworkManager would have the agent keep secrets or delete them: it keeps none.
  void SaveSecrets(const NmSettings& connection, const QDBusObjectPath& connection_path);
  void DeleteSecrets(const NmSettings& connection, const QDBusObjectPath& connection_path);

 private:
  bool AskedByNetworkManager() const;
  // A call from any other peer than NetworkManager gets an error and nothing done: true.
  bool RefuseStrangers();
  void RegisterAgain();

  static constexpr int kRegisterTries = 10;
  int register_tries_ = 0;

  struct Offered {
    QString setting;
    QString password;
  };
  QDBusConnection bus_;
  std::map<QString, Offered> offered_;  // by profile path
};

// The flag of a secret that its agent owns: NetworkManager asks the agent for it and never
// saves it.
inline constexpr uint kSecretAgentOwned = 1;

}  // namespace tarivo
