#include "match/restart_positions.h"

#include <cstdlib>

#include "match/pitch_dimensions.h"
#include "match/player_animation.h"

// Least forms until the restart positions come in: the player's clip is
// stepped towards the target he has, and nobody is placed.
void StepPlayerAtRestart(PlayerRecord& player) { StepPlayerAnimation(player, -1, kNoPrediction); }

void PlacePlayersForRestart() {}
void PositionPlayerForRestart(PlayerRecord&) {}
void PlaceRestartTaker(PlayerRecord&) {}
void PositionByTactics(PlayerRecord&) {}
void PositionBySpread(PlayerRecord&) {}
std::int32_t IsSetPieceReady() { return 1; }
void BuildDefensiveWall() {}
void CheckWallReady() {}
void BreakWall() {}
void PlaceCornerTaker(PlayerRecord&) {}
void ResetRestartSpread() {}
void SkipWalkOut() {}

bool IsInPenaltyArea(const Point3& point, std::int32_t end) {
  if (std::abs(point.z - Pitch.PitchCentreZ) > Match.PenaltyAreaWidth / 2) return false;
  if (end == 1) return point.x <= Match.PenaltyAreaDepth;
  return point.x >= Pitch.PitchLength - Match.PenaltyAreaDepth;
}
