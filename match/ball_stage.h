// The ball's stage of the tick: its step, the defensive wall and the practice
// target, the touch lines and the released throw, the referee's fouls and
// advantage, and the goal lines.
#pragma once

#include <cstdint>

#include "match/match_state.h"

// The foul awaiting the referee's award; the offender is FoulingPlayer.
struct FoulStateBlock {
  // 0 none; 1 / 2 a direct free kick for team 0 / 1, 3 / 4 an indirect one;
  // 127 a practice free kick from where the ball lies.
  std::int16_t FoulKind = 0;
  PlayerRecord* FoulPlacePlayer = nullptr;  // where the foul happened
  std::int16_t AdvantageTimer = 0;          // ticks of advantage left
};
inline FoulStateBlock FoulState;

inline constexpr std::int16_t FOUL_NONE = 0;
inline constexpr std::int16_t FOUL_PRACTICE_FREE_KICK = 127;

// The hinged target of practice shooting: its centre and facing.
struct PracticeTargetBlock {
  std::int16_t centre_x = 0;
  std::int16_t centre_z = 0;
  std::int16_t facing_x = 0;
  std::int16_t facing_z = 0;
};
inline PracticeTargetBlock PracticeTarget;

void UpdateBall();
void UpdateFoulAdvantage();
void ProcessFoul();
// 1 when the fouled side has the ball at its feet; may end the advantage.
std::int32_t AdvantageHolds(std::int32_t kind);
void CheckAdvantageEnd(std::int32_t kind, std::int32_t in_area);
