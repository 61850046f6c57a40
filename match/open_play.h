// Open play off the ball and for the two ball chasers: where each computer
// player stands or runs when his clip ends, the chase, and the dribbling duel.
#pragma once

#include <cstdint>

#include "match/match_state.h"

struct OpenPlayBlock {
  PlayerRecord* DuelDefender = nullptr;  // the defending chaser of the duel
  std::uint16_t DuelSideStep = 0;        // 1 while he runs to the side-step point
  std::int16_t DuelSideStepPoint[2] = {};  // x, z
  std::int16_t DuelTicks = 0;
  std::int16_t DuelLastHeading = 0;
};
inline OpenPlayBlock OpenPlay;

void DecideOpenPlay(PlayerRecord& player);
void UpdateBallChasers();

// Where b lies from a: forward is 4096 x the cosine of the angle between a's
// facing and the direction to b, side tells on which side; both 0 when the
// two stand on one point.
struct RelativeDirection {
  std::int32_t forward = 0;
  std::int32_t side = 0;
};
RelativeDirection GetRelativeDirection(const PlayerRecord& a, const PlayerRecord& b);
// Run, jog, stop or turn towards a point.
std::int16_t ChooseApproachClip(PlayerRecord& player, const Point3& point);
