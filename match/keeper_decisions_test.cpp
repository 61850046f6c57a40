#include "match/keeper_decisions.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "match/animation_clips.h"
#include "match/ball.h"
#include "match/contact_tuning.h"
#include "match/controls/controllers.h"
#include "match/geometry.h"
#include "match/kick_meters.h"
#include "match/kicks.h"
#include "match/match_codes.h"
#include "match/match_fixture_test_support.h"
#include "match/match_tick.h"
#include "match/pitch_dimensions.h"
#include "match/player_animation.h"
#include "match/player_movement.h"
#include "match/presentation_hooks.h"
#include "match/random_draws_test_support.h"
#include "match/restarts.h"
#include "match/session_words.h"
#include "match/shoot_out.h"
#include "records/match_settings.h"

namespace {

constexpr int kSlot = 0;

int crowd_reactions_heard = 0;

// Team 0's keeper (record 0) on his six-yard line, facing into the pitch
// (-x), with team 1's keeper at the other end; everyone else off the pitch.
class KeeperDecisionsTest : public ::testing::Test, public MatchFixture {
 protected:
  KeeperDecisionsTest() {
    InitialiseClipTables();
    SetContactTuning();
    KeeperDecisions = KeeperDecisionsBlock{};
    PlayerMovement = PlayerMovementBlock{};
    Kicks = KicksBlock{};
    Restarts = RestartsBlock{};
    MatchTick = MatchTickBlock{};
    MatchSession = MatchSessionBlock{};
    ShootOut = ShootOutBlock{};
    Pitch = PitchDimensionsBlock{};
    crowd_reactions_heard = 0;
    MatchPresentation.PlayCrowdReaction = [](std::int32_t sample, std::int32_t, std::int32_t,
                                             std::int32_t) {
      if (sample == 14) ++crowd_reactions_heard;
    };
    Ball.BallState.position = {14336, 0, 9216};
    Keeper(0, {27000, 0, 9216}, 126);
    Keeper(11, {1672, 0, 9216}, 126);
  }
  static PlayerRecord& Keeper(int index, Point3 at, int clip) {
    PlayerRecord& k = PlaceRecord(index, at, index == 0 ? -4096 : 4096, 0);
    k.origin = at;
    k.target = at;
    k.shooting = 100;
    k.ball_distance = 4000;
    SetPlayerAnimation(k, clip);
    k.velocity = {};
    return k;
  }
  static PlayerRecord& K0() { return Match.MatchPlayers[0]; }
  // Team 0's keeper holds the ball at his keeper ball, in `clip`.
  static PlayerRecord& HoldingKeeper(int clip) {
    PlayerRecord& k = Keeper(0, {27000, 0, 9216}, clip);
    Match.RestartCode = RESTART_KEEPER_BALL;
    Match.KickFlag = 1;
    Match.BallHolder = &k;
    Restarts.RestartAim = 2048;
    return k;
  }
  // The clock one step before the end of the clip's cycle, or well inside it.
  static void AtClipEnd(PlayerRecord& k, bool ends) {
    k.clip_clock = ends ? 4096 - k.clock_step : 0;
  }
  void HumanOn(PlayerRecord& k, std::uint16_t options = 0) { Control(k, kSlot, options); }
  static ControlInput& Input() {
    ControllerRecord& c = ControllerSlots.Controllers[kSlot];
    return c.Inputs[c.RingIndex];
  }
  static void Decide(PlayerRecord& k) { ChooseGoalkeeperAction(k, 0, 1, -1, -1); }
};

TEST_F(KeeperDecisionsTest, AComputerKeeperKicksOutAtTheFirstClipEndAfterEightSeconds) {
  struct Case {
    std::int32_t held;
    bool clip_ends;
    bool kicks_out;
  } cases[] = {
      {200, true, false},   // eight seconds are not yet past
      {201, false, false},  // past, but his clip still runs
      {201, true, true},
      {900, true, true},
  };
  for (const Case& c : cases) {
    PlayerRecord& k = HoldingKeeper(113);
    AtClipEnd(k, c.clip_ends);
    KeeperDecisions.KeeperHoldTicks = c.held;
    Match.SetPieceCamera = 7;
    Decide(k);
    EXPECT_EQ(k.clip, c.kicks_out ? 29 : 113) << c.held << " " << c.clip_ends;
    // The set-piece view ends with the kick-out.
    EXPECT_EQ(Match.SetPieceCamera, c.kicks_out ? 0 : 7) << c.held;
  }
  // The time is the tick rate's: at 50 ticks a second 201 ticks are not enough.
  MatchSession.MatchTickRate = 50;
  PlayerRecord& k = HoldingKeeper(113);
  AtClipEnd(k, true);
  KeeperDecisions.KeeperHoldTicks = 201;
  Decide(k);
  EXPECT_EQ(k.clip, 113);
}

TEST_F(KeeperDecisionsTest, AHumanKeeperWhoDoesNothingKicksOutAfterTenSeconds) {
  for (std::int32_t held : {250, 251}) {
    PlayerRecord& k = HoldingKeeper(120);
    HumanOn(k);
    KeeperDecisions.KeeperHoldTicks = held;
    Match.SetPieceCamera = 0;
    Decide(k);
    EXPECT_EQ(k.clip, held > 250 ? 29 : 120) << held;
    EXPECT_EQ(Match.RestartSpot.x, 27000) << held;
    // While he may still choose, the set-piece view shows him.
    EXPECT_EQ(Match.SetPieceCamera, held > 250 ? 0 : 1) << held;
  }
}

TEST_F(KeeperDecisionsTest, AHumanKeepersAimStopsAtTheEndsOfItsRange) {
  struct Case {
    std::int16_t restart;
    std::int16_t aim;
    std::int16_t axis;
    std::int16_t expected;
  } cases[] = {
      {RESTART_KEEPER_BALL, 2500, 5000, 2539},  // 5000 / 128 = 39 a tick
      {RESTART_KEEPER_BALL, 2522, 5000, 2522},  // 2561 would leave it
      {RESTART_KEEPER_BALL, 2521, 5000, 2560},
      {RESTART_KEEPER_BALL, 1574, -5000, 1574},  // 1535 would leave the range
      {RESTART_KEEPER_BALL, 1575, -5000, 1536},
      {RestartForTeam(RESTART_KEEPER_BALL, 1), 473, 5000, 512},
      {RestartForTeam(RESTART_KEEPER_BALL, 1), 474, 5000, 474},
      {RestartForTeam(RESTART_KEEPER_BALL, 1), -473, -5000, -512},
      {RestartForTeam(RESTART_KEEPER_BALL, 1), -474, -5000, -474},
  };
  for (const Case& c : cases) {
    PlayerRecord& k = HoldingKeeper(120);
    HumanOn(k);
    Match.RestartCode = c.restart;
    Restarts.RestartAim = c.aim;
    Input().AxisX = c.axis;
    Decide(k);
    EXPECT_EQ(Restarts.RestartAim, c.expected) << c.aim << " " << c.axis;
    EXPECT_EQ(k.clip, 120) << c.aim;
  }
  // He faces along his aim.
  PlayerRecord& k = HoldingKeeper(120);
  HumanOn(k);
  Restarts.RestartAim = 1575;
  Input().AxisX = -5000;
  Decide(k);
  EXPECT_EQ(k.facing_cos, CosOf(1536, 4096));
  EXPECT_EQ(k.facing_sin, SinOf(1536, 4096));
  EXPECT_EQ(k.facing_cos, -2896);
  EXPECT_EQ(k.facing_sin, 2896);
}

TEST_F(KeeperDecisionsTest, AHumanKeepersButtonsChooseTheKickOut) {
  // The pass button with nobody to pass to: a kick from the hands.
  PlayerRecord& k = HoldingKeeper(120);
  HumanOn(k);
  Input().Released = CONTROL_PASS;
  Decide(k);
  EXPECT_TRUE(k.clip == 116 || k.clip == 33) << k.clip;
  // The shot button lofts the kick.
  PlayerRecord& shooter = HoldingKeeper(120);
  HumanOn(shooter);
  Input().Released = CONTROL_SHOOT;
  ArrangeNextDraw([](std::int32_t r) { return r < 16384; });
  Decide(shooter);
  EXPECT_EQ(shooter.clip, 116);
  EXPECT_EQ(KickMeters.LoftMeter, 2048);
  // Holding the power button swings the meter; letting it go kicks.
  PlayerRecord& charger = HoldingKeeper(120);
  HumanOn(charger);
  Input() = {};
  Input().Held = CONTROL_POWER;
  KickMeters.PowerMeter = 1000;
  KickMeters.MeterStep = 300;
  Decide(charger);
  EXPECT_EQ(KickMeters.PowerMeter, 1300);
  EXPECT_EQ(charger.clip, 120);
  Input().Held = 0;
  Decide(charger);
  EXPECT_EQ(charger.clip, 29);
}

TEST_F(KeeperDecisionsTest, TheKickOutGoesByTheDistanceToThePassTarget) {
  struct Case {
    std::int32_t distance;
    bool partner;
    std::int32_t forced;
    bool low_draw;
    std::int16_t clip;
  } cases[] = {
      {4607, true, 0, true, 40},     // rolled
      {4608, true, 0, true, 61},     // thrown
      {7679, true, 0, true, 61},
      {7680, true, 0, true, 116},    // kicked, at even odds
      {7680, true, 0, false, 33},
      {1000, false, 0, true, 116},   // no partner: kicked
      {1000, false, 0, false, 33},
      {1000, true, 1, true, 29},     // forced
  };
  for (const Case& c : cases) {
    PlayerRecord& k = K0();
    k.partner = c.partner ? &Match.MatchPlayers[5] : nullptr;
    const Point3 target = {static_cast<std::int16_t>(27000 - c.distance), 0, 9216};
    ArrangeNextDraw([&](std::int32_t r) { return (r < 16384) == c.low_draw; });
    std::int32_t delay = 99;
    EXPECT_EQ(ChooseKickOutClip(k, target, &delay, c.forced), c.clip) << c.distance;
    EXPECT_EQ(delay, 0);
  }
  // A pass target point on the line z = 0 is no point to aim at.
  PlayerRecord& k = K0();
  k.partner = &Match.MatchPlayers[5];
  EXPECT_NE(ChooseKickOutClip(k, {25000, 0, 0}, nullptr, 0), 40);
}

TEST_F(KeeperDecisionsTest, AKickOutLetsTheBallGoAtItsContactAndEndsTheKeeperBall) {
  PlayerRecord& k = HoldingKeeper(29);
  Match.ClockStopped = 1;
  Match.TicksSinceRestart = 40;
  k.clip_clock = ClipRecordFor(29).contact_time;
  KickMeters.PowerMeter = -1;
  Decide(k);
  EXPECT_EQ(Match.KickFlag, 0);
  EXPECT_EQ(Match.RestartCode, RESTART_NONE);
  EXPECT_EQ(Match.ClockStopped, 0);
  EXPECT_EQ(Match.TicksSinceRestart, 0);
  EXPECT_EQ(k.contact_done, 1);
  EXPECT_EQ(KickMeters.PowerMeter, -1);
  EXPECT_EQ(crowd_reactions_heard, 1);
  EXPECT_NE(Ball.BallState.velocity_x, 0);
  // Once only: the ball is not kicked again while the clip runs on.
  Ball.BallState.velocity_x = 0;
  Match.KickFlag = 1;
  Decide(k);
  EXPECT_EQ(Ball.BallState.velocity_x, 0);
  EXPECT_EQ(crowd_reactions_heard, 1);
}

TEST_F(KeeperDecisionsTest, TheWindUpNeverKicksAndIsFollowedByItsKick) {
  // The wind-up's contact lies in its last step: it ends there without a
  // kick, and the kick from the hands follows.
  PlayerRecord& k = HoldingKeeper(116);
  k.clip_clock = ClipRecordFor(116).contact_time;
  ASSERT_TRUE(ClipEndsThisTick(k));
  Decide(k);
  EXPECT_EQ(Match.KickFlag, 1);
  EXPECT_EQ(Ball.BallState.velocity_x, 0);
  EXPECT_EQ(k.clip, 117);
}

TEST_F(KeeperDecisionsTest, AKeeperKickingFromHisFeetTurnsAwayFromHisOwnGoalLine) {
  // Facing his own goal line (+x for team 0), with a partner marked.
  PlayerRecord& k = HoldingKeeper(22);
  Match.RestartCode = RESTART_NONE;
  k.facing_cos = 4096;
  k.facing_sin = 0;
  k.partner = &Match.MatchPlayers[5];
  Kicks.PassTarget = {20000, 0, 9000};
  k.clip_clock = ClipRecordFor(22).contact_time;
  Decide(k);
  EXPECT_EQ(k.facing_cos, -4096);
  EXPECT_EQ(k.partner, nullptr);
  EXPECT_EQ(Kicks.PassTarget.x, 0);
  EXPECT_EQ(Match.KickFlag, 0);
  EXPECT_LT(Ball.BallState.velocity_x, 0);  // into the pitch
}

TEST_F(KeeperDecisionsTest, TheClipAfterADiveDependsOnTheBallAndTurnsTheFootForSomeDives) {
  struct Case {
    std::int16_t clip;
    bool holding;
    std::int16_t next;
    bool flips;
  } cases[] = {
      {104, false, 59, true}, {107, true, 58, true}, {7, false, 59, false},
      {189, true, 58, false}, {2, false, 19, false}, {2, true, 19, false},
  };
  for (const Case& c : cases) {
    for (std::uint16_t foot : {0, 1}) {
      PlayerRecord& k = Keeper(0, {27000, 0, 9216}, c.clip);
      k.mirrored = foot;
      Match.KickFlag = c.holding ? 1 : 0;
      Match.BallHolder = c.holding ? &k : nullptr;
      KeeperDecisions.KeeperCommitted[0] = 1;
      std::uint16_t out = 9;
      EXPECT_EQ(ChooseReleaseClip(k, &out), c.next) << c.clip;
      EXPECT_EQ(out, c.flips ? 1 - foot : foot) << c.clip;
      EXPECT_EQ(KeeperDecisions.KeeperCommitted[0], 0);
    }
  }
  // In the shoot-out the commitment stays for the rest of the kick.
  Match.PeriodCode = PERIOD_SHOOT_OUT;
  KeeperDecisions.KeeperCommitted[0] = 1;
  ChooseReleaseClip(K0(), nullptr);
  EXPECT_EQ(KeeperDecisions.KeeperCommitted[0], 1);
}

TEST_F(KeeperDecisionsTest, ADiveThatEndsWithoutTheBallGetsUpEmptyHandedOnTheOtherFoot) {
  // A throw-in is being taken: no contact can be made, whoever judges it.
  Match.RestartCode = RESTART_THROW_IN;
  PlayerRecord& k = Keeper(0, {27000, 0, 9216}, 104);
  k.mirrored = 0;
  k.velocity = {100, 11, -7};
  k.clip_clock = 1000;
  Decide(k);
  // In mid-dive he slows, and his clip runs on.
  EXPECT_EQ(k.clip, 104);
  EXPECT_EQ(k.velocity.x, 50);
  EXPECT_EQ(k.velocity.y, 5);
  EXPECT_EQ(k.velocity.z, -3);
  AtClipEnd(k, true);
  Decide(k);
  EXPECT_EQ(k.clip, 59);
  EXPECT_EQ(k.mirrored, 1);
}

TEST_F(KeeperDecisionsTest, AfterAShootOutTheWinnersKeeperCelebratesAndTheLosersDespairs) {
  struct Case {
    std::int16_t score0, score1;
    std::int16_t period, restart;
    std::int16_t clip0, clip1;
  } cases[] = {
      {5, 4, PERIOD_SHOOT_OUT_OVER, RESTART_NONE, 12, 76},
      {3, 4, PERIOD_SHOOT_OUT_OVER, RESTART_NONE, 76, 12},
      {4, 4, PERIOD_SHOOT_OUT_OVER, RESTART_NONE, 76, 12},  // not ahead: team 1's
      {5, 4, PERIOD_SHOOT_OUT, RESTART_SHOOT_OUT_DECIDED, 12, 76},
  };
  for (const Case& c : cases) {
    Match.ShootOutScore[0] = c.score0;
    Match.ShootOutScore[1] = c.score1;
    Match.PeriodCode = c.period;
    Match.RestartCode = c.restart;
    const MatchRandomBlock before = MatchRandom;
    EXPECT_EQ(ChooseKeeperRestartClip(Match.MatchPlayers[0]), c.clip0) << c.score0;
    EXPECT_EQ(ChooseKeeperRestartClip(Match.MatchPlayers[11]), c.clip1) << c.score0;
    EXPECT_EQ(DrawsSince(before), 2);  // one draw each, made first
  }
}

TEST_F(KeeperDecisionsTest, AtAKeeperBallTheHoldingClipComesFromOneDraw) {
  struct Case {
    bool controller, practice;
    std::int32_t low, high;  // the draw lies in low..high
    std::int16_t clip;
    bool hurried;  // his holding time is set to eight seconds
  } cases[] = {
      {true, false, 0, 2999, 113, false},     {true, false, 3000, 5999, 114, false},
      {true, false, 6000, 20999, 120, false}, {true, false, 21000, 32767, 121, false},
      {false, false, 0, 2999, 113, true},     {false, false, 3000, 32767, 114, true},
      {true, true, 6000, 20999, 114, true},
  };
  for (const Case& c : cases) {
    ControllerSlots.TeamControllerCounts[0] = c.controller ? 1 : 0;
    settings_.MatchFlags = c.practice ? MATCH_PRACTICE : 0;
    Match.RestartCode = RESTART_KEEPER_BALL;
    KeeperDecisions.KeeperHoldTicks = 3;
    ArrangeNextDraw([&](std::int32_t r) { return r >= c.low && r <= c.high; });
    EXPECT_EQ(ChooseKeeperRestartClip(K0()), c.clip) << c.low;
    EXPECT_EQ(KeeperDecisions.KeeperHoldTicks, c.hurried ? 200 : 3) << c.low;
    // The other keeper only waits.
    EXPECT_EQ(ChooseKeeperRestartClip(Match.MatchPlayers[11]), 126);
  }
}

TEST_F(KeeperDecisionsTest, TheMoveClipFollowsWhereHisTargetLiesAgainstTheBall) {
  // The keeper stands still at (27000, 9216) with the ball in front of him.
  struct Case {
    Point3 target;
    Point3 ball;
    std::int16_t clip;
    std::uint16_t mirrored;
  } cases[] = {
      {{26000, 0, 9216}, {20000, 0, 9216}, 41, 0},   // towards the ball: run
      {{27500, 0, 9216}, {20000, 0, 9216}, 67, 0},   // away from it: back-pedal
      {{27000, 0, 8216}, {20000, 0, 9216}, 119, 1},  // across: side-step
      {{27000, 0, 10216}, {20000, 0, 9216}, 119, 0},
      {{27000, 0, 8216}, {27900, 0, 9216}, 41, 0},   // the ball behind him
      {{27000, 0, 9100}, {27900, 0, 9216}, 119, 0},  // but his target near
  };
  for (const Case& c : cases) {
    PlayerRecord& k = Keeper(0, {27000, 0, 9216}, 126);
    k.target = c.target;
    Ball.BallState.position = c.ball;
    EXPECT_EQ(ChooseKeeperMoveClip(k, c.ball), c.clip) << c.target.x << "," << c.target.z;
    EXPECT_EQ(k.mirrored, c.mirrored) << c.target.x << "," << c.target.z;
  }
  // Arrived: an idle or running keeper keeps his clip, any other stands.
  PlayerRecord& k = Keeper(0, {27000, 0, 9216}, 113);
  EXPECT_EQ(ChooseKeeperMoveClip(k, Ball.BallState.position), 113);
  PlayerRecord& diver = Keeper(0, {27000, 0, 9216}, 104);
  EXPECT_EQ(ChooseKeeperMoveClip(diver, Ball.BallState.position), 126);
  // He walks out and off, and runs to the ball or to a substitution.
  for (std::int16_t code : {RESTART_KICK_OFF, RESTART_MATCH_START, RESTART_PERIOD_OVER}) {
    Match.RestartCode = code;
    EXPECT_EQ(ChooseKeeperMoveClip(diver, Ball.BallState.position), 64) << code;
  }
  Match.RestartCode = RESTART_NONE;
  diver.target = Ball.BallState.position;
  EXPECT_EQ(ChooseKeeperMoveClip(diver, Ball.BallState.position), 41);
  diver.target = diver.position;
  Match.SubstitutionState[0] = 2;
  EXPECT_EQ(ChooseKeeperMoveClip(diver, Ball.BallState.position), 41);
}

TEST_F(KeeperDecisionsTest, TheKeepersVelocityTakesAPendingOverrideOnceAndFollowsHisClip) {
  PlayerRecord& k = Keeper(0, {27000, 0, 9216}, 41);
  KeeperDecisions.KeeperVelocityOverride[0] = 12;
  KeeperDecisions.KeeperVelocityOverride[1] = -5;
  SetKeeperVelocity(k, 41);
  EXPECT_EQ(k.velocity.x, 12);
  EXPECT_EQ(k.velocity.z, -5);
  EXPECT_EQ(KeeperDecisions.KeeperVelocityOverride[0], 0);
  EXPECT_EQ(KeeperDecisions.KeeperVelocityOverride[1], 0);
  // Along his facing (-x) at the clip's speed; the side-step at twice it.
  SetKeeperVelocity(k, 41);
  const std::int32_t step_along = (-4096 * k.clock_step) >> 12;
  const std::int32_t run = GetAnimationRunSpeed(k, k.action_class, 41);
  EXPECT_EQ(k.velocity.x, (step_along * run) >> 12);
  EXPECT_EQ(k.velocity.z, 0);
  SetKeeperVelocity(k, 119);
  EXPECT_EQ(k.velocity.x, (step_along * 2 * GetAnimationRunSpeed(k, k.action_class, 119)) >> 12);
  // A clip his frames move stops his velocity.
  SetKeeperVelocity(k, 126);
  EXPECT_EQ(k.velocity.x, 0);
  EXPECT_EQ(k.velocity.z, 0);
}

TEST_F(KeeperDecisionsTest, TakingTheBallStartsAKeeperBallAndCountsTheShotOnTarget) {
  struct Case {
    bool striker_held;
    std::uint16_t shots;
    std::uint8_t on_target;
    std::uint8_t expected;
  } cases[] = {
      {true, 3, 1, 2},
      {true, 2, 2, 2},  // never more on target than shots
      {false, 3, 1, 1},
  };
  for (const Case& c : cases) {
    ResetMatchGlobals();
    Match.CurrentMatchSettings = &settings_;
    PlayerRecord& k = Keeper(0, {27200, 0, 9000}, 126);
    PlayerRecord& striker = PlaceRecord(15, {20000, 0, 9000});
    Ball.LastStriker = &striker;
    Match.BallHolder = c.striker_held ? &striker : nullptr;
    Match.PlayerMatchStats[15].shots = c.shots;
    Match.PlayerMatchStats[15].shots_on_target = c.on_target;
    KeeperDecisions.KeeperHoldTicks = 77;
    StartKeeperBall(k);
    EXPECT_EQ(Match.PlayerMatchStats[15].shots_on_target, c.expected);
    EXPECT_EQ(Match.RestartCode, RESTART_KEEPER_BALL);
    EXPECT_EQ(Match.RestartSpot.x, 27200);
    EXPECT_EQ(Match.RestartSpot.z, 9000);
    EXPECT_EQ(KeeperDecisions.KeeperHoldTicks, 0);
  }
  // In the shoot-out the kick is over; no keeper ball.
  ResetMatchGlobals();
  Match.CurrentMatchSettings = &settings_;
  Match.PeriodCode = PERIOD_SHOOT_OUT;
  Match.RestartCode = RESTART_PENALTY;
  StartKeeperBall(Keeper(11, {1600, 0, 9216}, 126));
  EXPECT_EQ(Match.StoppageTimer, 1);
  EXPECT_EQ(Match.RestartCode, RESTART_PENALTY);
}

TEST_F(KeeperDecisionsTest, ASmotherKnocksOverTheNearestPlayersWithinReach) {
  struct Case {
    std::int16_t distance;
    std::int16_t action_class;
    std::int16_t restart;
    bool falls;
  } cases[] = {
      {319, ACTION_RUN_TO_TARGET, RESTART_NONE, true},
      {320, ACTION_RUN_TO_TARGET, RESTART_NONE, false},
      {100, ACTION_SLIDE, RESTART_NONE, false},
      {100, ACTION_TACKLE, RESTART_NONE, false},
      {100, ACTION_RUN_TO_TARGET, RESTART_FREE_KICK, false},
  };
  for (const Case& c : cases) {
    PlayerRecord& k = Keeper(0, {27000, 0, 9216}, 52);
    PlayerRecord& attacker = PlaceRecord(15, {static_cast<std::int16_t>(27000 - c.distance), 0, 9216});
    attacker.clip = 41;
    attacker.action_class = c.action_class;
    k.nearest_team0 = 0;  // himself: never knocked over
    k.nearest_team1 = 15;
    Match.RestartCode = c.restart;
    Match.BallHolder = &attacker;
    Match.KickFlag = 2;
    KnockOverNearby(k);
    EXPECT_EQ(attacker.clip != 41, c.falls) << c.distance << " " << c.action_class;
    EXPECT_EQ(Match.KickFlag, c.falls ? 0 : 2) << c.distance;
    EXPECT_EQ(k.clip, 52);
  }
}

TEST_F(KeeperDecisionsTest, TheGoalKickTakerGetsUpAndRunsToTheBall) {
  Match.RestartCode = RESTART_GOAL_KICK;
  PlayerRecord& k = Keeper(0, {27000, 0, 9216}, 58);
  Match.RestartTaker = &k;
  KeeperDecisions.KeeperHoldTicks = 55;
  AtClipEnd(k, false);
  Decide(k);
  EXPECT_EQ(k.clip, 58);
  EXPECT_EQ(KeeperDecisions.KeeperHoldTicks, 55);
  // The end counts only once the step would carry the clock beyond it.
  k.clip_clock = 4096 - k.clock_step;
  Decide(k);
  EXPECT_EQ(k.clip, 58);
  k.clip_clock = 4096 - k.clock_step + 1;
  Decide(k);
  EXPECT_EQ(k.clip, 41);
  EXPECT_EQ(KeeperDecisions.KeeperHoldTicks, 0);
}

}  // namespace
