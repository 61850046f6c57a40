// The match's millisecond clock that presentation timers read (the
// frame-rate display, the stadium screen's banner keys).
#pragma once

#include <cstdint>

struct MatchTimeBlock {
  // Milliseconds of the tick count at the start of the loop pass; the match
  // loop keeps it.
  std::uint32_t MatchMilliseconds = 0;
};
inline MatchTimeBlock MatchTime;
