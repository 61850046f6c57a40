#include "frontend/league_season.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "database/database.h"
#include "frontend/front_end_screen_test_support.h"
#include "frontend/league_fixtures.h"
#include "frontend/league_tables.h"
#include "frontend/screen_ids.h"
#include "frontend/season_screens.h"
#include "frontend/sprite_map.h"
#include "host/crt/crt.h"
#include "management/season_management.h"

namespace {

class LeagueSeasonTest : public front_end_screen::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    crt::srand(7);
    FrontEndState.CurrentGameType = GAME_LEAGUE_SEASON;
  }
  void TearDown() override {
    Fixtures = {};
    LeagueSeason = {};
    SeasonManagement = {};
    ScreenTest::TearDown();
  }
  static LeagueTableRow& Row(std::int32_t league, std::int32_t row) {
    return Leagues.LeagueTables[league][row];
  }
  static void MakeHuman(std::int32_t league, std::int32_t row) { Row(league, row).Control = 1; }
  // The week played as the results screen's forward arrow ends it, every
  // fixture by the computer.
  static void PlayWeekByComputer() {
    PrepareWeekFixtures();
    SimulateOpenFixtures(kLeagueCount - 1, false);
    Leagues.WeekFixturesReady = 0;
    FinishSeasonWeek();
  }
  // League L's rows by their final places: points 30 for the first, one less
  // a place, in the order the rows are given.
  static void FinalOrder(std::int32_t league, const std::vector<std::int32_t>& rows) {
    for (std::size_t place = 0; place < rows.size(); ++place)
      Row(league, rows[place]).Points = static_cast<std::int16_t>(30 - place);
  }
};

TEST_F(LeagueSeasonTest, TheSeasonLastsTwoRoundsOfTheLargestHumanLeague) {
  struct Case {
    std::vector<std::pair<std::int32_t, std::int32_t>> humans;  // league, row
    std::int32_t weeks;
  };
  const Case cases[] = {
      {{}, 0},
      {{{13, 4}}, 36},             // ten teams play each other four times
      {{{3, 0}}, 38},              // 20
      {{{1, 2}}, 34},              // 18
      {{{1, 2}, {2, 23}}, 46},     // 18 and 24
      {{{13, 0}, {19, 15}}, 30},   // 10 and 16: the larger's length
      {{{25, 0}}, 0},              // a hidden league's team plays no season
  };
  for (const Case& c : cases) {
    ClearLeagueControlWords();
    for (const auto& [league, row] : c.humans) MakeHuman(league, row);
    EXPECT_EQ(HumanSeasonWeeks(), c.weeks) << c.humans.size() << " human teams";
  }
}

// Human teams in an 18-team league only: its season is 34 weeks, and the
// results screen of week 34 plays the longer leagues on to their ends, so
// that every table of the season's end is whole; the 18-team tables stop.
TEST_F(LeagueSeasonTest, TheEndOfTheHumansSeasonPlaysTheLongerLeaguesToTheirEnds) {
  MakeHuman(1, 2);
  LeagueSeason.SeasonWeeks = HumanSeasonWeeks();
  ASSERT_EQ(LeagueSeason.SeasonWeeks, 34);
  ClearLeagueStatistics();
  for (std::int32_t week = 0; week < 33; ++week) PlayWeekByComputer();
  EXPECT_EQ(Row(2, 0).Played, 33);
  PlayWeekByComputer();
  EXPECT_EQ(FrontEndState.CurrentScreen, SCREEN_SEASON_TABLE);
  EXPECT_EQ(LeagueSeason.SeasonWeek, 34) << "back to the human teams' last week";
  for (std::int32_t league = 0; league < kSeasonLeagues; ++league) {
    const std::int32_t n = LeagueRowCount(league);
    const std::int32_t matches = n == 10 ? 36 : 2 * (n - 1);
    for (std::int32_t row = 0; row < n; ++row)
      ASSERT_EQ(Row(league, row).Played, matches) << "league " << league << " row " << row;
  }
}

// Human teams in a 24-team and an 18-team league: 46 weeks; the weeks after
// the 18-team league's own season count nothing in its table.
TEST_F(LeagueSeasonTest, ALeagueWhoseSeasonIsOverKeepsItsTableWhileLongerOnesPlayOn) {
  MakeHuman(1, 2);
  MakeHuman(2, 5);
  LeagueSeason.SeasonWeeks = HumanSeasonWeeks();
  ASSERT_EQ(LeagueSeason.SeasonWeeks, 46);
  ClearLeagueStatistics();
  for (std::int32_t week = 0; week < 34; ++week) PlayWeekByComputer();
  const LeagueTableRow after_season = Row(1, 2);
  ASSERT_EQ(after_season.Played, 34);
  for (std::int32_t week = 34; week < 46; ++week) PlayWeekByComputer();
  EXPECT_EQ(Row(1, 2).Played, 34);
  EXPECT_EQ(Row(1, 2).Points, after_season.Points);
  EXPECT_EQ(Row(1, 2).GoalsFor, after_season.GoalsFor);
  EXPECT_EQ(Row(2, 5).Played, 46);
}

// League 5 relegates four, league 6 promotes four: the bottom four of 5
// and the top four of 6 change places with their flags and control words,
// a human team among them.
TEST_F(LeagueSeasonTest, TheBottomOfADivisionAndTheTopOfTheNextChangePlaces) {
  std::vector<std::int32_t> order5, order6;
  for (std::int32_t row = 0; row < 24; ++row) {
    order5.push_back((row * 5) % 24);
    order6.push_back((row * 7) % 24);
  }
  FinalOrder(5, order5);
  FinalOrder(6, order6);
  const std::int32_t human = order5[21];  // 22nd of league 5
  MakeHuman(5, human);
  struct Moving {
    std::int16_t team, flag, control;
  };
  std::vector<Moving> down, up;
  for (int i = 0; i < 4; ++i) {
    const LeagueTableRow& d = Row(5, order5[20 + i]);
    const LeagueTableRow& u = Row(6, order6[i]);
    down.push_back({d.Team, d.Flag, d.Control});
    up.push_back({u.Team, u.Flag, u.Control});
  }
  const std::int16_t stays_up = Row(5, order5[19]).Team;
  LeagueSeason.SeasonWeeks = 46;
  PromoteAndRelegate();
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const LeagueTableRow& now6 = Row(6, order6[i]);
    const LeagueTableRow& now5 = Row(5, order5[20 + i]);
    EXPECT_EQ(now6.Team, down[i].team);
    EXPECT_EQ(now6.Flag, down[i].flag);
    EXPECT_EQ(now6.Control, down[i].control);
    EXPECT_EQ(now5.Team, up[i].team);
    EXPECT_EQ(now5.Flag, up[i].flag);
    EXPECT_EQ(now5.Control, up[i].control);
  }
  EXPECT_EQ(Row(6, order6[1]).Control, 1) << "the human team went down";
  EXPECT_EQ(Row(5, order5[19]).Team, stays_up) << "the 20th stays up";
  // The next season: week 0 with every fixture to play and clean tables.
  EXPECT_EQ(LeagueSeason.SeasonWeek, 0);
  EXPECT_EQ(Leagues.WeekFixturesReady, 1);
  for (std::int32_t league = 0; league < kTableLeagues; ++league)
    for (std::int32_t i = 0; i < LeagueRowCount(league) / 2; ++i)
      ASSERT_EQ(Fixtures.LeagueFixtures[league][i].State, kFixtureToPlay);
  EXPECT_EQ(Fixtures.LeagueFixtures[6][0].Home, 12) << "round 0's first pairing";
  EXPECT_EQ(Fixtures.LeagueFixtures[6][0].Away, 0);
  for (const auto& league : Leagues.LeagueTables)
    for (const LeagueTableRow& row : league) ASSERT_EQ(row.Points, 0);
}

// A human team relegated from the 20-team league 3 into the 24-team league
// 4: its next season is 46 weeks long.
TEST_F(LeagueSeasonTest, TheNextSeasonIsAsLongAsTheHumanTeamsNewLeague) {
  std::vector<std::int32_t> order;
  for (std::int32_t row = 0; row < 20; ++row) order.push_back(row);
  FinalOrder(3, order);
  MakeHuman(3, 19);
  LeagueSeason.SeasonWeeks = HumanSeasonWeeks();
  ASSERT_EQ(LeagueSeason.SeasonWeeks, 38);
  PromoteAndRelegate();
  EXPECT_EQ(LeagueSeason.SeasonWeeks, 46);
  EXPECT_EQ(HumanSeasonWeeks(), 46);
}

// The places of the season's end: the last three rows of a league that
// shows three at the foot, nothing past its last row (a full league of 24
// has no sorted row 24 to read).
TEST_F(LeagueSeasonTest, TheSeasonEndReadsOnlyTheBottomPlacesItShows) {
  std::vector<std::int32_t> order, full;
  for (std::int32_t row = 0; row < 20; ++row) order.push_back(19 - row);
  for (std::int32_t row = 0; row < 24; ++row) full.push_back((row * 5) % 24);
  FinalOrder(3, order);
  FinalOrder(2, full);
  SettleSeasonEnd();
  for (int k = 0; k < 3; ++k) EXPECT_EQ(LeagueSeason.BottomPlaceRows[2][k], full[21 + k]);
  EXPECT_EQ(LeagueSeason.BottomPlaceRows[2][3], -1);
  const LeagueSeasonBlock& s = LeagueSeason;
  EXPECT_EQ(s.BottomPlaceRows[3][0], order[17]);
  EXPECT_EQ(s.BottomPlaceRows[3][1], order[18]);
  EXPECT_EQ(s.BottomPlaceRows[3][2], order[19]);
  EXPECT_EQ(s.BottomPlaceRows[3][3], -1);
  EXPECT_EQ(s.TopPlaceRows[3][0], order[0]);
  EXPECT_EQ(s.TopPlaceRows[3][2], order[2]);
  EXPECT_EQ(s.TopPlaceRows[3][3], -1);
  EXPECT_EQ(s.TopPlaceRows[6][3], 3) << "league 6 shows four at the top";
}

// The promotion screen runs the season's end every frame: the prize money
// is paid in its first frame only, by the final places.
TEST_F(LeagueSeasonTest, ThePrizeMoneyIsPaidOnceOverManyFramesOfThePromotionScreen) {
  std::vector<std::int32_t> order;
  for (std::int32_t row = 0; row < 20; ++row) order.push_back((row * 3) % 20);
  FinalOrder(0, order);
  std::vector<std::int16_t> before;
  for (std::int32_t row = 0; row < 20; ++row) {
    Database.DatabaseTeams[Row(0, row).Team].budget = 100;
    before.push_back(100);
  }
  FrontEndState.CurrentScreen = SCREEN_PROMOTION_RELEGATION;
  for (int frame = 0; frame < 10; ++frame) ScreenPromotionRelegation();
  EXPECT_EQ(SeasonManagement.SeasonEndDone, 1);
  for (std::int32_t place = 0; place < 20; ++place) {
    const std::int16_t budget = Database.DatabaseTeams[Row(0, order[place]).Team].budget;
    EXPECT_EQ(budget, 100 + (BudgetBase[0] + 1) * (25 - place)) << "place " << place + 1;
  }
  // The next season's first week makes the next end pay again.
  Row(0, 0).Played = 2;
  ProcessLeagueWeek();
  EXPECT_EQ(SeasonManagement.SeasonEndDone, 1);
  Row(0, 0).Played = 1;
  ProcessLeagueWeek();
  EXPECT_EQ(SeasonManagement.SeasonEndDone, 0);
}

TEST_F(LeagueSeasonTest, ALongTablesPagesEndAtItsLastTeam) {
  struct Case {
    std::int32_t page, teams, first;
  };
  const Case cases[] = {{0, 24, 0}, {1, 24, 12}, {2, 24, 12}, {1, 20, 8},
                        {1, 16, 4}, {1, 18, 6},  {0, 10, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(TablePageFirstRow(c.page, c.teams), c.first) << c.page << " of " << c.teams;
}

TEST_F(LeagueSeasonTest, TheTableMarksTheChampionThePromotedAndTheRelegated) {
  using namespace sprite_map;
  struct Case {
    std::int32_t league, place;
    const SpriteRef* mark;
  };
  const Case cases[] = {
      {0, 0, &kTableChampionMark}, {0, 1, nullptr},          {0, 19, nullptr},  // a top division
      {3, 0, &kTableChampionMark}, {3, 1, nullptr},          {3, 16, nullptr},
      {3, 17, &kTableRelegationMark}, {3, 19, &kTableRelegationMark},
      {4, 0, &kTableChampionMark}, {4, 1, &kTableRelegationMark}, {4, 2, &kTableOtherMark},
      {4, 3, nullptr},             {4, 21, &kTableRelegationMark},
      {6, 3, &kTableOtherMark},    {6, 23, nullptr},         {25, 0, nullptr},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TablePlaceMark(c.league, c.place), c.mark) << "league " << c.league << " place " << c.place;
}

// The fixtures screen's forward arrow: with no human match this week the
// computer plays the week and the results show; with one, its preview, and
// the same preview again on a second press.
TEST_F(LeagueSeasonTest, AWeekWithoutAHumanMatchIsPlayedAtOnceAndOneWithItPreviewed) {
  PrepareWeekFixtures();
  ResolveSeasonWeek();
  EXPECT_EQ(FrontEndState.CurrentScreen, SCREEN_SEASON_RESULTS);
  EXPECT_EQ(Leagues.WeekResolved, 1);
  bool simulated = false;
  for (std::int32_t i = 0; i < 12; ++i) {
    const SeasonResult& r = Fixtures.SeasonResults[24 * 26 + i];
    simulated = simulated || r.HomeGoals || r.AwayGoals;
  }
  EXPECT_TRUE(simulated) << "the hidden leagues are played too";

  Fixtures = {};
  Leagues.WeekFixturesReady = 0;
  Leagues.WeekResolved = 0;
  PrepareWeekFixtures();
  MakeHuman(3, 0);
  ResolveSeasonWeek();
  ASSERT_EQ(FrontEndState.CurrentScreen, SCREEN_MATCH_PREVIEW);
  const std::uint16_t home = FrontEndTeams.HomeTeam, away = FrontEndTeams.AwayTeam;
  EXPECT_TRUE(home == Row(3, 0).Team || away == Row(3, 0).Team);
  FrontEndState.CurrentScreen = SCREEN_SEASON_FIXTURES;
  FrontEndTeams.HomeTeam = 0;
  ResolveSeasonWeek();
  EXPECT_EQ(FrontEndState.CurrentScreen, SCREEN_MATCH_PREVIEW);
  EXPECT_EQ(FrontEndTeams.HomeTeam, 0) << "the week is resolved: its preview stands";
  EXPECT_EQ(Fixtures.SeasonResults[24 * 3].HomeGoals + Fixtures.SeasonResults[24 * 3].AwayGoals, 0)
      << "nothing is played before the human match";
  (void)away;
}

}  // namespace
