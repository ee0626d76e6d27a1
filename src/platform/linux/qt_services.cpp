#include "platform/linux/qt_services.h"

#include <QApplication>
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QProcess>
#include <QSoundEffect>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

#include "base/wave_file.h"
#include "platform/linux/text_file_window.h"

namespace tarivo {
namespace {

QString ToQt(const std::string& text) {
  return QString::fromStdString(text);
}

// Signal sounds are short; a larger file is judged by its first part.
constexpr qint64 kLargestWaveRead = 16 * 1024 * 1024;

bool IsPlayableWaveFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return false;
  const QByteArray bytes = file.read(kLargestWaveRead);
  return IsPlayableWave(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

// Plays the tone on the default audio output; the sink ends itself when it has played.
void PlayTone() {
  QAudioFormat format;
  format.setSampleRate(QtSoundOutput::kToneRate);
  format.setChannelCount(1);
  format.setSampleFormat(QAudioFormat::Int16);
  auto* sink = new QAudioSink(QMediaDevices::defaultAudioOutput(), format, qApp);
  auto* samples = new QBuffer(sink);
  samples->setData(QtSoundOutput::ToneSamples());
  samples->open(QIODevice::ReadOnly);
  QObject::connect(sink, &QAudioSink::stateChanged, sink, [sink](QAudio::State state) {
    if (state == QAudio::IdleState || state == QAudio::StoppedState) {
      sink->stop();
      sink->deleteLater();
    }
  });
  sink->start(samples);
}

}  // namespace

QtSoundOutput::QtSoundOutput()
    : QtSoundOutput([] { return !QMediaDevices::audioOutputs().isEmpty(); }, PlayTone,
                    [] { QApplication::beep(); }) {}

QtSoundOutput::QtSoundOutput(std::function<bool()> has_audio_output, std::function<void()> tone,
                             std::function<void()> bell)
    : has_audio_output_(std::move(has_audio_output)),
      tone_(std::move(tone)),
      bell_(std::move(bell)) {}

QtSoundOutput::~QtSoundOutput() = default;

bool QtSoundOutput::PlayWave(const std::string& path) {
  std::erase_if(playing_, [](const std::unique_ptr<QSoundEffect>& effect) {
    return !effect->isPlaying() && effect->status() != QSoundEffect::Loading;
  });
  const QString file = ToQt(path);
  if (!IsPlayableWaveFile(file) || !has_audio_output_())
    return false;
  auto effect = std::make_unique<QSoundEffect>();
  // Qt Multimedia may still fail on it (a sample format the device cannot take): the
  // signal sounds as a beep then.
  QObject::connect(effect.get(), &QSoundEffect::statusChanged, effect.get(),
                   [this, sound = effect.get()] {
                     if (sound->status() == QSoundEffect::Error)
                       Beep();
                   });
  effect->setSource(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
  effect->play();
  playing_.push_back(std::move(effect));
  return true;
}

void QtSoundOutput::Beep() {
  if (has_audio_output_()) {
    tone_();
  } else {
    bell_();
  }
}

QByteArray QtSoundOutput::ToneSamples() {
  // 150 ms at 880 Hz, faded in and out over 10 ms so that it does not click.
  constexpr int kSamples = kToneRate * 150 / 1000;
  constexpr int kFade = kToneRate * 10 / 1000;
  constexpr double kFrequency = 880.0;
  constexpr double kLoudness = 0.4 * 32767;
  QByteArray samples(kSamples * 2, Qt::Uninitialized);
  for (int i = 0; i < kSamples; ++i) {
    const double fade = std::min({1.0, double(i) / kFade, double(kSamples - 1 - i) / kFade});
    const auto value = static_cast<int16_t>(std::lround(
        kLoudness * fade * std::sin(2 * std::numbers::pi * kFrequency * i / kToneRate)));
    samples[2 * i] = static_cast<char>(value & 0xff);
    samples[2 * i + 1] = static_cast<char>((value >> 8) & 0xff);
  }
  return samples;
}

void QtShell::OpenTextFile(const std::string& path) {
  // Without a viewer for text (no xdg-open, no desktop), the text is shown all the same.
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(ToQt(path))))
    ShowTextFileWindow(ToQt(path));
}

bool QtShell::OpenUrl(const std::string& url) {
  return QDesktopServices::openUrl(QUrl(ToQt(url)));
}

bool QtShell::StartProgram(const std::string& path) {
  const QFileInfo program(ToQt(path));
  return QProcess::startDetached(program.absoluteFilePath(), {}, program.absolutePath());
}

}  // namespace tarivo
