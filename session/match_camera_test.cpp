// The match camera: each mode's shot, the user views' limits and settings,
// the smoothing and the cut, the automatic choice that follows the restart
// wait's shot, the view settings' turn, the half-time circle, and the ball
// as the frame draws it.
#include "session/match_camera.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "match/ball.h"
#include "match/controls/controllers.h"
#include "match/match_codes.h"
#include "match/match_random.h"
#include "match/match_state.h"
#include "match/officials.h"
#include "match/pitch_dimensions.h"
#include "match/restart_wait.h"
#include "records/match_settings.h"
#include "records/network_game.h"
#include "session/match_globals.h"
#include "session/match_loop.h"
#include "session/replay_frames.h"

namespace {

// Length, width and centre of the pitch that a default-built Pitch block gives; the centre is half
// of each, 28672 / 2 = 14336 and 18432 / 2 = 9216. The expected values below are written in these
// numbers, so other default dimensions would fail the tests without any change in the camera.
constexpr std::int32_t kL = 28672, kW = 18432, kCx = 14336, kCz = 9216;

// The camera keeps its state in global blocks, so the fixture resets them both before and after a
// test: nothing leaks in from an earlier test, nor out to a later one in the same program.
class MatchCameraTest : public ::testing::Test {
 protected:
  MatchCameraTest() { Reset(); }
  ~MatchCameraTest() override { Reset(); }
  static void Reset() {
    ResetMatchGlobals();
    MatchCamera = MatchCameraBlock{};
    // Each mode's stored settings, like the live ones, start neutral. A DistanceScale of 0 would
    // make ApplyViewSettings put the eye right above or below its target, and a mode change loads
    // the stored entry over the live settings.
    for (CameraViewSettings& entry : MatchCamera.CameraModeSettings) entry = kNeutralViewSettings;
    MatchCamera.LiveViewSettings = kNeutralViewSettings;
    MatchView = MatchViewBlock{};
    BallDraw = BallDrawBlock{};
    MatchLoop = MatchLoopBlock{};
    Ball = BallBlock{};
    Pitch = PitchDimensionsBlock{};
    ControllerSlots = ControllersBlock{};
    NetGame = NetGameBlock{};
    CardScene = CardSceneBlock{};
    ResetReplayRing();
    ReplayState = ReplayStateBlock{};
  }
  // The position is in match space: KeepFollowPoint turns it for odd periods, raises it to 384 and
  // writes the follow point on the next step.
  static void PutBall(std::int16_t x, std::int16_t y, std::int16_t z) { Ball.BallState.position = {x, y, z}; }
  // The user's view in force since before this tick, with its live settings.
  static void UseView(std::int32_t mode, CameraViewSettings live = kNeutralViewSettings) {
    // The three modes must agree. If the previous mode differed, the next step would take this for
    // a mode change, store the live settings under the leaving mode and load the stored ones over
    // those given here.
    MatchCamera.CurrentCameraMode = MatchCamera.PreviousCameraMode = MatchCamera.UserCameraMode =
        static_cast<std::int16_t>(mode);
    MatchCamera.LiveViewSettings = live;
  }
  // Sets the follow point directly, in draw space, for tests that call ComputeCameraModeView
  // alone. UpdateMatchCamera would overwrite it from the ball.
  static void Follow(std::int16_t x, std::int16_t y, std::int16_t z) {
    MatchCamera.FollowPoint[0] = x;
    MatchCamera.FollowPoint[1] = y;
    MatchCamera.FollowPoint[2] = z;
  }
  // One step of a pass that has cut already: the view lands on the shot.
  static void CutStep() {
    // With the snap set, ApplyCutRules zeroes both divisors and MoveTowards copies the wanted
    // point instead of dividing the way to it. The camera step does not clear the flag, so a test
    // that wants smoothing has to set it to 0 itself.
    MatchLoop.CameraSnap = 1;
    UpdateMatchCamera();
  }
  static void ExpectEye(std::int32_t x, std::int32_t y, std::int32_t z) {
    EXPECT_EQ(MatchView.Current.Eye[0], x);
    EXPECT_EQ(MatchView.Current.Eye[1], y);
    EXPECT_EQ(MatchView.Current.Eye[2], z);
  }
  // A human controller on the team, in slot 0.
  static void HumanOn(std::int32_t team) {
    // ModeSevenSide reads the team from the record in controller slot 0, so the record's team is
    // written here as well as its place among the records being chosen to match.
    PlayerRecord& p = Match.MatchPlayers[team == 0 ? 3 : Match.TeamBStart + 3];
    p.team = team;
    ControllerSlots.Controllers[0].Player = &p;
    ControllerSlots.ControllerCount = 1;
  }
};

// Each shot of the table as computed for one follow point and height offset.
TEST_F(MatchCameraTest, EveryModesShotFramesTheFollowPointAsItsRowSays) {
  struct Case {
    std::int32_t mode;
    CameraPoint eye, target;
    std::int16_t eye_divisor, target_divisor;
    std::int32_t lens;
  };
  // Mode 0 traced: the follow point is 4336 short of the centre, so back = (9216 - 4336) * 8192 /
  // 14336 = 2788, giving eye x = 10000 + 2168, y = 384 + 348 - 100 + 2048 = 2680 and z = 6000 -
  // 2788 = 3212. In mode 12 half the follow height is 192, but the eye stands at 256 - 100 = 156,
  // and the low target is held to that.
  const Case cases[] = {
      {0, {12168, 2680, 3212}, {10000, 0, 6000}, 6, 6, 4096},
      {1, {15120, 5284, 6000}, {10000, 0, 6000}, 4, 4, 4096},
      {2, {10000, 1596, 2868}, {10000, 512, 5488}, 8, 8, 4096},
      {3, {10128, 7452, 6000}, {10000, 0, 6000}, 4, 4, 4096},
      {4, {6928, 3130, 6402}, {10000, 0, 6402}, 8, 8, 4096},
      {5, {10000, 7452, 6000}, {10000, 0, 6000}, 4, 4, 4096},
      {6, {10000, 3996, 0}, {10000, 0, 6000}, 8, 4, 4096},
      {7, {14096, 3184, 1904}, {10000, 0, 6000}, 8, 4, 4096},
      {8, {7440, 2332, 3440}, {10000, 0, 6000}, 8, 8, 4096},
      {9, {10000, 1440, 2800}, {10000, 256, 6000}, 8, 4, 4096},  // lift 1: nothing kept
      {11, {-1640, 1100, kCz}, {10000, 256, 6000}, 4, 4, 4096},
      {12, {-512, 156, 7168}, {10000, 156, 6000}, 4, 4, 4096},
      {24, {kCx, 10140, 21504}, {10000, 192, 6000}, 4, 4, 4096},
      {25, {-1024, 3996, kCz}, {10000, 256, 6000}, 4, 4, 4096},
      {26, {1536, 284, 4882}, {10000, 192, 6000}, 4, 4, 4096},
      {27, {1536, 6044, 4882}, {10000, 192, 6000}, 4, 4, 4096},
      {28, {4608, 284, 4882}, {10000, 192, 6000}, 4, 4, 4096},
      {29, {4608, 6044, 4882}, {10000, 192, 6000}, 4, 4, 4096},
      {31, {kCx, 15900, kCz}, {12168, 0, kCz}, 16, 16, 2560},
      {32, {kCx, 5900, kCz}, {10000, 0, 6000}, 16, 16, 3072},
      // Reserved and unknown modes show mode 0's view.
      {13, {12168, 2680, 3212}, {10000, 0, 6000}, 6, 6, 4096},
      {40, {12168, 2680, 3212}, {10000, 0, 6000}, 6, 6, 4096},
  };
  for (const Case& c : cases) {
    // Computing mode 9 moves the lift counter, so it starts from 0 for each row: one step makes it
    // 1, and the eye stands at 384 + 32 * 33 = 1440, with z = 6000 - 128 - 3072 = 2800.
    MatchCamera.LiftCounter = 0;
    // Many of the shots leave the lens alone, since StartTheStep normally sets it. Without this
    // line the long lens of mode 32 would still be there when mode 13 is checked.
    MatchCamera.CameraLens = 4096;
    // Angle 0 and scale 4096 leave the horizontal offset as the shot made it; the height offset of
    // 100 is subtracted from the eye in the shots that use it, which tells them from modes 2 and
    // 9.
    MatchCamera.LiveViewSettings = {0, 0, 4096, 100};
    Follow(10000, 384, 6000);
    CameraPoint eye, target;
    ComputeCameraModeView(c.mode, eye, target);
    SCOPED_TRACE(c.mode);
    EXPECT_EQ(eye.x, c.eye.x);
    EXPECT_EQ(eye.y, c.eye.y);
    EXPECT_EQ(eye.z, c.eye.z);
    EXPECT_EQ(target.x, c.target.x);
    EXPECT_EQ(target.y, c.target.y);
    EXPECT_EQ(target.z, c.target.z);
    EXPECT_EQ(MatchCamera.EyeDivisor, c.eye_divisor);
    EXPECT_EQ(MatchCamera.TargetDivisor, c.target_divisor);
    EXPECT_EQ(MatchCamera.CameraLens, c.lens);
  }
  // The goal-line shots stand at the end the follow point is in.
  Follow(20000, 384, 6000);
  // At x = 20000 the follow point is past the centre at 14336, so the shots move to the far goal
  // line. The sign of the offset keeps its meaning there: mode 11 stands outside the pitch and
  // mode 26 inside it.
  CameraPoint eye, target;
  ComputeCameraModeView(11, eye, target);
  EXPECT_EQ(eye.x, kL + 1640);
  ComputeCameraModeView(26, eye, target);
  EXPECT_EQ(eye.x, kL - 1536);
}

TEST_F(MatchCameraTest, ModeNineLiftsWhileTheBallWasAtAFootTenTicksBack) {
  Follow(10000, 384, 6000);
  CameraPoint eye, target;
  // Each computation of mode 9 counts as one tick of the lift, so twenty calls would reach 20
  // without the limit of 16.
  for (int tick = 0; tick < 20; ++tick) ComputeCameraModeView(9, eye, target);
  EXPECT_EQ(MatchCamera.LiftCounter, 16) << "nothing kept ten ticks back: it rises, to 16";
  EXPECT_EQ(eye.y, 384 + 32 * (16 + 32));
  EXPECT_EQ(eye.z, 6000 - 128 * 16 - 3072);
  Match.KickFlag = 0;
  // Eleven frames are needed for the one ten back from the newest to carry the flag just set; with
  // fewer, the lift would still be reading what was there before.
  for (int k = 0; k < 11; ++k) RecordReplayFrame();
  ComputeCameraModeView(9, eye, target);
  EXPECT_EQ(MatchCamera.LiftCounter, 15) << "a free ball ten ticks back: it sinks";
  Match.KickFlag = 1;
  for (int k = 0; k < 11; ++k) RecordReplayFrame();
  ComputeCameraModeView(9, eye, target);
  EXPECT_EQ(MatchCamera.LiftCounter, 16);
  MatchSettings settings;
  settings.MatchFlags = MATCH_ATTRACT;
  Match.CurrentMatchSettings = &settings;
  ComputeCameraModeView(9, eye, target);
  // The lift is already at its top of 16, so this call leaves it there. The eye is at 384 + 32 *
  // 24 = 1152 here, against 384 + 32 * 48 = 1920 in an ordinary match.
  EXPECT_EQ(eye.y, 384 + 32 * (16 + 8)) << "lower in an attract match";
  // The settings are a local of this test, so the global pointer to them is dropped before they go
  // out of scope; the fixture's own reset runs later than that.
  Match.CurrentMatchSettings = nullptr;
}

TEST_F(MatchCameraTest, TheHeldEyeIsDrawnInToItsReachOfTheCentre) {
  // The reach is the longer side plus half the shorter. For (-8000, 6000) that is 8000 + 3000 =
  // 11000, so both sides are scaled by 6501 / 11000 to -4728 and 3546, and the direction from the
  // centre is kept. For (5000, -3000) it is 6500, one inside the limit.
  struct Case {
    std::int32_t x, z, want_x, want_z;
  } cases[] = {
      {kCx + 10000, kCz, kCx + 6501, kCz},
      {kCx - 8000, kCz + 6000, kCx - 4728, kCz + 3546},  // octagonal reach 11,000
      {kCx + 5000, kCz - 3000, kCx + 5000, kCz - 3000},  // 6,500 away: it stays
  };
  for (const Case& c : cases) {
    MatchView.Current.Eye[0] = c.x;
    MatchView.Current.Eye[1] = 3000;
    MatchView.Current.Eye[2] = c.z;
    CameraPoint eye, target;
    ComputeCameraModeView(kHeldEyeCameraMode, eye, target);
    EXPECT_EQ(eye.x, c.want_x) << c.x << " " << c.z;
    EXPECT_EQ(eye.y, 3000);
    EXPECT_EQ(eye.z, c.want_z) << c.x << " " << c.z;
  }
}

TEST_F(MatchCameraTest, ThePairViewFramesTheBookingInTheFrameShownFromItsVariantsSide) {
  // The shot turns these pointers into record indices and looks up the same indices among the
  // frame's objects, which is why entries 4 and 15 are filled in below.
  CardScene.Offender = &Match.MatchPlayers[4];
  CardScene.Other = &Match.MatchPlayers[15];
  RecordReplayFrame();
  ReplayObjectEntry* objects = ReplayRing.Frames[0].Objects;
  objects[4].x = 6000, objects[4].z = 3000;
  objects[15].x = 7000, objects[15].z = 4000;
  // The shot needs a replay that plays and a read slot inside the ring; these two lines meet both
  // conditions, and failing either would give mode 0's view.
  ReplayRing.ReadSlot = 0;
  ReplayState.PlaysLeft = 1;
  // Halfway between (6000, 3000) and (7000, 4000). The pair's heights are not read: the target
  // stands at a fixed 256.
  const CameraPoint m{6500, 256, 3500};
  const CameraPoint eyes[5] = {{m.x + 768, 768, m.z - 2048},
                               {m.x - 768, 256, m.z - 2048},
                               {m.x, 512, m.z + 2048},
                               {m.x - 2048, 1024, m.z},
                               {m.x + 768, 768, m.z - 2048}};  // the fifth is the first's
  for (std::int16_t variant = 0; variant < 5; ++variant) {
    Match.SceneCameraChoice = variant;
    CameraPoint eye, target;
    ComputeCameraModeView(33, eye, target);
    EXPECT_EQ(eye.x, eyes[variant].x) << variant;
    EXPECT_EQ(eye.y, eyes[variant].y) << variant;
    EXPECT_EQ(eye.z, eyes[variant].z) << variant;
    EXPECT_EQ(target.x, m.x);
    EXPECT_EQ(target.z, m.z);
    EXPECT_EQ(MatchCamera.EyeDivisor, 16);
    EXPECT_EQ(MatchCamera.TargetDivisor, 4);
  }
  // In the second half the pair is drawn turned round.
  Match.PeriodCode = PERIOD_SECOND_HALF;
  // The shot is built in match space and then turned, eye and target together. So choice 3's eye,
  // at x = 6500 - 2048 = 4452, is drawn at 28672 - 4452 = 24220, on the other side of the pair.
  Match.SceneCameraChoice = 3;
  CameraPoint eye, target;
  ComputeCameraModeView(33, eye, target);
  EXPECT_EQ(target.x, kL - m.x);
  EXPECT_EQ(eye.x, kL - (m.x - 2048));
  EXPECT_EQ(eye.z, kW - m.z);
  // Without a frame shown, or without the pair, mode 0's view.
  Match.PeriodCode = PERIOD_FIRST_HALF;
  Follow(10000, 384, 6000);
  CameraPoint broadcast_eye, broadcast_target;
  ComputeCameraModeView(0, broadcast_eye, broadcast_target);
  // The two reasons are tried one at a time: first the pair is there but no replay plays, then the
  // replay plays but the second player is missing. The turn for the period is off again, so the
  // result can be compared directly with mode 0's.
  for (bool no_frame : {true, false}) {
    ReplayState.PlaysLeft = no_frame ? 0 : 1;
    CardScene.Other = no_frame ? &Match.MatchPlayers[15] : nullptr;
    ComputeCameraModeView(33, eye, target);
    EXPECT_EQ(eye.x, broadcast_eye.x) << no_frame;
    EXPECT_EQ(eye.z, broadcast_eye.z) << no_frame;
    EXPECT_EQ(target.x, broadcast_target.x) << no_frame;
  }
}

TEST_F(MatchCameraTest, AUserViewsEyeStaysNearThePitchBelowTenThousandAndAtLeast1024Away) {
  struct Case {
    const char* what;
    std::int32_t mode;
    CameraViewSettings live;
    Point3 ball;
    std::int16_t period;
    std::int32_t x, y, z;
  };
  // The live settings bring the eye to the limit under test. In the slanting case the scale of 240
  // turns 5120 into 300, and the height is 384 + 5000 - 4984 = 400. That is 500 from the target on
  // the ground, so both parts are multiplied by 1024 / 500, to 614 and 819.
  const Case cases[] = {
      // Straight above the follow point at 384: pushed up to 1024.
      {"1024 overhead", 5, {0, 0, 4096, 7168}, {10000, 0, 6000}, PERIOD_FIRST_HALF, 10000, 1024, 6000},
      // 300 along and 400 up: moved out along the same line.
      {"1024 slanting", 1, {0, 0, 240, 5000 - 16}, {10000, 0, 6000}, PERIOD_FIRST_HALF, 10614, 819, 6000},
      {"height", 5, {0, 0, 4096, -5000}, {10000, 0, 6000}, PERIOD_FIRST_HALF, 10000, 10000, 6000},
      {"low x and z", 8, kNeutralViewSettings, {0, 0, 0}, PERIOD_FIRST_HALF, -2048, 2432, -2048},
      {"high x", 1, kNeutralViewSettings, {kL, 0, 6000}, PERIOD_FIRST_HALF, kL + 2048, 5384, 6000},
      // Turned half round about the follow point: the eye beyond the far touchline.
      {"high z", 6, {0, 2048, 4096, 0}, {10000, 0, kW}, PERIOD_FIRST_HALF, 10000, 4096, kW + 2048},
      {"turned half", 6, kNeutralViewSettings, {kL - 10000, 0, kW - 9000}, PERIOD_SECOND_HALF, 10000, 4096, 3000},
  };
  for (const Case& c : cases) {
    // Each case starts afresh, and the period is set before the step because the step turns the
    // ball by it when it makes the follow point.
    Reset();
    UseView(c.mode, c.live);
    PutBall(c.ball.x, c.ball.y, c.ball.z);
    Match.PeriodCode = c.period;
    CutStep();
    SCOPED_TRACE(c.what);
    ExpectEye(c.x, c.y, c.z);
  }
  // An automatic shot may stand anywhere, except at a period's end.
  Reset();
  UseView(24);
  // With the hold on, ChooseCameraMode returns at once, so the step computes exactly the mode set
  // above.
  MatchCamera.RestartHeld = 1;
  CutStep();
  EXPECT_EQ(MatchView.Current.Eye[1], 10240);
  EXPECT_EQ(MatchView.Current.Eye[2], kW + 3072);
  // The mode is still an automatic one; the restart code alone brings the limits back. The height
  // comes down from 10240 to 10000, and z from 3072 beyond the touchline to 2048.
  Match.RestartCode = RESTART_PERIOD_OVER;
  CutStep();
  EXPECT_EQ(MatchView.Current.Eye[1], 10000);
  EXPECT_EQ(MatchView.Current.Eye[2], kW + 2048);
}

TEST_F(MatchCameraTest, AStepOf4096IsSmoothedAndOf4097Cut) {
  UseView(5);
  PutBall(10000, 0, 6000);
  CutStep();
  ExpectEye(10000, 7552, 6000);
  for (std::int32_t away : {4096, 4097}) {
    // The eye is moved along x alone from where the shot wants it, so the distance measured is
    // exactly this number. 4096 is still below the limit and takes a quarter step of 1024; 4097 is
    // copied over.
    MatchView.Current.Eye[0] = 10000 + away;
    MatchLoop.CameraSnap = 0;
    UpdateMatchCamera();
    if (away == 4096) {
      EXPECT_EQ(MatchView.Current.Eye[0], 10000 + 4096 - 1024) << "a quarter of the way";
      EXPECT_EQ(MatchLoop.CameraSnap, 0);
    } else {
      EXPECT_EQ(MatchView.Current.Eye[0], 10000) << "cut";
      EXPECT_EQ(MatchLoop.CameraSnap, 1);
    }
  }
  // From a fly-by eye far above, the squares pass 32 bits: still a cut.
  MatchView.Current.Eye[0] = 10000 + 30000;
  // The squares add up to 2,225,000,000, more than the 2,147,483,647 a signed 32-bit word holds.
  // The true distance is about 47,170, far over the cutting limit, so the view must land on the
  // shot in one step.
  MatchView.Current.Eye[1] = 7552 + 35000;
  MatchView.Current.Eye[2] = 6000 + 10000;
  MatchLoop.CameraSnap = 0;
  UpdateMatchCamera();
  ExpectEye(10000, 7552, 6000);
  EXPECT_EQ(MatchLoop.CameraSnap, 1);
}

TEST_F(MatchCameraTest, EachTickStartsWithTheNormalLensAndKeepsTheViewAboveThePitch) {
  UseView(5);
  PutBall(10000, 0, 6000);
  CutStep();
  // The step has to put the normal lens back itself, because mode 5 does not set one.
  MatchCamera.CameraLens = 2560;
  MatchCamera.CameraShotNumber = 4;  // the restart camera's shot of the last tick
  // StartTheStep copies the shot number before the shot is computed, so an unchanged number of 4
  // is no reason to cut. The eye is 400 away and the divisor is 4, hence one step of 100.
  MatchView.Current.Eye[0] = 10400;
  MatchLoop.CameraSnap = 0;
  UpdateMatchCamera();
  EXPECT_EQ(MatchCamera.CameraLens, 4096);
  EXPECT_EQ(MatchCamera.PreviousShotNumber, 4);
  EXPECT_EQ(MatchView.Current.Eye[0], 10300) << "the same shot smooths";
  EXPECT_EQ(MatchLoop.CameraSnap, 0);
  // Heights never drop below 256.
  UseView(6, {0, 0, 4096, 4000});
  // Mode 6 stands at 4096 - 4000 = 96 and looks at height 0. Both are raised to 256 on the view
  // itself, after the move towards the shot.
  CutStep();
  EXPECT_EQ(MatchView.Current.Eye[1], 256);
  EXPECT_EQ(MatchView.Current.Target[1], 256);
}

TEST_F(MatchCameraTest, AViewsSettingsComeBackWithItAndAReplayStoresNone) {
  PutBall(10000, 0, 6000);
  const CameraViewSettings turned{0, 300, 5000, 200};
  UseView(3, turned);
  CutStep();
  // Writing the current mode is enough to ask for a new view. The step finds it different from the
  // previous mode, stores the live settings under the old one, loads those of the new one and
  // cuts.
  MatchCamera.CurrentCameraMode = 5;
  CutStep();
  EXPECT_EQ(MatchCamera.PreviousCameraMode, 5);
  EXPECT_EQ(MatchCamera.CameraModeSettings[3].Angle, 300) << "view 3's settings kept";
  EXPECT_EQ(MatchCamera.LiveViewSettings.Angle, 0) << "view 5's own";
  // The user view is taken from the previous mode at the start of the step, before the change is
  // made, so it follows a new view one tick late.
  EXPECT_EQ(MatchCamera.UserCameraMode, 3) << "the step's user view is last tick's";
  EXPECT_EQ(MatchCamera.WeatherCutFlag, 1);
  MatchCamera.LiveViewSettings.HeightOffset = 77;
  MatchCamera.CurrentCameraMode = 3;
  CutStep();
  EXPECT_EQ(MatchCamera.LiveViewSettings.Angle, 300);
  EXPECT_EQ(MatchCamera.LiveViewSettings.DistanceScale, 5000);
  EXPECT_EQ(MatchCamera.LiveViewSettings.HeightOffset, 200);
  EXPECT_EQ(MatchCamera.CameraModeSettings[5].HeightOffset, 77);

  // During a replay the leaving view's settings are not stored.
  MatchCamera.LiveViewSettings.Angle = 999;
  ReplayState.PlaysLeft = 1;
  MatchCamera.CurrentCameraMode = 5;
  // This is 5 here, one tick behind. Outside a replay the next step would change it to 3, so
  // comparing it afterwards shows that the replay really skipped the update.
  const std::int16_t user = MatchCamera.UserCameraMode;
  CutStep();
  EXPECT_EQ(MatchCamera.CameraModeSettings[3].Angle, 300);
  EXPECT_EQ(MatchCamera.LiveViewSettings.HeightOffset, 77);
  EXPECT_EQ(MatchCamera.UserCameraMode, user) << "a replay leaves the user view alone";
}

TEST_F(MatchCameraTest, OddPeriodsShowThePlayTurnedHalfRound) {
  UseView(5);
  for (std::int16_t period : {PERIOD_FIRST_HALF, PERIOD_SECOND_HALF, PERIOD_EXTRA_FIRST, PERIOD_EXTRA_SECOND}) {
    Match.PeriodCode = period;
    PutBall(1000, 0, 2000);
    CutStep();
    // The lowest bit of the period code decides the turn, for extra time as for the two halves.
    const bool odd = period & 1;
    EXPECT_EQ(MatchCamera.FollowPoint[0], odd ? kL - 1000 : 1000) << period;
    EXPECT_EQ(MatchCamera.FollowPoint[1], 384) << "never framed below 384";
    EXPECT_EQ(MatchCamera.FollowPoint[2], odd ? kW - 2000 : 2000) << period;
    EXPECT_EQ(MatchView.Current.Target[0], odd ? kL - 1000 : 1000) << period;
    CameraPoint p{1000, 50, 2000};
    TurnForPeriod(p);
    EXPECT_EQ(p.x, odd ? kL - 1000 : 1000);
    EXPECT_EQ(p.y, 50);
    EXPECT_EQ(p.z, odd ? kW - 2000 : 2000);
  }
  // During a replay the ball as the replay draws it, already turned.
  ReplayState.PlaysLeft = 1;
  // The period is still the odd one the loop ended on, so turning these numbers again would give
  // 28172 and 17732. They must come through as they are.
  BallDraw.BallDrawPosition[0] = 500;
  BallDraw.BallDrawPosition[1] = 900;
  BallDraw.BallDrawPosition[2] = 700;
  CutStep();
  EXPECT_EQ(MatchCamera.FollowPoint[0], 500);
  EXPECT_EQ(MatchCamera.FollowPoint[1], 900);
  EXPECT_EQ(MatchCamera.FollowPoint[2], 700);
}

TEST_F(MatchCameraTest, ModeSevenStandsOnTheOneHumanTeamsSideAndTurnsItsSettingsWithIt) {
  struct Case {
    std::int32_t human;  // -1 none, 2 both
    std::int16_t period;
    std::int32_t side;
  } cases[] = {
      {-1, PERIOD_FIRST_HALF, 1}, {0, PERIOD_FIRST_HALF, 1},   {0, PERIOD_SECOND_HALF, -1},
      {1, PERIOD_FIRST_HALF, -1}, {1, PERIOD_EXTRA_SECOND, 1}, {2, PERIOD_SECOND_HALF, 1},
  };
  for (const Case& c : cases) {
    Reset();
    if (c.human == 0 || c.human == 1) HumanOn(c.human);
    // The second controller gives team 0 a human too. With humans on both sides, as with none, the
    // shot keeps its default side.
    if (c.human == 2) {
      HumanOn(1);
      Match.MatchPlayers[2].team = 0;
      ControllerSlots.Controllers[1].Player = &Match.MatchPlayers[2];
      ControllerSlots.ControllerCount = 2;
    }
    Match.PeriodCode = c.period;
    Follow(10000, 384, 6000);
    CameraPoint eye, target;
    MatchCamera.LiveViewSettings = kNeutralViewSettings;
    ComputeCameraModeView(7, eye, target);
    EXPECT_EQ(eye.x, 10000 + 4096 * c.side) << c.human << " " << c.period;
    // A quarter turn of the settings turns the other way on the other side:
    // the view is the mirror image of the first side's.
    MatchCamera.LiveViewSettings = {0, 1024, 4096, 0};
    // On the default side the offset from eye to target is (-4096, 4096), and a quarter turn puts
    // the eye at +4096 in x and z. On the other side the offset is (4096, 4096) and the angle
    // becomes 3072, which gives -4096 in x and the same z.
    ComputeCameraModeView(7, eye, target);
    EXPECT_EQ(eye.x, 10000 + 4096 * c.side) << c.human << " " << c.period;
    EXPECT_EQ(eye.z, 6000 + 4096) << c.human << " " << c.period;
  }
}

TEST_F(MatchCameraTest, TheViewSettingsTurnAndStretchWithSixteenBitWords) {
  // In the first row the offset (2000, 0) turns to (0, 2000) and is doubled to 4000, so the eye
  // lands at z = 2000 - 4000. In the fourth, 40000 as a 16-bit word is -25536, and the eye goes to
  // 40000 + 25536 = 65536. In the last, 20000 fits but its double wraps to the same -25536.
  struct Case {
    CameraViewSettings live;
    CameraPoint eye, target, want;
  } cases[] = {
      {{0, 1024, 8192, 0}, {1000, 500, 2000}, {3000, 0, 2000}, {3000, 500, -2000}},
      {{0, 0, 4096, 0}, {1000, 500, 2000}, {3000, 0, 2500}, {1000, 500, 2000}},
      {{0, 2048, 4096, 0}, {1000, 500, 2000}, {3000, 0, 2000}, {5000, 500, 2000}},
      // A difference past 16 bits wraps, and so does a stretched one.
      {{0, 0, 4096, 0}, {0, 0, 0}, {40000, 0, 0}, {65536, 0, 0}},
      {{0, 0, 8192, 0}, {0, 0, 0}, {20000, 0, 0}, {45536, 0, 0}},
  };
  for (const Case& c : cases) {
    MatchCamera.LiveViewSettings = c.live;
    CameraPoint eye = c.eye;
    ApplyViewSettings(eye, c.target);
    EXPECT_EQ(eye.x, c.want.x) << c.live.Angle << " " << c.live.DistanceScale << " " << c.target.x;
    EXPECT_EQ(eye.y, c.want.y);
    EXPECT_EQ(eye.z, c.want.z) << c.live.Angle << " " << c.live.DistanceScale << " " << c.target.x;
  }
}

// The camera's side of the restart wait: it follows the wait's shot word,
// changes no match word and draws no match random number.
TEST_F(MatchCameraTest, TheAutomaticChoiceFollowsTheRestartWaitsShot) {
  UseView(4);
  PutBall(10000, 0, 6000);
  MatchCamera.CloseUpPlayerIndex = 6;
  std::vector<unsigned char> match_before(sizeof Match), random_before(sizeof MatchRandom);
  // The copies are taken afresh inside each call, so the test may write match words between steps
  // and a difference can come from the camera step alone.
  const auto step = [&] {
    std::memcpy(match_before.data(), &Match, sizeof Match);
    std::memcpy(random_before.data(), &MatchRandom, sizeof MatchRandom);
    UpdateMatchCamera();
    EXPECT_EQ(std::memcmp(match_before.data(), &Match, sizeof Match), 0) << "a match word changed";
    EXPECT_EQ(std::memcmp(random_before.data(), &MatchRandom, sizeof MatchRandom), 0);
  };
  Match.RestartCode = RESTART_CORNER;
  // 80 is the shortest delay that holds the eye. At 79 the rule no longer sets the mode, but a
  // delay that is not 0 means the stoppage still runs, so the mode stays.
  Match.RestartDelay = 80;
  step();
  EXPECT_EQ(MatchCamera.CurrentCameraMode, kHeldEyeCameraMode);
  Match.RestartDelay = 79;
  step();
  EXPECT_EQ(MatchCamera.CurrentCameraMode, kHeldEyeCameraMode) << "no close-up asked: the eye stays";
  // On entering the close-up the step puts the player index aside and chooses another for the
  // restart. The saved 6 must survive the later steps of the same close-up, since it is put back
  // at its end.
  Match.RestartCameraShot = kCloseUpCameraShot;
  step();
  EXPECT_EQ(MatchCamera.CurrentCameraMode, kCloseUpCameraMode);
  EXPECT_EQ(MatchCamera.SavedCloseUpIndex, 6);
  Match.RestartDelay = 1;
  step();
  EXPECT_EQ(MatchCamera.CurrentCameraMode, kCloseUpCameraMode);
  Match.RestartDelay = 0;
  Match.RestartCameraShot = 0;
  Match.SetPieceCamera = 1;
  step();
  EXPECT_EQ(MatchCamera.CurrentCameraMode, 4) << "the close-up over: the user view";
  EXPECT_EQ(MatchCamera.CloseUpPlayerIndex, 6) << "the player framed before it";
  Match.RestartCameraShot = kRestartCameraShot;
  step();
  EXPECT_EQ(MatchCamera.CurrentCameraMode, kRestartCameraMode);
  EXPECT_EQ(MatchCamera.RestartCameraCode, RESTART_CORNER);
  // The restart code was kept when the restart camera began. With the match's own code gone,
  // RestartShot uses the kept one, and the camera shot word still set holds the mode.
  Match.RestartCode = RESTART_NONE;
  step();
  EXPECT_EQ(MatchCamera.CurrentCameraMode, kRestartCameraMode) << "the scene lingers";
  EXPECT_EQ(MatchCamera.RestartCameraCode, RESTART_CORNER);
  Match.RestartCameraShot = 0;
  Match.SetPieceCamera = 0;
  step();
  EXPECT_EQ(MatchCamera.CurrentCameraMode, 4) << "the stoppage over: the user view";

  // A replay starts no restart camera and holds no eye.
  ReplayState.PlaysLeft = 1;
  // The delay is well past 80 and the restart shot is asked for, so either would change the mode
  // if no replay were playing.
  Match.RestartDelay = 100;
  Match.RestartCameraShot = kRestartCameraShot;
  Match.SetPieceCamera = 1;
  step();
  EXPECT_EQ(MatchCamera.CurrentCameraMode, 4);
  // Nor does a shoot-out hold the eye.
  ReplayState.PlaysLeft = 0;
  Match.RestartCameraShot = 0;
  // The delay of 100 still stands from above, so it is the shoot-out alone that keeps the eye from
  // being held.
  Match.PeriodCode = PERIOD_SHOOT_OUT;
  step();
  EXPECT_EQ(MatchCamera.CurrentCameraMode, 4);
  Match.PeriodCode = PERIOD_FIRST_HALF;

  // The hold keeps whatever mode is in force.
  MatchCamera.RestartHeld = 1;
  step();
  EXPECT_EQ(MatchCamera.CurrentCameraMode, 4);
  // The hold works both ways: above, it stopped a delay of 100 from starting the held eye; here it
  // stops the finished stoppage from ending it. Once released, the next step returns to the user
  // view.
  MatchCamera.CurrentCameraMode = kHeldEyeCameraMode;
  Match.RestartDelay = 0;
  Match.SetPieceCamera = 0;
  step();
  EXPECT_EQ(MatchCamera.CurrentCameraMode, kHeldEyeCameraMode);
  MatchCamera.RestartHeld = 0;
  step();
  EXPECT_EQ(MatchCamera.CurrentCameraMode, 4) << "an automatic shot with no stoppage ends";
}

TEST_F(MatchCameraTest, AnotherMachinesTakerIsShownInTheUserView) {
  NetGame.NetworkGame = 1;
  NetGame.NetLocalController = 0;
  PlayerRecord& taker = Match.MatchPlayers[8];
  ControllerSlots.Controllers[1].Player = &taker;
  ControllerSlots.ControllerCount = 2;
  Match.RestartTaker = &taker;
  MatchCamera.UserCameraMode = 5;
  struct Case {
    const char* what;
    std::int16_t code;
    std::int32_t slot_of_taker;
    std::int16_t incident;
    bool network;
    bool user_view;
  } cases[] = {
      {"remote throw-in", RESTART_THROW_IN, 1, 0, true, true},
      {"remote keeper's ball", 25, 1, 0, true, true},
      {"local taker", RESTART_THROW_IN, 0, 0, true, false},
      {"an incident runs", RESTART_FREE_KICK, 1, 2, true, false},
      {"a kick-off", RESTART_KICK_OFF, 1, 0, true, false},
      {"no network", RESTART_CORNER, 1, 0, false, false},
  };
  for (const Case& c : cases) {
    NetGame.NetworkGame = c.network;
    // The taker stays in controller slot 1 throughout; what changes is which slot this machine
    // calls its own. A row with 1 makes local slot 0, so the taker is remote, and a row with 0
    // makes local slot 1, so the taker is ours.
    NetGame.NetLocalController = c.slot_of_taker == 1 ? 0 : 1;
    Match.RestartCode = c.code;
    Match.IncidentState = c.incident;
    CameraPoint eye, target;
    ComputeCameraModeView(kRestartCameraMode, eye, target);
    // The mode asked for is the restart camera's, so a shot mode of 5 can only come from the user
    // view put in its place.
    EXPECT_EQ(MatchView.ShotMode == 5, c.user_view) << c.what;
  }
}

TEST_F(MatchCameraTest, TheMenusCameraCirclesOverTheCentreSpot) {
  OrbitCameraOverCentre();
  EXPECT_EQ(MatchView.Current.Eye[0], kCx);
  EXPECT_EQ(MatchView.Current.Eye[1], 512);
  EXPECT_EQ(MatchView.Current.Eye[2], kCz);
  // The eye stays on the centre while the target goes round it at 1024. After one step of 0.001
  // radians the target is 1.024 to the side, cut to 1 when stored as a whole number.
  EXPECT_EQ(MatchView.Current.Target[0], kCx + 1);
  EXPECT_EQ(MatchView.Current.Target[1], 512);
  EXPECT_NEAR(MatchView.Current.Target[2], kCz + 1024, 1);
  // With the first call this makes 1571 steps, or 1.571 radians, just over a quarter turn of
  // 1.5708. The tolerance of 1 takes up that excess, the rounding of the float sum and the cut to
  // whole numbers.
  for (int tick = 1; tick < 1571; ++tick) OrbitCameraOverCentre();  // a quarter turn
  EXPECT_NEAR(MatchView.Current.Target[0], kCx + 1024, 1);
  EXPECT_NEAR(MatchView.Current.Target[2], kCz, 1);
}

TEST_F(MatchCameraTest, TheSessionsEndKeepsTheLastUserViewWithItsOwnSettings) {
  MatchCamera.CameraModeSettings[4] = {0, 512, 3000, 100};
  // The previous mode must be the restart camera's too: EndSessionCameraMode compares against it,
  // and stores the live settings, with their angle of 7, under it.
  MatchCamera.CurrentCameraMode = MatchCamera.PreviousCameraMode = kRestartCameraMode;
  MatchCamera.LiveViewSettings = {0, 7, 4096, 0};
  EndSessionCameraMode(4);
  EXPECT_EQ(MatchCamera.CurrentCameraMode, 4);
  EXPECT_EQ(MatchCamera.PreviousCameraMode, 4);
  EXPECT_EQ(MatchCamera.LiveViewSettings.Angle, 512) << "view 4's settings are the live ones";
  EXPECT_EQ(MatchCamera.CameraModeSettings[kRestartCameraMode].Angle, 7);
  // 12 lies outside the user views and so falls back to 0. Leaving view 4 stores its live settings
  // again, which is why its angle is still 512 afterwards.
  EndSessionCameraMode(12);
  EXPECT_EQ(MatchCamera.CurrentCameraMode, 0) << "no user view: view 0";
  EXPECT_EQ(MatchCamera.CameraModeSettings[4].Angle, 512);
}

TEST_F(MatchCameraTest, TheRestartCounterRunsOnlyInItsScenesAndStopsAt4095) {
  struct Case {
    std::uint8_t scene;
    std::int16_t code;
    bool runs;
  } cases[] = {
      {1, RESTART_KICK_OFF, true},       {1, 17, true},
      {1, RESTART_MATCH_START, true},    {1, RESTART_SHOOT_OUT_DECIDED, true},
      {1, RESTART_PERIOD_OVER, true},    {1, RESTART_CORNER, false},
      {1, RESTART_NONE, false},          {2, RESTART_KICK_OFF, false},
      {0, RESTART_PERIOD_OVER, false},
  };
  for (const Case& c : cases) {
    MatchCamera.RestartCameraTime = 100;
    // The clock needs both conditions: the scene value must be exactly 1 and the code one of those
    // that run. The last two rows have a running code with another scene value, and the time stays
    // at 100.
    Match.SetPieceCamera = c.scene;
    Match.RestartCode = c.code;
    AddRestartCameraTime(24);
    EXPECT_EQ(MatchCamera.RestartCameraTime, c.runs ? 124 : 100) << int(c.scene) << " " << c.code;
  }
  Match.SetPieceCamera = 1;
  Match.RestartCode = RESTART_KICK_OFF;
  // There is room for 5 more, so 5 of the 24 are added and the clock stops at its limit.
  MatchCamera.RestartCameraTime = 4090;
  AddRestartCameraTime(24);
  EXPECT_EQ(MatchCamera.RestartCameraTime, 4095);
}

TEST_F(MatchCameraTest, TheBallIsDrawnBlendedAndTurnedRoundInOddPeriods) {
  // Two camera steps are needed: each moves the current ball to the previous one and then stores
  // the new position, leaving (1000, 0, 2000) and (1400, 100, 2800) to blend between. At a
  // fraction of 0.25 the height is 25 plus the radius of 40, or 65.
  BallDraw.BallRadius = 40;
  PutBall(1000, 0, 2000);
  UpdateMatchCamera();
  PutBall(1400, 100, 2800);
  UpdateMatchCamera();
  struct Case {
    std::int16_t period;
    float fraction;
    std::int32_t x, y, z;
  };
  const Case cases[] = {
      {PERIOD_FIRST_HALF, 1.0f, 1400, 140, 2800},
      {PERIOD_FIRST_HALF, 0.25f, 1100, 65, 2200},
      {PERIOD_SECOND_HALF, 1.0f, kL - 1400, 140, kW - 2800},
      {PERIOD_EXTRA_SECOND, 0.25f, kL - 1100, 65, kW - 2200},
  };
  for (const Case& c : cases) {
    // The two kept positions are in match space and are turned after the blend, so the period can
    // change between cases without stepping the camera again.
    Match.PeriodCode = c.period;
    MatchLoop.InterpolationFraction = c.fraction;
    UpdateBallDrawState();
    EXPECT_EQ(BallDraw.BallDrawPosition[0], c.x) << c.period << " " << c.fraction;
    EXPECT_EQ(BallDraw.BallDrawPosition[1], c.y) << c.period << " " << c.fraction;
    EXPECT_EQ(BallDraw.BallDrawPosition[2], c.z) << c.period << " " << c.fraction;
  }
}

TEST_F(MatchCameraTest, TheBallKeepsItsHeadingWhenItStops) {
  MatchGlobalWords.RandomYawMatrix = kIdentityMatrix34;
  // The velocity is shifted down by 8 bits before use, so these are 3 and 4 with a length of 5.
  // The heading is 3/5 and, with z turned over, -4/5.
  Ball.BallState.velocity_x = 3 << 8;
  Ball.BallState.velocity_z = 4 << 8;
  UpdateBallDrawState();
  EXPECT_FLOAT_EQ(BallDraw.HeadingX, 0.6f);
  EXPECT_FLOAT_EQ(BallDraw.HeadingZ, -0.8f);
  // A length of 0 gives no direction and cannot be divided by, so the heading is left as it was
  // and the ball keeps its last roll axis.
  Ball.BallState.velocity_x = Ball.BallState.velocity_z = 0;
  UpdateBallDrawState();
  EXPECT_FLOAT_EQ(BallDraw.HeadingX, 0.6f);
  EXPECT_FLOAT_EQ(BallDraw.HeadingZ, -0.8f);
}

}  // namespace
