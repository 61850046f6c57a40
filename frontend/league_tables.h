// The league tables: every league's rows of teams, with who controls each
// team, its side in a friendly and whether a hidden team is unlocked; and
// the league carousel the team lists share.
#pragma once

#include <cstdint>

#include "records/league_tables.h"

// The database's 27 leagues, the custom teams' and the custom season's.
inline constexpr int kFrontEndLeagueCount = 29;

struct LeagueTableRow {
  std::int32_t Team = 0;
  std::int32_t Control = 0;         // 1 human, 0 computer
  std::uint8_t FriendlySide = 0xFF;  // 0xFF free, 1 the human side, 0 a computer side
  std::int32_t Flag = 0;
  std::uint8_t Selectable = 1;      // 0: a hidden team not yet unlocked
};

struct LeagueTablesBlock {
  LeagueTableRow LeagueTables[kFrontEndLeagueCount][kLeagueRows] = {};
  std::int32_t LeagueTeamCounts[kFrontEndLeagueCount] = {};
};
inline LeagueTablesBlock Leagues;

// The start-up part: every league's rows from the database.
void SetUpCompetitionTables();
// The league carousel; returns 1 when it changed SelectedLeague.
std::int32_t DrawLeagueSelector();
