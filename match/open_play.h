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

// Where a player stands or runs when his clip or run ends in open play.
void DecideOpenPlay(PlayerRecord& player);
void MoveOffBall(PlayerRecord& player);
void ChooseFormationPoint(PlayerRecord& player);
// Role 13's line: the target x and z only.
void ChooseLinePoint(PlayerRecord& player);
void AlignWithOffsideLine(PlayerRecord& player);

// The two chasers' stage of open play.
void UpdateBallChasers();
void AnticipateInterception(PlayerRecord& chaser, PlayerRecord& other);
void TryOpportunisticTackle(PlayerRecord& chaser);
void RunChaser(PlayerRecord& chaser);
// The dribbling duel between the chasers; mode 0 gaps the players, 1 the
// free chaser and the ball.
void UpdateChaserDuel(PlayerRecord* c0, PlayerRecord* c1, std::int32_t mode);
void TryDuelTackle(PlayerRecord& defender, PlayerRecord& attacker, std::int32_t gap_x,
                   std::int32_t gap_z, std::int32_t mode);
// 2 the defender wins clearly, 1 he wins, 0 the attacker keeps the ball.
std::int32_t CompareChallenge(PlayerRecord& defender, PlayerRecord& attacker, std::int32_t mode);
// p moves by a quarter of the gap and q by minus a quarter.
void PushPlayersApart(PlayerRecord& p, PlayerRecord& q, std::int32_t gap_x, std::int32_t gap_z);
void DodgeChallenge(PlayerRecord& chaser, PlayerRecord& holder, std::int16_t clip,
                    std::int32_t side);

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
