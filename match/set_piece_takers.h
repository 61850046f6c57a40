// The players who take a restart: goal kicks, corners, free kicks and
// penalties, throw-ins, kick-offs and the walk-out before the first one.
#pragma once

#include <cstdint>

#include "match/match_state.h"

struct SetPieceTakersBlock {
  std::int16_t SetPieceKickKind = 0;  // what the kick run's contact does, 0..7
  std::uint16_t SetPieceKickStarted = 0;
  std::uint16_t LongThrow = 0;
};
inline SetPieceTakersBlock SetPieceTakers;

// One tick of the restart's taker; nothing without one.
void RunSetPieceTaker();
void RunGoalKickTaker(PlayerRecord& taker);
void RunCornerTaker(PlayerRecord& taker);
void RunFreeKickTaker(PlayerRecord& taker);
void RunPenaltyTaker(PlayerRecord& taker);
void StartSetPieceKick(PlayerRecord& taker, std::int32_t kind);
void StartSpecialFreeKick(PlayerRecord& taker, std::int32_t kind);
void StartTakerClip(PlayerRecord& taker, std::int32_t clip, std::int16_t* out);
void PlaceAtRunUp(PlayerRecord& taker);
void SetRunThroughPoint(PlayerRecord& taker);
// The team-mate the restart goes to, or none; also the taker's partner and,
// with one, the pass target point.
PlayerRecord* FindRestartReceiver(PlayerRecord& taker, std::int32_t aim);
bool IsTakerWaitOver();
void UpdateSetPieceCamera(const PlayerRecord& taker);
bool IsInShootingRange(const Point3& point, std::int32_t side);
// The keeper's target: the destination, or a point that takes his walk round
// his own goal when the straight line would cross its net.
void RouteAroundGoal(PlayerRecord& keeper, const Point3& destination);
// On which side of the line through `origin` with `normal` a and b lie (-1,
// 0 or 1 into the outs); true when one lies below it and the other not.
bool SidesOfLine(const Point3& a, const Point3& b, const Point3& origin, const Point3& normal,
                 std::int32_t* out_a, std::int32_t* out_b);

// Throw-ins, kick-offs and the walk-out.
void RunThrowInTaker(PlayerRecord& taker);
void FinishThrowClip(PlayerRecord& taker);
void RunKickOffTaker(PlayerRecord& taker);
void RunMatchStartWalk(PlayerRecord& taker);
void TurnFacingTowards(PlayerRecord& taker, std::int32_t delta, std::int32_t max,
                       std::int32_t min);
std::int32_t MoveThrowerAlongLine(PlayerRecord& taker, std::int32_t direction);
void StartThrowIn(PlayerRecord& taker);
void DecideComputerThrow(PlayerRecord& taker);
