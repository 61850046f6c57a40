// The week's fixtures of every league and of the mini-league groups, the
// results they come back with, and the search for the next match a human
// team plays.
#pragma once

#include <cstddef>
#include <cstdint>

#include "frontend/league_tables.h"

inline constexpr int kLeagueFixtureSlots = 12;  // a 24-team league's week
inline constexpr int kResultSlots = 24;         // per league or group
inline constexpr int kGroupCountLimit = 8;
inline constexpr int kGroupRows = 8;
inline constexpr int kGroupFixtureSlots = 4;   // an 8-team group's round
inline constexpr std::int32_t kFixtureToPlay = 1;  // any other state: done or not playing
inline constexpr std::uint32_t kGroupFixtureToPlay = 0;
inline constexpr std::uint32_t kGroupFixturePlayed = 0xFFFF;

// The records below travel in a saved game as they lie in memory.
#pragma pack(push, 1)
// One pairing of a league's week: rows within the league.
struct LeagueFixture {
  std::int32_t Home = 0;
  std::int32_t Away = 0;
  std::int32_t State = 0;  // kFixtureToPlay while it is still to be played this week
};
// A fixture's result; the shoot-out goals only come from a played match.
struct SeasonResult {
  std::int32_t HomeGoals = 0;
  std::int32_t AwayGoals = 0;
  std::int32_t HomeShootoutGoals = 0;
  std::int32_t AwayShootoutGoals = 0;
};
// One pairing of a mini-league group's round: rows within the group.
struct GroupFixture {
  std::int16_t Home = 0;
  std::int16_t Away = 0;
  std::uint32_t State = kGroupFixtureToPlay;
  std::uint8_t Spare[8] = {};
};
#pragma pack(pop)
static_assert(sizeof(LeagueFixture) == 12);
static_assert(offsetof(LeagueFixture, State) == 8);
static_assert(sizeof(SeasonResult) == 16);
static_assert(sizeof(GroupFixture) == 16);
static_assert(offsetof(GroupFixture, State) == 4);
static_assert(sizeof(SeasonResult) * kTableLeagues * kResultSlots == 11136);
static_assert(sizeof(LeagueTableRow) * kGroupCountLimit * kGroupRows == 1664);
static_assert(sizeof(GroupFixture) * kGroupCountLimit * kGroupFixtureSlots == 512);

struct FixturesBlock {
  // The current week's pairings; a league of n teams uses the first n / 2.
  LeagueFixture LeagueFixtures[kTableLeagues][kLeagueFixtureSlots] = {};
  // League L's (or group g's) fixture i of the week keeps its result at
  // 24 x L + i.
  SeasonResult SeasonResults[kTableLeagues * kResultSlots] = {};
  // The league (or group) and fixture of the human match about to be
  // played.
  std::int32_t UserFixtureLeague = 0;
  std::int32_t UserFixtureIndex = 0;
};
inline FixturesBlock Fixtures;

// The mini-league groups of the cups and custom competitions.
struct GroupsBlock {
  LeagueTableRow MiniLeagueTables[kGroupCountLimit][kGroupRows] = {};
  GroupFixture GroupFixtures[kGroupCountLimit][kGroupFixtureSlots] = {};
  std::int32_t GroupCount = 0;  // 1..8 while groups are in play
  std::int32_t GroupSize = 0;   // teams a group, at most 8
  std::int32_t GroupPointsForWin = 3;
  std::int32_t GroupPointsForDraw = 1;
  std::int32_t GroupPointsForLoss = 0;
};
inline GroupsBlock Groups;

// The circle method: round `round`'s pairings of `teams` rows into the
// league's first teams / 2 fixtures (their states left alone), or into the
// group's first fixtures (their states set to be played).
void MakeLeagueFixtures(std::int16_t league, std::int16_t round, std::int16_t teams);
void MakeCompetitionFixtures(std::int16_t group, std::int16_t round, std::int16_t teams);
// Whether a league plays in week `week` of the season: twice against each
// team (four times in a league of ten); the custom season's league for
// as many weeks as its season has.
bool LeaguePlaysInWeek(std::int32_t league, std::int32_t week);
// Builds every league's fixtures for the season's week, once a week: each
// league's first count / 2 fixtures are to be played.
void PrepareWeekFixtures();
// The week's results into the tables of every league that plays this
// week, and the round's into every group's.
void ApplyLeagueResults();
void ApplyGroupResults();
// The next fixture of this week with a human team still to be played: 1
// with HomeTeam, AwayTeam, their controls and the user fixture set, else 0
// and nothing changed.
std::int32_t FindUserFixture();
