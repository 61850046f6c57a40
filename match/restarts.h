// Restarts: setting one up, the spot, the players chosen to take it, and the
// caption the match shows for it.
#pragma once

#include <cstdint>

#include "match/match_state.h"

struct RestartsBlock {
  // From the ball towards the taker's run-up (the kick goes the other way).
  std::int16_t RestartAim = 0;
  std::uint16_t RestartWait = 0;  // ticks the taker waits before he may act
  std::int32_t RestartCount = 0;  // restarts so far in the match
};
inline RestartsBlock Restarts;

// Sets up the restart `code` at once. Callers set RestartSpot first where
// the spot depends on where the ball went out or the foul was.
void SetUpRestart(std::int32_t code);
void SetRestartSpot(std::int32_t code);
void ChooseRestartPlayers(std::int32_t code);
PlayerRecord* FindKickOffPlayer(std::int32_t side);
// The side's outfield player with one of the `mask` traits whose home is
// nearest to (x, z).
PlayerRecord* FindSetPieceSpecialist(std::int32_t x, std::int32_t z, std::int32_t side,
                                     std::int32_t mask);
void ChooseCornerTaker(std::int32_t x, std::int32_t z, std::int32_t side);
void ChooseFreeKickTaker(std::int32_t x, std::int32_t z, std::int32_t side);
void ChoosePenaltyTaker(std::int32_t x, std::int32_t z, std::int32_t side);
std::int32_t SetRestartDelay(const Point3& spot, std::int32_t ignored, std::int32_t ticks);
// 0..18: what the match's caption shows for the restart in force.
std::int32_t GetRestartCaptionCode();
