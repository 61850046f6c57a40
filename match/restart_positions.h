// Where the players stand and walk at a restart, the defensive wall, and the
// penalty areas.
#pragma once

#include <cstdint>

#include "match/match_state.h"

struct RestartPositionsBlock {
  std::int16_t WallSize = 0;  // players in the wall, the taker counted as 1
};
inline RestartPositionsBlock RestartPositions;

// A player's step while a restart is pending.
void StepPlayerAtRestart(PlayerRecord& player);
// End 1 is the area at x = 0, any other end the one at x = PitchLength.
bool IsInPenaltyArea(const Point3& point, std::int32_t end);
