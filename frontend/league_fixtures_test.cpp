#include "frontend/league_fixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "frontend/front_end_state.h"
#include "frontend/league_season.h"
#include "frontend/league_tables.h"

namespace {

using Pair = std::pair<std::int32_t, std::int32_t>;  // home row, away row

class LeagueFixturesTest : public ::testing::Test {
 protected:
  void TearDown() override {
    Fixtures = {};
    Groups = {};
    Leagues = {};
    LeagueSeason = {};
    FrontEndTeams = {};
  }
  // Round r of a league of n teams, as league 0's fixtures hold it.
  static std::vector<Pair> Round(std::int32_t round, std::int32_t teams) {
    MakeLeagueFixtures(0, static_cast<std::int16_t>(round), static_cast<std::int16_t>(teams));
    std::vector<Pair> pairs;
    for (std::int32_t i = 0; i < teams / 2; ++i)
      pairs.emplace_back(Fixtures.LeagueFixtures[0][i].Home, Fixtures.LeagueFixtures[0][i].Away);
    return pairs;
  }
  // Every row of league L with its own team id and no standings.
  static void NumberRows(std::int32_t league) {
    for (std::int32_t row = 0; row < kLeagueRows; ++row) {
      Leagues.LeagueTables[league][row] = {};
      Leagues.LeagueTables[league][row].Team = static_cast<std::int16_t>(kLeagueRows * league + row);
    }
  }
};

TEST_F(LeagueFixturesTest, FourTeamsPairAsTheCircleTurnsAndOddRoundsSwapTheGrounds) {
  const std::vector<std::vector<Pair>> rounds = {
      {{2, 0}, {3, 1}}, {{1, 2}, {3, 0}}, {{2, 3}, {1, 0}}, {{0, 2}, {1, 3}}};
  for (std::int32_t r = 0; r < 4; ++r) EXPECT_EQ(Round(r, 4), rounds[r]) << "round " << r;
}

TEST_F(LeagueFixturesTest, TwoTeamsAlternateTheGroundRoundByRound) {
  EXPECT_EQ(Round(0, 2), (std::vector<Pair>{{1, 0}}));
  EXPECT_EQ(Round(1, 2), (std::vector<Pair>{{0, 1}}));
  EXPECT_EQ(Round(2, 2), (std::vector<Pair>{{1, 0}}));
}

// Rounds 0 .. 2n - 3 of every league size the game has: each team plays once
// a round, never itself, and meets every other team once at home and once
// away; the league of ten plays its 36 rounds and meets everyone twice at
// each ground.
TEST_F(LeagueFixturesTest, EveryLeagueSizePlaysADoubleRoundRobin) {
  for (const std::int32_t n : {4, 10, 16, 18, 20, 24}) {
    SCOPED_TRACE(n);
    const std::int32_t rounds = n == 10 ? 36 : 2 * n - 2;
    const int meetings = n == 10 ? 2 : 1;
    std::map<Pair, int> met;
    for (std::int32_t r = 0; r < rounds; ++r) {
      std::set<std::int32_t> playing;
      for (const Pair& p : Round(r, n)) {
        EXPECT_NE(p.first, p.second) << "round " << r;
        EXPECT_TRUE(playing.insert(p.first).second) << "round " << r;
        EXPECT_TRUE(playing.insert(p.second).second) << "round " << r;
        ++met[p];
      }
      EXPECT_EQ(static_cast<std::int32_t>(playing.size()), n);
    }
    EXPECT_EQ(static_cast<std::int32_t>(met.size()), n * (n - 1));
    for (const auto& [pair, times] : met) EXPECT_EQ(times, meetings) << pair.first << "-" << pair.second;
  }
}

TEST_F(LeagueFixturesTest, ALeaguesRoundLeavesItsStatesAndAGroupsRoundIsToBePlayed) {
  Fixtures.LeagueFixtures[0][0].State = 7;
  Round(3, 4);
  EXPECT_EQ(Fixtures.LeagueFixtures[0][0].State, 7);
  Groups.GroupFixtures[2][0].State = kGroupFixturePlayed;
  Groups.GroupFixtures[2][2].State = kGroupFixturePlayed;
  MakeCompetitionFixtures(2, 1, 4);
  EXPECT_EQ(Groups.GroupFixtures[2][0].Home, 1);
  EXPECT_EQ(Groups.GroupFixtures[2][0].Away, 2);
  EXPECT_EQ(Groups.GroupFixtures[2][1].Home, 3);
  EXPECT_EQ(Groups.GroupFixtures[2][0].State, kGroupFixtureToPlay);
  EXPECT_EQ(Groups.GroupFixtures[2][1].State, kGroupFixtureToPlay);
  EXPECT_EQ(Groups.GroupFixtures[2][2].State, kGroupFixturePlayed) << "past the group's half";
}

TEST_F(LeagueFixturesTest, ALeaguePlaysTwiceRoundItsTeamsAndTheTenTeamLeagueFourTimes) {
  LeagueSeason.SeasonWeeks = 30;
  struct Case {
    std::int32_t league, week;
    bool plays;
  };
  const Case cases[] = {
      {0, 0, true},   {0, 37, true},  {0, 38, false},  // 20 teams, even with longer leagues on
      {13, 35, true}, {13, 36, false},                 // 10 teams
      {2, 45, true},  {2, 46, false},                  // 24 teams
      {1, 33, true},  {1, 34, false},                  // 18 teams
      {19, 29, true}, {19, 30, false},                 // 16 teams
      {28, 29, true}, {28, 30, false},                 // the custom season: its own weeks
      {-1, 0, false}, {29, 0, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LeaguePlaysInWeek(c.league, c.week), c.plays) << c.league << " in week " << c.week;
}

TEST_F(LeagueFixturesTest, TheWeeksFixturesAreBuiltOnceForEveryLeague) {
  LeagueSeason.SeasonWeek = 5;
  Fixtures.LeagueFixtures[13][5].State = 9;  // past the ten-team league's five
  PrepareWeekFixtures();
  EXPECT_EQ(Leagues.WeekFixturesReady, 1);
  LeagueSeason.SeasonWeek = 6;
  PrepareWeekFixtures();  // built already: the week stays
  const FixturesBlock built = Fixtures;
  EXPECT_EQ(built.LeagueFixtures[13][5].State, 9);
  for (std::int32_t league = 0; league < kTableLeagues; ++league) {
    SCOPED_TRACE(league);
    const std::int32_t n = LeagueRowCount(league);
    const std::vector<Pair> expected = Round(5, n);
    for (std::int32_t i = 0; i < n / 2; ++i) {
      const LeagueFixture& f = built.LeagueFixtures[league][i];
      EXPECT_EQ(f.State, kFixtureToPlay);
      EXPECT_EQ(Pair(f.Home, f.Away), expected[static_cast<std::size_t>(i)]);
    }
  }
}

// A week's results into the tables: a home win, an away win, a draw; and a
// league whose season is over counts nothing while a longer one goes on.
TEST_F(LeagueFixturesTest, AWeeksResultsCountInEveryLeagueThatPlaysThatWeek) {
  for (const std::int32_t league : {0, 2}) NumberRows(league);
  LeagueSeason.PointsForWin = 3;
  LeagueSeason.PointsForDraw = 1;
  LeagueSeason.PointsForLoss = 0;
  for (const std::int32_t week : {37, 38}) {
    SCOPED_TRACE(week);
    LeagueSeason.SeasonWeek = week;
    for (const std::int32_t league : {0, 2}) {
      Fixtures.LeagueFixtures[league][0] = {0, 1, 0};  // the state is not looked at
      Fixtures.LeagueFixtures[league][1] = {2, 3, 1};
      Fixtures.LeagueFixtures[league][2] = {4, 5, 1};
      Fixtures.SeasonResults[24 * league + 0] = {3, 1, 0, 0};
      Fixtures.SeasonResults[24 * league + 1] = {0, 2, 0, 0};
      Fixtures.SeasonResults[24 * league + 2] = {1, 1, 4, 5};
      for (std::int32_t i = 3; i < LeagueRowCount(league) / 2; ++i)
        Fixtures.LeagueFixtures[league][i] = {2 * i, 2 * i + 1, 1};
    }
    const LeagueTableRow before = Leagues.LeagueTables[0][0];
    ApplyLeagueResults();
    if (week == 38) {
      EXPECT_EQ(Leagues.LeagueTables[0][0].Played, before.Played) << "a 20-team league's season is over";
      continue;
    }
    const LeagueTableRow* rows = Leagues.LeagueTables[0];
    EXPECT_EQ(rows[0].Points, 3);
    EXPECT_EQ(rows[0].Wins, 1);
    EXPECT_EQ(rows[0].GoalsFor, 3);
    EXPECT_EQ(rows[0].GoalsAgainst, 1);
    EXPECT_EQ(rows[1].Losses, 1);
    EXPECT_EQ(rows[1].Points, 0);
    EXPECT_EQ(rows[3].Wins, 1);
    EXPECT_EQ(rows[3].Points, 3);
    EXPECT_EQ(rows[2].Losses, 1);
    EXPECT_EQ(rows[4].Draws, 1);
    EXPECT_EQ(rows[5].Draws, 1);
    EXPECT_EQ(rows[5].Points, 1);
    EXPECT_EQ(rows[5].GoalsFor, 1) << "shoot-out goals are not goals";
  }
  // League 2 (24 teams) counted both weeks.
  EXPECT_EQ(Leagues.LeagueTables[2][3].Wins, 2);
  EXPECT_EQ(Leagues.LeagueTables[2][3].Played, 2);
}

TEST_F(LeagueFixturesTest, TheNextHumanFixtureIsTheFirstStillToPlayInLeagueOrder) {
  for (const std::int32_t league : {3, 7}) NumberRows(league);
  LeagueSeason.SeasonWeek = 0;
  PrepareWeekFixtures();
  FrontEndTeams.HomeTeam = 11;
  FrontEndTeams.AwayTeam = 12;
  EXPECT_EQ(FindUserFixture(), 0) << "nobody is human";
  EXPECT_EQ(FrontEndTeams.HomeTeam, 11);
  EXPECT_EQ(FrontEndTeams.AwayTeam, 12);

  // Week 0 pairs row h + i at home with row i: league 7's row 2 is away in
  // its fixture 2, league 3's row 13 at home in its fixture 3.
  Leagues.LeagueTables[7][2].Control = 1;
  Leagues.LeagueTables[3][13].Control = 1;
  ASSERT_EQ(FindUserFixture(), 1);
  EXPECT_EQ(Fixtures.UserFixtureLeague, 3);
  EXPECT_EQ(Fixtures.UserFixtureIndex, 3);
  EXPECT_EQ(FrontEndTeams.HomeTeam, 24 * 3 + 13);
  EXPECT_EQ(FrontEndTeams.AwayTeam, 24 * 3 + 3);
  EXPECT_EQ(FrontEndTeams.HomeControl, 1);
  EXPECT_EQ(FrontEndTeams.AwayControl, 0);

  Fixtures.LeagueFixtures[3][3].State = 0;  // played
  ASSERT_EQ(FindUserFixture(), 1);
  EXPECT_EQ(Fixtures.UserFixtureLeague, 7);
  EXPECT_EQ(Fixtures.UserFixtureIndex, 2);
  EXPECT_EQ(FrontEndTeams.AwayTeam, 24 * 7 + 2);
  EXPECT_EQ(FrontEndTeams.AwayControl, 1);

  Fixtures.LeagueFixtures[7][2].State = 0;
  EXPECT_EQ(FindUserFixture(), 0) << "every human fixture of the week is played";
  EXPECT_EQ(FrontEndTeams.AwayTeam, 24 * 7 + 2);
}

TEST_F(LeagueFixturesTest, AGroupsRoundCountsInItsOwnRowsWithTheGroupsPoints) {
  Groups.GroupSize = 4;
  Groups.GroupPointsForWin = 2;
  MakeCompetitionFixtures(1, 0, 4);  // 2-0, 3-1
  Fixtures.SeasonResults[24 * 1 + 0] = {2, 0, 0, 0};
  Fixtures.SeasonResults[24 * 1 + 1] = {1, 1, 0, 0};
  ApplyGroupResults();
  EXPECT_EQ(Groups.MiniLeagueTables[1][2].Played, 0) << "no group is in play";
  Groups.GroupCount = 2;
  ApplyGroupResults();
  EXPECT_EQ(Groups.MiniLeagueTables[1][2].Points, 2);
  EXPECT_EQ(Groups.MiniLeagueTables[1][0].Losses, 1);
  EXPECT_EQ(Groups.MiniLeagueTables[1][3].Points, 1);
  EXPECT_EQ(Groups.MiniLeagueTables[1][1].Draws, 1);
}

}  // namespace
