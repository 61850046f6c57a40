// The camera's tick as far as it changes the match: the restart wait ends
// and a finished set-piece scene is cleared; the restart camera's counter
// runs only in its scenes.
#include "session/match_camera.h"

#include <gtest/gtest.h>

#include "match/match_codes.h"
#include "match/match_state.h"

namespace {

class MatchCameraTest : public ::testing::Test {
 protected:
  MatchCameraTest() {
    ResetMatchGlobals();
    MatchCamera = MatchCameraBlock{};
  }
  ~MatchCameraTest() override { ResetMatchGlobals(); }
};

TEST_F(MatchCameraTest, TheLastTickOfTheRestartWaitEndsIt) {
  Match.BallPlaced = 1;  // nothing left to place
  for (std::int32_t delay : {5, 79, 80}) {
    Match.RestartDelay = delay;
    UpdateMatchCamera();
    EXPECT_EQ(Match.RestartDelay, delay) << "the tick counts the wait down, not the camera";
  }
  Match.RestartDelay = 1;
  UpdateMatchCamera();
  EXPECT_EQ(Match.RestartDelay, 0);
  Match.PeriodCode = PERIOD_SHOOT_OUT;
  Match.RestartDelay = 1;
  UpdateMatchCamera();
  EXPECT_EQ(Match.RestartDelay, 0);
}

TEST_F(MatchCameraTest, AFinishedSetPieceSceneIsClearedInOpenPlay) {
  Match.SetPieceCamera = 1;
  Match.RestartDelay = -3;
  Match.RestartTaker = &Match.MatchPlayers[4];
  UpdateMatchCamera();
  EXPECT_EQ(Match.SetPieceCamera, 1) << "a taker is still at it";
  Match.RestartTaker = nullptr;
  Match.RestartCode = RESTART_CORNER;
  UpdateMatchCamera();
  EXPECT_EQ(Match.SetPieceCamera, 1) << "the restart is still pending";
  Match.RestartCode = RESTART_NONE;
  UpdateMatchCamera();
  EXPECT_EQ(Match.SetPieceCamera, 0);
  EXPECT_EQ(Match.RestartDelay, 0);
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
    MatchCamera.restart_counter = 100;
    Match.SetPieceCamera = c.scene;
    Match.RestartCode = c.code;
    AddRestartCameraTime(24);
    EXPECT_EQ(MatchCamera.restart_counter, c.runs ? 124 : 100) << int(c.scene) << " " << c.code;
  }
  Match.SetPieceCamera = 1;
  Match.RestartCode = RESTART_KICK_OFF;
  MatchCamera.restart_counter = 4090;
  AddRestartCameraTime(24);
  EXPECT_EQ(MatchCamera.restart_counter, 4095);
}

}  // namespace
