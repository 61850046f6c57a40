// The goal lines within one tick: a goal, a hit on a post or the bar, or a
// ball out of play for a goal kick or a corner; and the nets that keep a ball
// inside (or outside) the goal once it has crossed a goal line.
#pragma once

#include <cstdint>

// The goal frame and its nets, in world units, the same for every pitch
// size: the posts' inner faces stand kGoalHalfWidth either side of
// PitchCentreZ, the bar's underside is the goal's height, the back net
// stands kNetDepth behind the goal line.
inline constexpr std::int32_t kGoalHalfWidth = 934;
inline constexpr std::int32_t kCrossbarHeight = 614;
inline constexpr std::int32_t kNetDepth = 460;
// The nets' cells: the side nets' along the depth, and across the mouth.
inline constexpr std::int32_t kNetDepthCell = 57;
inline constexpr std::int32_t kNetAcrossCell = 233;

struct GoalsBlock {
  // 0 between the goal lines, 1 once inside a net, -1 once over a goal line
  // outside the goal.
  std::int32_t GoalMouthState = 0;
  std::uint16_t PostHit = 0;
  std::uint16_t CrossbarHit = 0;
};
inline GoalsBlock Goals;

void CheckGoalScored();
void CheckShootOutGoal();
// End 0 is the goal line at x = 0, 1 the one at PitchLength.
void BallOverGoalLine(std::int32_t end);
// 1 when the ball crossed x = line_x this tick between the posts and below
// the bar; the crossing point into the outs.
std::int32_t GoalLineCrossing(std::int32_t line_x, std::int32_t* out_z, std::int32_t* out_y);
std::int32_t NetSideCrossing(std::int32_t line_z, std::int32_t x_from, std::int32_t x_to,
                             std::int32_t* out_x, std::int32_t* out_y);
std::int32_t NetRoofCrossing(std::int32_t line_y, std::int32_t x_from, std::int32_t x_to,
                             std::int32_t z_from, std::int32_t z_to, std::int32_t* out_x,
                             std::int32_t* out_z);
// 0 none, 1 a post, 2 the crossbar.
std::int32_t TestGoalFrameHit(std::int32_t z, std::int32_t y);
void BounceOffGoalFrame(std::int32_t kind, std::int32_t z, std::int32_t y);
// 3 or 19 when the ball was last released from a throw-in, else 0.
std::int32_t LastKickRestart();
void CollideBallWithNets();
void HitNetSideMinus(std::int32_t x, std::int32_t y);
void HitNetSidePlus(std::int32_t x, std::int32_t y);
void HitNetBack(std::int32_t line_x, std::int32_t z, std::int32_t y, std::int32_t side);
void HitNetRoof(std::int32_t line_y, std::int32_t x, std::int32_t z);
