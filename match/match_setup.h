// Setting up a match: its period and the number of players, then the whole
// match state before the first tick.
#pragma once

#include <cstdint>

#include "match/match_codes.h"

// The first half, the clock for the match length, and the record counts by
// the match kind (a practice match has team 1's goalkeeper alone).
void InitialiseMatchPeriod();
// Rebuilds the match state from the current settings and the records the
// session filled from the squads. `first` is 1 only at the first set-up of a
// program run: the clip tables are filled (and five clips patched) then.
void InitialiseMatch(std::int32_t first);

// Loads the team's formation file and applies it to records first..last - 1;
// the count of records set up.
std::int16_t ApplyTeamTactics(std::int32_t team, std::int32_t first, std::int32_t last);

inline constexpr std::int16_t kLineUpClip = 41;
// The restart every match set-up ends with.
inline constexpr std::int16_t kMatchStartRestart = RESTART_MATCH_START;
inline constexpr std::uint8_t kCentreSpotStadium = 10;
