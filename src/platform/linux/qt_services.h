#pragma once

#include <QObject>
#include <memory>
#include <vector>

#include "platform/shell.h"
#include "platform/sound_output.h"

class QSoundEffect;
class QWidget;

namespace tarivo {

// Wave files through Qt Multimedia; the beep through the window system.
class QtSoundOutput final : public SoundOutput {
 public:
  QtSoundOutput();
  ~QtSoundOutput() override;
  bool PlayWave(const std::string& path) override;
  void Beep() override;

 private:
  // Effects still playing; a finished one is dropped at the next call.
  std::vector<std::unique_ptr<QSoundEffect>> playing_;
};

// The desktop's viewer and program starts, never through a command shell.
class QtShell final : public Shell {
 public:
  void OpenTextFile(const std::string& path) override;
  void OpenUrl(const std::string& url) override;
  void StartProgram(const std::string& path) override;
};

}  // namespace tarivo
