// Least forms until the goal lines come in: nothing is judged.
#include "match/goals.h"

void CheckGoalScored() {}
void CheckShootOutGoal() {}
void BallOverGoalLine(std::int32_t) {}
std::int32_t GoalLineCrossing(std::int32_t, std::int32_t*, std::int32_t*) { return 0; }
std::int32_t NetSideCrossing(std::int32_t, std::int32_t, std::int32_t, std::int32_t*,
                             std::int32_t*) {
  return 0;
}
std::int32_t NetRoofCrossing(std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                             std::int32_t, std::int32_t*, std::int32_t*) {
  return 0;
}
std::int32_t TestGoalFrameHit(std::int32_t, std::int32_t) { return 0; }
void BounceOffGoalFrame(std::int32_t, std::int32_t, std::int32_t) {}
std::int32_t LastKickRestart() { return 0; }
void CollideBallWithNets() {}
void HitNetSideMinus(std::int32_t, std::int32_t) {}
void HitNetSidePlus(std::int32_t, std::int32_t) {}
void HitNetBack(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void HitNetRoof(std::int32_t, std::int32_t, std::int32_t) {}
