// A whole league season as a person plays it through the front end's
// screens, with one human team in league 3: its 38 weeks, the other leagues
// run on to their 46th, the champions, the moves between the divisions and
// the first week of the next season.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <vector>

#include "database/database.h"
#include "frontend/season_driver_test_support.h"

namespace {

using season_driver::SeasonDriverTest;

constexpr std::int32_t kHumanLeague = 3;

// What the season's end must show of every league of the season.
void ExpectFinalTables() {
  for (std::int32_t league = 0; league < kSeasonLeagues; ++league) {
    SCOPED_TRACE(league);
    const std::int32_t n = LeagueRowCount(league);
    const std::int32_t matches = n == 10 ? 4 * (n - 1) : 2 * (n - 1);
    std::int32_t goals_for = 0, goals_against = 0;
    for (std::int32_t row = 0; row < n; ++row) {
      const LeagueTableRow& r = Leagues.LeagueTables[league][row];
      EXPECT_EQ(r.Played, matches) << "row " << row;
      EXPECT_EQ(r.Wins + r.Draws + r.Losses, matches);
      EXPECT_EQ(r.Points, 3 * r.Wins + r.Draws);
      goals_for += r.GoalsFor;
      goals_against += r.GoalsAgainst;
    }
    EXPECT_EQ(goals_for, goals_against);
    CopyAndSortLeague(league);
    for (std::int32_t row = 0; row + 1 < n; ++row) {
      const LeagueTableRow& a = Leagues.SortedLeagueTable[row];
      const LeagueTableRow& b = Leagues.SortedLeagueTable[row + 1];
      const int gd_a = a.GoalsFor - a.GoalsAgainst, gd_b = b.GoalsFor - b.GoalsAgainst;
      EXPECT_TRUE(a.Points > b.Points || (a.Points == b.Points && gd_a > gd_b) ||
                  (a.Points == b.Points && gd_a == gd_b && a.GoalsFor >= b.GoalsFor))
          << "places " << row + 1 << " and " << row + 2;
    }
  }
}

// A digest of the final tables, the same on every machine and in every
// build: the simulated results come from the game's own generator.
std::uint64_t TablesDigest() {
  std::uint64_t h = 1469598103934665603ull;
  for (std::int32_t league = 0; league < kSeasonLeagues; ++league)
    for (std::int32_t row = 0; row < LeagueRowCount(league); ++row) {
      const LeagueTableRow& r = Leagues.LeagueTables[league][row];
      for (const std::int32_t v : {std::int32_t{r.Team}, std::int32_t{r.Points},
                                   std::int32_t{r.GoalsFor}, std::int32_t{r.GoalsAgainst}}) {
        h ^= static_cast<std::uint32_t>(v);
        h *= 1099511628211ull;
      }
    }
  return h;
}

TEST_F(SeasonDriverTest, OneHumanTeamInLeagueThreePlaysItsSeasonIntoTheNext) {
  const auto start = std::chrono::steady_clock::now();
  StartSeasonWith(kHumanLeague, 0);
  const std::int16_t human = Leagues.LeagueTables[kHumanLeague][0].Team;
  EXPECT_EQ(LeagueSeason.SeasonWeeks, 38);
  Keep("season-fixtures");
  for (int week = 0; week < 38; ++week) {
    SCOPED_TRACE(week);
    ASSERT_EQ(LeagueSeason.SeasonWeek, week);
    if (week != 1) {
      PlayWeek();
    } else {
      Forward();
      Keep("season-preview");
      Forward();
      Keep("season-results");
      Forward();
      Keep("season-table");
    }
    if (week < 37) Forward();
  }
  // The human teams' season is over, the longer leagues' too.
  EXPECT_EQ(LeagueSeason.SeasonWeek, 38);
  ExpectFinalTables();
  std::printf("final tables digest %016llx\n", static_cast<unsigned long long>(TablesDigest()));

  Forward();
  ASSERT_EQ(Screen(), SCREEN_SEASON_END);
  EXPECT_EQ(LeagueSeason.SeasonYear, 1999);
  Settle();
  Keep("season-end");
  Forward();
  ASSERT_EQ(Screen(), SCREEN_PROMOTION_RELEGATION);
  Settle();
  Keep("promotion-relegation");
  EXPECT_EQ(SeasonManagement.SeasonEndDone, 1);

  // Who goes up and down, as the final tables have them.
  std::map<std::int16_t, std::int32_t> next_league;
  for (std::int32_t league = 0; league + 1 < kSeasonLeagues; ++league) {
    for (std::int32_t i = 0; i < LeagueRelegationPlaces[league]; ++i) {
      CopyAndSortLeague(league);
      next_league[Leagues.SortedLeagueTable[LeagueRowCount(league) - LeagueRelegationPlaces[league] + i].Team] =
          league + 1;
      CopyAndSortLeague(league + 1);
      next_league[Leagues.SortedLeagueTable[i].Team] = league;
    }
  }
  Forward();
  ASSERT_EQ(Screen(), SCREEN_SEASON_TABLE);
  for (const auto& [team, league] : next_league) {
    bool found = false;
    for (std::int32_t row = 0; row < LeagueRowCount(league); ++row)
      found = found || Leagues.LeagueTables[league][row].Team == team;
    EXPECT_TRUE(found) << "team " << team << " in league " << league;
  }
  EXPECT_EQ(LeagueSeason.SeasonYear, 1999);
  EXPECT_EQ(LeagueSeason.SeasonWeek, 0);
  (void)human;
  const auto elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start);
  std::printf("the season took %d frames, %.2f s\n", frames_, elapsed.count());
}

}  // namespace
