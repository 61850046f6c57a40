// What a player does when he reaches the ball in open play.
#pragma once

#include <cstdint>

#include "match/match_state.h"

// What a computer player at the ball does: the clip to play.
std::int16_t ChooseOpenPlayAction(PlayerRecord& player);
// The best-rated team-mate becomes the partner and the pass target; the
// best score.
std::int32_t ChoosePassReceiver(PlayerRecord& player, std::int32_t limit);
std::int32_t RatePassReceiver(PlayerRecord& player, PlayerRecord& candidate, std::int32_t limit);
bool IsPassLaneBlocked(const PlayerRecord& player, const PlayerRecord& candidate);
bool IsInShootingPosition(const PlayerRecord& player);
// One draw; 46 (shot) or 16.
std::int16_t ChooseShotClip(PlayerRecord& player, std::int32_t chance);
// How deep in his own third the player is, measured from the third's inner
// edge (the third's length at his own goal line); 0 outside it.
std::int32_t GetDefensiveThirdDepth(const PlayerRecord& player);
// How far into his own two thirds, measured the same way; 0 outside them.
std::int32_t IsInOwnTwoThirds(const PlayerRecord& player);
// The goal-ward point the holder dribbles to, round the nearest opponent.
Point3 ChooseDribbleTarget(PlayerRecord& player);
// The holder's step while dribbling (a turn with the ball when the point
// lies behind him); anyone else's clip just runs on.
void DribbleStep(PlayerRecord& player);
// The holder turns to his target with the ball at his feet.
void TurnWithBall(PlayerRecord& player);
// The last kicker's pass counts as completed when a team-mate takes it.
void RecordPassCompleted(PlayerRecord& receiver);
// The ball is nobody's at the feet any more.
void ReleaseBall();
// Too fast for the player to control, and above the ground.
bool IsBallTooFast(const PlayerRecord& player);
