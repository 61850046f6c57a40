// Least forms until the clock comes in: the clock stands still, and a new
// match starts it stopped at 0 with the marks it had.
#include "match/match_clock.h"

#include "match/match_state.h"

void UpdateMatchClock() {}

void SetMatchClockMarks(std::int32_t) {
  Match.ClockStopped = 1;
  Match.MatchClock = 0;
}

void ComputeClockMarks() {}
std::int32_t IsPeriodTimeOver() { return 0; }
void ComputeStoppageTime() {}
void StartPeriod(std::int32_t) {}
void HandlePeriodEnd() {}
void ApplyFatigue(std::int32_t) {}
void RunMinuteIncidents() {}
void ConsiderTeamChanges(std::int32_t, std::int32_t) {}
void TacticsWhenLeading(std::int32_t) {}
void TacticsWhenTrailing(std::int32_t) {}
