#include <QtTest>

#include "platform/linux/qt_services.h"
#include "support/temp_folder.h"

namespace tarivo {

using testing::TempFolder;

class QtSoundOutputTest : public QObject {
  Q_OBJECT

 private slots:
  // A signal that cannot sound is reported, so that the caller beeps instead; the beep is
  // the bell then.
  void WithoutAnAudioDeviceAWaveIsNotPlayed() {
    TempFolder folder;
    folder.Write("ok.wav", Wave());
    int tones = 0;
    int bells = 0;
    QtSoundOutput sound([] { return false; }, [&tones] { ++tones; }, [&bells] { ++bells; });
    QVERIFY(!sound.PlayWave(folder.File("ok.wav")));
    folder.Write("text.wav", "kein Klang");
    QVERIFY(!sound.PlayWave(folder.File("text.wav")));
    QCOMPARE(bells, 0);
    sound.Beep();
    QCOMPARE(bells, 1);
    QCOMPARE(tones, 0);
  }

  // With an audio device a damaged wave behind a good header is reported as well, and
  // the beep is the tone of its own, which a muted bell cannot swallow.
  void ADamagedWaveIsNotPlayedAndTheBeepIsATone() {
    TempFolder folder;
    const std::string wave = Wave();
    folder.Write("header.wav", wave.substr(0, 12));
    folder.Write("cut.wav", wave.substr(0, 44));
    int tones = 0;
    int bells = 0;
    QtSoundOutput sound([] { return true; }, [&tones] { ++tones; }, [&bells] { ++bells; });
    QVERIFY(!sound.PlayWave(folder.File("header.wav")));
    QVERIFY(!sound.PlayWave(folder.File("cut.wav")));
    QVERIFY(!sound.PlayWave(folder.File("missing.wav")));
    sound.Beep();
    QCOMPARE(tones, 1);
    QCOMPARE(bells, 0);
  }

  // 150 ms of 880 Hz, loud enough to be heard and faded at both ends.
  void TheToneIsAShortFadedBeep() {
    const QByteArray samples = QtSoundOutput::ToneSamples();
    QCOMPARE(samples.size(), QtSoundOutput::kToneRate * 150 / 1000 * 2);
    const auto at = [&samples](int i) {
      return static_cast<int16_t>(static_cast<uint8_t>(samples[2 * i]) |
                                  (static_cast<uint8_t>(samples[2 * i + 1]) << 8));
    };
    int loudest = 0;
    int crossings = 0;
    for (int i = 1; i < samples.size() / 2; ++i) {
      loudest = std::max(loudest, std::abs(int(at(i))));
      if ((at(i - 1) < 0) != (at(i) < 0))
        ++crossings;
    }
    QVERIFY(loudest > 10000);
    QVERIFY(std::abs(int(at(0))) < 100);
    QVERIFY(std::abs(int(at(samples.size() / 2 - 1))) < 1000);
    // Two crossings a period: 880 Hz for 0.15 s.
    QVERIFY(std::abs(crossings - 264) <= 2);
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
