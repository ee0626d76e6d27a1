#pragma once

#include <QObject>
#include <functional>
#include <string>

class QLocalServer;

namespace tarivo {

// How a second start of the program reaches the copy that runs: a local socket in the
// user's private folder of the single-instance lock. The running copy listens; a second
// copy rings, the running one brings its window to the front and answers whether it did.
class InstanceDoorbell final : public QObject {
  Q_OBJECT

 public:
  // Listens at `path` (from the copy that holds the lock only); each ring runs `answer`,
  // whose result goes back to the ringer. Nothing listens for an empty path.
  InstanceDoorbell(const std::string& path, std::function<bool()> answer,
                   QObject* parent = nullptr);
  ~InstanceDoorbell() override;

  bool Listening() const;

  // Rings the copy listening at `path`: true when it answered that its window is in front,
  // within `timeout_ms`.
  static bool Ring(const std::string& path, int timeout_ms);

 private:
  void Answer();

  QLocalServer* server_ = nullptr;
  std::function<bool()> answer_;
};

}  // namespace tarivo
