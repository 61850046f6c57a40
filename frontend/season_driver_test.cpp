// A whole league season as a person plays it through the front end's
// screens, with one human team in league 3: its 38 weeks, the other leagues
// run on to their 46th, the champions, the moves between the divisions and
// the first week of the next season.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <ios>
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

// The final tables' digest as this game's data and its own generator give
// them, the same in every build; a change to the database or to the way a
// season is played changes it on purpose (the failure prints the new one).
constexpr std::uint64_t kFinalTablesDigest = 0x86324e798c9f06dfull;

// Where each team of leagues 0..24 is, and who plays it.
struct Place {
  std::int32_t league;
  std::int16_t control;
};
std::map<std::int16_t, Place> TeamPlaces() {
  std::map<std::int16_t, Place> places;
  for (std::int32_t league = 0; league < kSeasonLeagues; ++league)
    for (std::int32_t row = 0; row < LeagueRowCount(league); ++row) {
      const LeagueTableRow& r = Leagues.LeagueTables[league][row];
      places[r.Team] = {league, r.Control};
    }
  return places;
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
      Settle();
      Keep("season-preview");
      Forward();
      Keep("season-results");
      Forward();
      Keep("season-table");
    }
    if (week < 37) Forward();
  }
  // The human teams' season is over, and the longer leagues' with it.
  EXPECT_EQ(LeagueSeason.SeasonWeek, 38);
  ExpectFinalTables();
  EXPECT_EQ(TablesDigest(), kFinalTablesDigest)
      << "the final tables' digest is now 0x" << std::hex << TablesDigest();

  Forward();
  ASSERT_EQ(Screen(), SCREEN_SEASON_END);
  EXPECT_EQ(LeagueSeason.SeasonYear, 1999);
  Settle();
  Keep("season-end");
  CopyAndSortLeague(FrontEndTeams.SelectedLeague);
  EXPECT_EQ(FrontEndTeams.HomeTeam, Leagues.SortedLeagueTable[0].Team) << "the champion";

  // Who goes up and down and what each team's prize is, by the final tables.
  std::map<std::int16_t, std::int32_t> moves;
  std::map<std::int16_t, std::int32_t> budgets;
  for (std::int32_t league = 0; league < kSeasonLeagues; ++league) {
    CopyAndSortLeague(league);
    const std::int32_t n = LeagueRowCount(league);
    for (std::int32_t place = 0; place < n; ++place) {
      const std::int16_t team = Leagues.SortedLeagueTable[place].Team;
      const std::int32_t prize = league <= 18 ? (BudgetBase[league] + 1) * (25 - place) : 0;
      budgets[team] = std::min<std::int32_t>(Database.DatabaseTeams[team].budget + prize, 9999);
      if (place >= n - LeagueRelegationPlaces[league]) moves[team] = league + 1;
      if (league > 0 && place < LeagueRelegationPlaces[league - 1]) moves[team] = league - 1;
    }
  }
  std::map<std::int16_t, Place> before = TeamPlaces();
  Forward();
  ASSERT_EQ(Screen(), SCREEN_PROMOTION_RELEGATION);
  Settle();
  Keep("promotion-relegation");
  EXPECT_EQ(SeasonManagement.SeasonEndDone, 1);
  for (const auto& [team, budget] : budgets)
    ASSERT_EQ(Database.DatabaseTeams[team].budget, budget) << "team " << team << ": paid once";

  Forward();
  ASSERT_EQ(Screen(), SCREEN_SEASON_TABLE);
  const std::map<std::int16_t, Place> after = TeamPlaces();
  for (const auto& [team, place] : before) {
    const auto moved = moves.find(team);
    const std::int32_t league = moved == moves.end() ? place.league : moved->second;
    EXPECT_EQ(after.at(team).league, league) << "team " << team;
    EXPECT_EQ(after.at(team).control, place.control) << "team " << team;
  }
  EXPECT_EQ(after.at(human).control, 1);
  EXPECT_EQ(LeagueSeason.SeasonWeeks, HumanSeasonWeeks());
  EXPECT_EQ(LeagueSeason.SeasonYear, 1999);
  EXPECT_EQ(LeagueSeason.SeasonWeek, 0);
  for (std::int32_t league = 0; league < kSeasonLeagues; ++league)
    for (std::int32_t i = 0; i < LeagueRowCount(league) / 2; ++i)
      ASSERT_EQ(Fixtures.LeagueFixtures[league][i].State, kFixtureToPlay) << league << " " << i;
  Keep("next-season-table");

  // The next season's first weeks. The week's processing comes before the
  // week's results count, so the second week's sees league 0's first row
  // with one match played, and the season's end will pay again.
  Forward();
  PlayWeek();
  EXPECT_EQ(SeasonManagement.SeasonEndDone, 1);
  const std::int32_t league = after.at(human).league;
  for (std::int32_t row = 0; row < LeagueRowCount(league); ++row)
    EXPECT_EQ(Leagues.LeagueTables[league][row].Played, 1);
  Forward();
  PlayWeek();
  EXPECT_EQ(SeasonManagement.SeasonEndDone, 0);
  const auto elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start);
  std::printf("a season and two weeks: %d frames, %.2f s\n", frames_, elapsed.count());
}

}  // namespace
