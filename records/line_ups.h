// Every team's chosen line-up: 30 player ids per team id, slots 0..10 the
// starting eleven in formation slot order, 11..15 the substitutes.
#pragma once

#include <cstdint>

#include "records/team_ids.h"

inline constexpr int kLineUpSlots = 30;
inline constexpr int kStarterSlots = 11;
inline constexpr int kSubstituteSlots = 5;

struct LineUpBlock {
  std::uint16_t LineUpTable[kTeamIdCount][kLineUpSlots] = {};
};
inline LineUpBlock LineUps;
