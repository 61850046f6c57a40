#include "match/keeper_save_choice.h"

#include <gtest/gtest.h>

#include "match/ball.h"
#include "match/clip_choice.h"
#include "match/controls/controllers.h"
#include "match/keeper_decisions.h"
#include "match/keeper_saves.h"
#include "match/match_codes.h"
#include "match/match_fixture_test_support.h"
#include "match/pitch_dimensions.h"
#include "match/random_draws_test_support.h"

namespace {

// Team 0's keeper a little in front of his goal line at x = PitchLength,
// facing out of it, and a ball flown along a straight line.
class KeeperSaveChoiceTest : public ::testing::Test, public MatchFixture {
 protected:
  static constexpr std::int16_t kKeeperX = 28000;
  static constexpr std::int16_t kGoalZ = 9216;
  static constexpr std::int16_t kHighPost = kGoalZ + 934;

  KeeperSaveChoiceTest() : keeper_(PlaceRecord(0, {kKeeperX, 0, kGoalZ}, -4096, 0)) {
    KeeperDecisions = KeeperDecisionsBlock{};
    KeeperContactPoint = {};
    for (int team = 0; team < 2; ++team) {
      Match.GoalPosts[team][0] = static_cast<std::int16_t>(team == 0 ? Pitch.PitchLength : 0);
      Match.GoalPosts[team][1] = static_cast<std::int16_t>(kGoalZ - 934);
      Match.GoalPosts[team][2] = kHighPost;
    }
    ResetPlan();
    Match.PossessionTeam = 1;
    keeper_.clip = 126;
  }
  // The ball at `from` moving `step` a tick, and its prediction along the
  // straight line (the ring's head at `head`).
  static void FlyBall(Point3 from, Point3 step, std::int32_t head = 0) {
    Ball.BallState.position = from;
    Ball.BallState.velocity_x = step.x * 256;
    Ball.BallState.velocity_y = step.y * 256;
    Ball.BallState.velocity_z = step.z * 256;
    Ball.prediction_head = head;
    for (std::int32_t n = 0; n < kPredictionTicks; ++n) {
      const std::int32_t ahead = n == kPredictionTicks - 1 ? 0 : n + 1;  // the last is now
      Point3& p = Ball.BallPrediction[(head + n) % kPredictionTicks].position;
      p.x = static_cast<std::int16_t>(from.x + ahead * step.x);
      p.y = static_cast<std::int16_t>(from.y + ahead * step.y);
      p.z = static_cast<std::int16_t>(from.z + ahead * step.z);
    }
  }
  // A shot at x 400 a tick that crosses his line at `crossing_z` four
  // ticks from now, keeping its height.
  static void Shoot(std::int16_t crossing_z, std::int16_t height) {
    FlyBall({26000, height, crossing_z}, {400, 0, 0});
  }
  static void ResetPlan() {
    for (auto& plan : KeeperDecisions.KeeperSavePlans) plan[0] = plan[1] = plan[2] = -1;
  }
  std::int16_t* Plan() { return KeeperDecisions.KeeperSavePlans[0]; }
  void SetStick(std::int16_t x, std::int16_t z) {
    ControllerRecord& slot = ControllerSlots.Controllers[0];
    slot.Inputs[slot.RingIndex].AxisX = x;
    slot.Inputs[slot.RingIndex].AxisZ = z;
  }
  PlayerRecord& keeper_;
};

TEST_F(KeeperSaveChoiceTest, AShotPassingAPostByMoreThan768IsWide) {
  struct Case {
    std::int16_t beyond_post;
    std::int16_t height;
    std::int32_t crossing;
  } cases[] = {
      {768, 100, -(kHighPost + 768 - kGoalZ)},  // on target: how far out to his left
      {769, 100, -16000},
      {-768, 100, -(kHighPost - 768 - kGoalZ)},
      // High balls: over the bar up to 800, not worth a dive beyond.
      {0, 614, -(kHighPost - kGoalZ)},
      {0, 615, -16001},
      {0, 800, -16001},
      {0, 801, -16000},
      {769, 700, -16000},
  };
  for (const Case& c : cases) {
    ResetPlan();
    Shoot(static_cast<std::int16_t>(kHighPost + c.beyond_post), c.height);
    EXPECT_EQ(FindSaveCrossing(keeper_, Plan()), c.crossing) << c.beyond_post << " " << c.height;
    // The plan names the ring entry of the crossing, found or not off target.
    EXPECT_EQ(Plan()[0], c.crossing > -16000 ? 4 : -1) << c.beyond_post << " " << c.height;
    EXPECT_EQ(Plan()[3], 0);
  }
  // The other post, and the prediction ring turned: the entry is counted
  // from its head.
  ResetPlan();
  FlyBall({26000, 100, static_cast<std::int16_t>(kGoalZ - 934 - 768)}, {400, 0, 0}, 23);
  EXPECT_EQ(FindSaveCrossing(keeper_, Plan()), 934 + 768);
  EXPECT_EQ(Plan()[0], (4 + 23) % kPredictionTicks);
}

TEST_F(KeeperSaveChoiceTest, HeWatchesAWideBallAndReachesUpForOneOverTheBar) {
  struct Case {
    std::int16_t beyond_post;
    std::int16_t height;
    bool low_draw;
    std::int16_t clip;
    std::int32_t delay;
    int draws;
  } cases[] = {
      {769, 100, true, 111, 0, 0},
      {769, 614, true, 111, 0, 0},
      {769, 700, true, 124, 20, 1},
      {769, 700, false, 125, 20, 1},
      {0, 700, true, 124, 20, 1},
      {0, 700, false, 125, 20, 1},
  };
  for (const Case& c : cases) {
    ResetPlan();
    Shoot(static_cast<std::int16_t>(kHighPost + c.beyond_post), c.height);
    KeeperDecisions.KeeperVelocityOverride[0] = 33;
    KeeperDecisions.KeeperVelocityOverride[1] = -12;
    ArrangeNextDraw([&](std::int32_t v) { return (v < 16000) == c.low_draw; });
    const MatchRandomBlock before = MatchRandom;
    std::int32_t delay = -1;
    EXPECT_EQ(ChooseSave(keeper_, &delay), c.clip) << c.beyond_post << " " << c.height;
    EXPECT_EQ(delay, c.delay) << c.beyond_post << " " << c.height;
    EXPECT_EQ(DrawsSince(before), c.draws) << c.beyond_post << " " << c.height;
    EXPECT_EQ(KeeperDecisions.KeeperVelocityOverride[0], 0);
    EXPECT_EQ(KeeperDecisions.KeeperVelocityOverride[1], 0);
  }
}

TEST_F(KeeperSaveChoiceTest, ABallMovingAwayFromHisGoalNeverMakesHimDive) {
  FlyBall({27000, 100, kGoalZ}, {-400, 0, 0});
  EXPECT_EQ(FindSaveCrossing(keeper_, Plan()), -32000);
  std::int32_t delay = -1;
  EXPECT_EQ(ChooseSave(keeper_, &delay), -1);
  EXPECT_EQ(delay, 0);
  EXPECT_EQ(keeper_.facing_cos, -4096);

  // Team 1's keeper keeps the goal at x = 0: for him a ball going up the
  // pitch moves away.
  PlayerRecord& other = PlaceRecord(11, {700, 0, kGoalZ}, 4096, 0);
  Match.PossessionTeam = 0;
  FlyBall({2000, 100, kGoalZ}, {400, 0, 0});
  EXPECT_EQ(FindSaveCrossing(other, KeeperDecisions.KeeperSavePlans[1]), -32000);
  // Facing up the pitch, high z is on his right.
  FlyBall({2000, 100, kGoalZ + 50}, {-400, 0, 0});
  EXPECT_EQ(FindSaveCrossing(other, KeeperDecisions.KeeperSavePlans[1]), 50);
}

TEST_F(KeeperSaveChoiceTest, TheDiveWaitsSoThatItsContactMeetsTheBall) {
  // A crossing 50 to his right (his right is low z, facing out of the goal
  // at the high end) three ticks away, at waist height: the standing catch
  // (clip 1), five ticks to its contact.
  ASSERT_EQ(GetTicksToContact(1), 5);
  FlyBall({26400, 300, kGoalZ - 50}, {400, 0, 0});
  std::int32_t delay = -1;
  EXPECT_EQ(ChooseSave(keeper_, &delay), 1);
  EXPECT_EQ(delay, 2);
  EXPECT_EQ(keeper_.mirrored, 0);
  EXPECT_EQ(keeper_.target.x, 26400);  // he aims at the ball

  // To his left: the foot flag is set, and a dive made for the other foot
  // flips it back.
  struct Case {
    std::int16_t z;
    std::int16_t clip;
    std::uint16_t foot;
  } cases[] = {{kGoalZ + 50, 1, 1}, {kGoalZ + 150, 106, 0}, {kGoalZ - 150, 106, 1}};
  for (const Case& c : cases) {
    ResetPlan();
    FlyBall({26400, 300, c.z}, {400, 0, 0});
    EXPECT_EQ(ChooseSave(keeper_, &delay), c.clip) << c.z;
    EXPECT_EQ(keeper_.mirrored, c.foot) << c.z;
  }

  // His own side has the ball: no save.
  ResetPlan();
  Match.PossessionTeam = 0;
  FlyBall({26400, 300, kGoalZ - 50}, {400, 0, 0});
  EXPECT_EQ(ChooseSave(keeper_, &delay), -1);
}

TEST_F(KeeperSaveChoiceTest, TooEarlyADiveIsLeftForLater) {
  // The low dive (clip 8) has 10 ticks to its contact: a crossing up to
  // 10 / 2 + 10 / 4 = 7 ticks away is dived for.
  ASSERT_EQ(GetTicksToContact(8), 10);
  struct Case {
    std::int16_t from_x;
    std::int16_t clip;
    std::int32_t delay;
  } cases[] = {{24800, 8, 3}, {24400, -1, 0}};
  for (const Case& c : cases) {
    ResetPlan();
    FlyBall({c.from_x, 50, kGoalZ - 300}, {400, 0, 0});
    std::int32_t delay = -1;
    EXPECT_EQ(ChooseSave(keeper_, &delay), c.clip) << c.from_x;
    EXPECT_EQ(delay, c.delay) << c.from_x;
  }
}

TEST_F(KeeperSaveChoiceTest, AtTheCrossingTickHeDivesOnlyWhenNotTooFarToTheSide) {
  // The ball crosses his line within the coming tick 84 to his left: the
  // scoop (clip 123).
  struct Case {
    std::int32_t lateral_gap;
    std::int16_t clip;
    std::int32_t delay;
    std::int16_t plan_index;
  } cases[] = {
      {138, -1, 0, 0},
      {-138, -1, 0, 0},
      {137, 123, GetTicksToContact(123) - 1, 1},
      {-20, 123, GetTicksToContact(123) - 1, 1},
  };
  for (const Case& c : cases) {
    ResetPlan();
    keeper_.facing_cos = -4096;
    keeper_.facing_sin = 0;
    FlyBall({27900, 100, kGoalZ + 84}, {200, 0, 0});
    KeeperDecisions.KeeperLateralGap = c.lateral_gap;
    std::int32_t delay = -1;
    EXPECT_EQ(ChooseSave(keeper_, &delay), c.clip) << c.lateral_gap;
    EXPECT_EQ(delay, c.delay) << c.lateral_gap;
    EXPECT_EQ(Plan()[0], c.plan_index) << c.lateral_gap;
    EXPECT_EQ(keeper_.mirrored, 1) << c.lateral_gap;
  }
}

TEST_F(KeeperSaveChoiceTest, TheDiveTablesBandTheCrossingByHisHeight) {
  struct Case {
    std::uint8_t style;
    std::int16_t height_scale;
    std::int32_t distance;
    std::int16_t ball_height;
    std::int16_t clip;
  } cases[] = {
      // The wider table: bands below 160, 340, 540 and 800 at R = 4096.
      {1, 4096, 159, 300, 1},   {1, 4096, 160, 300, 105}, {1, 4096, 339, 300, 105},
      {1, 4096, 340, 300, 7},   {1, 4096, 539, 300, 7},   {1, 4096, 540, 300, 11},
      {1, 4096, 799, 300, 11},  {1, 4096, 800, 300, -1},  {1, 4096, 800, 0, -1},
      // Its second band has its own middle heights, 150 and 300.
      {1, 4096, 200, 150, 8},   {1, 4096, 200, 151, 105}, {1, 4096, 200, 301, 106},
      {1, 4096, 200, 512, 106}, {1, 4096, 200, 513, 104}, {1, 4096, 200, 768, 104},
      {1, 4096, 200, 769, -1},  {1, 4096, 100, 0, 123},   {1, 4096, 100, 600, 4},
      // The narrower table: bands below 120, 220, 350 and 700.
      {0, 4096, 119, 0, 123},   {0, 4096, 120, 0, 105},   {0, 4096, 219, 0, 105},
      {0, 4096, 220, 0, 8},     {0, 4096, 349, 0, 8},     {0, 4096, 350, 0, 189},
      {0, 4096, 699, 0, 189},   {0, 4096, 700, 0, -1},    {0, 4096, 119, 191, 123},
      {0, 4096, 119, 192, 1},   {0, 4096, 119, 767, 4},   {0, 4096, 119, 768, -1},
      {0, 4096, 200, 287, 105}, {0, 4096, 200, 288, 106}, {0, 4096, 600, 600, 14},
      {0, 4096, 600, 768, -1},  {0, 4096, 300, 512, -1},
      // A smaller keeper's bands are smaller.
      {0, 2048, 59, 0, 123},    {0, 2048, 60, 0, 105},    {1, 2048, 79, 0, 123},
      {1, 2048, 80, 0, 8},
  };
  for (const Case& c : cases) {
    settings_.KeeperDiveStyle[0] = c.style;
    settings_.KeeperDiveStyle[1] = c.style ? 0 : 1;  // the other side's style is not asked
    keeper_.height_scale = c.height_scale;
    Ball.BallPrediction[7].position.y = c.ball_height;
    const MatchRandomBlock before = MatchRandom;
    EXPECT_EQ(ChooseDiveClip(keeper_, 7, c.distance), c.clip)
        << int{c.style} << " R " << c.height_scale << " d " << c.distance << " h " << c.ball_height;
    EXPECT_EQ(DrawsSince(before), 0);
  }
}

TEST_F(KeeperSaveChoiceTest, TheNarrowTablesFarDiveAtChestHeightIsEitherAtEvenOdds) {
  struct Case {
    std::int16_t period;
    std::int32_t distance;
    bool low_draw;
    std::int16_t clip;
  } cases[] = {
      {PERIOD_FIRST_HALF, 600, true, 104},
      {PERIOD_FIRST_HALF, 600, false, 188},
      // At a penalty he goes however far the ball is.
      {PERIOD_SHOOT_OUT, 5000, true, 104},
      {PERIOD_SHOOT_OUT, 5000, false, 188},
      {PERIOD_SHOOT_OUT, 5000, false, 188},
  };
  for (const Case& c : cases) {
    Match.PeriodCode = c.period;
    Ball.BallPrediction[7].position.y = 450;
    ArrangeNextDraw([&](std::int32_t v) { return (v < 16384) == c.low_draw; });
    const MatchRandomBlock before = MatchRandom;
    EXPECT_EQ(ChooseDiveClip(keeper_, 7, c.distance), c.clip) << c.period << " " << c.low_draw;
    EXPECT_EQ(DrawsSince(before), 1);
  }
  EXPECT_EQ(ChooseDiveClip(keeper_, 25, 100), -1);  // no such entry
}

TEST_F(KeeperSaveChoiceTest, AtAPenaltyAUsersKeeperDivesByTheStick) {
  Match.PeriodCode = PERIOD_SHOOT_OUT;
  Control(keeper_, 0, CONTROL_OPTION_SHOOT_OUT_SWAP);
  ASSERT_EQ(GetTicksToContact(189), 12);
  struct Case {
    std::int16_t stick_x, stick_z;
    std::int16_t from_x;  // the crossing comes (28000 - from_x) / 400 - 1 ticks ahead
    std::int16_t clip;
    std::uint16_t foot;
    std::int32_t delay;
    int draws;
  } cases[] = {
      // Left and down: the low dive to his left.
      {-4096, 4096, 26000, 189, 1, 12 - 4, 1},
      {4096, 4096, 26000, 189, 0, 12 - 4, 1},
      {-4096, 0, 26000, 11, 1, GetTicksToContact(11) - 4, 1},
      {-4096, -4096, 26000, 104, 0, GetTicksToContact(104) - 4, 1},  // its foot flipped
      // The stick to one side and a crossing far off: never a negative wait.
      {5000, 0, 19600, 11, 0, 0, 1},
      // No side: he waits until the crossing is under five ticks away.
      {0, 0, 26000, 1, 0, GetTicksToContact(1) - 4, 1},
      {0, 4096, 26000, 123, 0, GetTicksToContact(123) - 4, 1},
      {0, -4096, 26000, 3, 0, GetTicksToContact(3) - 4, 1},
      {0, 0, 25600, -1, 0, 0, 0},
      {0, 4096, 25600, -1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    keeper_.facing_cos = -4096;
    keeper_.facing_sin = 0;
    keeper_.mirrored = 0;
    SetStick(c.stick_x, c.stick_z);
    FlyBall({c.from_x, 100, kGoalZ + 200}, {400, 0, 0});
    const MatchRandomBlock before = MatchRandom;
    std::int32_t delay = -1;
    EXPECT_EQ(ChooseSave(keeper_, &delay), c.clip)
        << c.stick_x << "," << c.stick_z << " " << c.from_x;
    EXPECT_EQ(DrawsSince(before), c.draws) << c.stick_x << "," << c.stick_z;
    if (c.clip < 0) continue;
    EXPECT_EQ(keeper_.mirrored, c.foot) << c.stick_x << "," << c.stick_z;
    EXPECT_EQ(delay, c.delay) << c.stick_x << "," << c.stick_z;
  }
}

TEST_F(KeeperSaveChoiceTest, AtAPenaltyTheComputersKeeperDivesAtRandom) {
  Match.PenaltyTimer = 40;
  struct Case {
    bool first_low;      // the side
    std::int32_t second;  // the clip
    std::int16_t clip;
    std::uint16_t foot;
  } cases[] = {
      {true, 7999, 13, 1},   {false, 8000, 11, 0},  {true, 15999, 11, 1},
      {true, 16000, 104, 0}, {false, 23999, 104, 1}, {false, 24000, 106, 1},
  };
  for (const Case& c : cases) {
    keeper_.mirrored = 0;
    keeper_.facing_cos = -4096;
    keeper_.facing_sin = 0;
    FlyBall({26000, 100, kGoalZ + 200}, {400, 0, 0});
    const std::int32_t second = c.second;
    ASSERT_TRUE(ArrangeNextTwoDraws([&](std::int32_t v) { return (v < 16384) == c.first_low; },
                                    [&](std::int32_t v) {
                                      // The same band of the second draw.
                                      const auto band = [](std::int32_t x) {
                                        return x < 8000 ? 0 : x < 16000 ? 1 : x < 24000 ? 2 : 3;
                                      };
                                      return band(v) == band(second);
                                    }));
    std::int32_t delay = -1;
    EXPECT_EQ(ChooseSave(keeper_, &delay), c.clip) << c.second;
    EXPECT_EQ(keeper_.mirrored, c.foot) << c.second;
    EXPECT_EQ(delay, GetTicksToContact(c.clip) > 4 ? GetTicksToContact(c.clip) - 4 : 0);
  }
  // No crossing: the side is drawn, then nothing.
  FlyBall({20000, 100, kGoalZ}, {0, 0, 10});
  const MatchRandomBlock before = MatchRandom;
  std::int32_t delay = -1;
  EXPECT_EQ(ChooseSave(keeper_, &delay), -1);
  EXPECT_EQ(DrawsSince(before), 1);
}

TEST_F(KeeperSaveChoiceTest, NoSaveIsChosenDuringARestart) {
  Match.RestartCode = RESTART_CORNER;
  Shoot(kGoalZ + 50, 300);
  std::int32_t delay = -1;
  EXPECT_EQ(ChooseSave(keeper_, &delay), -1);
  EXPECT_EQ(delay, 0);
  EXPECT_EQ(NoSaveForOwnBall(3), -1);
}

}  // namespace
