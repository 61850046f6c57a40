// The front end's 13 sounds in data\fefx.mad, synthesised when the data is
// built: clicks, blips, a swish and short chimes, each a whole RIFF WAVE
// file (22050 Hz, 16 bits, mono) under its name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace data_builder {

inline constexpr const char* kFrontEndSoundBankPath = "data/fefx.mad";
inline constexpr std::uint32_t kFrontEndSoundRate = 22050;

// The sound of slot `slot` (0..12, in the game's order of names).
std::vector<std::uint8_t> FrontEndSoundWave(int slot);
// The bank: a named directory of the 13 sounds, then the sounds.
std::vector<std::uint8_t> FrontEndSoundBank();

// Writes the bank into the installation below `folder`.
bool WriteFrontEndSounds(const std::string& folder, std::string& error);

}  // namespace data_builder
