#include "match/keeper_saves.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "match/animation_clips.h"
#include "match/ball.h"
#include "match/clip_choice.h"
#include "match/geometry.h"
#include "match/keeper_decisions.h"
#include "match/match_codes.h"
#include "match/match_fixture_test_support.h"
#include "match/pitch_dimensions.h"
#include "match/player_animation.h"
#include "match/player_movement.h"
#include "match/random_draws_test_support.h"

namespace {

class KeeperSavesTest : public ::testing::Test, public MatchFixture {
 protected:
  KeeperSavesTest() {
    KeeperContactPoint = {-1, -1, -1, -1};
    keeper_.position = {1000, 0, 9216};
    keeper_.facing_cos = 4096;
    keeper_.facing_sin = 0;  // facing +x
    clip_.frame_count = 4;
    clip_.clock_step = 1024;
    clip_.contact_time = 2048;
    frames_.assign(4, MotionFrame{});
    clip_.frames = frames_.data();
    keeper_.clip_record = &clip_;
  }
  bool Crosses(Point3 from, Point3 to, bool use_hand) {
    return BallPathCrosses(keeper_, from, to, use_hand);
  }
  PlayerRecord keeper_;
  AnimationClip clip_;
  std::vector<MotionFrame> frames_;
};

TEST(IntersectPath, MeetsTheLineExactlyAsTheIntegersGive) {
  struct Case {
    Point3 point, line_point;
    PlaneVector direction, normal;
    Point3 out;
  } cases[] = {
      {{100, 50, 100}, {0, 0, 500}, {0, 4096}, {0, 4096}, {100, 50, 500}},
      // At 45 degrees the truncations leave the point one unit short.
      {{1000, 0, 1000}, {3000, 0, 0}, {2896, 2896}, {4096, 0}, {2999, 0, 2999}},
      // Parallel: the point itself.
      {{100, 9, 100}, {0, 0, 500}, {4096, 0}, {0, 4096}, {100, 9, 100}},
      // Nearly parallel: far beyond the pitch, held to the range the
      // 16-bit words keep, on the side the path runs to.
      {{0, 7, 0}, {0, 0, 10000}, {4096, 1}, {0, 4096}, {32000, 7, 10000}},
      {{0, 7, 0}, {0, 0, 10000}, {-4096, 1}, {0, 4096}, {-32000, 7, 10000}},
      {{0, 7, 0}, {0, 0, -10000}, {4096, -1}, {0, 4096}, {32000, 7, -10000}},
  };
  for (const Case& c : cases) {
    const Point3 out = IntersectPath(c.point, c.line_point, c.direction, c.normal);
    EXPECT_EQ(out.x, c.out.x) << c.direction.x << "," << c.direction.z;
    EXPECT_EQ(out.y, c.out.y) << c.direction.x << "," << c.direction.z;
    EXPECT_EQ(out.z, c.out.z) << c.direction.x << "," << c.direction.z;
  }
}

TEST_F(KeeperSavesTest, APathCrossesTheSaveLineWhenItsEndsLieOnDifferentSides) {
  struct Case {
    Point3 from, to;
    bool crosses;
  } cases[] = {
      {{1500, 0, 9000}, {500, 0, 9300}, true},
      {{500, 0, 9300}, {1500, 0, 9000}, true},
      {{1500, 0, 9000}, {1100, 0, 9300}, false},
      {{900, 0, 9000}, {100, 0, 9300}, false},
      // An end on the line is a side of its own.
      {{1000, 0, 9000}, {500, 0, 9300}, true},
      {{1000, 0, 9000}, {1000, 0, 9500}, false},
  };
  for (const Case& c : cases) {
    KeeperContactPoint = {-1, -1, -1, -1};
    EXPECT_EQ(Crosses(c.from, c.to, false), c.crosses) << c.from.x << "->" << c.to.x;
    if (!c.crosses) {
      EXPECT_EQ(KeeperContactPoint.x, -1) << c.from.x << "->" << c.to.x;
    }
  }
  ASSERT_TRUE(Crosses({1500, 0, 9000}, {500, 0, 9300}, false));
  EXPECT_EQ(KeeperContactPoint.x, 1000);
  EXPECT_EQ(KeeperContactPoint.z, 9149);
  EXPECT_EQ(KeeperContactPoint.offset_x, 0);
  EXPECT_EQ(KeeperContactPoint.offset_z, 9216 - 9149);
}

TEST_F(KeeperSavesTest, ADiagonalKeepersSaveLineLiesAcrossHisFacing) {
  keeper_.facing_cos = 2896;
  keeper_.facing_sin = -2896;  // facing between +x and +z
  EXPECT_TRUE(Crosses({700, 0, 8916}, {1300, 0, 9516}, false));
  EXPECT_NEAR(KeeperContactPoint.x, 1000, 1);
  EXPECT_NEAR(KeeperContactPoint.z, 9216, 1);
  // Along his save line the ball never crosses it.
  EXPECT_FALSE(Crosses({700, 0, 9516}, {1300, 0, 8916}, false));
}

// The search of the prediction ring takes the ball's side once; it must
// find the tick and crossing that a BallPathCrosses for each tick finds.
TEST_F(KeeperSavesTest, TheFirstPredictedCrossingIsTheFirstPathThatCrosses) {
  std::uint32_t seed = 99;
  const auto next = [&seed](std::int32_t range) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<std::int32_t>((seed >> 8) % static_cast<std::uint32_t>(range));
  };
  int crossed = 0;
  for (int round = 0; round < 2000; ++round) {
    keeper_.position = {static_cast<std::int16_t>(next(4000)), 0,
                        static_cast<std::int16_t>(8000 + next(2400))};
    const std::int32_t heading = next(4096);
    keeper_.facing_cos = static_cast<std::int16_t>(CosOf(heading, 4096));
    keeper_.facing_sin = static_cast<std::int16_t>(-SinOf(heading, 4096));
    Ball.prediction_head = next(kPredictionTicks);
    for (BallPredictionEntry& e : Ball.BallPrediction) {
      e.position = {static_cast<std::int16_t>(next(4000)), 0,
                    static_cast<std::int16_t>(8000 + next(2400))};
    }
    const Point3 from{static_cast<std::int16_t>(next(4000)), 0,
                      static_cast<std::int16_t>(8000 + next(2400))};
    std::int32_t expected = kPredictionTicks;
    for (std::int32_t i = 0; i < kPredictionTicks; ++i) {
      if (Crosses(from, GetPredictedBall(i).position, false)) {
        expected = i;
        break;
      }
    }
    const KeeperContactRecord expected_point = KeeperContactPoint;
    KeeperContactPoint = {-1, -1, -1, -1};
    ASSERT_EQ(FirstPredictedCrossing(keeper_, from), expected) << "round " << round;
    if (expected == kPredictionTicks) {
      EXPECT_EQ(KeeperContactPoint.x, -1) << "round " << round;  // left alone
      continue;
    }
    ++crossed;
    EXPECT_EQ(KeeperContactPoint.x, expected_point.x) << "round " << round;
    EXPECT_EQ(KeeperContactPoint.z, expected_point.z) << "round " << round;
    EXPECT_EQ(KeeperContactPoint.offset_x, expected_point.offset_x) << "round " << round;
    EXPECT_EQ(KeeperContactPoint.offset_z, expected_point.offset_z) << "round " << round;
  }
  EXPECT_GT(crossed, 500);  // most rounds cross somewhere along the ring
}

TEST_F(KeeperSavesTest, WithTheHandTheLineRunsThroughTheClipsHandPoint) {
  clip_.contact_ball_x = 200;  // at the contact the hand is 200 ahead
  EXPECT_TRUE(Crosses({1500, 0, 9216}, {1100, 0, 9216}, true));
  EXPECT_EQ(KeeperContactPoint.x, 1200);
  EXPECT_EQ(KeeperContactPoint.offset_x, 0);
  EXPECT_FALSE(Crosses({1150, 0, 9216}, {950, 0, 9216}, true));
  EXPECT_TRUE(Crosses({1150, 0, 9216}, {950, 0, 9216}, false));

  // Past the contact the current frame's hand is taken.
  keeper_.clip_clock = 3000;  // frame (3000 x 4) >> 12 = 2
  frames_[2].ball_x = 400;
  EXPECT_TRUE(Crosses({1500, 0, 9216}, {1300, 0, 9216}, true));
  EXPECT_EQ(KeeperContactPoint.x, 1400);

  // A hand beyond reach of the root is no hand: the keeper's own line.
  keeper_.clip_clock = 0;
  clip_.contact_ball_x = 3000;
  EXPECT_FALSE(Crosses({1500, 0, 9216}, {1100, 0, 9216}, true));
  EXPECT_TRUE(Crosses({1150, 0, 9216}, {950, 0, 9216}, true));

  // A clip that never touches the ball has no hand to save with.
  clip_.contact_time = 0;
  EXPECT_FALSE(Crosses({1150, 0, 9216}, {950, 0, 9216}, true));
  EXPECT_TRUE(Crosses({1150, 0, 9216}, {950, 0, 9216}, false));
}

TEST_F(KeeperSavesTest, TheHandAcrossTheFacingFollowsTheFootFlagAndTheBuild) {
  struct Case {
    std::uint16_t mirrored;
    std::int16_t build;
    std::int16_t offset_z;
  } cases[] = {{0, 4096, 300}, {1, 4096, -300}, {0, 2048, 150}};
  for (const Case& c : cases) {
    clip_.contact_ball_z = 300;
    keeper_.mirrored = c.mirrored;
    keeper_.build_scale = c.build;
    ASSERT_TRUE(Crosses({1500, 0, 9216}, {500, 0, 9216}, true));
    EXPECT_EQ(KeeperContactPoint.x, 1000);
    EXPECT_EQ(KeeperContactPoint.z, 9216);
    EXPECT_EQ(KeeperContactPoint.offset_z, c.offset_z) << c.mirrored << " " << c.build;
  }
}

// Team 0's keeper just in front of his goal line at x = PitchLength, facing
// out of it; every frame of every clip holds the ball at his root, so his
// hand is where he stands.
class KeeperHandlingTest : public ::testing::Test, public MatchFixture {
 protected:
  static constexpr std::int16_t kKeeperX = 28000;
  static constexpr std::int16_t kGoalZ = 9216;

  KeeperHandlingTest() : keeper_(PlaceRecord(0, {kKeeperX, 0, kGoalZ}, -4096, 0)) {
    KeeperDecisions = KeeperDecisionsBlock{};
    KeeperContactPoint = {};
    keeper_.control = 200;
    events_.clear();
    MatchPresentation.SayEvent = [](std::int32_t event, std::int32_t chance, std::int32_t) {
      events_.push_back({event, chance});
    };
  }
  // The keeper at the contact of `clip`, the ball `gap` to his side,
  // predicted to stay put (so its path never crosses his hand's line).
  void ReadyAtContact(std::int16_t clip, std::int32_t gap, std::int16_t height = 100) {
    Start(keeper_, clip);
    keeper_.clip_clock = ClipRecordFor(clip).contact_time;
    keeper_.ball_distance = static_cast<std::int16_t>(gap);
    PutBall({kKeeperX, height, static_cast<std::int16_t>(kGoalZ + gap)});
  }
  // Starting a clip moves a player by the root motion of the one before:
  // he is put back where he stood.
  static void Start(PlayerRecord& player, std::int16_t clip) {
    const Point3 at = player.position;
    player.origin = at;
    SetPlayerAnimation(player, clip);
    player.position = at;
    player.origin = at;
  }
  static void PutBall(Point3 at) {
    Ball.BallState.position = at;
    for (BallPredictionEntry& entry : Ball.BallPrediction) entry.position = at;
  }
  struct Remark {
    std::int32_t event, chance;
  };
  static inline std::vector<Remark> events_;
  PlayerRecord& keeper_;
};

TEST_F(KeeperHandlingTest, AShotHarderThan48000MayBeatHisGripByHisHandlingAndControl) {
  struct Case {
    std::int16_t clip;
    std::int32_t speed;
    std::uint8_t handling;
    std::int32_t draw;  // the low ten bits of the next draw, -1 for any
    std::int32_t contact;
    int draws;
  } cases[] = {
      {9, 48000, 0, -1, KEEPER_CATCH, 0},
      // 768 - handling - control is the parry's share of 1024.
      {9, 48001, 0, 567, KEEPER_PARRY, 1},
      {9, 48001, 0, 568, KEEPER_CATCH, 1},
      {9, 48001, 100, 467, KEEPER_PARRY, 1},
      {9, 48001, 100, 468, KEEPER_CATCH, 1},
      {9, -48001, 0, 0, KEEPER_PARRY, 1},
      // The catching clips hold any shot, the two deflecting dives none.
      {1, 90000, 0, -1, KEEPER_CATCH, 0},
      {123, 90000, 0, -1, KEEPER_CATCH, 0},
      {7, 100, 0, -1, KEEPER_PARRY, 0},
      {8, 100, 0, -1, KEEPER_PARRY, 0},
  };
  for (const Case& c : cases) {
    ReadyAtContact(c.clip, 50);
    Ball.BallState.velocity_x = c.speed;
    settings_.KeeperHandling[0] = c.handling;
    settings_.KeeperHandling[1] = 255;  // the other side's keeper is not asked
    if (c.draw >= 0) ArrangeNextDraw([&](std::int32_t v) { return (v & 1023) == c.draw; });
    const MatchRandomBlock before = MatchRandom;
    EXPECT_EQ(KeeperContactTest(keeper_), c.contact) << c.clip << " " << c.speed << " " << c.draw;
    EXPECT_EQ(DrawsSince(before), c.draws) << c.clip << " " << c.speed;
  }
}

TEST_F(KeeperHandlingTest, HisReachFollowsHisClipControlAndWhoSteersEitherSide) {
  struct Case {
    std::int16_t clip;
    std::int16_t control;
    std::int16_t ball_height;
    std::int16_t controllers[2];
    std::int32_t gap;
    bool contact;
  } cases[] = {
      {9, 0, 100, {0, 0}, 128, true},
      {9, 0, 100, {0, 0}, 129, false},
      {9, 128, 100, {0, 0}, 192, true},
      {9, 128, 100, {0, 0}, 193, false},
      // A user's keeper against the computer: 2560/4096 of the radius.
      {9, 0, 100, {1, 0}, 80, true},
      {9, 0, 100, {1, 0}, 81, false},
      {9, 0, 100, {1, 1}, 128, true},
      {9, 0, 100, {0, 1}, 128, true},
      {118, 0, 100, {0, 0}, 224, true},
      {118, 0, 100, {0, 0}, 225, false},
      // The smother reaches 512 along the ground, nothing off it.
      {2, 0, 383, {0, 0}, 512, true},
      {2, 0, 383, {0, 0}, 513, false},
      {2, 0, 384, {0, 0}, 1, false},
  };
  for (const Case& c : cases) {
    ReadyAtContact(c.clip, c.gap, c.ball_height);
    keeper_.control = c.control;
    ControllerSlots.TeamControllerCounts[0] = c.controllers[0];
    ControllerSlots.TeamControllerCounts[1] = c.controllers[1];
    EXPECT_EQ(KeeperContactTest(keeper_) != KEEPER_NO_CONTACT, c.contact)
        << c.clip << " control " << c.control << " gap " << c.gap << " users "
        << c.controllers[0] << c.controllers[1];
  }
}

TEST_F(KeeperHandlingTest, AtAPenaltyOnlyTheSavingClipsTouchAndOnlyALowEnoughBall) {
  struct Case {
    std::int16_t period;
    std::int16_t penalty_timer;
    std::int16_t clip;
    std::int16_t height;
    bool contact;
  } cases[] = {
      {PERIOD_SHOOT_OUT, 0, 11, 511, true},   {PERIOD_SHOOT_OUT, 0, 11, 512, false},
      {PERIOD_FIRST_HALF, 5, 11, 512, false}, {PERIOD_FIRST_HALF, 0, 11, 600, true},
      {PERIOD_SHOOT_OUT, 0, 104, 767, true},  {PERIOD_SHOOT_OUT, 0, 104, 768, false},
      {PERIOD_SHOOT_OUT, 0, 123, 255, true},  {PERIOD_SHOOT_OUT, 0, 123, 256, false},
      {PERIOD_SHOOT_OUT, 0, 9, 0, false},
  };
  for (const Case& c : cases) {
    Match.PeriodCode = c.period;
    Match.PenaltyTimer = c.penalty_timer;
    ReadyAtContact(c.clip, 20, c.height);
    EXPECT_EQ(KeeperContactTest(keeper_) != KEEPER_NO_CONTACT, c.contact)
        << c.period << " " << c.penalty_timer << " clip " << c.clip << " at " << c.height;
  }
}

TEST_F(KeeperHandlingTest, TheBallAtAPlayersFeetIsMetOnlyAroundTheContact) {
  struct Case {
    std::int16_t clip;
    std::int32_t clock_from_contact;  // in clock steps, and units beyond
    std::int32_t extra;
    std::int32_t contact;
    bool clock_to_contact;
  } cases[] = {
      {9, -1, 0, KEEPER_PARRY, true},       {9, -1, -1, KEEPER_NO_CONTACT, false},
      {9, 1, 0, KEEPER_PARRY, true},        {9, 1, 1, KEEPER_NO_CONTACT, false},
      {1, -1, 0, KEEPER_CATCH, false},      {105, 1, 0, KEEPER_CATCH, false},
      {10, 0, 0, KEEPER_PARRY, false},  // a dive of another class keeps its clock
  };
  for (const Case& c : cases) {
    ReadyAtContact(c.clip, 20);
    Match.KickFlag = 2;
    const std::int32_t contact = ClipRecordFor(c.clip).contact_time;
    const std::int32_t clock = contact + c.clock_from_contact * keeper_.clock_step + c.extra;
    keeper_.clip_clock = clock;
    EXPECT_EQ(KeeperContactTest(keeper_), c.contact) << c.clip << " " << c.clock_from_contact;
    EXPECT_EQ(keeper_.clip_clock, c.clock_to_contact ? contact : clock) << c.clip;
  }
}

TEST_F(KeeperHandlingTest, AHandOnTheGoalLinePushesTheBallAwayAndLateTouchesCountOnce) {
  struct Case {
    std::int16_t keeper_x;
    std::int32_t parry_registered;
    std::int32_t contact;
  } cases[] = {
      {static_cast<std::int16_t>(Pitch.PitchLength - 15), 0, KEEPER_PARRY},
      {static_cast<std::int16_t>(Pitch.PitchLength - 16), 0, KEEPER_CATCH},
      {kKeeperX, 1, KEEPER_NO_CONTACT},
  };
  for (const Case& c : cases) {
    keeper_.position.x = c.keeper_x;
    KeeperDecisions.ParryRegistered = c.parry_registered;
    ReadyAtContact(1, 20);
    PutBall({c.keeper_x, 100, kGoalZ + 20});
    EXPECT_EQ(KeeperContactTest(keeper_), c.contact) << c.keeper_x;
  }
  // Before four steps ahead of the contact his hands are not there yet.
  ReadyAtContact(9, 20);
  KeeperDecisions.ParryRegistered = 0;
  keeper_.clip_clock = ClipRecordFor(9).contact_time - 4 * keeper_.clock_step - 1;
  EXPECT_EQ(KeeperContactTest(keeper_), KEEPER_NO_CONTACT);
  keeper_.clip_clock += 1;
  EXPECT_EQ(KeeperContactTestAndStore(keeper_), KEEPER_CATCH);
  EXPECT_EQ(KeeperDecisions.KeeperSavePoint.z, kGoalZ + 20);
}

TEST_F(KeeperHandlingTest, TheHandsDistanceIsMeasuredWithTheBallPutBack) {
  ReadyAtContact(9, 300);
  Match.KickFlag = 1;
  Match.BallHolder = &keeper_;
  const Point3 ball = Ball.BallState.position;
  EXPECT_EQ(HandToBallDistance(keeper_), 300);
  EXPECT_EQ(KeeperContactPoint.x, kKeeperX);
  EXPECT_EQ(KeeperContactPoint.z, kGoalZ);

  SetBallPoint(9, 3000, 0, 0);  // no ball in this clip's frames
  EXPECT_EQ(HandToBallDistance(keeper_), 32000);
  EXPECT_EQ(Match.KickFlag, 1);  // let go for the look, then given back

  // Facing into the goal, the hand 700 ahead lies beyond the goal line.
  SetBallPoint(9, 700, 0, 0);
  keeper_.facing_cos = 4096;
  EXPECT_EQ(HandToBallDistance(keeper_), -1);
  EXPECT_EQ(Ball.BallState.position.x, ball.x);
  EXPECT_EQ(Ball.BallState.position.y, ball.y);
  EXPECT_EQ(Ball.BallState.position.z, ball.z);
  EXPECT_EQ(Match.KickFlag, 1);
}

TEST_F(KeeperHandlingTest, TakingTheBallHoldsItForAKeeperBall) {
  ReadyAtContact(9, 50);
  Ball.BallState.velocity_x = 20000;
  Ball.BallState.velocity_y = -300;
  keeper_.velocity = {12, 0, -7};
  KickMeters.PowerMeter = 2000;
  KeeperTakesBall(keeper_);
  EXPECT_EQ(Match.BallHolder, &keeper_);
  EXPECT_EQ(Match.RestartCode, RESTART_KEEPER_BALL) << "he holds it for his keeper's ball";
  EXPECT_EQ(Ball.BallState.velocity_x, 0);
  EXPECT_EQ(Ball.BallState.velocity_y, 0);
  EXPECT_EQ(keeper_.velocity.x, 0);
  EXPECT_EQ(keeper_.velocity.z, 0);
  EXPECT_EQ(KickMeters.PowerMeter, -1);
  EXPECT_EQ(Ball.BallState.position.z, kGoalZ);  // in his hands
  ASSERT_EQ(events_.size(), 1u);
  EXPECT_EQ(events_[0].event, 50);
  EXPECT_EQ(events_[0].chance, 2);

  events_.clear();
  Match.PeriodCode = PERIOD_SHOOT_OUT;
  KeeperTakesBall(keeper_);
  ASSERT_EQ(events_.size(), 1u);
  EXPECT_EQ(events_[0].event, 57);
  EXPECT_EQ(events_[0].chance, 3);
}

TEST_F(KeeperHandlingTest, TheSmotherBringsDownTheAttackerUnlessHeRidesIt) {
  struct Case {
    std::int16_t attacker_class;
    std::int16_t attacker_control;
    std::int16_t attacker_gap;
    bool keeper_takes;
    bool attacker_falls;
  } cases[] = {
      {ACTION_DRIBBLE, 100, 256, true, true},
      {ACTION_DRIBBLE, 100, 257, true, false},
      // A hurdler with control 0 always rides the dive.
      {ACTION_HURDLE, 0, 200, false, false},
      // One with perfect control never does (draws / 8 reach 4095).
      {ACTION_HURDLE, 4096, 200, true, true},
  };
  for (const Case& c : cases) {
    Match.BallHolder = nullptr;
    Match.KickFlag = 0;
    ReadyAtContact(2, 50);
    keeper_.nearest_done = 0;
    PlayerRecord& attacker =
        PlaceRecord(14, {static_cast<std::int16_t>(kKeeperX - c.attacker_gap), 0, kGoalZ});
    Start(attacker, 42);
    attacker.action_class = c.attacker_class;
    attacker.control = c.attacker_control;
    PlaceRecord(5, {20000, 0, kGoalZ});  // his own nearest, far off
    KeeperTakesBall(keeper_);
    EXPECT_EQ(Match.BallHolder == &keeper_, c.keeper_takes)
        << c.attacker_class << " " << c.attacker_gap;
    EXPECT_EQ(attacker.clip == 171, c.attacker_falls) << c.attacker_class << " " << c.attacker_gap;
    EXPECT_NE(Match.MatchPlayers[5].clip, 171);
  }
}

TEST_F(KeeperHandlingTest, ATipOverTheBarRisesWithTheDistanceButNeverAbove900) {
  struct Case {
    std::int32_t goal_distance;
    std::int32_t elevation;
  } cases[] = {{0, 682}, {200, 782}, {436, 900}, {437, 900}, {20000, 900}};
  for (const Case& c : cases) {
    ReadyAtContact(4, 50);
    KeeperDecisions.BallGoalDistance = c.goal_distance;
    KeeperDecisions.ParryRegistered = 0;
    Ball.BallState.velocity_x = 100 * 256;  // at his goal
    Ball.BallState.velocity_z = 0;
    const MatchRandomBlock before = MatchRandom;
    std::int32_t expected[4] = {};
    ComputeKickVelocity(expected, (100 + 64) * 16 + c.goal_distance / 4, c.elevation, 1);
    MatchRandom = before;
    KeeperTouchesBall(keeper_);
    EXPECT_EQ(Ball.BallState.velocity_y, expected[1] * 128) << c.goal_distance;
    // He faces out of the goal: the ball goes on behind him, over the bar.
    EXPECT_GT(Ball.BallState.velocity_x, 0) << c.goal_distance;
    EXPECT_EQ(DrawsSince(before), 2) << c.goal_distance;
  }
}

TEST_F(KeeperHandlingTest, ADivingParryGoesOutToHisSideOfTheDive) {
  struct Case {
    std::int16_t period;
    std::int16_t keeper_x;
    std::int16_t facing_cos;
    std::uint16_t foot;
    int vz_sign;
  } cases[] = {
      {PERIOD_FIRST_HALF, 1000, 4096, 0, 1},     {PERIOD_FIRST_HALF, 1000, 4096, 1, -1},
      {PERIOD_FIRST_HALF, kKeeperX, -4096, 0, -1}, {PERIOD_FIRST_HALF, kKeeperX, -4096, 1, 1},
      {PERIOD_SHOOT_OUT, 1000, 4096, 0, 1},      {PERIOD_SHOOT_OUT, 1000, 4096, 1, -1},
  };
  for (const Case& c : cases) {
    Match.PeriodCode = c.period;
    keeper_.position.x = c.keeper_x;
    keeper_.facing_cos = c.facing_cos;
    ReadyAtContact(13, 50);
    keeper_.mirrored = c.foot;
    Ball.BallState.velocity_x = 60 * 256;
    Ball.BallState.velocity_z = 0;
    const MatchRandomBlock before = MatchRandom;
    KeeperTouchesBall(keeper_);
    const BallStateRecord& ball = Ball.BallState;
    EXPECT_EQ(Sign(ball.velocity_z), c.vz_sign) << c.period << " " << c.keeper_x << " " << c.foot;
    EXPECT_GT(std::abs(ball.velocity_z), std::abs(ball.velocity_x)) << c.keeper_x << " " << c.foot;
    EXPECT_GT(ball.velocity_y, 0);
    // The kick's two spreads, the aim's error and the lift.
    EXPECT_EQ(DrawsSince(before), 4);
  }
}

TEST_F(KeeperHandlingTest, ABallOffHisBodyGoesBackTheWayItCameAtHalfSpeed) {
  ReadyAtContact(0, 50);
  Ball.BallState.velocity_x = 100 * 256;
  Ball.BallState.velocity_z = 0;
  Ball.BallState.velocity_y = 300;
  const MatchRandomBlock before = MatchRandom;
  KeeperTouchesBall(keeper_);
  EXPECT_NEAR(Ball.BallState.velocity_x, -50 * 256, 8);  // cos and sin truncated
  EXPECT_NEAR(Ball.BallState.velocity_z, 0, 8);
  EXPECT_EQ(Ball.BallState.velocity_y, 600);
  EXPECT_EQ(DrawsSince(before), 0);
  // Put at his hand, then one tick of the new velocity back.
  EXPECT_EQ(Ball.BallState.position.x, (kKeeperX * 256 - Ball.BallState.velocity_x) >> 8);

  // A ball that stands still stays still.
  ReadyAtContact(0, 50);
  KeeperDecisions.ParryRegistered = 0;
  Ball.BallState.velocity_x = 200;  // below one unit a tick
  Ball.BallState.velocity_z = 0;
  Ball.BallState.velocity_y = 300;
  KeeperTouchesBall(keeper_);
  EXPECT_EQ(Ball.BallState.velocity_x, 200);
  EXPECT_EQ(Ball.BallState.velocity_y, 300);
}

TEST_F(KeeperHandlingTest, AParryCountsTheShotOnTargetOnceAndEndsThePenalty) {
  PlayerRecord& striker = PlaceRecord(14, {20000, 0, kGoalZ});
  Match.PlayerMatchStats[14].shots = 1;
  struct Case {
    std::int16_t period;
    std::int16_t penalty_timer;
    std::int32_t parry_registered;
    std::uint8_t on_target;
    std::int16_t penalty_timer_after;
    std::int32_t remark;
  } cases[] = {
      {PERIOD_FIRST_HALF, 0, 0, 1, 0, 51},
      {PERIOD_FIRST_HALF, 0, 1, 1, 0, 51},   // already counted for this shot
      {PERIOD_FIRST_HALF, 30, 0, 1, 0, 57},  // never above his shots
      {PERIOD_SHOOT_OUT, 30, 0, 1, 30, 57},
  };
  for (const Case& c : cases) {
    Match.PeriodCode = c.period;
    Match.PenaltyTimer = c.penalty_timer;
    ReadyAtContact(0, 50);
    Ball.LastStriker = &striker;
    Match.BallHolder = &striker;
    Match.KickFlag = 2;
    KeeperDecisions.ParryRegistered = c.parry_registered;
    events_.clear();
    KeeperTouchesBall(keeper_);
    EXPECT_EQ(Match.PlayerMatchStats[14].shots_on_target, c.on_target) << c.period;
    EXPECT_EQ(Match.PenaltyTimer, c.penalty_timer_after) << c.period;
    EXPECT_EQ(KeeperDecisions.ParryRegistered, 1);
    EXPECT_EQ(Match.BallHolder, &keeper_);
    EXPECT_EQ(Match.KickFlag, 0);
    EXPECT_EQ(Match.PossessionTeam, 0);
    ASSERT_EQ(events_.size(), 1u);
    EXPECT_EQ(events_[0].event, c.remark) << c.period << " " << c.penalty_timer;
    EXPECT_EQ(events_[0].chance, 2);
  }
}

TEST_F(KeeperHandlingTest, ThePickUpClipFollowsTheBallsHeightAgainstHis) {
  struct Case {
    std::int16_t height_scale;
    std::int16_t ball_height;
    std::int16_t clip;
  } cases[] = {
      {4096, 191, 2}, {4096, 192, 1},   {4096, 383, 1}, {4096, 384, 3},   {4096, 539, 3},
      {4096, 540, 4}, {4096, 767, 4},   {4096, 768, 124}, {2048, 95, 2},  {2048, 96, 1},
      {2048, 384, 124},
  };
  for (const Case& c : cases) {
    keeper_.height_scale = c.height_scale;
    EXPECT_EQ(PickUpClip(keeper_, {kKeeperX, c.ball_height, kGoalZ}), c.clip)
        << c.height_scale << " " << c.ball_height;
  }
  Match.PenaltyTimer = 1;
  EXPECT_EQ(PickUpClip(keeper_, {kKeeperX, 0, kGoalZ}), -1);
  Match.PenaltyTimer = 0;
  Match.PeriodCode = PERIOD_SHOOT_OUT;
  EXPECT_EQ(PickUpClip(keeper_, {kKeeperX, 0, kGoalZ}), -1);
}

TEST_F(KeeperHandlingTest, ACatchIsChosenOnlyForTheOpponentsBallInHisArea) {
  Clips.AnimationClips[2].contact_frame = 8;
  struct Case {
    std::int16_t action_class;
    std::int16_t ball_distance;
    std::int16_t possession;
    Point3 point;
    std::int32_t ticks_left;
    std::int16_t clip;
    int draws;
  } cases[] = {
      {ACTION_IDLE, 300, 1, {27000, 0, kGoalZ}, 4, 2, 1},
      {ACTION_IDLE, 300, 1, {27000, 0, kGoalZ}, 3, -1, 1},  // the contact comes too late
      {ACTION_IDLE, 300, 0, {27000, 0, kGoalZ}, 4, -1, 1},
      {ACTION_IDLE, 300, 1, {25000, 0, kGoalZ}, 4, -1, 1},  // outside his area
      // He cannot gather a ball from here, nor while diving: his own clip.
      {ACTION_IDLE, 1025, 1, {27000, 0, kGoalZ}, 4, 126, 0},
      {ACTION_KICK_FROM_START, 300, 1, {27000, 0, kGoalZ}, 4, 126, 0},
      {ACTION_GET_UP, 300, 1, {27000, 0, kGoalZ}, 4, 126, 0},
  };
  for (const Case& c : cases) {
    Start(keeper_, 126);
    keeper_.action_class = c.action_class;
    keeper_.ball_distance = c.ball_distance;
    Match.PossessionTeam = c.possession;
    const MatchRandomBlock before = MatchRandom;
    EXPECT_EQ(ChooseCatchClip(keeper_, c.point, c.ticks_left), c.clip)
        << c.action_class << " " << c.ball_distance << " " << c.point.x << " " << c.ticks_left;
    EXPECT_EQ(DrawsSince(before), c.draws) << c.action_class << " " << c.ball_distance;
  }
}

TEST_F(KeeperHandlingTest, AnInterceptionIsGivenUpWhenThePointIs26TicksAway) {
  Start(keeper_, 126);
  keeper_.ball_distance = 300;
  Match.PossessionTeam = 1;
  const std::int32_t step = GetAnimationRunSpeed(keeper_, ACTION_RUN_TO_TARGET, 41) /
                            ClipRecordFor(41).frame_count;
  ASSERT_GT(step, 0);
  struct Case {
    std::int32_t ticks;  // the run to the point, rounded to a tick
    int draws;
  } cases[] = {{25, 1}, {26, 0}};
  for (const Case& c : cases) {
    // The farthest distance that rounds to the ticks wanted.
    const std::int32_t distance = c.ticks * step + (step - step / 2) - 1;
    PutBall({static_cast<std::int16_t>(kKeeperX - distance), 0, kGoalZ});
    const MatchRandomBlock before = MatchRandom;
    EXPECT_EQ(TryKeeperInterception(keeper_, 27, 3), 0) << c.ticks;
    // A search looks at the point with one draw (the point is outside his
    // area); a point out of reach is not looked at.
    EXPECT_EQ(DrawsSince(before), c.draws) << c.ticks;
  }
}

TEST_F(KeeperHandlingTest, AnInterceptionPlansTheCatchSoThatItsContactMeetsTheBall) {
  Clips.AnimationClips[2].contact_frame = 8;
  Start(keeper_, 126);
  keeper_.ball_distance = 300;
  Match.PossessionTeam = 1;
  const std::int32_t step = GetAnimationRunSpeed(keeper_, ACTION_RUN_TO_TARGET, 41) /
                            ClipRecordFor(41).frame_count;
  struct Case {
    std::int32_t run;  // ticks to the point
    std::int32_t ticks_ahead;
    std::int16_t clip;
  } cases[] = {
      // Four spare ticks are half the clip's eight to its contact.
      {4, 8, 2},
      // Three are too few: he looks at the next tick, where the ball is no
      // nearer, and that gives him four.
      {4, 7, 2},
      // Five: the clip would have to start before he is there.
      {4, 9, 0},
      {10, 14, 2},
      // The search goes no further than 12 ticks ahead.
      {10, 13, 0},
  };
  for (const Case& c : cases) {
    const Point3 point{static_cast<std::int16_t>(kKeeperX - c.run * step), 0, kGoalZ + 5};
    keeper_.plan_clip = 0;
    PutBall(point);
    keeper_.facing_cos = -4096;
    keeper_.facing_sin = 0;
    EXPECT_EQ(TryKeeperInterception(keeper_, c.ticks_ahead, 3), c.clip)
        << c.run << " " << c.ticks_ahead;
    EXPECT_EQ(keeper_.plan_clip, c.clip) << c.run << " " << c.ticks_ahead;
    if (c.clip == 0) continue;
    EXPECT_EQ(keeper_.plan_run_ticks, c.run);
    EXPECT_EQ(keeper_.plan_skip_frames, 4);  // the clip starts half-way to its contact
    EXPECT_EQ(keeper_.plan_wait_ticks, -4);
    EXPECT_EQ(static_cast<std::int16_t>(keeper_.plan_point_x), point.x);
    EXPECT_EQ(keeper_.plan_point_z, point.z);
    // A save faces the point from the centre of his goal.
    std::int16_t cos = 0, sin = 0, distance = 0;
    GetDirectionTo(point, {Pitch.PitchLength, 0, Pitch.PitchCentreZ}, &cos, &sin, &distance);
    EXPECT_EQ(keeper_.facing_cos, cos);
    EXPECT_EQ(keeper_.facing_sin, sin);
  }
}

TEST_F(KeeperHandlingTest, HeClaimsALooseBallOrGoesForTheAttackersFeet) {
  struct Case {
    const char* what;
    std::int16_t kick_flag;
    std::int16_t possession;
    std::int16_t keeper_x;
    Point3 ball;
    std::int32_t ball_speed;
    std::int16_t clip;
    std::int32_t delay;
    bool holds;
  } cases[] = {
      {"at the feet outside his area: feet first", 2, 1, 25000, {24100, 0, kGoalZ}, 0, 56, 0,
       false},
      {"at the feet inside it: the smother", 2, 1, 27000, {26300, 0, kGoalZ}, 0, 2,
       GetTicksToContact(2) - 1, false},
      {"at the feet but too far", 2, 1, 27000, {26200, 0, kGoalZ}, 0, 126, 0, false},
      {"loose and low: at his feet", 0, 1, 27000, {26900, 100, kGoalZ}, 24000, 22, 0, false},
      {"loose outside his area: at his feet", 0, 1, 25000, {24900, 300, kGoalZ}, 0, 22, 0, false},
      {"loose at his waist: picked up", 0, 1, 27000, {26900, 300, kGoalZ}, 0, 1,
       GetTicksToContact(1), true},
      {"loose and high: reached for", 0, 1, 27000, {26900, 800, kGoalZ}, 0, 124,
       1700 / ClipRecordFor(124).clock_step, false},
      {"loose but fast", 0, 1, 27000, {26900, 100, kGoalZ}, 24001, 126, 0, false},
  };
  for (const Case& c : cases) {
    Match.RestartCode = RESTART_NONE;
    Match.KickFlag = c.kick_flag;
    Match.BallHolder = c.kick_flag ? &Match.MatchPlayers[14] : nullptr;
    Match.PossessionTeam = c.possession;
    keeper_.position = {c.keeper_x, 0, kGoalZ};
    Start(keeper_, 126);
    keeper_.ball_distance = static_cast<std::int16_t>(OctagonalDistance(keeper_.position, c.ball));
    Ball.BallState.position = c.ball;
    Ball.ball_speed = c.ball_speed;
    std::int32_t delay = -5;
    EXPECT_EQ(KeeperClaimBall(keeper_, &delay), c.clip) << c.what;
    EXPECT_EQ(delay, c.delay) << c.what;
    // A ball picked up is his keeper's ball; one at his feet is his to play.
    const bool his = Match.BallHolder == &keeper_ && Match.PossessionTeam == 0 &&
                     (Match.KickFlag == 1 || Match.RestartCode == RESTART_KEEPER_BALL);
    EXPECT_EQ(his, c.clip == 22 || c.holds) << c.what;
    if (c.holds) {
      EXPECT_EQ(Ball.BallState.position.x, keeper_.position.x) << c.what;
      EXPECT_EQ(Ball.BallState.position.y, 0) << c.what;
    }
  }
  // Feet first: he turns to the ball and sets his target a step behind him.
  Match.KickFlag = 2;
  Match.PossessionTeam = 1;
  keeper_.position = {25000, 0, kGoalZ};
  Start(keeper_, 126);
  keeper_.ball_distance = 900;
  Ball.BallState.position = {24100, 0, kGoalZ};
  ASSERT_EQ(KeeperClaimBall(keeper_, nullptr), 56);
  EXPECT_EQ(keeper_.target.x, 25000 + 4096);
  EXPECT_EQ(keeper_.target.z, kGoalZ);
  EXPECT_EQ(keeper_.facing_cos, -4096);
}

}  // namespace
