// Where the goalkeepers stand, and their step in the player stage; each
// team's deepest and farthest forward outfield players.
#pragma once

#include <cstdint>

#include "match/match_state.h"

// Both keepers, once a tick.
void UpdateGoalkeepers();
// One keeper in normal play, and in the shoot-out and at penalty kicks.
void UpdateGoalkeeper(std::int32_t keeper_index);
void UpdatePenaltyKeeper(std::int32_t keeper_index);
// The formation point and the decision to come out, then his action; `goal`
// is the centre of the goal he keeps.
void KeeperPositioning(PlayerRecord& keeper, const Point3& goal);
void ComputeKeeperFormationPoint(Point3* out, const Point3& goal, std::int32_t dx,
                                 std::int32_t dz, std::int32_t d, PlayerRecord& keeper);
// The z distance from `goal` at which the ball's path meets his goal line,
// or -32000.
std::int32_t ShotLateralOffset(PlayerRecord& keeper, const Point3& goal);
// Each team's OffsideLinePlayer and ForwardmostPlayer.
void FindTeamExtremes();
