// The league season: its year and week, how many weeks it lasts, the points
// a result earns, the divisions' promotion and relegation places, and the
// statistics of the league tables.
#pragma once

#include <cstdint>

inline constexpr std::int32_t kFirstSeasonYear = 1998;
// No league's season is longer: a 24-team league plays 46 weeks.
inline constexpr std::int32_t kLongestSeasonWeeks = 46;
// The leagues a league season plays: the database's, the hidden teams' aside.
inline constexpr int kSeasonLeagues = 25;

struct LeagueSeasonBlock {
  std::int32_t SeasonYear = kFirstSeasonYear;
  // The current week, 0 at the start of a season, and the weeks the human
  // teams' season lasts.
  std::int32_t SeasonWeek = 0;
  std::int32_t SeasonWeeks = 0;
  // League points of a result (3, 1, 0 in a league season; a custom season
  // chooses its own).
  std::int32_t PointsForWin = 3;
  std::int32_t PointsForDraw = 1;
  std::int32_t PointsForLoss = 0;
};
inline LeagueSeasonBlock LeagueSeason;

// Zeroes every row's played, goals, points, wins, losses and draws.
void ClearLeagueStatistics();
// Panel 0 slides in from the right to (187, 158).
void EnterSeasonSelectScreen();
