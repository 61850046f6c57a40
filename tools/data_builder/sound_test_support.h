// Measures of synthesised sounds that tests share.
#pragma once

#include <algorithm>
#include <vector>

#include "tools/data_builder/sound_synthesis.h"

namespace sound_check {

// The share of a sound's power above `hz`.
inline double HighShare(const std::vector<double>& s, double rate, double hz) {
  data_builder::synth::Biquad high = data_builder::synth::Biquad::HighPass(rate, hz);
  double above = 0, all = 0;
  for (double v : s) {
    const double h = high.Run(v);
    above += h * h;
    all += v * v;
  }
  return all > 0 ? above / all : 0.0;
}

// Whether a sound played round and round runs from its end into its start
// without a click: played twice over, the high sound of the few
// milliseconds at the seam is no more than elsewhere in it.
inline bool LoopsSmoothly(const std::vector<double>& s, double rate) {
  constexpr std::size_t kWindow = 64;
  const std::size_t n = s.size();
  if (n < 20 * kWindow) return false;
  std::vector<double> twice(s);
  twice.insert(twice.end(), s.begin(), s.end());
  data_builder::synth::Biquad high = data_builder::synth::Biquad::HighPass(rate, 2500);
  for (double& v : twice) v = high.Run(v);
  // Windows of the second round (the filter settled), one centred on the seam.
  auto energy = [&](std::size_t from) {
    double e = 0;
    for (std::size_t i = from; i < from + kWindow; ++i) e += twice[i] * twice[i];
    return e;
  };
  std::vector<double> elsewhere;
  for (std::size_t from = n + kWindow; from + 2 * kWindow < 2 * n; from += kWindow / 2)
    elsewhere.push_back(energy(from));
  std::sort(elsewhere.begin(), elsewhere.end());
  const double usual = elsewhere[elsewhere.size() * 99 / 100];
  return energy(n - kWindow / 2) <= 2 * usual;
}

}  // namespace sound_check
