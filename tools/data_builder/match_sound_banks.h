// The match's pitch effects (gamedata\audio\fx.mad) and crowd sounds
// (gamedata\audio\cr.mad), synthesised when the data is built: whistles,
// kicks, the ball on the post and in the net, the menus' sounds; and a
// crowd made of many voices, hands and whistles: murmuring beds that loop,
// chants, the stadium announcer, groans, laughter, applause and roars.
// Every sound a whole RIFF WAVE file, 11025 Hz, 16 bits, mono.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace data_builder {

inline constexpr const char* kEffectBankPath = "GAMEDATA/AUDIO/fx.mad";
inline constexpr const char* kCrowdBankPath = "GAMEDATA/AUDIO/cr.mad";
inline constexpr std::uint32_t kMatchSoundRate = 11025;

// The effect of slot `slot` (0..16, in the game's order of names: slots 4
// and 7 are the one silent sample).
std::vector<std::uint8_t> EffectSoundWave(int slot);
// The crowd sound of index `index` (0..19).
std::vector<std::uint8_t> CrowdSoundWave(int index);
// Whether the crowd sound loops under the match (the ambience beds and the
// restless crowd): its end runs on into its start.
bool CrowdSoundLoops(int index);

// The banks: a named directory (each name once), then the waves.
std::vector<std::uint8_t> EffectSoundBank();
std::vector<std::uint8_t> CrowdSoundBank();

// Writes both banks into the installation below `folder`.
bool WriteMatchSoundBanks(const std::string& folder, std::string& error);

}  // namespace data_builder
