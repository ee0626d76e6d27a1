#pragma once

#include <QByteArray>
#include <QObject>
#include <functional>
#include <memory>
#include <vector>

#include "platform/shell.h"
#include "platform/sound_output.h"

class QSoundEffect;
class QWidget;

namespace tarivo {

// Wave files and the beep through Qt Multimedia. A wave that cannot sound (not a whole
// WAVE sound, no audio device) is reported, so that the caller beeps instead; one that
// Qt Multimedia cannot play after all gets the beep from here. A signal is never lost in
// silence. The beep is a short tone of its own, the window system's bell only without an
// audio device (most desktops mute the bell).
class QtSoundOutput final : public SoundOutput {
 public:
  QtSoundOutput();
  // has_audio_output is asked at each sound, as a headset may come or go; tone plays the
  // beep's tone, bell rings the window system's bell.
  QtSoundOutput(std::function<bool()> has_audio_output, std::function<void()> tone,
                std::function<void()> bell);
  ~QtSoundOutput() override;
  bool PlayWave(const std::string& path) override;
  void Beep() override;

  // The beep's tone: 16-bit mono PCM at kToneRate samples a second.
  static QByteArray ToneSamples();
  static constexpr int kToneRate = 44100;

 private:
  std::function<bool()> has_audio_output_;
  std::function<void()> tone_;
  std::function<void()> bell_;
  // Effects still playing; a finished one is dropped at the next call.
  std::vector<std::unique_ptr<QSoundEffect>> playing_;
};

// The desktop's viewer and program starts, never through a command shell.
class QtShell final : public Shell {
 public:
  void OpenTextFile(const std::string& path) override;
  bool OpenUrl(const std::string& url) override;
  bool StartProgram(const std::string& path) override;
};

}  // namespace tarivo
