// The match's statistics as text: ten rows, each with a value per team, as
// the statistics page shows them and as the result of an online match
// reports them. The page shows the goals of this match alone (a second leg
// started from the first leg's goals); the report shows the score.
#pragma once

#include <cstdint>
#include <string>

inline constexpr int kMatchStatisticsRows = 10;
// Every text fits the report's 32-byte buffers, terminator included.
inline constexpr int kMatchStatisticsTextBytes = 32;

// The rows' labels, as text ids: goals, passes, shots, challenges won,
// corners, fouls, bookings, sendings off, offsides, possession.
inline constexpr std::int32_t kMatchStatisticsLabels[kMatchStatisticsRows] = {
    73, 54, 55, 56, 57, 59, 60, 61, 62, 63};

// The team's goals: its score, less the first-leg goals a second leg
// started with when `subtract_first_leg`.
std::int32_t MatchStatisticsGoals(int team, bool subtract_first_leg);

// Row `row` (0..9) of team `team` (0 or 1): "%d", the goals "%d (%d)" with
// the team's shoot-out goals once either side scored one, possession as
// "45.5%" (both "0.0%" before any was counted). Empty outside the rows or
// the teams.
std::string MatchStatisticsText(int row, int team, bool subtract_first_leg);

// The same texts numbered as the page's two value columns: team 0's rows
// 0..9, then team 1's rows as 10..19.
std::string MatchStatisticsRowText(int row, bool subtract_first_leg);

// Writes each team's goals (as MatchStatisticsGoals gives them) into its
// goals counter, as both the page and the report do when they show them.
void StoreMatchStatisticsGoals(bool subtract_first_leg);
