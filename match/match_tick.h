// One logic tick of the match, the goal bookkeeping, the kick-off after a
// goal, the end-of-match scene and the footprints in snow.
#pragma once

#include <cstdint>

#include "match/match_state.h"

inline constexpr int kFootprintsPerFigure = 10;
inline constexpr int kFootprintLife = 45;

inline constexpr int kFootprintCount = kMatchRecordCount * kFootprintsPerFigure;
// The lives are kept apart from the prints, in a row rounded up to whole
// steps of eight: every print fades each tick, which then takes a few
// vector steps. The slots past the last print stay 0.
inline constexpr int kFootprintLifeSlots = (kFootprintCount + 7) / 8 * 8;

struct Footprint {
  std::int16_t x = 0;
  std::int16_t heading = 0;
  std::int16_t z = 0;
};

struct MatchTickBlock {
  Footprint Footprints[kFootprintCount];
  // Each print's ticks to live; 0 = none.
  std::int16_t FootprintLife[kFootprintLifeSlots] = {};
  std::int16_t FootprintCursor[kMatchRecordCount] = {};
  std::int16_t TicksSinceKick = 0;
  std::int32_t PenaltyKickTicks = 0;
  std::int32_t SetPieceCameraTimer = 0;
  std::uint8_t PreviousSetPieceCamera = 0;
  std::uint16_t KickFlagSnapshot = 0;
  std::int32_t HolderController = 8;
  std::int32_t HolderFeints = 0;
  std::int32_t GoalCommentPending = 0;
};
inline MatchTickBlock MatchTick;

// The count of ticks since the set-up is a 16-bit word; it holds at its
// largest value rather than wrap, since a wrapped (negative) count reads as
// "the ball was only just kicked" and stops everybody going for the ball.
constexpr std::int16_t CountTickSinceKick(std::int16_t ticks) {
  return ticks < INT16_MAX ? static_cast<std::int16_t>(ticks + 1) : ticks;
}

void UpdateMatch();
void RecordGoal(std::int32_t side);
void SetUpKickOff();
void StartEndOfMatchScene();
void UpdateEndOfMatchScene();
void UpdateFootprints();
