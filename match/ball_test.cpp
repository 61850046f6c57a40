/*
 * Exercises kicks, flight, bounce, aftertouch, path prediction, ball holding and the intercept
 * search on exact integer results. The functions under test work on the global Ball and Match
 * blocks, so a test writes those blocks, calls a function and reads them back. A step overwrites
 * position and velocity, which is why Place is called again before a second measurement. Ball
 * velocities carry eight fraction bits more than positions, and factors such as sines and
 * restitution take 4096 as one. The intercept search reads the predicted path, so PredictBallPath
 * has to run before it.
 */
#include "match/ball.h"

#include <gtest/gtest.h>

#include <cstring>

#include "match/geometry.h"
#include "match/match_fixture_test_support.h"
#include "match/player_animation.h"

namespace {

class BallTest : public ::testing::Test, public MatchFixture {
 protected:
  // Sets position and velocity and nothing else: spin, aftertouch clock, bend sign and wind keep
  // what the test gave them. A velocity of 256 is one position unit a tick.
  void Place(Point3 at, std::int32_t vx, std::int32_t vy, std::int32_t vz) {
    Ball.BallState.position = at;
    Ball.BallState.velocity_x = vx;
    Ball.BallState.velocity_y = vy;
    Ball.BallState.velocity_z = vz;
  }
  // Uses record 9 on each call, so a second call changes the same player's shooting and puts the
  // aftertouch clock back to 0.
  PlayerRecord& Kicker(std::int16_t shooting) {
    PlayerRecord& p = Match.MatchPlayers[9];
    p.index = 9;
    p.shooting = shooting;
    Ball.LastStriker = &p;
    Ball.aftertouch_tick = 0;
    return p;
  }
};

TEST_F(BallTest, KickVelocityFollowsTheWorkedExample) {
  std::int32_t out[4] = {};
  ComputeKickVelocity(out, 8000, 0, 0);
  EXPECT_EQ(out[0], 402);
  EXPECT_EQ(out[1], 0);
  // A low kick keeps the whole horizontal speed; a steeper one loses less drag.
  ComputeKickVelocity(out, 8000, 300, 0);
  EXPECT_EQ(out[0], 402);
  // The vertical part is the sine's share of the full 402, with 4096 as one.
  EXPECT_EQ(out[1], (SinOf(300, 4096) * 402) >> 12);
  EXPECT_GT(out[1], 0);
  // At 300 the horizontal part was still 402 and here it is 367, so the two calls bracket the
  // angle where the reduction begins.
  ComputeKickVelocity(out, 8000, 341, 0);
  EXPECT_EQ(out[0], 367);
}

TEST_F(BallTest, SpreadAlwaysMakesAKickALittleHarderAndDrawsTwice) {
  std::int32_t plain[4] = {};
  ComputeKickVelocity(plain, 20000, 300, 0);
  ASSERT_GT(plain[1], 0);
  for (std::uint8_t seed = 1; seed < 60; ++seed) {
    SeedRandom(seed);
    // Works out the state two draws after the seed without spending them: the swaps leave the
    // advanced state in the copy and the freshly seeded one live. The kick below then starts from
    // the seed, and equal states afterwards prove that it drew exactly twice.
    MatchRandomBlock after = MatchRandom;
    std::swap(MatchRandom, after);
    NextRandom();
    NextRandom();
    std::swap(MatchRandom, after);
    std::int32_t out[4] = {};
    ComputeKickVelocity(out, 20000, 300, 1);
    EXPECT_EQ(std::memcmp(after.MatchRandomState, MatchRandom.MatchRandomState, 16), 0);
    // The spread adds between one 71st and one eighth to each part. A part of 1000 would have to
    // land in 1014 to 1125.
    EXPECT_GE(out[0], plain[0] + plain[0] / 71);
    EXPECT_LE(out[0], plain[0] + plain[0] / 8);
    EXPECT_GE(out[1], plain[1] + plain[1] / 71);
    EXPECT_LE(out[1], plain[1] + plain[1] / 8);
  }
}

TEST_F(BallTest, ABallDroppedLowComesToRestAtOnce) {
  // One step takes the ball from height 31 straight to the ground with no speed left, so no bounce
  // follows.
  Place({1000, 31, 1000}, 0, 0, 0);
  StepBallPhysics(0);
  EXPECT_EQ(Ball.BallState.position.y, 0);
  EXPECT_EQ(Ball.BallState.velocity_y, 0);
}

TEST_F(BallTest, ABallDroppedFromHigherFallsAndBounces) {
  Place({1000, 1000, 1000}, 0, 0, 0);
  int ticks = 0;
  // The limit ends the loop if the ball never lands. The count carries on into the second loop, so
  // fall and bounce together must fit in 100 ticks.
  while (Ball.BallState.position.y > 0 && ticks < 100) {
    StepBallPhysics(0);
    ++ticks;
  }
  ASSERT_LT(ticks, 100);
  // The step that would go below the ground bounces it back up.
  while (Ball.BallState.velocity_y <= 0 && ticks < 100) {
    StepBallPhysics(0);
    ++ticks;
  }
  EXPECT_GT(Ball.BallState.velocity_y, 0);
  EXPECT_EQ(Ball.BallState.position.y, 0);
}

TEST_F(BallTest, TheBounceKeepsTheShareTheWeatherGives) {
  struct Case {
    std::uint8_t weather;
    std::int32_t restitution;
    std::int32_t friction;
  } cases[] = {{0, 2580, 4000}, {1, 2580, 4000}, {2, 2068, 4063}, {7, 2068, 4063},
               {3, 2324, 3744}, {8, 2324, 3744}, {9, 2580, 4000}};
  for (const Case& c : cases) {
    // Clears what the previous case left in the ball. The constants must be set after this, or the
    // reset would wipe them.
    Ball = BallBlock{};
    settings_.Weather = c.weather;
    SetPitchConditionConstants();
    EXPECT_EQ(Ball.Restitution, c.restitution);
    EXPECT_EQ(Ball.BounceFriction, c.friction);
    Place({1000, 1, 1000}, 0, -1000, 0);  // (1 << 8) - 1000 < 0: a bounce
    StepBallPhysics(0);
    // On the bounce tick the air step follows: drag and gravity.
    const std::int32_t kept = (1000 * c.restitution) >> 12;
    // Weather 0 gives 1000 * 2580 >> 12 = 629 kept, then 18 of drag and 2048 of gravity come off,
    // which leaves -1437. The velocity is negative again although the ball did bounce.
    EXPECT_EQ(Ball.BallState.velocity_y, kept - ((kept * 120) >> 12) - 2048) << int(c.weather);
    EXPECT_EQ(Ball.BallState.position.y, 0);
  }
}

TEST_F(BallTest, ARollingBallStopsInEachAxisBelow32) {
  // The x speed of 31 is cut to 0 before it can move the ball, so x stays at 1000, while z is
  // judged separately and rolls on.
  Place({1000, 0, 1000}, 31, 0, 5000);
  StepBallPhysics(0);
  EXPECT_EQ(Ball.BallState.velocity_x, 0);
  EXPECT_NE(Ball.BallState.velocity_z, 0);
  EXPECT_EQ(Ball.BallState.position.x, 1000);
  EXPECT_GT(Ball.BallState.position.z, 1000);
}

TEST_F(BallTest, TheWindPushesTheOtherWayInTheSecondHalf) {
  Ball.Wind[0] = 100;
  Ball.Wind[1] = -50;
  for (std::int16_t period : {0, 1, 2, 3}) {
    Match.PeriodCode = period;
    // From rest in the air, one step leaves exactly the wind in the horizontal velocity. Even
    // periods negate it: 100 and -50 become -100 and 50.
    Place({1000, 2000, 1000}, 0, 0, 0);
    StepBallPhysics(0);
    const std::int32_t sign = (period & 1) ? 1 : -1;
    EXPECT_EQ(Ball.BallState.velocity_x, sign * 100) << period;
    EXPECT_EQ(Ball.BallState.velocity_z, sign * -50) << period;
  }
}

TEST_F(BallTest, AComputerKickBendsLessForABetterShooter) {
  Match.MatchClock = 700;
  Kicker(256);
  Place({1000, 500, 1000}, 8000, 0, 0);
  ApplyAftertouch();
  EXPECT_EQ(Ball.BallState.velocity_x, 8000);  // a perfect shooter does not bend
  EXPECT_EQ(Ball.BallState.velocity_z, 0);
  EXPECT_EQ(Ball.aftertouch_tick, 1);

  Kicker(56);
  Place({1000, 500, 1000}, 8000, 0, 0);
  ApplyAftertouch();
  const std::int32_t early = std::abs(Ball.BallState.velocity_z);
  EXPECT_GT(early, 0);
  // Tick 20 is still inside the aftertouch window but near its end, so the bend must be weaker
  // than at tick 0.
  Ball.aftertouch_tick = 20;
  Place({1000, 500, 1000}, 8000, 0, 0);
  ApplyAftertouch();
  EXPECT_LT(std::abs(Ball.BallState.velocity_z), early);  // the bend falls over 25 ticks
}

TEST_F(BallTest, AftertouchEndsAfter25Ticks) {
  Kicker(56);
  Ball.aftertouch_tick = 25;
  // A sign left over from an earlier bend, to show that the expired aftertouch clears it and
  // leaves the clock at 25.
  Ball.bend_sign = 1;
  Place({1000, 500, 1000}, 8000, 0, 0);
  ApplyAftertouch();
  EXPECT_EQ(Ball.BallState.velocity_z, 0);
  EXPECT_EQ(Ball.bend_sign, 0);
  EXPECT_EQ(Ball.aftertouch_tick, 25);
}

TEST_F(BallTest, AHumanKickerSteersByHisOptionAndStick) {
  struct Case {
    std::uint16_t options;
    std::int16_t restart;
    // Restart codes 7 and 23 stop the bend even with option 3, which bends in open play.
    bool bends;
  } cases[] = {{0, 0, false}, {1, 0, true}, {2, 0, true}, {3, 0, true}, {3, 7, false},
               {3, 23, false}};
  std::int32_t half = 0;
  std::int32_t three_quarters = 0;
  for (const Case& c : cases) {
    // Removes the controller set-up of the previous case, so that each case sees its own options
    // alone.
    ControllerSlots = ControllersBlock{};
    PlayerRecord& kicker = Kicker(200);
    Control(kicker, 1, c.options);
    ControllerSlots.Controllers[1].Inputs[0].AxisZ = 4096;  // the stick held down
    Match.RestartCode = c.restart;
    Ball.bend_sign = 0;
    Place({1000, 500, 1000}, 8000, 0, 0);
    ApplyAftertouch();
    EXPECT_EQ(Ball.BallState.velocity_z != 0, c.bends) << c.options << " " << c.restart;
    if (c.options == 1 && c.restart == 0) half = std::abs(Ball.BallState.velocity_z);
    if (c.options == 2) three_quarters = std::abs(Ball.BallState.velocity_z);
  }
  EXPECT_LT(half, three_quarters);
}

TEST_F(BallTest, ABendOnceStartedCannotBeReversed) {
  PlayerRecord& kicker = Kicker(200);
  Control(kicker, 0, 3);
  ControlInput& input = ControllerSlots.Controllers[0].Inputs[0];
  input.AxisZ = 4096;
  Place({1000, 500, 1000}, 8000, 0, 0);
  ApplyAftertouch();
  const std::int32_t first = Ball.BallState.velocity_z;
  const std::int16_t sign = Ball.bend_sign;
  ASSERT_NE(sign, 0);
  // Well inside the 25 ticks, so the kick still bends and the sign can be compared.
  Ball.aftertouch_tick = 10;
  input.AxisZ = -4096;  // the other way, too late
  Place({1000, 500, 1000}, 8000, 0, 0);
  ApplyAftertouch();
  EXPECT_EQ(Ball.bend_sign, sign);
  // A positive product means both bends go the same way. It is taken in 64 bits so that it cannot
  // overflow.
  EXPECT_GT(static_cast<std::int64_t>(Ball.BallState.velocity_z) * first, 0);
}

TEST_F(BallTest, PredictionSlot24IsThePresentBall) {
  Place({1000, 300, 2000}, 2560, 1000, -512);
  Ball.BallState.fourth_word = 77;
  BallBlock stepped = Ball;
  {
    // StepBall works on the global ball, so the copy is swapped in for one step and out again.
    // That gives the expected first prediction and leaves the live ball untouched.
    std::swap(Ball, stepped);
    StepBall(1);
    std::swap(Ball, stepped);
  }
  const BallBlock before = Ball;
  PredictBallPath();
  const BallPredictionEntry& now = GetPredictedBall(24);
  EXPECT_EQ(now.position.x, 1000);
  EXPECT_EQ(now.position.y, 300);
  EXPECT_EQ(now.position.z, 2000);
  EXPECT_EQ(now.velocity_x, 2560);
  EXPECT_EQ(now.fourth_word, 77);
  // Argument 0 is the ball one step ahead, while 24 gave the ball as it stands now.
  const BallPredictionEntry& next = GetPredictedBall(0);
  EXPECT_EQ(next.position.x, stepped.BallState.position.x);
  EXPECT_EQ(next.position.y, stepped.BallState.position.y);
  EXPECT_EQ(next.velocity_y, stepped.BallState.velocity_y);
  EXPECT_EQ(Ball.prediction_head, 1);
  // The live ball is as it was.
  EXPECT_EQ(Ball.BallState.position.x, before.BallState.position.x);
  EXPECT_EQ(Ball.BallState.velocity_y, before.BallState.velocity_y);
  EXPECT_EQ(Ball.aftertouch_tick, before.aftertouch_tick);
  EXPECT_EQ(Ball.prediction_mode, 0);
}

TEST_F(BallTest, ThePredictionNeverSeesAHeldBall) {
  PlayerRecord& holder = Match.MatchPlayers[5];
  holder.position = {5000, 0, 5000};
  holder.action_class = ACTION_DOUBLE_STEP_RUN;
  holder.facing_cos = 4096;
  Match.BallHolder = &holder;
  Match.KickFlag = 1;
  Place({1000, 0, 1000}, 2560, 0, 0);
  PredictBallPath();
  // At 2560 the ball covers about 10 units a tick, so it is still close to 1000 here. A prediction
  // that obeyed the holder would put it near 5000.
  EXPECT_GT(GetPredictedBall(5).position.x, 1000);
  EXPECT_LT(GetPredictedBall(5).position.x, 2000);  // nowhere near the holder
  EXPECT_EQ(Match.BallHolder, &holder);
  EXPECT_EQ(Match.KickFlag, 1);
}

TEST_F(BallTest, AHeldBallFollowsItsHolder) {
  PlayerRecord& holder = Match.MatchPlayers[14];
  holder.team = 1;
  holder.position = {5000, 0, 5000};
  holder.velocity = {3, 0, -2};
  holder.facing_cos = 0;
  holder.facing_sin = -4096;  // facing +z
  holder.action_class = ACTION_DOUBLE_STEP_RUN;
  Match.BallHolder = &holder;
  Match.KickFlag = 2;
  Place({1000, 40, 1000}, 0, 0, 0);
  StepBall(0);
  EXPECT_EQ(Ball.BallState.position.x, 5000);
  // The z offset is minus the sine, so a sine of -4096 puts the whole 128 on the +z side.
  EXPECT_EQ(Ball.BallState.position.z, 5128);  // 128 in front
  EXPECT_EQ(Ball.BallState.position.y, 0);
  // The ball takes over the holder's velocity, shifted by 8 to reach its finer unit.
  EXPECT_EQ(Ball.BallState.velocity_x, 3 << 8);
  EXPECT_EQ(Ball.BallState.velocity_z, -2 << 8);
  EXPECT_EQ(Match.PossessionTeam, 1);
  EXPECT_EQ(Ball.BallState.previous_position.x, 1000);

  // A dribble swings the ball out to 256 in mid-cycle.
  holder.action_class = ACTION_DRIBBLE;
  holder.clip = 42;
  holder.clip_clock = 2048;
  StepBall(0);
  EXPECT_EQ(Ball.BallState.position.z, 5000 + 256);
}

TEST_F(BallTest, StoppingTheBallEndsAftertouch) {
  Place({1000, 0, 1000}, 500, 600, 700);
  Ball.spin[0] = 5;
  Ball.roll_rate = 9;
  Ball.aftertouch_tick = 3;
  StopBall();
  EXPECT_EQ(Ball.BallState.velocity_x | Ball.BallState.velocity_y | Ball.BallState.velocity_z, 0);
  EXPECT_EQ(Ball.spin[0], 0);
  EXPECT_EQ(Ball.roll_rate, 0);
  EXPECT_EQ(Ball.aftertouch_tick, kNoAftertouch);
}

TEST_F(BallTest, TheInterceptSlotIsTheFirstTheRunnerCanReach) {
  PlayerRecord& p = Match.MatchPlayers[2];
  p.position = {1000, 0, 1000};
  p.pace = 0;  // (256 x 816 >> 8) / 13 = 62 a tick
  // The ball is 40 away and he runs 62 a tick, so the whole-number division gives 0 ticks and the
  // slot is the head itself.
  Place({1000, 0, 1040}, 0, 0, 0);
  PredictBallPath();
  std::int32_t slot = -1;
  EXPECT_EQ(FindInterceptSlot(p, &slot), 0);
  EXPECT_EQ(slot, Ball.prediction_head);

  Place({1620, 0, 1000}, 0, 0, 0);  // 620 away: ten ticks of running
  PredictBallPath();
  const std::int32_t t = FindInterceptSlot(p, &slot);
  EXPECT_EQ(t, 10);
  // 620 / 62 = 10 ticks, counted on from the head and wrapped at the end of the ring.
  EXPECT_EQ(slot, (Ball.prediction_head + 10) % kPredictionTicks);
}

}  // namespace
