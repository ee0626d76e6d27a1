#include "platform/linux/qt_services.h"

#include <QApplication>
#include <QAudioDevice>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QProcess>
#include <QSoundEffect>
#include <QUrl>

#include "platform/linux/text_file_window.h"

namespace tarivo {
namespace {

QString ToQt(const std::string& text) {
  return QString::fromStdString(text);
}

// A RIFF/WAVE header: what can be played at all.
bool LooksLikeWave(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return false;
  const QByteArray head = file.read(12);
  return head.size() == 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WAVE";
}

}  // namespace

QtSoundOutput::QtSoundOutput()
    : QtSoundOutput([] { return !QMediaDevices::audioOutputs().isEmpty(); },
                    [] { QApplication::beep(); }) {}

QtSoundOutput::QtSoundOutput(std::function<bool()> has_audio_output, std::function<void()> bell)
    : has_audio_output_(std::move(has_audio_output)), bell_(std::move(bell)) {}

QtSoundOutput::~QtSoundOutput() = default;

bool QtSoundOutput::PlayWave(const std::string& path) {
  std::erase_if(playing_, [](const std::unique_ptr<QSoundEffect>& effect) {
    return !effect->isPlaying() && effect->status() != QSoundEffect::Loading;
  });
  const QString file = ToQt(path);
  if (!LooksLikeWave(file) || !has_audio_output_())
    return false;
  auto effect = std::make_unique<QSoundEffect>();
  effect->setSource(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
  effect->play();
  playing_.push_back(std::move(effect));
  return true;
}

void QtSoundOutput::Beep() {
  bell_();
}

void QtShell::OpenTextFile(const std::string& path) {
  // Without a viewer for text (no xdg-open, no desktop), the text is shown all the same.
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(ToQt(path))))
    ShowTextFileWindow(ToQt(path));
}

void QtShell::OpenUrl(const std::string& url) {
  QDesktopServices::openUrl(QUrl(ToQt(url)));
}

void QtShell::StartProgram(const std::string& path) {
  const QFileInfo program(ToQt(path));
  QProcess::startDetached(program.absoluteFilePath(), {}, program.absolutePath());
}

}  // namespace tarivo
