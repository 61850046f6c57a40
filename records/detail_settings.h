// The drawing details of the audio-visual options, which the match reads.
#pragma once

#include <cstdint>

struct DetailSettingsBlock {
  std::int32_t LightPlayersOption = 0;   // 1 the players are lit
  std::int32_t LightStadiumOption = 0;   // 1 the stadium, ball and objects are lit
  std::int32_t VideoScreensOption = 0;   // 1 the stadium screen is animated
  std::int32_t FogOption = 1;            // 0 off, 1 table fog, 2 vertex fog
  std::int32_t PlayerDetailOption = 0;   // 0 normal, 1 high
  std::int32_t PlayerShadowsOption = 1;  // 0 low, 1 medium, 2 high
};
inline DetailSettingsBlock DetailSettings;
