// The league season: its week and the statistics of the league tables.
#pragma once

#include <cstdint>

struct LeagueSeasonBlock {
  // The current week, 0 at the start of a season.
  std::int32_t SeasonWeek = 0;
};
inline LeagueSeasonBlock LeagueSeason;

// Zeroes every row's played, goals, points, wins, losses and draws.
void ClearLeagueStatistics();
// Panel 0 slides in from the right to (187, 158).
void EnterSeasonSelectScreen();
