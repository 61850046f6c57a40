// The fixed shape of the leagues: how many rows of each league hold a team.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int kLeagueCount = 27;
inline constexpr int kLeagueRows = 24;

// Occupied rows of leagues 0..26; rows at or beyond a league's count hold no team.
inline constexpr std::array<std::int32_t, kLeagueCount> LeagueTeamCounts = {
    20, 18, 24, 20, 24, 24, 24, 18, 18, 18, 18, 20, 18, 10,
    20, 18, 24, 24, 20, 16, 16, 16, 16, 16, 16, 24, 24};
