#include "platform/linux/keychain_secret_store.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>

namespace tarivo {
namespace {

// Runs a job to its end: the keyring answers over D-Bus, or asks the user to unlock it,
// while the program's events go on.
void RunToEnd(QKeychain::Job& job) {
  QEventLoop loop;
  QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
  job.setAutoDelete(false);
  job.setInsecureFallback(false);
  job.start();
  loop.exec();
}

SecretStore::Status StatusOf(QKeychain::Error error) {
  switch (error) {
    case QKeychain::NoError:
      return SecretStore::Status::Done;
    case QKeychain::EntryNotFound:
      return SecretStore::Status::NotFound;
    default:
      return SecretStore::Status::Unavailable;
  }
}

}  // namespace

SecretStore::ReadResult KeychainSecretStore::ReadSecret(const std::string& key) {
  QKeychain::ReadPasswordJob job(service_);
  job.setKey(QString::fromStdString(key));
  RunToEnd(job);
  const Status status = StatusOf(job.error());
  return {status, status == Status::Done ? job.textData().toStdString() : std::string()};
}

SecretStore::Status KeychainSecretStore::WriteSecret(const std::string& key,
                                                     const std::string& secret) {
  QKeychain::WritePasswordJob job(service_);
  job.setKey(QString::fromStdString(key));
  job.setTextData(QString::fromStdString(secret));
  RunToEnd(job);
  return StatusOf(job.error()) == Status::Done ? Status::Done : Status::Unavailable;
}

SecretStore::Status KeychainSecretStore::RemoveSecret(const std::string& key) {
  QKeychain::DeletePasswordJob job(service_);
  job.setKey(QString::fromStdString(key));
  RunToEnd(job);
  const Status status = StatusOf(job.error());
  return status == Status::NotFound ? Status::Done : status;
}

}  // namespace tarivo
