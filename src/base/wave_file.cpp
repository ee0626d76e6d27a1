/*
 * Judges from the raw bytes whether a RIFF/WAVE file can be played. After the 12-byte header the
 * chunks are walked in file order: a format chunk is decoded with Little and tested by Sensible,
 * and the first data chunk settles the answer. Data that comes before a format chunk therefore
 * makes the file unplayable.
 */
#include "base/wave_file.h"

#include <cstdint>
#include <optional>

namespace tarivo {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Puts `size` bytes together, lowest first: 44 AC 00 00 gives 0xAC44, which is 44100. The caller
// checks beforehand that the bytes exist, and `size` may be at most 4.
uint32_t Little(std::string_view bytes, size_t at, int size) {
  uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i)
    value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

struct Format {
  uint16_t tag;
  uint16_t channels;
  uint32_t sample_rate;
  uint32_t byte_rate;
  uint16_t block_align;
  uint16_t bits;
};

bool Sensible(const Format& format) {
  const bool float_bits = format.bits == 32 || format.bits == 64;
  const bool pcm_bits =
      format.bits == 8 || format.bits == 16 || format.bits == 24 || format.bits == 32;
  // The extensible tag is held to the PCM sizes, so 64 bits pass with the floating-point tag only.
  const bool bits_fit = format.tag == kFormatFloat ? float_bits : pcm_bits;
  const bool known_tag =
      format.tag == kFormatPcm || format.tag == kFormatFloat || format.tag == kFormatExtensible;
  // 16-bit stereo at 44100 Hz needs a block alignment of 2 * 16 / 8 = 4 and a byte rate of 176400.
  return known_tag && bits_fit && format.channels >= 1 && format.channels <= 8 &&
         format.sample_rate >= 1000 && format.sample_rate <= 384000 &&
         format.block_align == format.channels * format.bits / 8 &&
         format.byte_rate == format.sample_rate * format.block_align;
}

}  // namespace

bool IsPlayableWave(std::string_view file) {
  if (file.size() < 12 || file.substr(0, 4) != "RIFF" || file.substr(8, 4) != "WAVE")
    return false;
  std::optional<Format> format;
  // Chunks follow one another, each padded to an even length.
  for (size_t at = 12; at + 8 <= file.size();) {
    const std::string_view id = file.substr(at, 4);
    const uint64_t size = Little(file, at + 4, 4);
    const size_t body = at + 8;
    const uint64_t present = file.size() - body;
    if (id == "fmt ") {
      if (size < 16 || present < 16)
        return false;
      format = Format{static_cast<uint16_t>(Little(file, body, 2)),
                      static_cast<uint16_t>(Little(file, body + 2, 2)),
                      Little(file, body + 4, 4),
                      Little(file, body + 8, 4),
                      static_cast<uint16_t>(Little(file, body + 12, 2)),
                      static_cast<uint16_t>(Little(file, body + 14, 2))};
      if (!Sensible(*format))
        return false;
    } else if (id == "data") {
      // A cut file still sounds up to its end; one without a whole frame does not.
      return format && size >= format->block_align && present >= format->block_align;
    }
    if (size > present)
      return false;
    // The size leaves out the pad byte of an odd chunk: a body of 5 bytes moves on by 6.
    at = body + size + (size % 2);
  }
  return false;
}

}  // namespace tarivo
