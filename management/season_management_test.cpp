/*
 * Runs ApplySeasonEnd and ProcessSeasonWeek on the global database, player, news and season
 * blocks. One test follows prize money into the team budgets; the other follows SeasonEndDone
 * through its cycle, from being set at league 20, through blocking further payment, to being
 * cleared by a new season's first week.
 */
#include "management/season_management.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "database/database.h"
#include "records/season_news.h"
#include "records/season_players.h"

namespace {

class SeasonEndTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // The tests write straight into these globals, so they are put back to their defaults for the
    // next test.
    SeasonManagement = {};
    SeasonNews = {};
    SeasonPlayers = {};
    Database = {};
  }
  // Teams 0..n - 1 in final order, each with `budget`.
  static std::vector<std::int16_t> Order(int n, std::int16_t budget) {
    // Team id equals final place here, so the budget of team 19 shows the prize for place 19.
    std::vector<std::int16_t> order;
    for (int k = 0; k < n; ++k) {
      order.push_back(static_cast<std::int16_t>(k));
      Database.DatabaseTeams[k].budget = budget;
    }
    return order;
  }
};

// Prize money by final place: (class + 1) x (25 - place), the budget held at
// 9999; the leagues from 19 pay none.
TEST_F(SeasonEndTest, ThePrizeMoneyFallsByTheLeaguesClassAPlace) {
  struct Case {
    std::int32_t league;
    std::int16_t budget;
    std::vector<std::int16_t> budgets;  // places 0, 1, 19
  };
  // League 18 is class 0, so its step is 1: 9990 + 25 and 9990 + 24 are held at 9999, while place
  // 19 gets 6 and ends at 9996.
  const Case cases[] = {
      {0, 100, {100 + 3 * 25, 100 + 3 * 24, 100 + 3 * 6}},  // class 2
      {3, 0, {6 * 25, 6 * 24, 6 * 6}},                      // class 5
      {6, -40, {-40 + 25, -40 + 24, -40 + 6}},              // class 0
      {18, 9990, {9999, 9999, 9996}},
      {19, 100, {100, 100, 100}},
      {24, 100, {100, 100, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.league);
    // ApplySeasonEnd returns at once while SeasonEndDone is set, so each case starts with it at 0.
    SeasonManagement = {};
    const std::vector<std::int16_t> order = Order(20, c.budget);
    ApplySeasonEnd(c.league, order.data(), 20);
    EXPECT_EQ(Database.DatabaseTeams[0].budget, c.budgets[0]);
    EXPECT_EQ(Database.DatabaseTeams[1].budget, c.budgets[1]);
    EXPECT_EQ(Database.DatabaseTeams[19].budget, c.budgets[2]);
  }
}

// League 20's end clears the season and marks it done: no league pays
// again until the weekly processing of a new season's first week.
TEST_F(SeasonEndTest, TheSeasonsEndClearsTheSeasonAndHappensOnce) {
  SeasonPlayerState& player = SeasonPlayers.SeasonPlayerStates[300];
  player.value = 120;
  player.transfer_status = 2;
  player.fitness_code = 53;
  player.field = 77;
  // Indices 2 and 5 are the booking points; the other four are nonzero so that their clearing
  // shows.
  const std::uint8_t stats[6] = {9, 4, 3, 2, 1, 5};
  std::memcpy(player.statistics, stats, sizeof stats);
  std::memset(&SeasonNews.TransferNews[4][2], 0x12, sizeof SeasonNews.TransferNews[4][2]);
  SeasonNews.TopScorerTable[25][29].bytes[2] = 17;

  std::vector<std::int16_t> order = Order(20, 100);
  // League 19 lies between the last paying league, 18, and the resetting one, 20, so this call
  // changes nothing.
  ApplySeasonEnd(19, order.data(), 20);
  EXPECT_EQ(SeasonManagement.SeasonEndDone, 0);
  ApplySeasonEnd(20, order.data(), 20);
  EXPECT_EQ(SeasonManagement.SeasonEndDone, 1);
  EXPECT_EQ(player.fitness_code, 0);
  const std::uint8_t cleared[6] = {0, 0, 3, 0, 0, 5};  // booking points are kept
  EXPECT_EQ(std::memcmp(player.statistics, cleared, sizeof cleared), 0);
  EXPECT_EQ(player.value, 120);
  EXPECT_EQ(player.transfer_status, 2);
  EXPECT_EQ(player.field, 77);
  EXPECT_EQ(SeasonNews.TransferNews[4][2].bytes[0], 0xFF);
  EXPECT_EQ(SeasonNews.TransferNews[18][47].bytes[7], 0xFF);
  const std::uint8_t empty[6] = {0xFF, 0xFF, 1, 100, 0xFF, 0xFF};
  EXPECT_EQ(std::memcmp(SeasonNews.TopScorerTable[25][29].bytes, empty, 6), 0);
  EXPECT_EQ(std::memcmp(SeasonNews.TopScorerTable[0][0].bytes, empty, 6), 0);

  ApplySeasonEnd(0, order.data(), 20);
  EXPECT_EQ(Database.DatabaseTeams[0].budget, 100) << "done this season";
  // Only a count of exactly 1 reopens the season's end; 2 leaves the flag set.
  SeasonManagement.FirstLeagueRowPlayed = 2;
  ProcessSeasonWeek();
  EXPECT_EQ(SeasonManagement.SeasonEndDone, 1);
  SeasonManagement.FirstLeagueRowPlayed = 1;
  ProcessSeasonWeek();
  EXPECT_EQ(SeasonManagement.SeasonEndDone, 0);
  ApplySeasonEnd(0, order.data(), 20);
  // League 0 is class 2, so the champion gets 3 x 25 = 75 on top of 100.
  EXPECT_EQ(Database.DatabaseTeams[0].budget, 175);
}

}  // namespace
