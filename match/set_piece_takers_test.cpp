#include "match/set_piece_takers.h"

#include <gtest/gtest.h>

#include "match/geometry.h"
#include "match/kick_meters.h"
#include "match/kicks.h"
#include "match/match_codes.h"
#include "match/match_fixture_test_support.h"
#include "match/match_tick.h"
#include "match/pitch_dimensions.h"
#include "match/player_animation.h"
#include "match/player_movement.h"
#include "match/random_draws_test_support.h"
#include "match/restarts.h"
#include "records/network_game.h"

namespace {

// A fresh match with 22 active players standing, the ball on the centre spot.
class TakerScene {
 public:
  TakerScene() {
    SetPieceTakers = SetPieceTakersBlock{};
    Restarts = RestartsBlock{};
    PlayerMovement = PlayerMovementBlock{};
    Kicks = KicksBlock{};
    MatchTick = MatchTickBlock{};
    NetGame = NetGameBlock{};
    Pitch = PitchDimensionsBlock{};
    for (int k = 0; k < 22; ++k) {
      PlayerRecord& p = Match.MatchPlayers[k];
      p.index = static_cast<std::int16_t>(k);
      p.team = k < 11 ? 0 : 1;
      p.active = 1;
      p.position = {static_cast<std::int16_t>(1000 + 1000 * (k % 11)), 0,
                    static_cast<std::int16_t>(3000 + 1000 * (k / 11))};
      SetPlayerAnimation(p, 154);
    }
    Ball.BallState.position = {14336, 0, 9216};
  }
  PlayerRecord& Player(int k) { return Match.MatchPlayers[k]; }
  void Face(PlayerRecord& p, std::int32_t a) {
    p.facing_cos = static_cast<std::int16_t>(CosOf(a, 4096));
    p.facing_sin = static_cast<std::int16_t>(-SinOf(a, 4096));
  }
  MatchFixture fixture_;
};

// The kick needs a clip with a contact time, a clock past it and a placed
// ball; a clip without a contact time loops however far its clock runs.
TEST(SetPieceTakers, OnlyAPlacedBallAndAClipWithAContactAreKicked) {
  struct Case {
    std::int16_t clip;
    std::int32_t clock;
    std::uint16_t placed;
    bool kicked;
  };
  const Case cases[] = {
      {157, 3500, 1, true},   // the kick run past its contact
      {157, 2900, 1, false},  // not yet at its contact
      {163, 4000, 1, false},  // carrying: no contact time at all
      {162, 3000, 0, false},  // past the pick-up's contact, the ball not placed
      {157, 3500, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "clip " << c.clip << " placed " << c.placed);
    TakerScene fresh;
    PlayerRecord& taker = Match.MatchPlayers[5];
    SetPlayerAnimation(taker, c.clip);
    taker.clip_clock = c.clock;
    taker.target = {100, 0, 100};  // far from him: he does not arrive anywhere
    fresh.Face(taker, 0);
    Match.RestartTaker = &taker;
    Match.RestartCode = RESTART_CORNER;
    Match.BallPlaced = c.placed;
    SetPieceTakers.SetPieceKickKind = 0;
    Ball.BallState.position = taker.position;
    RunSetPieceTaker();
    EXPECT_EQ(taker.contact_done, c.kicked ? 1 : 0);
    EXPECT_EQ(Match.RestartCode, c.kicked ? RESTART_NONE : RESTART_CORNER);
    EXPECT_EQ(Ball.BallState.velocity_x != 0 || Ball.BallState.velocity_z != 0, c.kicked);
  }
}

// What the contact does by the kick kind, and what every kick clears.
TEST(SetPieceTakers, TheKickKindDecidesTheKickAndWhatFollows) {
  struct Case {
    std::int16_t code;
    std::int16_t kind;
    std::int16_t after;
  };
  const Case cases[] = {
      {RESTART_CORNER, 0, RESTART_NONE},       {RESTART_GOAL_KICK, 1, RESTART_NONE},
      {RESTART_CORNER, 2, RESTART_NONE},       {RESTART_THROW_IN, 3, RESTART_THROW_RELEASED},
      {RESTART_KICK_OFF, 4, RESTART_NONE},     {RESTART_FREE_KICK, 7, RESTART_NONE},
      {RESTART_INDIRECT_FREE_KICK, 6, RESTART_NONE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind);
    TakerScene fresh;
    PlayerRecord& taker = Match.MatchPlayers[5];
    SetPlayerAnimation(taker, 157);
    taker.clip_clock = 3500;
    taker.target = taker.position;
    fresh.Face(taker, 0);
    PlayerRecord& partner = Match.MatchPlayers[6];
    Match.RestartTaker = &taker;
    Match.RestartCode = c.code;
    Match.BallPlaced = 1;
    Match.ClockStopped = 1;
    Match.OffsidePending = 1;
    for (PlayerRecord*& slot : Match.RestartPlayers) slot = &Match.MatchPlayers[14];
    Match.RestartPlayers[0] = &partner;
    SetPieceTakers.SetPieceKickKind = c.kind;
    Ball.BallState.position = taker.position;
    RunSetPieceTaker();
    EXPECT_EQ(Match.RestartCode, c.after);
    EXPECT_EQ(taker.contact_done, 1);
    EXPECT_EQ(Match.KickFlag, 0);
    EXPECT_EQ(Match.WallReady, 1);
    EXPECT_EQ(Match.ClockStopped, 0);
    for (int i = 1; i < 5; ++i) EXPECT_EQ(Match.RestartPlayers[i], nullptr);
    // The kick-off's partner is kept until the tap, which goes to him.
    EXPECT_EQ(Match.RestartPlayers[0], nullptr);
    if (c.kind == 4) {
      EXPECT_EQ(Match.PassReceiver, &partner);
    }
    if (c.kind == 3 || c.kind == 4) {
      EXPECT_EQ(Match.OffsidePending, 0);
    }
    const BallStateRecord& ball = Ball.BallState;
    EXPECT_TRUE(ball.velocity_x != 0 || ball.velocity_y != 0 || ball.velocity_z != 0);
  }
}

// The run clip: the shot's own, else short with a receiver near, else long.
TEST(SetPieceTakers, TheKickRunFitsTheKindAndTheReceiver) {
  struct Case {
    std::int16_t kind;
    std::int16_t mate_distance;  // 0: no mate faces the taker
    std::int16_t clip;
  };
  const Case cases[] = {{1, 3000, 158}, {0, 3000, 157}, {2, 6143, 157}, {0, 6200, 159},
                        {0, 0, 159}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " mate " << c.mate_distance);
    TakerScene fresh;
    Match.RestartCode = RESTART_CORNER;
    PlayerRecord& taker = Match.MatchPlayers[5];
    taker.position = {2000, 0, 2000};
    fresh.Face(taker, 0);
    Restarts.RestartAim = 2048;  // kicks along +x
    for (int k = 1; k < 11; ++k) Match.MatchPlayers[k].ball_distance = 30000;
    if (c.mate_distance) {
      PlayerRecord& mate = Match.MatchPlayers[7];
      mate.position = {static_cast<std::int16_t>(2000 + c.mate_distance), 0, 2000};
      mate.ball_distance = c.mate_distance;
      fresh.Face(mate, 2048);
    }
    StartSetPieceKick(taker, c.kind);
    EXPECT_EQ(taker.clip, c.clip);
    EXPECT_EQ(SetPieceTakers.SetPieceKickKind, c.kind);
    EXPECT_EQ(SetPieceTakers.SetPieceKickStarted, 1);
    EXPECT_EQ(Match.BallHolder, &taker);
  }
}

// The receiver stands strictly inside the distance band of the restart and
// faces the taker.
TEST(SetPieceTakers, TheReceiverBandExcludesItsEnds) {
  struct Case {
    std::int16_t code;
    std::int16_t low;
    std::int16_t high;
  };
  const Case cases[] = {{RESTART_THROW_IN, 512, 9000},
                        {RESTART_GOAL_KICK, 2048, 14000},
                        {RESTART_KEEPER_BALL, 2048, 14000},
                        {RESTART_CORNER, 2048, 20000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << c.code);
    struct Mate {
      std::int16_t distance;
      bool receives;
    };
    const Mate mates[] = {{c.low, false},
                          {static_cast<std::int16_t>(c.low + 1), true},
                          {static_cast<std::int16_t>(c.high - 1), true},
                          {c.high, false}};
    for (const Mate& m : mates) {
      TakerScene fresh;
      Match.RestartCode = c.code;
      PlayerRecord& taker = Match.MatchPlayers[5];
      fresh.Face(taker, 0);
      for (int k = 1; k < 11; ++k) Match.MatchPlayers[k].ball_distance = 30000;
      PlayerRecord& mate = Match.MatchPlayers[8];
      mate.ball_distance = m.distance;
      fresh.Face(mate, 2048);
      // A mate in the band who looks the same way as the kick never receives.
      PlayerRecord& away = Match.MatchPlayers[9];
      away.ball_distance = static_cast<std::int16_t>(c.low + 1);
      fresh.Face(away, 0);
      PlayerRecord* found = FindRestartReceiver(taker, 0);
      EXPECT_EQ(found, m.receives ? &mate : nullptr) << "distance " << m.distance;
      EXPECT_EQ(taker.partner, found);
      if (found) {
        EXPECT_EQ(Kicks.PassTarget.x, mate.position.x);
        EXPECT_EQ(Kicks.PassTarget.z, mate.position.z);
      }
    }
  }
}

// A human corner's aim stays within its corner's range, a goal kick's within
// its own; a step that would leave the range is undone.
TEST(SetPieceTakers, TheHumanAimStaysWithinItsRange) {
  struct Case {
    std::int16_t code;
    std::int16_t corner;
    std::int16_t aim;
    std::int16_t axis;
    std::int16_t expected;
  };
  const Case cases[] = {
      {RESTART_CORNER, 0, -1024, 3840, -1024},  {RESTART_CORNER, 0, -1024, -3840, -1034},
      {RESTART_CORNER, 0, -1530, -3840, -1530}, {RESTART_CORNER, 1, 1530, 2304, 1536},
      {RESTART_CORNER, 1, 1536, 384, 1536},     {RESTART_CORNER, 2, -512, 384, -512},
      {RESTART_CORNER, 3, 512, -384, 512},      {RESTART_CORNER, 3, 1020, 1536, 1024},
      {RESTART_GOAL_KICK, 0, 510, 3840, 510},   {RESTART_GOAL_KICK, 0, 505, 2688, 512},
      {RESTART_GOAL_KICK, 0, -512, -384, -512}, {RESTART_GOAL_KICK + 16, 0, 1536, -384, 1536},
      {RESTART_GOAL_KICK + 16, 0, 2550, 3840, 2560},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << c.code << " corner " << c.corner << " aim "
                                    << c.aim << " axis " << c.axis);
    TakerScene fresh;
    const int k = c.code == RESTART_GOAL_KICK + 16 ? 11 : 5;
    PlayerRecord& taker = Match.MatchPlayers[k];
    fresh.fixture_.Control(taker, 0, 0);
    SetPlayerAnimation(taker, 155);
    Match.RestartTaker = &taker;
    Match.RestartCode = c.code;
    Match.CornerIndex = c.corner;
    Match.BallPlaced = 1;
    Restarts.RestartAim = c.aim;
    ControllerSlots.Controllers[0].Inputs[0].AxisX = c.axis;
    RunSetPieceTaker();
    EXPECT_EQ(Restarts.RestartAim, c.expected);
  }
}

TEST(SetPieceTakers, TurningTheFacingClampsAndWraps) {
  TakerScene scene;
  struct Case {
    std::int32_t start;
    std::int32_t delta;
    std::int32_t max;
    std::int32_t min;
    std::int32_t expected;
  };
  const Case cases[] = {
      {1000, 100, 1664, 368, 1100},  {1600, 400, 1664, 368, 1664}, {500, -400, 1664, 368, 368},
      {-1000, -900, -368, -1664, -1664}, {-400, 200, -368, -1664, -368},
      {2000, 200, 3000, 0, -1896},   // beyond half a turn: wrapped
      {-2000, -200, 0, -3000, 1896},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "start " << c.start << " delta " << c.delta);
    PlayerRecord& p = scene.Player(3);
    scene.Face(p, c.start);
    const std::int32_t start = AngleOf(p.facing_cos, -p.facing_sin);
    std::int32_t expected = c.expected;
    if (start != c.start && expected != c.max && expected != c.min) expected += start - c.start;
    TurnFacingTowards(p, c.delta, c.max, c.min);
    EXPECT_EQ(p.facing_cos, static_cast<std::int16_t>(CosOf(expected, 4096)));
    EXPECT_EQ(p.facing_sin, static_cast<std::int16_t>(-SinOf(expected, 4096)));
  }
}

// A thrower may not side-step when he stands 768 or less from the goal line
// he would step towards; the two touchlines step opposite ways.
TEST(SetPieceTakers, NoSideStepNearTheGoalLineItGoesTowards) {
  struct Case {
    std::int16_t x;
    std::int16_t z;
    std::int32_t direction;
    std::int32_t result;
  };
  const std::int16_t near = -128;
  const std::int16_t far = 18432 + 128;
  const Case cases[] = {
      {28672 - 768, near, 1, 0},  {28672 - 769, near, 1, 1}, {768, near, -1, 0},
      {769, near, -1, 1},         {768, near, 1, 1},         {768, far, 1, 0},
      {769, far, 1, 1},           {28672 - 768, far, -1, 0}, {28672 - 768, far, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "x " << c.x << " z " << c.z << " dir " << c.direction);
    TakerScene fresh;
    PlayerRecord& thrower = Match.MatchPlayers[4];
    SetPlayerAnimation(thrower, 25);
    thrower.position = {c.x, 0, c.z};
    EXPECT_EQ(MoveThrowerAlongLine(thrower, c.direction), c.result);
    if (c.result) {
      EXPECT_EQ(thrower.clip, 137);
      EXPECT_EQ(thrower.mirrored, c.direction > 0 ? 1 : 0);
      EXPECT_EQ(thrower.target.x, c.x);
      EXPECT_EQ(thrower.target.z, c.z == near ? 4096 : 18432 - 4096);
    } else {
      EXPECT_EQ(thrower.clip, 25);
    }
  }
}

// The step that first takes the thrower beyond 2048 of the spot is allowed;
// the foul is called at the end of the next one.
TEST(SetPieceTakers, AFoulThrowIsCalledAtTheEndOfTheStepThatStartedTooFar) {
  struct Case {
    std::int16_t start_x;
    bool foul;
  };
  const Case cases[] = {{10000 + 2048, false}, {10000 - 2048, false}, {10000 + 2049, true},
                        {10000 - 2049, true}};
  static std::int32_t whistles = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "start " << c.start_x);
    TakerScene fresh;
    whistles = 0;
    MatchPresentation.QueueSoundEffect = [](std::int32_t effect, std::int32_t delay) {
      if (effect == 1 && delay == 0) ++whistles;
    };
    PlayerRecord& thrower = Match.MatchPlayers[4];
    thrower.position = {c.start_x, 0, -128};
    SetPlayerAnimation(thrower, 137);
    thrower.clip_clock = 4096 - thrower.clock_step;
    Match.RestartTaker = &thrower;
    Match.RestartCode = RESTART_THROW_IN;
    Match.RestartSpot = {10000, 0, -128};
    RunSetPieceTaker();
    EXPECT_EQ(thrower.clip, c.foul ? 26 : 25);
    EXPECT_EQ(whistles, c.foul ? 1 : 0);
    EXPECT_EQ(thrower.position.x, c.start_x);
    if (c.foul) {
      EXPECT_EQ(thrower.clip_clock, 1705);
    }
  }
}

// The computer thrower waits, then winds up with chance 8000/32768 or throws
// short; he never throws long.
TEST(SetPieceTakers, TheComputerThrowerWindsUpWithItsChance) {
  struct Case {
    bool (*wait)(std::int32_t);
    bool (*wind)(std::int32_t);
    std::int16_t clip;
    int draws;
  };
  const Case cases[] = {
      {[](std::int32_t r) { return r < 4000; }, [](std::int32_t r) { return r < 8000; },
       136, 2},
      {[](std::int32_t r) { return r < 4000; }, [](std::int32_t r) { return r >= 8000; }, 134, 2},
      {[](std::int32_t r) { return r >= 4000; }, [](std::int32_t) { return true; }, 25, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "clip " << c.clip);
    TakerScene fresh;
    PlayerRecord& thrower = Match.MatchPlayers[4];
    SetPlayerAnimation(thrower, 25);
    Match.WallReady = 1;
    SetPieceTakers.LongThrow = 1;
    ASSERT_TRUE(ArrangeNextTwoDraws(c.wait, c.wind));
    const MatchRandomBlock before = MatchRandom;
    DecideComputerThrow(thrower);
    EXPECT_EQ(DrawsSince(before), c.draws);
    EXPECT_EQ(thrower.clip, c.clip);
    EXPECT_EQ(SetPieceTakers.LongThrow, 0);
    EXPECT_EQ(SetPieceTakers.SetPieceKickStarted, c.clip == 134 ? 1 : 0);
  }
}

TEST(SetPieceTakers, ThePowerMeterTurnsAtBothEnds) {
  TakerScene scene;
  struct Case {
    std::int32_t meter;
    std::int32_t step;
    std::int32_t arg;
    std::int32_t meter_after;
    std::int32_t step_after;
  };
  const Case cases[] = {
      {4000, 300, 256, 4096, -256}, {3796, 300, 256, 4096, 300},  // 4096 itself is not above
      {100, -300, 256, 0, 256},     {300, -300, 256, 0, -300},    // nor is 0 below
      {-1, 300, 300, 299, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "meter " << c.meter << " step " << c.step);
    KickMeters.PowerMeter = c.meter;
    KickMeters.MeterStep = c.step;
    PowerMeterOscillate(c.arg);
    EXPECT_EQ(KickMeters.PowerMeter, c.meter_after);
    EXPECT_EQ(KickMeters.MeterStep, c.step_after);
  }
}

// The wait counts down without a draw; afterwards a draw is made only when
// the wall is ready and no phrase holds the offline shoot-out.
TEST(SetPieceTakers, TheTakerWaitDrawsOnlyWhenItCanEnd) {
  struct Case {
    std::uint16_t wait;
    std::uint16_t wall_ready;
    bool shoot_out;
    bool network;
    int draws;
  };
  const Case cases[] = {
      {3, 1, false, false, 0}, {0, 0, false, false, 0}, {0, 1, false, false, 1},
      {0, 1, true, false, 0},  {0, 1, true, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "wait " << c.wait << " wall " << c.wall_ready
                                    << " shoot-out " << c.shoot_out);
    TakerScene fresh;
    MatchPresentation.IsPhraseStreamPlaying = [] { return true; };
    Restarts.RestartWait = c.wait;
    Match.WallReady = c.wall_ready;
    Match.PeriodCode = c.shoot_out ? PERIOD_SHOOT_OUT : PERIOD_FIRST_HALF;
    NetGame.NetworkGame = c.network ? 1 : 0;
    ArrangeNextDraw([](std::int32_t r) { return r < 4000; });
    const MatchRandomBlock before = MatchRandom;
    EXPECT_EQ(IsTakerWaitOver(), c.draws == 1);
    EXPECT_EQ(DrawsSince(before), c.draws);
    EXPECT_EQ(Restarts.RestartWait, c.wait > 0 ? c.wait - 1 : 0);
  }
}

// A penalty's ball is carried to the spot of the goal the taker attacks.
TEST(SetPieceTakers, APenaltyIsCarriedToTheAttackedGoalsSpot) {
  struct Case {
    std::int16_t code;
    int record;
    std::int16_t spot_x;
  };
  const Case cases[] = {{RESTART_PENALTY, 5, 2816}, {RESTART_PENALTY + 16, 16, 28672 - 2816}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << c.code);
    TakerScene fresh;
    PlayerRecord& taker = Match.MatchPlayers[c.record];
    SetPlayerAnimation(taker, 41);
    Ball.BallState.position = taker.position;
    Match.RestartTaker = &taker;
    Match.RestartCode = c.code;
    RunSetPieceTaker();
    EXPECT_EQ(taker.clip, 162);
    EXPECT_EQ(taker.target.x, c.spot_x);
    EXPECT_EQ(taker.target.z, 9216);
    EXPECT_EQ(Match.KickFlag, taker.team + 1);
    EXPECT_EQ(SetPieceTakers.SetPieceKickKind, 1);
  }
}

// A keeper fetching the ball from behind his goal walks round the net.
TEST(SetPieceTakers, TheKeeperWalksRoundHisGoal) {
  TakerScene scene;
  PlayerRecord& keeper = scene.Player(0);  // team 0 defends the goal at PitchLength
  keeper.position = {27000, 0, 9216};
  RouteAroundGoal(keeper, {30000, 0, 9300});
  EXPECT_EQ(keeper.target.x, 28672 - 256);
  EXPECT_EQ(keeper.target.z, 9216 + 934 + 256);

  keeper.position = {27000, 0, 12000};  // wide of the goal: round the back
  RouteAroundGoal(keeper, {30000, 0, 9000});
  EXPECT_EQ(keeper.target.x, 28672 + 460 + 256);
  EXPECT_EQ(keeper.target.z, 9216 - 934 - 256);

  RouteAroundGoal(keeper, {27500, 0, 9300});  // on the pitch: straight there
  EXPECT_EQ(keeper.target.x, 27500);
  EXPECT_EQ(keeper.target.z, 9300);
}

}  // namespace

namespace {

// The run-through point is formed as an offset and then taken from the ball,
// so the shift of a negative product rounds away from the ball by one unit.
TEST(SetPieceTakers, TheRunThroughPointLiesBehindTheBallByTheOffsetTakenAway) {
  struct Case {
    std::uint16_t foot;  // 1 = left: the foot flag set
    std::int16_t x, z;
  };
  for (const Case c : {Case{1, 9788, 9359}, Case{0, 9788, 9074}}) {
    TakerScene scene;
    Ball.BallState.position = {10000, 0, 9216};
    Restarts.RestartAim = 0;
    PlayerRecord& taker = scene.Player(9);
    taker.preferred_foot = c.foot;
    SetRunThroughPoint(taker);
    EXPECT_EQ(taker.target.x, c.x) << int{c.foot};
    EXPECT_EQ(taker.target.z, c.z) << int{c.foot};
  }
}

}  // namespace
