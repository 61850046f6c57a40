// data\settings.dat: the player's choices between runs, one 3,288-byte
// image read at start and written when the player leaves to Windows; and
// the settings globals the game works on in between.
#pragma once

#include <cstdint>

inline constexpr std::uint32_t kSettingsFileBytes = 3288;
inline constexpr std::int32_t kLoudestLevel = 130;

struct SettingsLevelsBlock {
  // Sound levels 0..130.
  std::int32_t CrowdVolume = 130;
  std::int32_t EffectsVolume = 130;
  std::int32_t CommentaryVolume = 130;
  std::int32_t MusicVolume = 80;
  // The entry of the renderer mode list the match opens.
  std::int32_t RendererModeIndex = 0;
};
inline SettingsLevelsBlock SettingsLevels;

void ReadSettings();
void WriteSettings();
