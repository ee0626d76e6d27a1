#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

#include "platform/shell.h"
#include "platform/sound_output.h"

class QSoundEffect;
class QWidget;

namespace tarivo {

// Wave files through Qt Multimedia; the beep through the window system. A wave that
// cannot sound (no WAVE header, no audio device) is reported, so that the caller beeps
// instead and a signal is never lost in silence.
class QtSoundOutput final : public SoundOutput {
 public:
  // has_audio_output is asked at each sound, as a headset may come or go; bell rings the
  // beep.
  QtSoundOutput();
  QtSoundOutput(std::function<bool()> has_audio_output, std::function<void()> bell);
  ~QtSoundOutput() override;
  bool PlayWave(const std::string& path) override;
  void Beep() override;

 private:
  std::function<bool()> has_audio_output_;
  std::function<void()> bell_;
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
