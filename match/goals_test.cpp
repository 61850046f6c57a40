#include "match/goals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "match/ball_stage_test_support.h"
#include "match/match_codes.h"

namespace {

constexpr std::int16_t C = 9216;  // z of the middle of both goals
constexpr std::int16_t L = 28672;

class GoalsTest : public ::testing::Test, public BallStageFixture {
 protected:
  // A low shot at the goal at x = 0 that crosses the line at (z, y) this tick.
  static void ShotAtLowGoal(std::int16_t z, std::int16_t y) {
    BallMoved({100, y, z}, {-50, y, z});
    Ball.BallState.velocity_x = -150 * 256;
    Ball.BallState.velocity_z = 40 * 256;
  }
};

TEST_F(GoalsTest, BetweenThePostsIsAGoalAndAPostPointIsTheFrame) {
  struct Case {
    std::int16_t z;
    bool goal;
  } cases[] = {
      {C - 934, false}, {C - 933, true}, {C, true}, {C + 933, true}, {C + 934, false},
  };
  for (const Case& c : cases) {
    Goals = GoalsBlock{};
    Match.RestartCode = RESTART_NONE;
    Match.TeamScore[0] = 0;
    Match.StoppageTimer = 0;
    ShotAtLowGoal(c.z, 100);
    CheckGoalScored();
    EXPECT_EQ(Match.TeamScore[0], c.goal ? 1 : 0) << c.z;
    if (c.goal) {
      EXPECT_EQ(Goals.GoalMouthState, 1) << c.z;
      EXPECT_EQ(Match.RestartCode, RestartForTeam(RESTART_AFTER_GOAL, 0)) << c.z;
    } else {
      // The post turns the ball back onto the pitch at half its pace.
      EXPECT_EQ(Goals.PostHit, 1) << c.z;
      EXPECT_EQ(Ball.BallState.position.x, 1) << c.z;
      EXPECT_EQ(Ball.BallState.velocity_x, 75 * 256) << c.z;
      EXPECT_EQ(Ball.BallState.velocity_z, 20 * 256) << c.z;
      EXPECT_EQ(Match.RestartCode, RESTART_NONE) << c.z;
      EXPECT_TRUE(Contains(Heard.sounds, 9)) << c.z;
    }
  }
}

TEST_F(GoalsTest, TheFrameHasABarAboveTheMouthAndPostBandsThatAreNotMirrorImages) {
  // Crossing x = 0 at (z, y); the kind of frame hit, or 0 for a miss.
  struct Case {
    std::int16_t dz, y;
    std::int32_t hit;
  } cases[] = {
      {0, 613, 0},       {0, 614, 2},      {0, 696, 2},      {0, 697, 0},      {-893, 650, 2},
      {-894, 650, 1},    {893, 650, 2},    {894, 650, 1},    {-1007, 650, 1},
      {1006, 650, 1},    {1007, 650, 0},   {-1008, 650, 0},  {-1007, 697, 0},
      {2000, 100, 0},    {-960, 100, 1},   {960, 100, 1},
  };
  for (const Case& c : cases) {
    const auto z = static_cast<std::int16_t>(C + c.dz);
    BallMoved({100, c.y, z}, {-50, c.y, z});
    EXPECT_EQ(TestGoalFrameHit(z, c.y), c.hit) << c.dz << " " << c.y;
  }
  // Only a ball that crossed a goal line this tick meets the frame.
  BallMoved({-10, 650, C}, {-50, 650, C});
  EXPECT_EQ(TestGoalFrameHit(C, 650), 0);
  BallMoved({L - 10, 650, C}, {L, 650, C});
  EXPECT_EQ(TestGoalFrameHit(C, 650), 2);
}

TEST_F(GoalsTest, AShotOffTheBarIsPushedUpOrDownByOneDraw) {
  for (std::int16_t y : {615, 676, 677, 696}) {
    Goals = GoalsBlock{};
    Match.RestartCode = RESTART_NONE;
    ShotAtLowGoal(C, y);
    Ball.BallState.velocity_y = 1000;
    const std::int32_t kick = PeekRandom() & 2047;
    CheckGoalScored();
    EXPECT_EQ(Goals.CrossbarHit, 1) << y;
    EXPECT_EQ(Ball.BallState.velocity_y, y > 676 ? 1000 + kick : 1000 - kick) << y;
    EXPECT_EQ(Ball.BallState.position.x, 1) << y;
    EXPECT_EQ(Match.TeamScore[0], 0) << y;
  }
  // Over the bar is out of play, and no draw is taken.
  Goals = GoalsBlock{};
  Match.RestartCode = RESTART_NONE;
  Match.PossessionTeam = 0;
  ShotAtLowGoal(C, 697);
  const MatchRandomBlock before = MatchRandom;
  CheckGoalScored();
  EXPECT_EQ(Match.RestartCode, RestartForTeam(RESTART_GOAL_KICK, 1));
  EXPECT_EQ(std::memcmp(&before, &MatchRandom, sizeof before), 0);
}

TEST_F(GoalsTest, AGoalAtTheFarEndIsTeamOnes) {
  BallMoved({L - 100, 100, C}, {L + 50, 100, C});
  CheckGoalScored();
  EXPECT_EQ(Match.TeamScore[1], 1);
  EXPECT_EQ(Match.TeamScore[0], 0);
  EXPECT_EQ(Goals.GoalMouthState, 1);
}

TEST_F(GoalsTest, OverTheLineGivesAGoalKickOrACornerByEndAndPossession) {
  struct Case {
    std::int32_t end;
    std::int16_t possession;
    std::int16_t restart;
    std::int16_t corners0, corners1;
  } cases[] = {
      {0, 0, 18, 0, 0},
      {0, 1, 4, 1, 0},
      {1, 0, 20, 0, 1},
      {1, 1, 2, 0, 0},
  };
  for (const Case& c : cases) {
    Goals = GoalsBlock{};
    Match.TeamCorners[0] = Match.TeamCorners[1] = 0;
    Match.PossessionTeam = c.possession;
    Match.KickFlag = 1;
    Heard.remarks.clear();
    BallOverGoalLine(c.end);
    EXPECT_EQ(Match.RestartCode, c.restart) << c.end << c.possession;
    EXPECT_EQ(Match.TeamCorners[0], c.corners0) << c.end << c.possession;
    EXPECT_EQ(Match.TeamCorners[1], c.corners1) << c.end << c.possession;
    EXPECT_EQ(Match.KickFlag, 0);
    EXPECT_EQ(Goals.GoalMouthState, -1);
    // The goal line itself remarks only at penalties; what is heard is the
    // restart's own call (1 a corner, 2 a goal kick).
    const std::int32_t call = (c.restart & 15) == RESTART_CORNER ? 1 : 2;
    EXPECT_EQ(Heard.remarks, std::vector<std::int32_t>{call}) << c.end << c.possession;
  }
}

TEST_F(GoalsTest, AMissedPenaltyIsRemarkedHighOrWide) {
  for (std::int16_t y : {614, 615}) {
    Goals = GoalsBlock{};
    Heard.remarks.clear();
    Match.PenaltyTimer = 1;
    Ball.BallState.position = {-50, y, C + 2000};
    // Besides the miss, the goal kick's own call (2) is heard each time.
    const auto misses = [] {
      return std::count_if(Heard.remarks.begin(), Heard.remarks.end(),
                           [](std::int32_t e) { return e == 58 || e == 59; });
    };
    BallOverGoalLine(0);
    ASSERT_EQ(misses(), 1);
    EXPECT_EQ(Heard.remarks[0], y > 614 ? 59 : 58);
    // Only the first tick over the line is remarked.
    BallOverGoalLine(0);
    EXPECT_EQ(misses(), 1);
  }
}

TEST_F(GoalsTest, AShootOutMissOnlyStartsTheStoppageTimer) {
  Match.PeriodCode = PERIOD_SHOOT_OUT;
  Match.PossessionTeam = 0;
  Match.PenaltyTimer = 5;
  ShootOut.ShootOutKicks[0] = 1;  // side 0's first kick: an odd count
  BallMoved({100, 100, C + 2000}, {-50, 100, C + 2000});
  CheckShootOutGoal();
  EXPECT_EQ(Match.StoppageTimer, 1);
  EXPECT_EQ(Match.RestartCode, RESTART_NONE);
  EXPECT_EQ(Match.TeamCorners[0] + Match.TeamCorners[1], 0);
  EXPECT_EQ(Match.PenaltyTimer, 0);
  EXPECT_EQ(Goals.GoalMouthState, -1);
  EXPECT_EQ(ShootOut.ShootOutBallInNet[1], 1);
  EXPECT_EQ(ShootOut.ShootOutBallInNet[0], 0);
  EXPECT_TRUE(Contains(Heard.remarks, 58));
}

TEST_F(GoalsTest, AShootOutGoalIsCheeredAndLeavesTheRestartAlone) {
  Match.PeriodCode = PERIOD_SHOOT_OUT;
  Match.MatchPlayers[3].team = 0;
  Match.RestartTaker = &Match.MatchPlayers[3];
  ShootOut.ShootOutKicks[0] = 1;
  ShootOut.ShootOutKicks[1] = 1;
  BallMoved({100, 100, C}, {-50, 100, C});
  CheckShootOutGoal();
  EXPECT_EQ(Goals.GoalMouthState, 1);
  EXPECT_EQ(Heard.crowd, std::vector<std::int32_t>{10});
  EXPECT_EQ(Match.RestartCode, RESTART_NONE);
  EXPECT_EQ(Match.TeamScore[0], 0);  // shoot-out goals are not match goals
  EXPECT_EQ(ShootOut.ShootOutBallInNet[0], 1);
  // Back between the lines the mouth is clear again.
  BallMoved({-50, 100, C}, {10, 100, C});
  CheckShootOutGoal();
  EXPECT_EQ(Goals.GoalMouthState, 0);
}

// A kept tick as LastKickRestart reads it: its restart, ball-at-feet word
// and holder.
ReplayFrameWords Kept(std::int16_t restart, std::int16_t kick_flag, std::int16_t holder) {
  ReplayFrameWords frame;
  frame.Objects[0].extra = restart;
  frame.KickFlag = kick_flag;
  frame.HolderIndex = holder;
  return frame;
}

TEST_F(GoalsTest, AThrowInCannotScore) {
  // The ring, newest first: the thrower (record 5) released the ball two
  // ticks ago and nobody has touched it since.
  struct Case {
    std::vector<ReplayFrameWords> ring;
    std::int32_t restart;  // what LastKickRestart reports
  } cases[] = {
      {{Kept(0, 0, 5), Kept(280, 0, 5), Kept(3, 1, 5)}, 3},
      {{Kept(0, 0, 5), Kept(19, 2, 5)}, 19},
      // The holder changed while the ball was free: the tick after it counts.
      {{Kept(0, 0, -1), Kept(19, 0, -1), Kept(19, 2, 5)}, 19},
      {{Kept(0, 0, -1), Kept(0, 0, -1), Kept(19, 2, 5)}, 0},
      // Someone else had it at his feet after the throw.
      {{Kept(0, 0, 7), Kept(0, 1, 7), Kept(3, 1, 5)}, 0},
      // The ring runs out.
      {{Kept(0, 0, 5), Kept(280, 0, 5)}, 0},
      {{}, 0},
  };
  for (const Case& c : cases) {
    Heard.ring = c.ring;
    EXPECT_EQ(LastKickRestart(), c.restart) << c.ring.size();
  }

  // Thrown straight between the posts: a goal kick or a corner, never a goal.
  for (std::int16_t possession : {0, 1}) {
    Goals = GoalsBlock{};
    Match.RestartCode = RESTART_NONE;
    Match.PossessionTeam = possession;
    Heard.ring = {Kept(0, 0, 5), Kept(280, 0, 5), Kept(3, 1, 5)};
    ShotAtLowGoal(C, 100);
    CheckGoalScored();
    EXPECT_EQ(Match.TeamScore[0], 0);
    EXPECT_EQ(Match.RestartCode, possession == 0 ? 18 : 4);
  }
  // Once another player has played it, it can.
  Goals = GoalsBlock{};
  Match.RestartCode = RESTART_NONE;
  Heard.ring = {Kept(0, 0, 7), Kept(0, 1, 7), Kept(3, 1, 5)};
  ShotAtLowGoal(C, 100);
  CheckGoalScored();
  EXPECT_EQ(Match.TeamScore[0], 1);
}

TEST_F(GoalsTest, ABallInTheNetStaysInAndOneOutsideStaysOut) {
  // Each net panel met from inside and from outside the goal at x = 0, and
  // the back nets of both goals; where the ball is left and what is pushed.
  struct Case {
    std::int32_t mouth;
    Point3 from, to;
    const char* panel;
    Point3 kept;
  } cases[] = {
      {1, {-400, 100, C}, {-480, 100, C}, "back", {-459, 100, C}},
      {-1, {-480, 100, C}, {-440, 100, C}, "back", {-461, 100, C}},
      {1, {static_cast<std::int16_t>(L + 400), 100, C},
       {static_cast<std::int16_t>(L + 480), 100, C}, "back",
       {static_cast<std::int16_t>(L + 459), 100, C}},
      {1, {-200, 100, C + 900}, {-200, 100, C + 950}, "z+", {-200, 100, C + 933}},
      {-1, {-200, 100, C + 1000}, {-200, 100, C + 900}, "z+", {-200, 100, C + 935}},
      {1, {-200, 100, C - 900}, {-200, 100, C - 950}, "z-", {-200, 100, C - 933}},
      {-1, {-200, 100, C - 1000}, {-200, 100, C - 900}, "z-", {-200, 100, C - 935}},
      {1, {-200, 600, C}, {-200, 630, C}, "roof", {-200, 613, C}},
      {-1, {-200, 700, C}, {-200, 600, C}, "roof", {-200, 615, C}},
  };
  for (const Case& c : cases) {
    Heard.nets.clear();
    Goals.GoalMouthState = c.mouth;
    Match.RestartCode = RESTART_NONE;
    BallMoved(c.from, c.to);
    Ball.BallState.velocity_x = (c.to.x - c.from.x) * 256;
    Ball.BallState.velocity_y = (c.to.y - c.from.y) * 256;
    Ball.BallState.velocity_z = (c.to.z - c.from.z) * 256;
    CollideBallWithNets();
    ASSERT_EQ(Heard.nets.size(), 1u) << c.panel << c.mouth;
    EXPECT_EQ(Heard.nets[0], c.panel);
    const Point3& at = Ball.BallState.position;
    EXPECT_EQ(at.x, c.kept.x) << c.panel << c.mouth;
    EXPECT_EQ(at.y, c.kept.y) << c.panel << c.mouth;
    EXPECT_EQ(at.z, c.kept.z) << c.panel << c.mouth;
    // The same crossing is not found again.
    const Point3& before = Ball.BallState.previous_position;
    EXPECT_TRUE(before.x == at.x && before.y == at.y && before.z == at.z);
  }
  // Between the goal lines the nets are not looked at.
  Heard.nets.clear();
  Goals.GoalMouthState = 0;
  BallMoved({-400, 100, C}, {-480, 100, C});
  CollideBallWithNets();
  EXPECT_TRUE(Heard.nets.empty());
}

TEST_F(GoalsTest, TheNetSlowsTheBallAndOnlyAFastOneIsHeard) {
  for (std::int32_t speed : {16000, 16001}) {
    Heard.sounds.clear();
    Goals.GoalMouthState = 1;
    Ball.ball_speed = speed;
    Ball.spin[0] = 77;
    BallMoved({-400, 100, C}, {-480, 100, C});
    Ball.BallState.velocity_x = -80 * 256;
    Ball.BallState.velocity_y = 800;
    Ball.BallState.velocity_z = 800;
    CollideBallWithNets();
    EXPECT_EQ(Heard.sounds, speed > 16000 ? std::vector<std::int32_t>{10}
                                          : std::vector<std::int32_t>{});
    EXPECT_EQ(Ball.BallState.velocity_x, 10 * 256);
    EXPECT_EQ(Ball.BallState.velocity_y, 100);
    EXPECT_EQ(Ball.BallState.velocity_z, 100);
    EXPECT_EQ(Ball.spin[0], 0);
  }
  // Dropping onto the roof from outside, the ball bounces at full pace.
  Goals.GoalMouthState = -1;
  BallMoved({-200, 700, C}, {-200, 600, C});
  Ball.BallState.velocity_x = 800;
  Ball.BallState.velocity_y = -100 * 256;
  CollideBallWithNets();
  EXPECT_EQ(Ball.BallState.velocity_y, 100 * 256);
  EXPECT_EQ(Ball.BallState.velocity_x, 800);
}

TEST_F(GoalsTest, TheNetsLeaveABallTheTakersSideHoldsForARestart) {
  PlayerRecord& taker = Match.MatchPlayers[4];
  taker.team = 0;
  Match.BallHolder = &taker;
  Match.KickFlag = 1;
  Match.RestartCode = RESTART_CORNER;
  Goals.GoalMouthState = -1;
  BallMoved({-400, 100, C}, {-480, 100, C});
  CollideBallWithNets();
  EXPECT_TRUE(Heard.nets.empty());
  Match.KickFlag = 0;
  CollideBallWithNets();
  EXPECT_EQ(Heard.nets.size(), 1u);
}

TEST_F(GoalsTest, AShotIntoTheGoalStaysInTheNetTickAfterTick) {
  Match.RestartCode = RESTART_NONE;
  Ball.BallState.position = {300, 300, C};
  Ball.BallState.previous_position = Ball.BallState.position;
  Ball.BallState.velocity_x = -90 * 256;
  Ball.BallState.velocity_y = 3 * 256;
  Ball.BallState.velocity_z = 25 * 256;
  int ticks_in_goal = 0;
  for (int tick = 0; tick < 60; ++tick) {
    UpdateBall();
    const Point3& at = Ball.BallState.position;
    if (Goals.GoalMouthState == 1) {
      ++ticks_in_goal;
      EXPECT_LT(at.x, 0) << tick;
      EXPECT_GT(at.x, -460) << tick;
      EXPECT_LT(std::abs(at.z - C), 934) << tick;
      EXPECT_LT(at.y, 614) << tick;
    }
  }
  EXPECT_GT(ticks_in_goal, 40);
  EXPECT_EQ(Match.TeamScore[0], 1);
  EXPECT_FALSE(Heard.nets.empty());
}

TEST_F(GoalsTest, ABallRollingAgainstTheOutsideOfTheNetStaysOutside) {
  Match.RestartCode = RESTART_NONE;
  Match.PossessionTeam = 0;
  Ball.BallState.position = {-200, 0, C + 1200};
  Ball.BallState.previous_position = Ball.BallState.position;
  Ball.BallState.velocity_z = -40 * 256;
  for (int tick = 0; tick < 40; ++tick) {
    UpdateBall();
    EXPECT_GT(Ball.BallState.position.z, C + 934) << tick;
  }
  EXPECT_EQ(Goals.GoalMouthState, -1);
  EXPECT_EQ(Match.RestartCode, RestartForTeam(RESTART_GOAL_KICK, 1));
  EXPECT_FALSE(Heard.nets.empty());
}

}  // namespace
