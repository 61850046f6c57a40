/*
 * Turns floating-point samples into a complete PCM wave file in memory, at 16 or 8 bits. Both
 * writers first scan the whole input for its peak, so the loudest sample lands at the wanted share
 * of full scale, then write the header and append the samples in their given channel order.
 */
#include "tools/data_builder/wave_writer.h"

#include <algorithm>
#include <cmath>

namespace data_builder {
namespace {

// Low byte first, as RIFF files require, whatever the byte order of the machine.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
// The array of 5 is four letters and the closing null, which is not written.
void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// The 44-byte header of a PCM wave of `data_bytes` bytes.
std::vector<std::uint8_t> WaveHeader(int channels, std::uint32_t rate, int bits,
                                     std::uint32_t data_bytes) {
  // One sample for every channel: stereo at 16 bits takes 4 bytes.
  const auto block = static_cast<std::uint32_t>(channels * bits / 8);
  std::vector<std::uint8_t> out;
  out.reserve(44 + data_bytes);
  PutTag(out, "RIFF");
  // The RIFF size leaves out the tag and itself, 8 of the 44 header bytes.
  Put32(out, 36 + data_bytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, static_cast<std::uint32_t>(channels));
  Put32(out, rate);
  Put32(out, rate * block);  // bytes per second
  Put16(out, block);         // block alignment
  Put16(out, static_cast<std::uint32_t>(bits));
  PutTag(out, "data");
  Put32(out, data_bytes);
  return out;
}

double ScaleFor(const std::vector<double>& interleaved, double loudness, double full) {
  // The tiny floor keeps silent or empty input from dividing by zero; silence stays silence.
  double peak = 1e-9;
  for (double v : interleaved) peak = std::max(peak, std::fabs(v));
  // With peak 0.5, loudness 0.8 and full 32767 the factor is 52427.2, which takes the peak to
  // 26214.
  return loudness * full / peak;
}

}  // namespace

std::vector<std::uint8_t> PcmWaveFile(const std::vector<double>& interleaved, int channels,
                                      std::uint32_t rate, double loudness) {
  const double scale = ScaleFor(interleaved, loudness, 32767.0);
  std::vector<std::uint8_t> out =
      WaveHeader(channels, rate, 16, static_cast<std::uint32_t>(interleaved.size() * 2));
  for (double v : interleaved) {
    // The clamp matters once loudness exceeds 1, where peaks flatten instead of wrapping round to
    // the opposite sign.
    const long s = std::lround(std::clamp(v * scale, -32768.0, 32767.0));
    Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(s)));
  }
  return out;
}

std::vector<std::uint8_t> PcmWaveFile8(const std::vector<double>& interleaved, int channels,
                                       std::uint32_t rate, double loudness) {
  const double scale = ScaleFor(interleaved, loudness, 127.0);
  std::vector<std::uint8_t> out =
      WaveHeader(channels, rate, 8, static_cast<std::uint32_t>(interleaved.size()));
  // Samples of 8 bits are unsigned with silence at 128, so the clamped range -128..127 maps to
  // 0..255.
  for (double v : interleaved)
    out.push_back(static_cast<std::uint8_t>(128 + std::lround(std::clamp(v * scale, -128.0, 127.0))));
  return out;
}

}  // namespace data_builder
