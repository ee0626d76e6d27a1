#include <QtTest>

#include "platform/linux/qt_services.h"
#include "support/temp_folder.h"

namespace tarivo {

using testing::TempFolder;

class QtSoundOutputTest : public QObject {
  Q_OBJECT

 private slots:
  // A signal that cannot sound is reported, so that the caller beeps instead.
  void WithoutAnAudioDeviceAWaveIsNotPlayed() {
    TempFolder folder;
    folder.Write("ok.wav", Wave());
    int bells = 0;
    QtSoundOutput sound([] { return false; }, [&bells] { ++bells; });
    QVERIFY(!sound.PlayWave(folder.File("ok.wav")));
    folder.Write("text.wav", "kein Klang");
    QVERIFY(!sound.PlayWave(folder.File("text.wav")));
    QCOMPARE(bells, 0);
  }

 private:
  // A tenth of a second of silence, 8 kHz mono 8 bit.
  static std::string Wave() {
    const std::string samples(800, '\x80');
    std::string wave = "RIFF";
    auto put32 = [&wave](uint32_t v) {
      for (int i = 0; i < 4; ++i)
        wave += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    put32(36 + samples.size());
    wave += "WAVEfmt ";
    put32(16);
    wave += std::string("\x01\x00\x01\x00", 4);
    put32(8000);
    put32(8000);
    wave += std::string("\x01\x00\x08\x00", 4);
    wave += "data";
    put32(samples.size());
    return wave + samples;
  }
};

}  // namespace tarivo

QTEST_MAIN(tarivo::QtSoundOutputTest)
#include "qt_sound_output_test.moc"
