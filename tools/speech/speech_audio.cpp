/*
 * Turns raw 16-bit speech into level, trimmed samples and brings them down to half their rate.
 * ShapeSpeech runs first, on the synthesiser's output, and hands doubles within -1..1 to HalveRate
 * or straight to a wave writer. The functions share no state, and RmsOf only measures.
 */
#include "tools/speech/speech_audio.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace speech {
namespace {

// A sound counts from a fiftieth of the loudest sample on.
constexpr double kSoundFloor = 0.02;

}  // namespace

std::vector<double> ShapeSpeech(const std::vector<std::int16_t>& samples, int rate, int lead_ms,
                                int tail_ms) {
  int peak = 0;
  for (std::int16_t s : samples) peak = std::max(peak, std::abs(int{s}));
  if (peak == 0) return {};
  // A peak of 12000 gives a floor of 240. A peak under 50 would round to 0 and nothing would be
  // trimmed, hence the minimum of 1. The loudest sample always reaches the floor, so both searches
  // stop inside the vector.
  const int floor = std::max(1, static_cast<int>(peak * kSoundFloor));
  std::size_t first = 0, last = samples.size() - 1;
  while (std::abs(int{samples[first]}) < floor) ++first;
  while (std::abs(int{samples[last]}) < floor) --last;
  const std::size_t lead = static_cast<std::size_t>(rate) * static_cast<std::size_t>(lead_ms) / 1000;
  const std::size_t tail = static_cast<std::size_t>(rate) * static_cast<std::size_t>(tail_ms) / 1000;
  const std::size_t begin = first > lead ? first - lead : 0;
  const std::size_t end = std::min(samples.size(), last + 1 + tail);
  std::vector<double> out;
  out.reserve(end - begin);
  for (std::size_t i = begin; i < end; ++i) out.push_back(samples[i] / static_cast<double>(peak));
  // The tail fades to nothing, so the end never clicks.
  const std::size_t fade = std::min(out.size(), tail > 0 ? tail : 1);
  // The last sample is multiplied by 0 and the one i places before it by i / fade.
  for (std::size_t i = 0; i < fade; ++i)
    out[out.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(fade);
  return out;
}

std::vector<double> HalveRate(const std::vector<double>& samples) {
  // A windowed-sinc low-pass at 0.45 of the new rate's half band.
  constexpr int kTaps = 31;
  constexpr int kMiddle = kTaps / 2;
  constexpr double kCut = 0.225;  // of the old rate
  double taps[kTaps];
  double sum = 0;
  for (int i = 0; i < kTaps; ++i) {
    const double x = i - kMiddle;
    const double sinc = x == 0 ? 2 * kCut : std::sin(2 * std::numbers::pi * kCut * x) / (std::numbers::pi * x);
    const double window = 0.54 - 0.46 * std::cos(2 * std::numbers::pi * i / (kTaps - 1));
    taps[i] = sinc * window;
    sum += taps[i];
  }
  std::vector<double> out;
  out.reserve(samples.size() / 2 + 1);
  const auto n = static_cast<long>(samples.size());
  for (long at = 0; at < n; at += 2) {
    double v = 0;
    for (int i = 0; i < kTaps; ++i) {
      const long k = at + i - kMiddle;
      // Samples beyond either end count as zero.
      if (k >= 0 && k < n) v += taps[i] * samples[static_cast<std::size_t>(k)];
    }
    // Dividing by the taps' sum keeps a steady level unchanged. An odd count rounds up: 5 samples
    // give 3.
    out.push_back(v / sum);
  }
  return out;
}

double RmsOf(const std::vector<double>& samples) {
  if (samples.empty()) return 0;
  double sum = 0;
  for (double v : samples) sum += v * v;
  return std::sqrt(sum / static_cast<double>(samples.size()));
}

}  // namespace speech
