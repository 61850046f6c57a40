#include "match/restart_positions.h"

#include <cstdlib>

#include "match/pitch_dimensions.h"
#include "match/player_animation.h"

// Least form until the restart positions come in: the player's clip is
// stepped towards the target he has.
void StepPlayerAtRestart(PlayerRecord& player) { StepPlayerAnimation(player, -1, kNoPrediction); }

bool IsInPenaltyArea(const Point3& point, std::int32_t end) {
  if (std::abs(point.z - Pitch.PitchCentreZ) > Match.PenaltyAreaWidth / 2) return false;
  if (end == 1) return point.x <= Match.PenaltyAreaDepth;
  return point.x >= Pitch.PitchLength - Match.PenaltyAreaDepth;
}
