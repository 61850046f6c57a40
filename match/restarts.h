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

// The traits of a player record that mark him for a set piece.
inline constexpr std::int32_t TRAIT_FREE_KICK_TAKER = 16;
inline constexpr std::int32_t TRAIT_PENALTY_TAKER = 32;
inline constexpr std::int32_t TRAIT_CORNER_TAKER = 64;

// The wait a goal kick or a corner starts with, and the taker's wait.
inline constexpr std::int32_t kSetPieceDelayTicks = 150;
inline constexpr std::int32_t kShootOutDelayTicks = 50;
inline constexpr std::uint16_t kTakerWaitTicks = 50;
// Ticks the kick-off's score panel shows.
inline constexpr std::int32_t kKickOffPanelTicks = 75;

// What the caption shows (GetRestartCaptionCode).
inline constexpr std::int32_t CAPTION_GOAL_KICK = 0;
inline constexpr std::int32_t CAPTION_INCIDENT = 1;  // before the card, no red card
inline constexpr std::int32_t CAPTION_NOTHING = 2;
inline constexpr std::int32_t CAPTION_CORNER = 3;
inline constexpr std::int32_t CAPTION_MORE_TO_PLAY = 4;  // extra time follows, or its half time
inline constexpr std::int32_t CAPTION_FREE_KICK = 5;     // the wall not yet set
inline constexpr std::int32_t CAPTION_FREE_KICK_WALL_SET = 6;
inline constexpr std::int32_t CAPTION_FULL_TIME = 7;
inline constexpr std::int32_t CAPTION_GOAL_TEAM_0 = 8;
inline constexpr std::int32_t CAPTION_GOAL_TEAM_1 = 9;
inline constexpr std::int32_t CAPTION_HALF_TIME = 10;
inline constexpr std::int32_t CAPTION_PENALTY = 12;
inline constexpr std::int32_t CAPTION_SHOOT_OUT_FOLLOWS = 13;
inline constexpr std::int32_t CAPTION_SENT_OFF = 14;
inline constexpr std::int32_t CAPTION_KEEPER_BALL = 15;
inline constexpr std::int32_t CAPTION_THROW_IN = 17;
inline constexpr std::int32_t CAPTION_BOOKED = 18;

// The codes SetUpRestart takes: 0 (open play), 1..11 and 17..25, and 32.
constexpr bool IsRestartToSetUp(std::int32_t code) {
  return (code >= 0 && code <= 11) || (code >= 17 && code <= 25) || code == 32;
}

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
