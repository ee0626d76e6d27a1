/*
 * Builds small RIFF files in memory and checks which of them IsPlayableWave accepts. Le writes the
 * numbers, Fmt the body of a format chunk, Chunk puts a head before a body and Riff wraps the
 * chunks, so a case can damage a file at one exact place.
 */
#include "base/wave_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace tarivo {
namespace {

// Lowest byte first, as RIFF stores numbers: Le(8000, 4) gives the bytes 40 1F 00 00.
std::string Le(uint32_t value, int size) {
  std::string bytes;
  for (int i = 0; i < size; ++i)
    bytes += static_cast<char>((value >> (8 * i)) & 0xff);
  return bytes;
}

// A body of odd length gets a zero byte that the size field does not count: "abc" is stored with
// size 3 but takes four bytes.
std::string Chunk(const std::string& id, const std::string& body) {
  std::string chunk = id + Le(static_cast<uint32_t>(body.size()), 4) + body;
  return body.size() % 2 ? chunk + '\0' : chunk;
}

std::string Fmt(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits) {
  // Bytes of one sample over all channels: 2 channels of 16 bits give 4, and at 44100 Hz a rate of
  // 176400 bytes per second.
  const uint16_t align = static_cast<uint16_t>(channels * bits / 8);
  return Le(tag, 2) + Le(channels, 2) + Le(rate, 4) + Le(rate * align, 4) + Le(align, 2) +
         Le(bits, 2);
}

std::string Riff(const std::string& chunks) {
  // The size covers "WAVE" and the chunks, not the eight bytes before it.
  return "RIFF" + Le(static_cast<uint32_t>(4 + chunks.size()), 4) + "WAVE" + chunks;
}

const std::string kMono8 = Fmt(1, 1, 8000, 8);
// 0x80 is the middle level of unsigned 8-bit samples.
const std::string kSilence(800, '\x80');

struct WaveCase {
  const char* what;
  std::string file;
  bool playable;
};

class WaveFileTest : public ::testing::TestWithParam<WaveCase> {};

TEST_P(WaveFileTest, TellsPlayableFromDamaged) {
  EXPECT_EQ(IsPlayableWave(GetParam().file), GetParam().playable) << GetParam().what;
}

// The cuts count from 44 bytes: 12 of RIFF head, 24 of format chunk and 8 of data head. With 100
// sample bytes after them the file still plays, with none it does not. The alignment case keeps
// the first 12 format bytes and then claims 2 bytes a block where 8 bit mono has 1.
INSTANTIATE_TEST_SUITE_P(
    Waves, WaveFileTest,
    ::testing::Values(
        WaveCase{"8 bit mono", Riff(Chunk("fmt ", kMono8) + Chunk("data", kSilence)), true},
        WaveCase{"16 bit stereo 44.1 kHz",
                 Riff(Chunk("fmt ", Fmt(1, 2, 44100, 16)) + Chunk("data", std::string(400, 0))),
                 true},
        WaveCase{"32 bit float",
                 Riff(Chunk("fmt ", Fmt(3, 1, 48000, 32)) + Chunk("data", std::string(64, 0))),
                 true},
        WaveCase{"a list chunk of odd length before the data",
                 Riff(Chunk("fmt ", kMono8) + Chunk("LIST", "abc") + Chunk("data", kSilence)),
                 true},
        WaveCase{"cut within the data",
                 Riff(Chunk("fmt ", kMono8) + Chunk("data", kSilence)).substr(0, 44 + 100), true},
        WaveCase{"the header alone", Riff(""), false},
        WaveCase{"no format chunk", Riff(Chunk("data", kSilence)), false},
        WaveCase{"data before the format", Riff(Chunk("data", kSilence) + Chunk("fmt ", kMono8)),
                 false},
        WaveCase{"no data chunk", Riff(Chunk("fmt ", kMono8)), false},
        WaveCase{"an empty data chunk", Riff(Chunk("fmt ", kMono8) + Chunk("data", "")), false},
        WaveCase{"cut after the data chunk's head",
                 Riff(Chunk("fmt ", kMono8) + Chunk("data", kSilence)).substr(0, 44), false},
        WaveCase{"a format chunk cut short", Riff(Chunk("fmt ", kMono8.substr(0, 10))), false},
        WaveCase{"no channels", Riff(Chunk("fmt ", Fmt(1, 0, 8000, 8)) + Chunk("data", kSilence)),
                 false},
        WaveCase{"a block alignment that does not agree",
                 Riff(Chunk("fmt ", kMono8.substr(0, 12) + Le(2, 2) + Le(8, 2)) +
                      Chunk("data", kSilence)),
                 false},
        WaveCase{"compressed (ADPCM)",
                 Riff(Chunk("fmt ", Fmt(2, 1, 8000, 8)) + Chunk("data", kSilence)), false},
        WaveCase{"not a wave", std::string("kein Klang"), false}));

}  // namespace
}  // namespace tarivo
