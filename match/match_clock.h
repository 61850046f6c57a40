// The match clock, its periods and stoppage time, the minute's incidents,
// the computer teams' changes and fatigue.
#pragma once

#include <cstdint>

#include "match/match_codes.h"

struct MatchClockBlock {
  std::int32_t MatchClockStep = 0;  // clock units a tick; 0 while the clock stands
  std::int16_t KickOffToggle = 0;   // flipped by every period start
  // Per team 1 when the computer changed its formation; the session's tick
  // loads the new tactics in open play and clears it.
  std::uint8_t TeamTacticsChanged[2] = {};
};
inline MatchClockBlock MatchClockWords;

// The clock, its step and its marks for a match of this many minutes.
void SetMatchClockMarks(std::int32_t minutes);
// The eleven marks from the tick rate (the session recomputes them when the
// rate changes).
void ComputeClockMarks();
void UpdateMatchClock();
// 1 when the current period's time is up.
std::int32_t IsPeriodTimeOver();
void ComputeStoppageTime();
void StartPeriod(std::int32_t period);
// Acts on the period-end codes 4 to 7 and on the negative codes.
void HandlePeriodEnd();
void ApplyFatigue(std::int32_t minute_changed);
void RunMinuteIncidents();
void ConsiderTeamChanges(std::int32_t first_outfield_record, std::int32_t team);
void TacticsWhenLeading(std::int32_t team);
void TacticsWhenTrailing(std::int32_t team);
