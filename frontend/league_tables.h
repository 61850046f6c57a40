// The league tables: every league's rows of teams, with who controls each
// team, its side in a friendly and whether a hidden team is unlocked, the
// cup's team list, the start-up set-up of both, and the league carousel the
// team lists share.
#pragma once

#include <cstddef>
#include <cstdint>

#include "records/league_tables.h"

// The 27 leagues of the database, league 27 for the custom teams and
// league 28 for a custom season.
inline constexpr int kTableLeagues = 29;
inline constexpr int kCustomTeamLeague = 27;
inline constexpr int kCustomSeasonLeague = 28;
inline constexpr int kCupEntryCount = 64;
inline constexpr std::uint16_t kFriendlySideFree = 0xFF;

// One team's row, 26 bytes as the saved games keep it (the same record
// serves the mini-league groups).
#pragma pack(push, 1)
struct LeagueTableRow {
  std::int16_t Team = 0;
  std::int16_t Control = 0;  // 1 human, 0 computer
  std::uint16_t PickMark = 0;
  // The friendly and practice screens' choice: 0xFF free, 1 the human
  // side, 0 a computer side.
  std::uint16_t FriendlySide = kFriendlySideFree;
  std::int16_t Flag = 0;
  std::uint16_t Spare = 0;
  std::uint16_t Played = 0;
  std::uint16_t GoalsFor = 0;
  std::uint16_t GoalsAgainst = 0;
  std::int16_t Points = 0;
  std::uint8_t Wins = 0;
  std::uint8_t Losses = 0;
  std::uint8_t Draws = 0;
  std::uint8_t PoolMark = 0;  // taken into a custom season's or competition's pool
  std::uint8_t SpareByte = 0;
  // 1: may be chosen on the team lists; 0 a hidden team not yet unlocked,
  // or a row no team was set up in.
  std::uint8_t Selectable = 0;
};
#pragma pack(pop)
static_assert(sizeof(LeagueTableRow) == 26);
static_assert(offsetof(LeagueTableRow, FriendlySide) == 6);
static_assert(offsetof(LeagueTableRow, Flag) == 8);
static_assert(offsetof(LeagueTableRow, Played) == 12);
static_assert(offsetof(LeagueTableRow, Points) == 18);
static_assert(offsetof(LeagueTableRow, Wins) == 20);
static_assert(offsetof(LeagueTableRow, Draws) == 22);
static_assert(offsetof(LeagueTableRow, PoolMark) == 23);
static_assert(offsetof(LeagueTableRow, Selectable) == 25);
static_assert(sizeof(LeagueTableRow) * kTableLeagues * kLeagueRows == 18096);

// One team of a knockout cup's or custom competition's list, 6 bytes.
#pragma pack(push, 1)
struct CupEntry {
  std::uint16_t Team = 0;
  std::uint16_t Control = 0;  // 1 human, 0 computer; 255 not picked on the pick lists
  std::uint16_t Flag = 0;
};
#pragma pack(pop)
static_assert(sizeof(CupEntry) == 6);
static_assert(sizeof(CupEntry) * kCupEntryCount == 384);

constexpr std::int32_t StartTeamCount(int league) {
  return league < kLeagueCount ? LeagueTeamCounts[static_cast<std::size_t>(league)] : 24;
}

struct LeagueTablesBlock {
  LeagueTableRow LeagueTables[kTableLeagues][kLeagueRows] = {};
  // A league uses its first count rows; the custom season's count is set
  // by its set-up, the others never change.
  std::int32_t LeagueTeamCounts[kTableLeagues] = {
      StartTeamCount(0),  StartTeamCount(1),  StartTeamCount(2),  StartTeamCount(3),
      StartTeamCount(4),  StartTeamCount(5),  StartTeamCount(6),  StartTeamCount(7),
      StartTeamCount(8),  StartTeamCount(9),  StartTeamCount(10), StartTeamCount(11),
      StartTeamCount(12), StartTeamCount(13), StartTeamCount(14), StartTeamCount(15),
      StartTeamCount(16), StartTeamCount(17), StartTeamCount(18), StartTeamCount(19),
      StartTeamCount(20), StartTeamCount(21), StartTeamCount(22), StartTeamCount(23),
      StartTeamCount(24), StartTeamCount(25), StartTeamCount(26), StartTeamCount(27),
      StartTeamCount(28)};
  CupEntry CupEntries[kCupEntryCount] = {};
  // A copy of one league's (or group's) rows that a screen orders and draws
  // from; the league itself is never reordered by the table sorts.
  LeagueTableRow SortedLeagueTable[kLeagueRows];
  // The page of a long table the table screens show; the carousel turns
  // it back to the first.
  std::int32_t TablePage = 0;
  // The league season's week flags: the week's fixtures are built, the
  // week's results are in. Every played match clears both.
  std::int32_t WeekFixturesReady = 0;
  std::int32_t WeekResolved = 0;
};
inline LeagueTablesBlock Leagues;

// The rows a league uses: its count, kept inside the table's rows (a count
// from a saved game or a set-up is never trusted to index the table); 0 for
// a league outside the table.
inline std::int32_t LeagueRowCount(std::int32_t league) {
  if (league < 0 || league >= kTableLeagues) return 0;
  const std::int32_t count = Leagues.LeagueTeamCounts[league];
  return count < 0 ? 0 : count > kLeagueRows ? kLeagueRows : count;
}

// The start-up set-up: every database league's rows from the database in
// name order, each team's line-up, the custom teams and the players' season
// states, and the cup's list of the national leagues' teams in name order.
// The standings are left as they are.
void SetUpCompetitionTables();
// Orders league L's rows by the first letter of their teams' names (team
// and flag move, the other words stay with their rows).
void SortLeagueByName(std::int32_t league);
// The same for the cup's list (the control words stay with their places).
void SortDrawByName();

// The table order of SortedLeagueTable's first count rows (the count of
// SelectedLeague, or GroupSize): points, goal difference, goals for, and in
// a group the first letter of the team's name; rows tied on every key keep
// their order.
void SortLeagueTable();
void SortGroupTable();
// Exchanges two rows of SortedLeagueTable, all their words.
void SwapTableRows(std::int32_t a, std::int32_t b);
// League L's 24 rows copied into SortedLeagueTable and its rows ordered as
// SortLeagueTable orders SelectedLeague's.
void CopyAndSortLeague(std::int32_t league);

// The league carousel's fixed tables, by entry (league) 0..28.
inline constexpr int kCarouselEntries = 29;
inline constexpr int kBonusCarouselEntries = 48;
extern const std::int32_t LeagueNameTextIds[kCarouselEntries];
inline constexpr std::int32_t kBonusEntryNameText = 1541;
extern const char* const DivisionLabels[8];
// The entry's division label index, small badge and large badge (all
// entries of the bonus screen's 48 included).
std::int32_t DivisionLabelIndex(std::int32_t entry);
std::int32_t SmallBadgeSprite(std::int32_t entry);
std::int32_t LargeBadgeSprite(std::int32_t entry);
// How many entries the carousel offers on this screen and game type.
std::int32_t CarouselEntryCount();

// The league carousel, drawn and handled once a frame; 1 when it changed
// SelectedLeague.
std::int32_t DrawLeagueSelector();
