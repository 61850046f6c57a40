#include "match/human_control.h"

#include <gtest/gtest.h>

#include <functional>

#include "host/testkit/testkit.h"
#include "match/animation_clips.h"
#include "match/ball.h"
#include "match/ball_stage.h"
#include "match/contact_tuning.h"
#include "match/control_switching.h"
#include "match/controls/controllers.h"
#include "match/database_match_test_support.h"
#include "match/geometry.h"
#include "match/kicks.h"
#include "match/match_codes.h"
#include "match/match_fixture_test_support.h"
#include "match/match_tick.h"
#include "match/open_play.h"
#include "match/pitch_dimensions.h"
#include "match/player_animation.h"
#include "match/player_movement.h"
#include "records/match_settings.h"

namespace {

constexpr int kHuman = 5;  // record of the controlled player (team 0)
constexpr int kSlot = 2;
constexpr std::int16_t kRing = 3;  // the slot's newest ring entry

// Two teams of eleven spread along z = 1000, far from everything the tests
// put in play, each standing in clip 154 and facing +x. Record 5 is bound
// to slot 2, whose newest input looks along +z with the camera.
class HumanControlTest : public ::testing::Test, public MatchFixture {
 protected:
  HumanControlTest() {
    InitialiseClipTables();
    SetContactTuning();
    PlayerMovement = PlayerMovementBlock{};
    OpenPlay = OpenPlayBlock{};
    Kicks = KicksBlock{};
    HumanControl = HumanControlBlock{};
    FoulState = FoulStateBlock{};
    ControlSwitching = ControlSwitchingBlock{};
    MatchTick = MatchTickBlock{};
    Pitch = PitchDimensionsBlock{};
    Match.TeamPlayerCount[0] = Match.TeamPlayerCount[1] = 11;
    for (int k = 0; k < 22; ++k) {
      PlayerRecord& p = P(k);
      p.index = static_cast<std::int16_t>(k);
      p.team = k < 11 ? 0 : 1;
      p.active = 1;
      p.position = {static_cast<std::int16_t>(1000 + 1200 * k), 0, 1000};
      p.target = p.position;
      p.home = p.position;
      p.facing_cos = 4096;
      p.energy = 32000;
      p.ball_distance = 20000;
      p.control = 200;
      p.pace = 200;
      Stand(p, 154);
    }
    Ball.BallState.position = {14336, 0, 16000};
    Bind(P(kHuman), kSlot, 0);
  }

  static PlayerRecord& P(int k) { return Match.MatchPlayers[k]; }
  static PlayerRecord& Human() { return P(kHuman); }
  static ControllerRecord& Slot() { return ControllerSlots.Controllers[kSlot]; }
  // The newest input of the slot.
  static ControlInput& Input() { return Slot().Inputs[kRing]; }

  // The slot's fields as a binding leaves them, written directly.
  void Bind(PlayerRecord& player, int slot, std::uint16_t options) {
    Control(player, slot, options);
    ControllerRecord& c = ControllerSlots.Controllers[slot];
    c.PreviousPlayer = &player;
    c.AutoSwitch = 1;
    c.RingIndex = kRing;
    ControllerSlots.TeamControllerSlots[player.team][0] = static_cast<std::int16_t>(slot);
    ControllerSlots.TeamControllerCounts[player.team] = 1;
    ControllerSlots.SlotBindings[slot] = static_cast<std::int16_t>(player.team == 0 ? -1 : 1);
    c.Inputs[kRing] = ControlInput{};
    c.Inputs[kRing].HeadingCos = 4096;
  }

  // In a clip as its start leaves him, standing still with the clock at 0.
  static void Stand(PlayerRecord& p, int clip) {
    SetPlayerAnimation(p, clip);
    p.velocity = {};
    p.clip_clock = 0;
  }
};

TEST_F(HumanControlTest, TheStickSetsTheTargetInTheCameraFrameTurnedRoundInOddPeriods) {
  struct Case {
    std::int16_t period;
    std::int16_t axis_x, axis_z;
    std::int16_t heading_cos, heading_sin;
    int dx, dz;
  } cases[] = {
      // Straight up with the camera looking along +z.
      {PERIOD_FIRST_HALF, 0, -4096, 4096, 0, 0, 4096},
      {PERIOD_SECOND_HALF, 0, -4096, 4096, 0, 0, -4096},
      {PERIOD_FIRST_HALF, 4096, 0, 4096, 0, 4096, 0},
      {PERIOD_EXTRA_SECOND, 4096, 0, 4096, 0, -4096, 0},
      // The camera turned a quarter round.
      {PERIOD_FIRST_HALF, 0, -4096, 0, 4096, -4096, 0},
      {PERIOD_SECOND_HALF, 0, -4096, 0, 4096, 4096, 0},
      // A joystick's full diagonal is not normalised here.
      {PERIOD_FIRST_HALF, 5000, 5000, 4096, 0, 5000, -5000},
  };
  for (const Case& c : cases) {
    Stand(Human(), 154);
    Human().position = {10000, 0, 9000};
    Match.PeriodCode = c.period;
    Slot().Inputs[kRing - 1].AxisX = 4096;  // an older entry, not read
    Input().AxisX = c.axis_x;
    Input().AxisZ = c.axis_z;
    Input().HeadingCos = c.heading_cos;
    Input().HeadingSin = c.heading_sin;
    ControlHumanPlayer(Human());
    SCOPED_TRACE(testing::Message() << "period " << c.period << " axes " << c.axis_x << ","
                                    << c.axis_z << " heading " << c.heading_cos << ","
                                    << c.heading_sin);
    EXPECT_EQ(Human().target.x, 10000 + c.dx);
    EXPECT_EQ(Human().target.z, 9000 + c.dz);
    EXPECT_EQ(Human().clip, 41) << "he sets off at once";
    // He faces the new target: forward = (cos, -sin).
    EXPECT_EQ(Sign(Human().facing_cos), Sign(c.dx));
    EXPECT_EQ(Sign(-Human().facing_sin), Sign(c.dz));
  }
}

// The dribbler holding the ball in clip 42, the stick pulled along +x
// (wanted angle 0) while his heading is `heading`.
class DribbleTest : public HumanControlTest {
 protected:
  void Dribble(std::int16_t heading, std::int16_t possession_ticks, std::int16_t control) {
    PlayerRecord& p = Human();
    Stand(p, 42);
    p.position = {10000, 0, 9000};
    p.target = p.position;
    p.heading_angle = heading;
    p.control = control;
    p.countdown = 0;
    p.nearest_team0 = 1;
    p.nearest_team0_distance = 3000;
    p.nearest_team1 = 12;
    p.nearest_team1_distance = 3000;
    Ball.BallState.position = p.position;
    Match.BallHolder = &p;
    Match.PreviousBallHolder = &p;
    Match.KickFlag = 1;
    Match.PossessionTeam = 0;
    Match.PossessionTicks = possession_ticks;
    Input().AxisX = 4096;
    Input().AxisZ = 0;
  }
};

TEST_F(DribbleTest, APullBeyond1800AfterLongPossessionTurnsHimAboutUnlessTheOptionIsOff) {
  struct Case {
    std::int16_t heading;  // the difference to the wanted angle 0
    std::int16_t possession_ticks;
    std::uint16_t options;
    bool about_turn;
  } cases[] = {
      {1800, 25, 0, false},
      {1800, 26, 0, false},
      {1801, 25, 0, false},
      {1801, 26, 0, true},
      {4096 - 1801, 26, 0, true},  // -1801
      {4096 - 1800, 26, 0, false},
      {1800, 25, CONTROL_OPTION_NO_ABOUT_TURN, false},
      {1800, 26, CONTROL_OPTION_NO_ABOUT_TURN, false},
      {1801, 25, CONTROL_OPTION_NO_ABOUT_TURN, false},
      {1801, 26, CONTROL_OPTION_NO_ABOUT_TURN, false},
  };
  for (const Case& c : cases) {
    settings_.ControlOptions[kSlot] = c.options;
    // Control 700: his touch holds the ball through any of these turns.
    Dribble(c.heading, c.possession_ticks, 700);
    ControlHumanPlayer(Human());
    SCOPED_TRACE(testing::Message() << "heading " << c.heading << " ticks " << c.possession_ticks
                                    << " options " << c.options);
    EXPECT_EQ(Match.KickFlag, 1);
    if (c.about_turn) {
      EXPECT_EQ(Human().clip, 70);
      EXPECT_EQ(Human().target.x, 10000 + 4096) << "the wanted point at once";
    } else {
      EXPECT_EQ(Human().clip, 42);
      // Blended by 384 - (257 - 700) = 827 of 4096 towards the wanted point.
      EXPECT_EQ(Human().target.x, 10000 + 827);
    }
    EXPECT_EQ(Human().target.z, 9000);
  }
}

TEST_F(DribbleTest, ATurnSharperThanHisTouchLetsTheBallRunLoose) {
  struct Case {
    std::int16_t heading;
    std::int16_t possession_ticks;
    std::uint16_t options;
    bool loose;
  } cases[] = {
      // Control 300: the ball stays through a turn of 300 + 1152 = 1452.
      {1452, 12, 0, false},
      {1453, 12, 0, true},
      {1453, 11, 0, false},
      {1453, 12, CONTROL_OPTION_NO_ABOUT_TURN, false},
  };
  for (const Case& c : cases) {
    settings_.ControlOptions[kSlot] = c.options;
    Dribble(c.heading, c.possession_ticks, 300);
    ControlHumanPlayer(Human());
    SCOPED_TRACE(testing::Message() << "heading " << c.heading << " ticks " << c.possession_ticks);
    EXPECT_EQ(Match.KickFlag, c.loose ? 0 : 1);
    // Loose, he runs after the ball: his target (427 of 4096 towards the stick
    // point) lies beyond twice the reception range.
    EXPECT_EQ(Human().clip, c.loose ? 41 : 42);
  }
}

TEST_F(HumanControlTest, ARunnerPulledBeyond1800TurnsOnTheSpot) {
  for (std::int16_t heading : {1800, 1801}) {
    PlayerRecord& p = Human();
    Stand(p, 41);
    p.position = {10000, 0, 9000};
    p.target = p.position;
    p.heading_angle = heading;
    Input().AxisX = 4096;
    ControlHumanPlayer(p);
    if (heading == 1801) {
      EXPECT_EQ(p.clip, 69);
      EXPECT_EQ(p.target.x, 10000 + 4096);
    } else {
      EXPECT_EQ(p.clip, 41);
      EXPECT_EQ(p.target.x, 10000 + 384) << "blended by 384 of 4096";
      EXPECT_GT(p.velocity.x, 0) << "he runs on towards it";
    }
  }
}

TEST_F(HumanControlTest, AMoveOutwardsPastTheEdgeIsUndoneOnThatAxisOnly) {
  const std::int16_t length = Pitch.PitchLength;
  const std::int16_t width = Pitch.PitchWidth;
  struct Case {
    Point3 from;
    std::int16_t vx, vz;
    Point3 to;
  } cases[] = {
      {{-200, 0, 5000}, -100, 30, {-200, 0, 5030}},
      {{static_cast<std::int16_t>(length + 200), 0, 5000}, 100, -30,
       {static_cast<std::int16_t>(length + 200), 0, 4970}},
      {{5000, 0, -200}, 40, -100, {5040, 0, -200}},
      {{5000, 0, static_cast<std::int16_t>(width + 200)}, -40, 100,
       {4960, 0, static_cast<std::int16_t>(width + 200)}},
      // Exactly the margin off the pitch is allowed, one more is not.
      {{-156, 0, 5000}, -100, 0, {-256, 0, 5000}},
      {{-155, 0, 5000}, -102, 0, {-155, 0, 5000}},
      // Coming back in from beyond the edge is always allowed.
      {{-300, 0, 5000}, 50, 0, {-250, 0, 5000}},
  };
  for (const Case& c : cases) {
    // Lying injured: the branch leaves the velocity as it is.
    Stand(Human(), 138);
    Human().position = c.from;
    Human().velocity = {c.vx, 0, c.vz};
    ControlHumanPlayer(Human());
    EXPECT_EQ(Human().position.x, c.to.x) << c.from.x << "," << c.from.z;
    EXPECT_EQ(Human().position.z, c.to.z) << c.from.x << "," << c.from.z;
  }
}

TEST_F(HumanControlTest, NearTheSpotOfASetPieceHeHandsTheSlotToTheNearestIdleMateBeyond2500) {
  Match.RestartCode = RESTART_FREE_KICK;
  Match.BallPlaced = 1;
  Match.RestartSpot = {14000, 0, 9000};
  Match.RestartTaker = &P(9);
  const auto at = [](int k, int distance) {
    P(k).position = {static_cast<std::int16_t>(14000 - distance), 0, 9000};
  };
  at(1, 2400);   // too near the spot himself
  at(10, 2500);  // likewise
  at(2, 3000);   // the one
  at(3, 3000);   // as far, but after him in the records
  at(4, 2600);
  Stand(P(4), 41);  // running: not idle
  at(6, 2700);
  P(6).human = 1;
  at(7, 2650);
  P(7).active = 0;
  at(9, 2550);   // the taker
  at(12, 2550);  // of the other team
  // He walks from 2540 to 2440 off the spot this tick.
  Stand(Human(), 138);
  Human().position = {14000 + 2540, 0, 9000};
  Human().velocity = {-100, 0, 0};

  ControlHumanPlayer(Human());
  EXPECT_EQ(Human().position.x, 14000 + 2440);
  EXPECT_EQ(Slot().Player, &P(2));
  EXPECT_EQ(P(2).human, 1);
  EXPECT_EQ(Human().human, 0);
  EXPECT_EQ(Slot().PreviousPlayer, &Human());
}

TEST_F(HumanControlTest, WithNobodyFartherOffTheSpotHeKeepsTheSlot) {
  Match.RestartCode = RestartForTeam(RESTART_CORNER, 1);
  Match.BallPlaced = 1;
  Match.RestartSpot = {14000, 0, 9000};
  for (int k = 1; k < 11; ++k) P(k).position = {14000, 0, 9000};
  Stand(Human(), 138);
  Human().position = {14000 + 2540, 0, 9000};
  Human().velocity = {-100, 0, 0};
  ControlHumanPlayer(Human());
  EXPECT_EQ(Slot().Player, &Human());
}

TEST_F(HumanControlTest, AnInactiveOrFoulingPlayerAsksForASwitch) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    bool asks;
  } cases[] = {
      {"playing on", [] {}, false},
      {"inactive", [] { Human().active = 0; }, true},
      {"the offender while the incident runs",
       [] {
         Match.IncidentState = 1;
         Match.FoulingPlayer = &Human();
       },
       true},
      {"the offender once the incident is over", [] { Match.FoulingPlayer = &Human(); }, false},
      {"someone else offended",
       [] {
         Match.IncidentState = 1;
         Match.FoulingPlayer = &P(3);
       },
       false},
  };
  for (const Case& c : cases) {
    Match.IncidentState = 0;
    Match.FoulingPlayer = nullptr;
    Human().active = 1;
    Slot().ForceSwitch = 0;
    c.arrange();
    ControlHumanPlayer(Human());
    EXPECT_EQ(Slot().ForceSwitch, c.asks ? 1 : 0) << c.what;
  }
}

TEST_F(HumanControlTest, RestartsAndIncidentsHandHimToTheComputer) {
  enum Outcome { kHumanPlays, kComputerPlays, kLeftAlone };
  struct Case {
    const char* what;
    std::function<void()> arrange;
    Outcome outcome;
  } cases[] = {
      {"open play", [] { Match.RestartCode = RESTART_NONE; }, kHumanPlays},
      {"kick-off", [] { Match.RestartCode = RESTART_KICK_OFF; }, kComputerPlays},
      {"penalty", [] { Match.RestartCode = RESTART_PENALTY; }, kComputerPlays},
      {"a released throw", [] { Match.RestartCode = RESTART_THROW_RELEASED; }, kComputerPlays},
      {"free kick, far off the placed ball", [] {}, kHumanPlays},
      {"team 1's free kick", [] { Match.RestartCode = RestartForTeam(RESTART_FREE_KICK, 1); },
       kHumanPlays},
      {"keeper's ball", [] { Match.RestartCode = RESTART_KEEPER_BALL; }, kHumanPlays},
      {"free kick at 2500 from the spot", [] { Human().position.x = 12000 + 2500; },
       kComputerPlays},
      {"free kick at 2501 from the spot", [] { Human().position.x = 12000 + 2501; },
       kHumanPlays},
      {"ball not placed yet", [] { Match.BallPlaced = 0; }, kComputerPlays},
      {"an incident runs", [] { Match.IncidentState = 1; }, kComputerPlays},
      {"he takes it", [] { Match.RestartTaker = &Human(); }, kComputerPlays},
      {"he stands in the wall", [] { Match.RestartPlayers[2] = &Human(); }, kComputerPlays},
      {"a substitution under way",
       [] {
         Match.RestartCode = RESTART_NONE;
         Match.SubstitutionState[1] = 2;
       },
       kComputerPlays},
      {"a substitution asked for",
       [] {
         Match.RestartCode = RESTART_NONE;
         Match.SubstitutionState[0] = 1;
       },
       kHumanPlays},
      {"an intercept plan",
       [] {
         Match.RestartCode = RESTART_NONE;
         Human().plan_clip = 31;
       },
       kComputerPlays},
      {"a header", [] {
         Match.RestartCode = RESTART_NONE;
         SetPlayerAnimation(Human(), 63);
         Human().clip_clock = 0;
       },
       kComputerPlays},
      {"injured, waiting for his replacement",
       [] {
         Match.RestartCode = RESTART_NONE;
         Match.PlayerToReplace = &Human();
         Match.IncidentState = 2;
       },
       kLeftAlone},
  };
  for (const Case& c : cases) {
    ResetMatchGlobals();
    Match.CurrentMatchSettings = &settings_;
    Match.TeamPlayerCount[0] = Match.TeamPlayerCount[1] = 11;
    for (int k = 0; k < 22; ++k) {
      P(k).index = static_cast<std::int16_t>(k);
      P(k).team = k < 11 ? 0 : 1;
      P(k).active = 1;
      P(k).position = {static_cast<std::int16_t>(1000 + 1200 * k), 0, 1000};
      Stand(P(k), 154);
    }
    Bind(Human(), kSlot, 0);
    Match.RestartCode = RESTART_FREE_KICK;
    Match.BallPlaced = 1;
    Match.RestartSpot = {12000, 0, 9000};
    Match.RestartTaker = &P(9);
    Human().position = {12000 + 4000, 0, 9000};
    Human().plan_clip = 0;
    c.arrange();
    Human().human = 0;  // set again only by his own tick
    const std::int32_t clock = Human().clip_clock;
    Input().AxisZ = -4096;
    ControlHumanPlayer(Human());
    switch (c.outcome) {
      case kHumanPlays:
        EXPECT_EQ(Human().human, 1) << c.what;
        EXPECT_EQ(Human().clip, 41) << c.what;
        break;
      case kComputerPlays:
        EXPECT_EQ(Human().human, 0) << c.what;
        EXPECT_GT(Human().clip_clock, clock) << c.what << ": his clip went on";
        break;
      case kLeftAlone:
        EXPECT_EQ(Human().human, 0) << c.what;
        EXPECT_EQ(Human().clip_clock, clock) << c.what;
        break;
    }
  }
}

TEST_F(HumanControlTest, AKickPlaysTheBallOnceTheClockHasPassedItsContact) {
  // A human's kick starts one step before the contact: the contact tick
  // itself does not kick, the next one does, and only once.
  for (std::int16_t clip : {49, 36, 22}) {
    PlayerRecord& p = Human();
    p.position = {10000, 0, 9000};
    Stand(p, 154);
    SetPlayerAnimation(p, clip);
    Ball.BallState.position = p.position;
    Ball.BallState.velocity_x = Ball.BallState.velocity_z = 0;
    Match.BallHolder = &p;
    Match.KickFlag = 1;
    Kicks.ReturnPassPlayer = nullptr;
    KickMeters.PassMeter = 500;
    Slot().LatchedButtons = 2;

    ControlHumanPlayer(p);
    EXPECT_EQ(p.contact_done, 0) << clip;
    EXPECT_EQ(Match.KickFlag, 1) << clip;
    EXPECT_EQ(Slot().LatchedButtons, 2) << clip;

    Input().Released = CONTROL_ONE_TWO;
    ControlHumanPlayer(p);
    EXPECT_EQ(p.clip, clip);
    EXPECT_EQ(p.contact_done, 1) << clip;
    EXPECT_EQ(Match.KickFlag, 0) << clip << ": the ball is played";
    EXPECT_EQ(Slot().LatchedButtons, 0) << clip;
    EXPECT_EQ(KickMeters.PassMeter, -1) << clip;
    EXPECT_EQ(Kicks.ReturnPassPlayer, &p) << clip << ": he asked for it back";

    // Nothing is kicked again in the same clip.
    Input().Released = 0;
    Match.BallHolder = &p;
    Match.KickFlag = 1;
    ControlHumanPlayer(p);
    EXPECT_EQ(Match.KickFlag, 1) << clip;
  }
}

TEST_F(HumanControlTest, TheMarkerShowsWhetherTheHolderStandsWideOfGoal) {
  struct Case {
    std::int16_t kick_flag;
    bool holder;
    Point3 at;
    std::int32_t state;
  } cases[] = {
      {0, true, {500, 0, 1000}, 0},
      {1, false, {500, 0, 1000}, 0},
      {1, true, {500, 0, 1000}, 1},   // near his goal line at x = 0, far off the centre
      {1, true, {5000, 0, 9216}, 2},  // in front of goal
  };
  for (const Case& c : cases) {
    Match.KickFlag = c.kick_flag;
    Match.BallHolder = c.holder ? &Human() : &P(3);
    Human().position = c.at;
    EXPECT_EQ(GetBallHolderMarkerState(Human()), c.state) << c.at.x << "," << c.at.z;
  }
}

// The slot plays through the whole tick: he runs to a loose ball with the
// stick, takes it in the dribble clip and dribbles on with it, the point
// at which the kick meters take over.
TEST_F(HumanControlTest, AScriptedSlotRunsToTheBallTakesItAndDribbles) {
  Match.TeamBStart = 11;
  Match.PlayerCount = 22;
  for (int k = 11; k < 22; ++k) P(k).position.x = 26000;  // the other side far off
  PlayerRecord& p = Human();
  p.position = {8000, 0, 9000};
  p.target = p.position;
  Ball.BallState.position = {9500, 0, 9000};
  Ball.BallState.previous_position = Ball.BallState.position;

  bool took_ball = false;
  int dribbled = 0;
  for (int tick = 0; tick < 80; ++tick) {
    ControllerRecord& slot = Slot();
    slot.RingIndex = static_cast<std::int16_t>((slot.RingIndex + 1) % kInputRingLength);
    ControlInput& input = slot.Inputs[slot.RingIndex];
    input = ControlInput{};
    input.AxisX = 4096;  // along +x with the camera looking along +z
    input.HeadingCos = 4096;
    UpdateMatch();
    ASSERT_EQ(Match.RestartCode, RESTART_NONE) << tick;
    if (!took_ball && p.clip == 42) {
      took_ball = true;
      EXPECT_EQ(Match.BallHolder, &p) << tick;
      EXPECT_EQ(Match.KickFlag, 1) << tick;
    }
    if (took_ball && p.clip == 42 && Match.BallHolder == &p && Match.KickFlag == 1) ++dribbled;
  }
  EXPECT_TRUE(took_ball);
  EXPECT_GT(dribbled, 20) << "he keeps the ball at his feet";
  EXPECT_GT(p.position.x, 9500) << "and carries it on along the stick";
  EXPECT_NEAR(p.position.z, 9000, 64);
  EXPECT_NEAR(Ball.BallState.position.x, p.position.x, 256);
}

// With the motion bank loaded: a kick clip whose figure travels moves the
// player by that travel once when it ends, not once for the kick and again
// for the clip that follows.
TEST(HumanControlRootMotion, AKickClipsTravelIsAppliedOnceAtItsEnd) {
  DatabaseMatch match(testkit::GameDir());
  match.Start();
  ASSERT_TRUE(BindController(0, 0, 0));
  PlayerRecord& p = *ControllerSlots.Controllers[0].Player;
  Match.RestartCode = RESTART_NONE;
  Ball.BallState.position = {static_cast<std::int16_t>(p.position.x + 6000), 0, p.position.z};
  p.velocity = {};
  SetPlayerAnimation(p, 22);
  ASSERT_EQ(p.action_class, ACTION_KICK_AT_FEET);
  const Point3 start = p.origin;
  // Where the figure's root ends at the clip's last frame, measured from the start.
  PlayerRecord end_of_clip = p;
  end_of_clip.clip_clock = 4095;
  ApplyRootMotion(end_of_clip);
  ASSERT_TRUE(end_of_clip.position.x != start.x || end_of_clip.position.z != start.z)
      << "the clip must travel for this test";
  for (int tick = 0; tick < 100 && p.clip == 22; ++tick) {
    ControllerRecord& slot = ControllerSlots.Controllers[0];
    slot.Inputs[slot.RingIndex] = ControlInput{};
    ControlHumanPlayer(p);
  }
  ASSERT_NE(p.clip, 22);
  EXPECT_EQ(p.position.x, end_of_clip.position.x);
  EXPECT_EQ(p.position.z, end_of_clip.position.z);
}

}  // namespace
