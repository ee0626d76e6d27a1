/*
 * Carries one line of request and one line of answer between two starts of the program. The
 * listening side works through Qt signals, so it answers only while its event loop runs; the
 * ringing side blocks in Ring and needs no loop.
 */
#include "platform/linux/instance_doorbell.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>

namespace tarivo {
namespace {

// The one request there is, and its answers: anything else is no ring.
constexpr char kRing[] = "vorne\n";
constexpr char kDone[] = "ja\n";
constexpr char kNotDone[] = "nein\n";

}  // namespace

InstanceDoorbell::InstanceDoorbell(const std::string& path, std::function<bool()> answer,
                                   QObject* parent)
    : QObject(parent), answer_(std::move(answer)) {
  if (path.empty())
    return;
  server_ = new QLocalServer(this);
  // Limits the socket to the same user; it has to be set before listen to take effect.
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  // Only the holder of the lock listens: a socket file left behind is a crashed copy's.
  QLocalServer::removeServer(QString::fromStdString(path));
  if (!server_->listen(QString::fromStdString(path)))
    return;
  connect(server_, &QLocalServer::newConnection, this, &InstanceDoorbell::Answer);
}

InstanceDoorbell::~InstanceDoorbell() = default;

bool InstanceDoorbell::Listening() const {
  return server_ && server_->isListening();
}

void InstanceDoorbell::Answer() {
  while (QLocalSocket* caller = server_->nextPendingConnection()) {
    connect(caller, &QLocalSocket::disconnected, caller, &QObject::deleteLater);
    // The socket deletes itself once disconnected; the guarded pointer then turns null instead of
    // dangling.
    QPointer<QLocalSocket> guarded(caller);
    connect(caller, &QLocalSocket::readyRead, this, [this, guarded] {
      if (!guarded || !guarded->canReadLine())
        return;
      // The limit is 7, the 6 bytes of the request and its closing zero; a longer line comes back
      // cut and cannot match.
      const QByteArray request = guarded->readLine(sizeof kRing);
      const bool done = request == kRing && answer_ && answer_();
      guarded->write(done ? kDone : kNotDone);
      // Closes only after the pending answer has been written.
      guarded->disconnectFromServer();
    });
  }
}

bool InstanceDoorbell::Ring(const std::string& path, int timeout_ms) {
  if (path.empty())
    return false;
  QLocalSocket socket;
  socket.connectToServer(QString::fromStdString(path));
  if (!socket.waitForConnected(timeout_ms))
    return false;
  socket.write(kRing);
  if (!socket.waitForBytesWritten(timeout_ms))
    return false;
  // The answer may arrive in parts, so it waits for a whole line.
  while (!socket.canReadLine()) {
    if (!socket.waitForReadyRead(timeout_ms))
      return false;
  }
  return socket.readLine(16) == kDone;
}

}  // namespace tarivo
