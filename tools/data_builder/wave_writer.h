// Whole PCM RIFF WAVE files of the sounds the builder synthesises.
#pragma once

#include <cstdint>
#include <vector>

namespace data_builder {

// Interleaved samples of `channels` channels at `rate` Hz, scaled so that
// the loudest reaches `loudness` of full scale.
std::vector<std::uint8_t> PcmWaveFile(const std::vector<double>& interleaved, int channels,
                                      std::uint32_t rate, double loudness);
// The same in 8 bits a sample (unsigned, 128 the silence): half the bytes,
// for the banks of many recordings (the speech).
std::vector<std::uint8_t> PcmWaveFile8(const std::vector<double>& interleaved, int channels,
                                       std::uint32_t rate, double loudness);

}  // namespace data_builder
