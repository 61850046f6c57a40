// Least forms until the clock comes in: the clock stands still, and a new
// match starts it stopped at 0 with the marks it had.
#include "match/match_clock.h"

#include "match/match_state.h"

void UpdateMatchClock() {}

void SetMatchClockMarks(std::int32_t) {
  Match.ClockStopped = 1;
  Match.MatchClock = 0;
}
