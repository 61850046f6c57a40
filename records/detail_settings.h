// The three detail words of the audio-visual options.
#pragma once

#include <cstdint>

struct DetailSettingsBlock {
  std::int32_t A = 0;
  std::int32_t B = 0;
  std::int32_t C = 0;
  std::int32_t FogOption = 1;  // 0 off, 1 table fog, 2 vertex fog
  std::int32_t PlayerDetailOption = 0;   // 0 normal, 1 high
  std::int32_t PlayerShadowsOption = 1;  // 0 low, 1 medium, 2 high
};
inline DetailSettingsBlock DetailSettings;
