// Whole 16-bit PCM RIFF WAVE files of the sounds the builder synthesises.
#pragma once

#include <cstdint>
#include <vector>

namespace data_builder {

// Interleaved samples of `channels` channels at `rate` Hz, scaled so that
// the loudest reaches `loudness` of full scale.
std::vector<std::uint8_t> PcmWaveFile(const std::vector<double>& interleaved, int channels,
                                      std::uint32_t rate, double loudness);

}  // namespace data_builder
