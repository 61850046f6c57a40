/*
 * Checks the goal log, the goal counters kept per controller and the lookup of a player's figures
 * row, mostly at and beyond their limits. The state is global, so each test begins with
 * ResetMatchGlobals.
 */
#include "match/match_state.h"

#include <gtest/gtest.h>

namespace {

TEST(MatchStateTest, TheGoalLogKeepsTheFirst70Goals) {
  ResetMatchGlobals();
  // The 75 goals run five past the log's end, so entry 69 must still hold goal 69, whose
  // controller is 69 % 8 = 5.
  for (int goal = 0; goal < 75; ++goal) LogGoal(goal, static_cast<std::uint8_t>(goal), goal % 8);
  EXPECT_EQ(Match.GoalLog[69].minute, 69);
  EXPECT_EQ(Match.GoalLog[69].controller, 69 % 8);
  // Nothing beyond the log was written: the counters after it are untouched.
  for (const ControllerGoalCounts& counts : Match.ControllerGoals) {
    EXPECT_EQ(counts.for_own_team, 0);
    EXPECT_EQ(counts.into_own_net, 0);
  }
}

TEST(MatchStateTest, AGoalWithoutAControllerIsLoggedAsNobodys) {
  ResetMatchGlobals();
  LogGoal(0, 12, -1);
  LogGoal(1, 13, 8);
  LogGoal(2, 14, 200);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Match.GoalLog[i].controller, kNoGoalController);
  CountControllerGoal(3, false);
  CountControllerGoal(3, true);
  CountControllerGoal(-1, false);
  CountControllerGoal(99, false);
  EXPECT_EQ(Match.ControllerGoals[3].for_own_team, 1);
  EXPECT_EQ(Match.ControllerGoals[3].into_own_net, 1);
  // Slot 8 takes the goals of no valid controller: here one from -1 and one from 99.
  EXPECT_EQ(Match.ControllerGoals[8].for_own_team, 2);
}

TEST(MatchStateTest, OnlyPlayerRecordsHaveAFiguresRow) {
  ResetMatchGlobals();
  PlayerRecord& keeper = Match.MatchPlayers[11];
  keeper.index = 11;
  EXPECT_EQ(StatsRowOf(keeper), &Match.PlayerMatchStats[11]);
  PlayerRecord& referee = Match.MatchPlayers[22];
  referee.index = 22;
  EXPECT_EQ(StatsRowOf(referee), nullptr);
  PlayerRecord substitute;
  substitute.index = 25;  // a bench figure's squad index
  EXPECT_EQ(StatsRowOf(substitute), nullptr);
}

}  // namespace
