// The camera's tick as far as it changes the match: the restart wait ends
// and a finished set-piece scene is cleared; the restart camera's counter
// runs only in its scenes. Its touchline view, and the ball as the frame
// draws it.
#include "session/match_camera.h"

#include <gtest/gtest.h>

#include "match/ball.h"
#include "match/match_codes.h"
#include "match/match_state.h"
#include "match/pitch_dimensions.h"
#include "session/match_globals.h"
#include "session/match_loop.h"

namespace {

class MatchCameraTest : public ::testing::Test {
 protected:
  MatchCameraTest() {
    ResetMatchGlobals();
    MatchCamera = MatchCameraBlock{};
    MatchView = MatchViewBlock{};
    BallDraw = BallDrawBlock{};
    MatchLoop = MatchLoopBlock{};
    Ball = BallBlock{};
    Pitch = PitchDimensionsBlock{};
  }
  ~MatchCameraTest() override { ResetMatchGlobals(); }
  static void PutBall(std::int16_t x, std::int16_t z) { Ball.BallState.position = {x, 0, z}; }
};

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
    Match.SetPieceCamera = c.scene;
    Match.RestartCode = c.code;
    AddRestartCameraTime(24);
    EXPECT_EQ(MatchCamera.RestartCameraTime, c.runs ? 124 : 100) << int(c.scene) << " " << c.code;
  }
  Match.SetPieceCamera = 1;
  Match.RestartCode = RESTART_KICK_OFF;
  MatchCamera.RestartCameraTime = 4090;
  AddRestartCameraTime(24);
  EXPECT_EQ(MatchCamera.RestartCameraTime, 4095);
}

TEST_F(MatchCameraTest, TheViewFollowsTheBallFromBehindTheNearTouchline) {
  PutBall(10000, 3000);
  UpdateMatchCamera();
  EXPECT_EQ(MatchLoop.CameraSnap, 1) << "from nowhere the camera cuts";
  const CameraViewWords first = MatchView.Current;
  EXPECT_EQ(first.Eye[0], 10000);
  EXPECT_LT(first.Eye[2], 0) << "behind the near touchline";
  EXPECT_GT(first.Eye[1], 0);
  EXPECT_EQ(first.Target[0], 10000);
  EXPECT_EQ(first.Target[1], 0);
  EXPECT_GT(first.Target[2], 0) << "looking across the pitch";

  // A short move eases a sixth of the way; a long one cuts.
  MatchLoop.CameraSnap = 0;
  PutBall(10600, 3000);
  UpdateMatchCamera();
  EXPECT_EQ(MatchView.Current.Eye[0], 10100);
  EXPECT_EQ(MatchView.Current.Target[0], 10100);
  EXPECT_EQ(MatchLoop.CameraSnap, 0);
  PutBall(20000, 3000);
  UpdateMatchCamera();
  EXPECT_EQ(MatchView.Current.Eye[0], 20000);
  EXPECT_EQ(MatchLoop.CameraSnap, 1);

  // The second half is drawn turned round: the view follows the turned ball,
  // and keeps to the pitch's length.
  Match.PeriodCode = PERIOD_SECOND_HALF;
  PutBall(4000, 3000);
  UpdateMatchCamera();
  EXPECT_EQ(MatchView.Current.Eye[0], Pitch.PitchLength - 4000);
  PutBall(-3000, 3000);
  for (int tick = 0; tick < 50; ++tick) UpdateMatchCamera();
  EXPECT_LE(MatchView.Current.Eye[0], Pitch.PitchLength);
  EXPECT_GE(MatchView.Current.Eye[0], Pitch.PitchLength - 5);
}

TEST_F(MatchCameraTest, TheBallIsDrawnBlendedAndTurnedRoundInOddPeriods) {
  BallDraw.BallRadius = 40;
  PutBall(1000, 2000);
  UpdateMatchCamera();
  PutBall(1400, 2800);
  Ball.BallState.position.y = 100;
  UpdateMatchCamera();
  struct Case {
    std::int16_t period;
    float fraction;
    std::int32_t x, y, z;
  };
  const std::int32_t l = Pitch.PitchLength, w = Pitch.PitchWidth;
  const Case cases[] = {
      {PERIOD_FIRST_HALF, 1.0f, 1400, 140, 2800},
      {PERIOD_FIRST_HALF, 0.25f, 1100, 65, 2200},
      {PERIOD_SECOND_HALF, 1.0f, l - 1400, 140, w - 2800},
      {PERIOD_EXTRA_SECOND, 0.25f, l - 1100, 65, w - 2200},
  };
  for (const Case& c : cases) {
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
  Ball.BallState.velocity_x = 3 << 8;
  Ball.BallState.velocity_z = 4 << 8;
  UpdateBallDrawState();
  EXPECT_FLOAT_EQ(BallDraw.HeadingX, 0.6f);
  EXPECT_FLOAT_EQ(BallDraw.HeadingZ, -0.8f);
  Ball.BallState.velocity_x = Ball.BallState.velocity_z = 0;
  UpdateBallDrawState();
  EXPECT_FLOAT_EQ(BallDraw.HeadingX, 0.6f);
  EXPECT_FLOAT_EQ(BallDraw.HeadingZ, -0.8f);
}

}  // namespace
