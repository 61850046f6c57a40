// Where the players stand and walk at a restart, the defensive wall, and the
// penalty areas.
#pragma once

#include <cstdint>

#include "match/match_state.h"

// Where the wall stands: its centre, the offset from the ball to the centre,
// and the step from one member to the next.
struct WallGeometryRecord {
  std::int16_t centre_x = 0;
  std::int16_t centre_y = 0;
  std::int16_t centre_z = 0;
  std::int32_t offset_x = 0;
  std::int32_t offset_z = 0;
  std::int16_t step_x = 0;
  std::int16_t step_z = 0;
};

struct RestartPositionsBlock {
  std::int16_t WallSize = 0;  // players in the wall, the taker counted as 1
  WallGeometryRecord WallGeometry;
};
inline RestartPositionsBlock RestartPositions;

// Puts the ball and every player in place for the pending restart.
void PlacePlayersForRestart();
// The player's target point for the pending restart.
void PositionPlayerForRestart(PlayerRecord& player);
// A computer player's step while a restart is pending.
void StepPlayerAtRestart(PlayerRecord& player);
void PlaceRestartTaker(PlayerRecord& taker);
void PositionByTactics(PlayerRecord& player);
void PositionBySpread(PlayerRecord& player);
// 1 when the set piece may be taken.
std::int32_t IsSetPieceReady();
void BuildDefensiveWall();
void CheckWallReady();
void BreakWall();
void PlaceCornerTaker(PlayerRecord& taker);
void ResetRestartSpread();
// Ends the walk-out before the first kick-off.
void SkipWalkOut();
// End 1 is the area at x = 0, any other end the one at x = PitchLength.
bool IsInPenaltyArea(const Point3& point, std::int32_t end);
