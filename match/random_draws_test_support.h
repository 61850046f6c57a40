// Counting and arranging the match generator's draws in tests: how many
// numbers a call drew, and a generator whose next number passes a test.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>

#include "match/match_random.h"

inline bool SameRandomState(const MatchRandomBlock& a, const MatchRandomBlock& b) {
  return std::memcmp(a.MatchRandomState, b.MatchRandomState, sizeof a.MatchRandomState) == 0;
}

// The draws made since the generator stood at `before` (-1 when more than
// `limit`); the generator is left as it is.
inline int DrawsSince(const MatchRandomBlock& before, int limit = 256) {
  const MatchRandomBlock now = MatchRandom;
  MatchRandom = before;
  int draws = -1;
  for (int n = 0; n <= limit; ++n) {
    if (SameRandomState(MatchRandom, now)) {
      draws = n;
      break;
    }
    NextRandom();
  }
  MatchRandom = now;
  return draws;
}

// The value the next draw will give, without drawing it.
inline std::int32_t PeekRandom() {
  const MatchRandomBlock now = MatchRandom;
  const std::int32_t value = NextRandom();
  MatchRandom = now;
  return value;
}

// Steps the generator until its next draw passes `wanted`.
inline void ArrangeNextDraw(const std::function<bool(std::int32_t)>& wanted) {
  for (int n = 0; n < 100000 && !wanted(PeekRandom()); ++n) NextRandom();
}

// Steps the generator until its next two draws pass `first` and `second`;
// false when no such pair comes within the search.
inline bool ArrangeNextTwoDraws(const std::function<bool(std::int32_t)>& first,
                                const std::function<bool(std::int32_t)>& second) {
  for (int n = 0; n < 200000; ++n) {
    const MatchRandomBlock now = MatchRandom;
    const bool a = first(NextRandom());
    const bool b = second(NextRandom());
    MatchRandom = now;
    if (a && b) return true;
    NextRandom();
  }
  return false;
}
