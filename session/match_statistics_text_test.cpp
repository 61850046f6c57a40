/*
 * Writes counts straight into the Match globals and compares the rows' text with literal strings,
 * so the expected sums stand in the tests instead of being worked out by the rules under test. The
 * fixture resets the globals and the setup block around each test and lends Match a settings
 * record of its own. SecondLeg lays down the score that the goals tests share; the other tests
 * fill the counters themselves. Table cases run one after another in a single fixture, so what one
 * case changes stays for the next unless the loop sets it again.
 */
#include "session/match_statistics_text.h"

#include <gtest/gtest.h>

#include <string>

#include "match/match_state.h"
#include "records/match_settings.h"
#include "session/match_session.h"

namespace {

class MatchStatisticsTextTest : public ::testing::Test {
 protected:
  MatchStatisticsTextTest() {
    ResetMatchGlobals();
    MatchSetup = MatchSetupBlock{};
    // Set after the reset, so that nothing the reset writes can replace it. The member is already
    // built when the constructor's body runs.
    Match.CurrentMatchSettings = &settings_;
  }
  ~MatchStatisticsTextTest() override {
    ResetMatchGlobals();
    MatchSetup = MatchSetupBlock{};
  }

  // A second leg that started from the first leg's 2-1 and stands at 3-1.
  void SecondLeg() {
    // Less the first leg, 3-1 becomes 1-0: 3 - 2 for team 0 and 1 - 1 for team 1.
    settings_.FirstLegHomeGoals = 2;
    settings_.FirstLegAwayGoals = 1;
    MatchSetup.KeptMatchFlags = MATCH_FULL | MATCH_SECOND_LEG;
    Match.TeamScore[0] = 3;
    Match.TeamScore[1] = 1;
  }

  MatchSettings settings_{};
};

TEST_F(MatchStatisticsTextTest, GoalsAreThisMatchsOnlyWhenThePageAsksAndTheMatchIsASecondLeg) {
  struct Case {
    const char* what;
    bool second_leg;          // the match started as a second leg
    bool live_flag_dropped;   // the shoot-out took the second leg off the live flags
    std::int16_t shoot_out[2];
    bool subtract;
    const char* home;
    const char* away;
  };
  const Case cases[] = {
      {"the page, second leg", true, false, {0, 0}, true, "1", "0"},
      {"the report, second leg", true, false, {0, 0}, false, "3", "1"},
      {"penalties after a level second leg", true, true, {4, 2}, true, "1 (4)", "0 (2)"},
      {"one side's shoot-out goal shows both", true, false, {0, 1}, true, "1 (0)", "0 (1)"},
      {"first-leg goals left in a first leg count for nothing", false, false, {0, 0}, true, "3",
       "1"},
  };
  for (const Case& c : cases) {
    // Lays the second-leg flags down again, since a first-leg case overwrites them.
    SecondLeg();
    if (!c.second_leg) MatchSetup.KeptMatchFlags = MATCH_FULL;
    // Only the settings' flags lose MATCH_SECOND_LEG here. KeptMatchFlags still has it, and the
    // expected 1 and 0 show that the kept flags decide the subtraction.
    settings_.MatchFlags = c.live_flag_dropped ? MATCH_FULL : MatchSetup.KeptMatchFlags;
    Match.ShootOutScore[0] = c.shoot_out[0];
    Match.ShootOutScore[1] = c.shoot_out[1];
    EXPECT_EQ(MatchStatisticsText(0, 0, c.subtract), c.home) << c.what;
    EXPECT_EQ(MatchStatisticsText(0, 1, c.subtract), c.away) << c.what;
  }
}

TEST_F(MatchStatisticsTextTest, EveryRowReadsItsOwnCountForEachTeam) {
  // Each player and bench row a value of its own, so that a sum over the
  // wrong rows shows.
  for (int r = 0; r < kPlayerStatsRows; ++r) {
    PlayerMatchStatsRow& row = Match.PlayerMatchStats[r];
    row.passes = static_cast<std::uint16_t>(r + 1);
    row.shots = static_cast<std::uint16_t>(r == 3 ? 2 : 0);
    // Team 1's rows start at 11, so its eleven rows give 11 and team 0 gets 0.
    row.challenges_won = static_cast<std::uint16_t>(r >= 11 ? 1 : 0);
    row.fouls = 50;  // a player's fouls are not the team's fouls conceded
  }
  for (int b = 0; b < kBenchStatsRows; ++b) {
    Match.BenchMatchStats[b].passes = static_cast<std::uint16_t>(100 * (b + 1));
    Match.BenchMatchStats[b].shots = static_cast<std::uint16_t>(b == 7 ? 5 : 0);
  }
  Match.TeamCorners[0] = 6;
  Match.TeamCorners[1] = 2;
  // A reference, not a copy: the writes below land in Match.
  std::int32_t(&stats)[2][kTeamStatCounters] = Match.TeamMatchStats;
  // The fouls row adds both kinds: 9 + 1 gives team 0 its 10, while team 1 has 4 of one kind
  // alone.
  stats[0][TEAM_STAT_FREE_KICK_FOULS] = 9;
  stats[0][TEAM_STAT_PENALTY_FOULS] = 1;
  stats[1][TEAM_STAT_FREE_KICK_FOULS] = 4;
  stats[0][TEAM_STAT_YELLOW_CARDS] = 3;
  stats[1][TEAM_STAT_RED_CARDS] = 1;
  stats[1][TEAM_STAT_OFFSIDES] = 7;
  Match.TeamScore[0] = 2;

  struct Case {
    int row;
    const char* home;
    const char* away;
  };
  const Case cases[] = {
      {0, "2", "0"},
      // 1 + ... + 11 and bench 100..500; 12 + ... + 22 and bench 600..1000.
      {1, "1566", "4187"},
      {2, "2", "5"},
      {3, "0", "11"},
      {4, "6", "2"},
      {5, "10", "4"},
      {6, "3", "0"},
      {7, "0", "1"},
      {8, "0", "7"},
      {9, "0.0%", "0.0%"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchStatisticsText(c.row, 0, true), c.home) << "row " << c.row;
    EXPECT_EQ(MatchStatisticsText(c.row, 1, true), c.away) << "row " << c.row;
    // The page's columns: team 0's rows first, then team 1's.
    EXPECT_EQ(MatchStatisticsRowText(c.row, true), c.home) << "row " << c.row;
    EXPECT_EQ(MatchStatisticsRowText(c.row + kMatchStatisticsRows, true), c.away) << "row " << c.row;
  }
}

TEST_F(MatchStatisticsTextTest, APracticeSideIsItsKeeperAloneWithItsBench) {
  Match.TeamBStart = 11;
  Match.PlayerCount = 12;
  // Rows past PlayerCount get a pass too, so a sum that took team 1 for a full eleven would give
  // 11 instead of 1.
  for (int r = 0; r < kPlayerStatsRows; ++r) Match.PlayerMatchStats[r].passes = 1;
  EXPECT_EQ(MatchStatisticsText(1, 1, false), "1") << "rows 12..21 are nobody's";
  EXPECT_EQ(MatchStatisticsText(1, 0, false), "11");
}

TEST_F(MatchStatisticsTextTest, PossessionIsEachSidesShareAndZeroForBothBeforeAnyWasCounted) {
  struct Case {
    std::int32_t ticks[2];
    const char* home;
    const char* away;
  };
  // Shares are rounded to one decimal: 2344 of 4787 ticks is 48.97%, shown as 49.0%. With no ticks
  // at all there is no total to divide by, hence the fixed 0.0%.
  const Case cases[] = {
      {{0, 0}, "0.0%", "0.0%"},
      {{1, 2}, "33.3%", "66.7%"},
      {{2344, 2443}, "49.0%", "51.0%"},
      {{5, 0}, "100.0%", "0.0%"},
  };
  for (const Case& c : cases) {
    Match.TeamMatchStats[0][TEAM_STAT_POSSESSION_TICKS] = c.ticks[0];
    Match.TeamMatchStats[1][TEAM_STAT_POSSESSION_TICKS] = c.ticks[1];
    EXPECT_EQ(MatchStatisticsText(9, 0, false), c.home) << c.ticks[0] << "/" << c.ticks[1];
    EXPECT_EQ(MatchStatisticsText(9, 1, false), c.away) << c.ticks[0] << "/" << c.ticks[1];
  }
}

TEST_F(MatchStatisticsTextTest, RowsAndTeamsOutsideTheTableGiveNoText) {
  EXPECT_EQ(MatchStatisticsText(-1, 0, false), "");
  EXPECT_EQ(MatchStatisticsText(kMatchStatisticsRows, 0, false), "");
  EXPECT_EQ(MatchStatisticsText(0, 2, false), "");
  EXPECT_EQ(MatchStatisticsRowText(-1, false), "");
  // Row 20 is the first past the two columns, which end at 19.
  EXPECT_EQ(MatchStatisticsRowText(2 * kMatchStatisticsRows, false), "");
  EXPECT_EQ(MatchStatisticsGoals(2, false), 0);
}

TEST_F(MatchStatisticsTextTest, TheLongestCountsFitTheReportsBuffers) {
  Match.TeamScore[0] = -32768;
  Match.ShootOutScore[0] = -32768;
  // The other side's goal brings out the bracketed form, so the longer text is the one measured.
  Match.ShootOutScore[1] = 1;
  Match.PlayerMatchStats[0].passes = 65535;
  // Team 0's passes come to 65535 from one player and five bench rows, 393210 in all.
  for (PlayerMatchStatsRow& row : Match.BenchMatchStats) row.passes = 65535;
  for (int row = 0; row < kMatchStatisticsRows; ++row)
    EXPECT_LT(MatchStatisticsText(row, 0, false).size(),
              static_cast<std::size_t>(kMatchStatisticsTextBytes));
  EXPECT_EQ(MatchStatisticsText(0, 0, false), "-32768 (-32768)");
}

TEST_F(MatchStatisticsTextTest, TheGoalsCounterTakesTheGoalsShown) {
  SecondLeg();
  StoreMatchStatisticsGoals(true);
  EXPECT_EQ(Match.TeamMatchStats[0][TEAM_STAT_GOALS], 1);
  EXPECT_EQ(Match.TeamMatchStats[1][TEAM_STAT_GOALS], 0);
  // The second store replaces the first: 3 and 1, not sums with the 1 and 0 already there.
  StoreMatchStatisticsGoals(false);
  EXPECT_EQ(Match.TeamMatchStats[0][TEAM_STAT_GOALS], 3);
  EXPECT_EQ(Match.TeamMatchStats[1][TEAM_STAT_GOALS], 1);
}

}  // namespace
