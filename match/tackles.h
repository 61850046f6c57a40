// When players touch: tackles that win the ball, slides and the marks they
// leave, body checks that knock an opponent down, and the referee's view of
// the foul.
#pragma once

#include <cstdint>

#include "match/match_state.h"

inline constexpr int kSlideMarkEntries = 32;

struct SlideMark {
  std::int16_t x = 0;
  std::int16_t heading = 0;
  std::int16_t z = 0;
  std::int16_t spare = 0;
};

struct SlideMarksBlock {
  SlideMark SlideMarks[kSlideMarkEntries];
  // The entry written last; the next mark goes to the following one.
  std::int16_t SlideMarkCursor = kSlideMarkEntries - 1;
  std::int16_t SlideMarkCount = 0;
  std::int16_t SlideMarkSnow[kSlideMarkEntries] = {};  // 64 when laid in snow
  PlayerRecord* LastSlider = nullptr;
};
inline SlideMarksBlock SlideMarkRing;

void SlideStep(PlayerRecord& player);
void LaySlideMark(PlayerRecord& player);
void TryTackleContact(PlayerRecord& player);
void TrySlideContact(PlayerRecord& player);
void CheckBodyCollisions(PlayerRecord& player);
// Kind 1 is a free kick for team 0, 2 for team 1.
void JudgeFoul(PlayerRecord& offender, PlayerRecord& victim, std::int32_t kind);
