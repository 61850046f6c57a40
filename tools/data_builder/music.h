// The streamed front-end music: a looping tune of our own, synthesised when
// the data is built.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace data_builder {

inline constexpr const char* kFrontEndMusicPath = "data/dunmor08.wav";
inline constexpr std::uint32_t kMusicRate = 44100;
inline constexpr int kMusicBars = 16;
inline constexpr std::uint32_t kMusicFramesPerBar = kMusicRate * 2;  // 120 beats a minute, 4/4

// A whole RIFF WAVE file: PCM, 44100 Hz, 16 bits, stereo, 16 bars (32 s)
// that loop without a seam.
std::vector<std::uint8_t> FrontEndMusicWave();

// Writes it into the installation below `folder`.
bool WriteFrontEndMusic(const std::string& folder, std::string& error);

}  // namespace data_builder
