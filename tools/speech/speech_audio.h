// Shaping the synthesiser's output into the banks' recordings: the silence
// round the voice cut to a short lead and tail, the level evened out, the
// names' rate halved.
#pragma once

#include <cstdint>
#include <vector>

namespace speech {

// The voice of `samples` (at `rate` Hz) with `lead_ms` before its first
// sound and `tail_ms` after its last, fading out over the tail, scaled so
// that its loudest sample is 1. Empty when there is no sound at all.
std::vector<double> ShapeSpeech(const std::vector<std::int16_t>& samples, int rate, int lead_ms,
                                int tail_ms);
// Half the rate, through a low-pass below the new rate's half.
std::vector<double> HalveRate(const std::vector<double>& samples);
// The root mean square of the samples.
double RmsOf(const std::vector<double>& samples);

}  // namespace speech
