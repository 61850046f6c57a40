/*
 * Drives TryReceiveBall, IsBallTooFast and ReleaseBall against the shared match globals and checks
 * both the return value and the state left behind. The tests that need a player in reach start
 * from one helper that places him and the ball, then change the one or two inputs under test. The
 * reach and speed checks come first, then the bounce, then the choice of clip, following the order
 * in which TryReceiveBall decides. Limits are tested on both sides of the exact value, since the
 * comparisons are strict.
 */
#include "match/ball_reception.h"

#include <gtest/gtest.h>


#include "match/ball_decisions.h"
#include "match/kicks.h"
#include "match/match_fixture_test_support.h"
#include "match/pitch_dimensions.h"
#include "match/player_animation.h"
#include "match/player_movement.h"
#include "match/random_draws_test_support.h"

namespace {
class BallReceptionTest : public ::testing::Test, public MatchFixture {
 protected:
  // These blocks are globals that outlive a test. The reach test ends with ChaseExcluded pointing
  // at record 4, and if that stayed set, TryReceiveBall would return 0 for him in the tests that
  // follow.
  BallReceptionTest() {
    Kicks = KicksBlock{};
    PlayerMovement = PlayerMovementBlock{};
    Pitch = PitchDimensionsBlock{};
  }
  // Record 4 of team 0 with the ball 100 ahead of him on the ground.
  PlayerRecord& Receiver() {
    PlayerRecord& p = Match.MatchPlayers[4];
    p.index = 4;
    p.team = 0;
    p.active = 1;
    p.position = {5000, 0, 5000};
    p.control = 200;
    p.action_class = ACTION_RUN_TO_TARGET;
    // This also puts the ball back on the ground, so a test must set its own height or x after
    // calling Receiver, not before. Velocity, KickFlag and RestartCode are not touched here.
    Ball.BallState.position = {5100, 0, 5000};
    return p;
  }
};

// With a distance of 100, range 101 accepts and range 100 refuses. On his own spot the distance of
// 0 is raised to 1. No clip is asked for, so no row can take the ball and affect the next.
TEST_F(BallReceptionTest, TheBallMustBeInReachInOpenPlay) {
  struct Case {
    const char* name;
    std::int16_t ball_x;
    std::int32_t range;
    std::int16_t restart;
    bool excluded;
    std::int32_t result, distance;
  };
  const Case cases[] = {
      {"in reach", 5100, 101, 0, false, 1, 100},
      {"at the range", 5100, 100, 0, false, 0, 100},
      {"on his own spot", 5000, 192, 0, false, 1, 1},
      {"a restart runs", 5100, 192, 3, false, 0, 100},
      {"kept out of the chase", 5100, 192, 0, true, 0, 100},
  };
  for (const Case& c : cases) {
    PlayerRecord& p = Receiver();
    Ball.BallState.position.x = c.ball_x;
    Match.RestartCode = c.restart;
    PlayerMovement.ChaseExcluded = c.excluded ? &p : nullptr;
    // A value the function can never produce, because it writes at least 1. The distance is stored
    // before the refusals, so the rows that return 0 still expect 100.
    std::int32_t distance = -5;
    EXPECT_EQ(TryReceiveBall(p, nullptr, &distance, c.range) != 0, c.result != 0) << c.name;
    EXPECT_EQ(distance, c.distance) << c.name;
  }
}

// The velocity has an octagonal length of about 110000, above both speed limits for control 200,
// so the ball is too fast whether or not the pass was meant for him.
TEST_F(BallReceptionTest, AFastBallBouncesOffALowPlayerWithOneDraw) {
  PlayerRecord& p = Receiver();
  Ball.BallState.position.y = 300;
  Ball.BallState.velocity_x = -90001;
  Ball.BallState.velocity_z = 40001;
  Match.PossessionTeam = 1;
  const MatchRandomBlock before = MatchRandom;
  // Draws the number in advance, then the state is put back so that TryReceiveBall draws the same
  // one. The state after this draw also proves that exactly one was used.
  const std::int32_t draw = NextRandom();
  const MatchRandomBlock after_one = MatchRandom;
  MatchRandom = before;
  std::int16_t clip = -1;
  std::int32_t distance = 0;
  EXPECT_EQ(TryReceiveBall(p, &clip, &distance, 192), 0);
  EXPECT_TRUE(SameRandomState(MatchRandom, after_one));
  // A quarter of the speed, turned back; the shift rounds down.
  EXPECT_EQ(Ball.BallState.velocity_x, 90001 >> 2);
  // The sign is turned before the shift, and the order matters: -40001 >> 2 is -10001, while
  // shifting first and then negating would give -10000.
  EXPECT_EQ(Ball.BallState.velocity_z, -40001 >> 2);
  // The masked draw runs from 0 to 127, so the vertical velocity lies between -63 * 256 and 64 *
  // 256.
  EXPECT_EQ(Ball.BallState.velocity_y, ((draw & 127) - 63) * 256);
  EXPECT_EQ(Match.PossessionTeam, 0);
  EXPECT_EQ(clip, -1);
  // A bounce changes PossessionTeam but leaves KickFlag at 0, so the ball counts as his side's
  // while still being free to take.
  EXPECT_EQ(Match.KickFlag, 0);
}

TEST_F(BallReceptionTest, AFastBallBouncesOffOnlyBetweenItsHeightLimits) {
  // Above 192 it is too fast to control; from 512 up it passes over him.
  struct Case {
    std::int16_t y;
    bool bounced;
  };
  for (const Case& c : {Case{192, false}, Case{193, true}, Case{511, true}, Case{512, false}}) {
    PlayerRecord& p = Receiver();
    Ball.BallState.position.y = c.y;
    // Set again for each row, because a bounce overwrites the velocity with a quarter of it.
    Ball.BallState.velocity_x = -90001;
    Ball.BallState.velocity_z = 0;
    const MatchRandomBlock before = MatchRandom;
    std::int32_t distance = 0;
    // The two rows that do not bounce return non-zero for different reasons: at 192 the ball is
    // slow enough to control, at 512 it is too fast but above the bounce height.
    EXPECT_EQ(TryReceiveBall(p, nullptr, &distance, 192) != 0, !c.bounced) << c.y;
    EXPECT_EQ(Ball.BallState.velocity_x, c.bounced ? 90001 >> 2 : -90001) << c.y;
    EXPECT_EQ(DrawsSince(before), c.bounced ? 1 : 0) << c.y;
  }
}

// The return for a high fast ball comes before the clip is considered, so even with a clip pointer
// given nothing is written or taken.
TEST_F(BallReceptionTest, AFastBallOverHisHeadIsInReachButNotTaken) {
  PlayerRecord& p = Receiver();
  Ball.BallState.position.y = 512;
  Ball.BallState.velocity_x = -90001;
  const MatchRandomBlock before = MatchRandom;
  std::int16_t clip = -1;
  std::int32_t distance = 0;
  EXPECT_NE(TryReceiveBall(p, &clip, &distance, 192), 0);
  EXPECT_TRUE(SameRandomState(MatchRandom, before));
  EXPECT_EQ(Ball.BallState.velocity_x, -90001);
  EXPECT_EQ(clip, -1);
  EXPECT_EQ(Match.BallHolder, nullptr);
}

TEST_F(BallReceptionTest, TooFastDependsOnWhomThePassWasFor) {
  // Control 200: the pass receiver copes with (100 + 256) x 256 = 91136,
  // anyone else with (50 + 192) x 256 = 61952; and only above 192.
  struct Case {
    bool receiver;
    std::int32_t vx;
    std::int16_t y;
    bool too_fast;
  };
  const Case cases[] = {
      {false, 61952, 300, false}, {false, 61953, 300, true}, {false, -61953, 300, true},
      {false, 61953, 192, false}, {false, 61953, 193, true},  {true, 91136, 300, false},
      {true, 91137, 300, true},
  };
  for (const Case& c : cases) {
    PlayerRecord& p = Receiver();
    Match.PassReceiver = c.receiver ? &p : nullptr;
    Ball.BallState.velocity_x = c.vx;
    Ball.BallState.position.y = c.y;
    EXPECT_EQ(IsBallTooFast(p), c.too_fast) << c.receiver << " " << c.vx << " " << c.y;
  }
  // The speed is the octagonal length of the horizontal velocity.
  PlayerRecord& p = Receiver();
  // The last row left him as the pass receiver. With that limit of 91136, the 61953 below would
  // not be too fast.
  Match.PassReceiver = nullptr;
  Ball.BallState.position.y = 300;
  // Neither component alone passes 61952. The length is the sum less half the smaller one, so only
  // the two together exceed the limit.
  Ball.BallState.velocity_x = 41302;
  Ball.BallState.velocity_z = 41302;  // 82604 - 20651 = 61953
  EXPECT_TRUE(IsBallTooFast(p));
  Ball.BallState.velocity_x = 41300;
  Ball.BallState.velocity_z = 41301;  // 82601 - 20650 = 61951
  EXPECT_FALSE(IsBallTooFast(p));
}

// KickFlag is the team number plus one, so for this team 0 player 1 means his own side and 2 the
// opponents. The stick is tested before his class, and only the standing row leaves the ball
// untaken.
TEST_F(BallReceptionTest, ATakenBallChoosesTheClipByStickAndClass) {
  struct Case {
    const char* name;
    bool stick;
    std::int16_t action_class;
    std::int16_t kick_flag;
    std::int16_t holder_class;  // of the opponent holding it, when kick_flag is 2
    std::int16_t clip;
    bool taken;
  };
  const Case cases[] = {
      {"stick", true, ACTION_RUN_TO_TARGET, 0, 0, 42, true},
      {"from a hold", false, ACTION_DOUBLE_STEP_RUN, 0, 0, 182, true},
      {"standing", false, ACTION_RUN_TO_TARGET, 0, 0, 154, false},
      {"his side's", true, ACTION_RUN_TO_TARGET, 1, 0, 42, true},
      {"an opponent gathering", true, ACTION_RUN_TO_TARGET, 2, ACTION_DOUBLE_STEP_RUN, 42, true},
  };
  for (const Case& c : cases) {
    PlayerRecord& p = Receiver();
    p.action_class = c.action_class;
    PlayerRecord& opponent = Match.MatchPlayers[15];
    opponent.team = 1;
    opponent.action_class = c.holder_class;
    Match.KickFlag = c.kick_flag;
    Match.BallHolder = c.kick_flag == 2 ? &opponent : c.kick_flag == 1 ? &p : nullptr;
    // Starts with the other side, so a taken ball must change it to 0 and the standing row must
    // leave it at 1.
    Match.PossessionTeam = 1;
    Control(p, 0, 0);
    ControllerRecord& slot = ControllerSlots.Controllers[0];
    slot.Inputs[0].AxisX = c.stick ? 4096 : 0;
    slot.LatchedButtons = 3;
    slot.AerialRequest = 1;
    // Only its address matters. The call clears both pointers to it before it goes out of scope at
    // the end of the pass.
    PlayerRecord partner;
    Kicks.ReturnPassPlayer = &partner;
    Match.PassReceiver = &partner;
    Kicks.PassTarget = {7, 8, 9};
    std::int16_t clip = -1;
    std::int32_t distance = 0;
    EXPECT_NE(TryReceiveBall(p, &clip, &distance, 192), 0) << c.name;
    EXPECT_EQ(clip, c.clip) << c.name;
    EXPECT_EQ(slot.LatchedButtons, 0) << c.name;
    EXPECT_EQ(slot.AerialRequest, 0) << c.name;
    EXPECT_EQ(Kicks.ReturnPassPlayer, nullptr) << c.name;
    EXPECT_EQ(Match.PassReceiver, nullptr) << c.name;
    EXPECT_EQ(Kicks.PassTarget.x, 0) << c.name;
    EXPECT_EQ(Kicks.PassTarget.z, 0) << c.name;
    if (c.taken) {
      EXPECT_EQ(Match.KickFlag, 1) << c.name;
      EXPECT_EQ(Match.PossessionTeam, 0) << c.name;
      EXPECT_EQ(Match.BallHolder, &p) << c.name;
    } else {
      // Standing for the ball still clears the latched input and the pass plan, but ownership
      // stays as it was.
      EXPECT_EQ(Match.KickFlag, c.kick_flag) << c.name;
      EXPECT_EQ(Match.PossessionTeam, 1) << c.name;
    }
  }
}

// Each row fails one condition for taking the ball at the feet: no clip pointer, a height exactly
// at the 256 limit, or an opponent holding it in a class other than the gathering one. The result
// is still non-zero, as the ball is in reach.
TEST_F(BallReceptionTest, ABallOutOfHisFeetsReachIsLeftAlone) {
  struct Case {
    const char* name;
    bool clip_wanted;
    std::int16_t ball_y;
    std::int16_t kick_flag;
    std::int16_t holder_class;
  };
  const Case cases[] = {
      {"no clip asked for", false, 0, 0, 0},
      {"at knee height", true, 256, 0, 0},
      {"on an opponent's foot", true, 0, 2, ACTION_DRIBBLE},
  };
  for (const Case& c : cases) {
    PlayerRecord& p = Receiver();
    Ball.BallState.position.y = c.ball_y;
    PlayerRecord& opponent = Match.MatchPlayers[15];
    opponent.team = 1;
    opponent.action_class = c.holder_class;
    Match.KickFlag = c.kick_flag;
    Match.BallHolder = c.kick_flag ? &opponent : nullptr;
    Control(p, 0, 0);
    // The stick is pushed so that a missed check would show as clip 42 and a taken ball.
    ControllerSlots.Controllers[0].Inputs[0].AxisX = 4096;
    ControllerSlots.Controllers[0].LatchedButtons = 3;
    Kicks.PassTarget = {7, 8, 9};
    std::int16_t clip = -1;
    std::int32_t distance = 0;
    EXPECT_NE(TryReceiveBall(p, c.clip_wanted ? &clip : nullptr, &distance, 192), 0) << c.name;
    EXPECT_EQ(clip, -1) << c.name;
    EXPECT_EQ(Match.KickFlag, c.kick_flag) << c.name;
    // The latched buttons and the pass target survive because these returns come before the
    // clearing step.
    EXPECT_EQ(ControllerSlots.Controllers[0].LatchedButtons, 3) << c.name;
    EXPECT_EQ(Kicks.PassTarget.x, 7) << c.name;
  }
}

TEST_F(BallReceptionTest, ReleasingTheBallForgetsTheHolderPlanAndTheSteering) {
  PlayerRecord& p = Receiver();
  p.plan_clip = 63;
  PlayerRecord other;
  Match.BallHolder = &p;
  Match.KickFlag = 1;
  Match.PassReceiver = &other;
  Match.AlternateReceiver = &other;
  // The meters and steering values start away from their released values, so a reset that is
  // skipped shows up.
  KickMeters.PassMeter = 700;
  KickMeters.PowerMeter = 1200;
  Ball.bend_sign = -1;
  Ball.last_steer_x = 300;
  Ball.last_steer_z = -200;
  Ball.steer_count = 4;
  Ball.aftertouch_tick = 12;
  Ball.LastStriker = &other;
  Ball.curl = 900;
  ReleaseBall();
  EXPECT_EQ(p.plan_clip, 0);
  // The holder pointer survives a release, and KickFlag at 0 is what marks the ball as free. Code
  // that needs the current owner must therefore check the flag, not just the pointer.
  EXPECT_EQ(Match.BallHolder, &p);
  EXPECT_EQ(Match.KickFlag, 0);
  EXPECT_EQ(Match.PassReceiver, nullptr);
  EXPECT_EQ(Match.AlternateReceiver, nullptr);
  EXPECT_EQ(KickMeters.PassMeter, -1);
  EXPECT_EQ(KickMeters.PowerMeter, -1);
  EXPECT_EQ(Ball.bend_sign, 0);
  EXPECT_EQ(Ball.last_steer_x, 0);
  EXPECT_EQ(Ball.last_steer_z, 0);
  EXPECT_EQ(Ball.steer_count, 0);
  // A running aftertouch keeps its tick, its striker and its curl.
  EXPECT_EQ(Ball.aftertouch_tick, 12);
  EXPECT_EQ(Ball.LastStriker, &other);
  EXPECT_EQ(Ball.curl, 900);
}

// With no holder there is no plan to clear, so the release must not follow the null pointer.
TEST_F(BallReceptionTest, ReleasingALooseBallIsHarmless) {
  Match.BallHolder = nullptr;
  Match.KickFlag = 0;
  ReleaseBall();
  EXPECT_EQ(Match.BallHolder, nullptr);
  EXPECT_EQ(Match.KickFlag, 0);
}

}  // namespace
