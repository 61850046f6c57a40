// The league tables: every league's rows of teams, with who controls each
// team, its side in a friendly and whether a hidden team is unlocked; and
// the league carousel the team lists share.
#pragma once

#include <cstdint>

inline constexpr int kLeagueCount = 29;
inline constexpr int kLeagueRows = 24;

struct LeagueTableRow {
  std::int32_t Team = 0;
  std::int32_t Control = 0;         // 1 human, 0 computer
  std::uint8_t FriendlySide = 0xFF;  // 0xFF free, 1 the human side, 0 a computer side
  std::int32_t Flag = 0;
  std::uint8_t Selectable = 1;      // 0: a hidden team not yet unlocked
};

struct LeagueTablesBlock {
  LeagueTableRow LeagueTables[kLeagueCount][kLeagueRows] = {};
  std::int32_t LeagueTeamCounts[kLeagueCount] = {};
};
inline LeagueTablesBlock Leagues;

// The start-up part: every league's rows from the database.
void SetUpCompetitionTables();
// The league carousel; returns 1 when it changed SelectedLeague.
std::int32_t DrawLeagueSelector();
