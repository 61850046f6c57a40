// The end of the wait before a restart: the close-up's turns at 79 and 1,
// the players placed when the wait ends, a finished scene cleared, a card
// scene closed once the card is out, and the shot the camera is asked for,
// kept on match words alone.
#include "match/restart_wait.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "match/animation_clips.h"
#include "match/match_codes.h"
#include "match/match_fixture_test_support.h"
#include "match/officials.h"
#include "match/player_animation.h"
#include "match/session_words.h"
#include "match/substitutions.h"

namespace {

class RestartWaitTest : public ::testing::Test, public MatchFixture {
 protected:
  RestartWaitTest() {
    InitialiseClipTables();
    MatchSession = MatchSessionBlock{};
    CardScene = CardSceneBlock{};
    Match.TeamPlayerCount[0] = Match.TeamPlayerCount[1] = 11;
    for (int k = 0; k < 22; ++k) {
      PlayerRecord& p = PlaceRecord(k, {static_cast<std::int16_t>(2000 + 1000 * k), 0, 6000});
      p.home = p.target = p.position;
      SetPlayerAnimation(p, 154);
    }
    // A goal kick for team 0, the ball still to be put on the spot.
    Match.RestartCode = RESTART_GOAL_KICK;
    Match.RestartTaker = &Match.MatchPlayers[0];
    Match.RestartSpot = kSpot;
    Ball.BallState.position = {3000, 0, 3000};
    Match.SetPieceCamera = 1;
  }
  ~RestartWaitTest() override {
    ResetMatchGlobals();
    MatchSession = MatchSessionBlock{};
    CardScene = CardSceneBlock{};
  }
  void CloseUps(bool on) { settings_.OptionCloseUps = on ? 1 : 0; }
  static constexpr Point3 kSpot{1408, 0, 7000};
  static bool Placed() {
    return Match.BallPlaced == 1 && Ball.BallState.position.x == kSpot.x &&
           Ball.BallState.position.z == kSpot.z;
  }
};

TEST_F(RestartWaitTest, TheLastTickOfTheRestartWaitEndsIt) {
  Match.BallPlaced = 1;  // nothing left to place
  for (std::int32_t delay : {5, 79, 80}) {
    Match.RestartDelay = delay;
    UpdateRestartWait();
    EXPECT_EQ(Match.RestartDelay, delay) << "the tick counts the wait down, not the wait's end";
  }
  Match.RestartDelay = 1;
  UpdateRestartWait();
  EXPECT_EQ(Match.RestartDelay, 0);
  Match.PeriodCode = PERIOD_SHOOT_OUT;
  Match.RestartDelay = 1;
  UpdateRestartWait();
  EXPECT_EQ(Match.RestartDelay, 0);
}

TEST_F(RestartWaitTest, AFinishedSetPieceSceneIsClearedInOpenPlay) {
  Match.RestartCameraShot = kRestartCameraShot;
  Match.RestartDelay = -3;
  Match.RestartTaker = &Match.MatchPlayers[4];
  Match.RestartCode = RESTART_NONE;
  UpdateRestartWait();
  EXPECT_EQ(Match.SetPieceCamera, 1) << "a taker is still at it";
  Match.RestartTaker = nullptr;
  Match.RestartCode = RESTART_CORNER;
  UpdateRestartWait();
  EXPECT_EQ(Match.SetPieceCamera, 1) << "the restart is still pending";
  Match.RestartCode = RESTART_NONE;
  UpdateRestartWait();
  EXPECT_EQ(Match.SetPieceCamera, 0);
  EXPECT_EQ(Match.RestartDelay, 0);
  EXPECT_EQ(Match.RestartCameraShot, kNoCameraShot);
}

// At 79 the close-up starts when the option is on outside practice, unless
// a substitution is under way: then the wait is cut short instead.
TEST_F(RestartWaitTest, TheCloseUpStartsAt79WhenTheOptionAllowsIt) {
  struct Case {
    const char* what;
    bool option;
    std::uint16_t flags;
    std::int16_t substitution;
    std::int16_t period;
    std::int32_t delay;
    std::int16_t shot;
    std::uint32_t notice;
    std::int32_t delay_after;
  } cases[] = {
      {"the option on", true, 0, SUB_NONE, PERIOD_FIRST_HALF, 79, kCloseUpCameraShot, 8, 79},
      {"a substitution waits", true, 0, SUB_WAITING, PERIOD_FIRST_HALF, 79, kNoCameraShot, 0, 0},
      {"one only asked for", true, 0, SUB_REQUESTED, PERIOD_FIRST_HALF, 79, kNoCameraShot, 0, 0},
      {"the option off", false, 0, SUB_WAITING, PERIOD_FIRST_HALF, 79, kNoCameraShot, 0, 79},
      {"a practice match", true, MATCH_PRACTICE, SUB_NONE, PERIOD_FIRST_HALF, 79, kNoCameraShot,
       0, 79},
      {"the shoot-out", true, 0, SUB_NONE, PERIOD_SHOOT_OUT, 79, kNoCameraShot, 0, 79},
      {"a tick early", true, 0, SUB_NONE, PERIOD_FIRST_HALF, 80, kNoCameraShot, 0, 80},
      {"a tick late", true, 0, SUB_NONE, PERIOD_FIRST_HALF, 78, kNoCameraShot, 0, 78},
  };
  for (const Case& c : cases) {
    CloseUps(c.option);
    settings_.MatchFlags = c.flags;
    Match.SubstitutionState[1] = c.substitution;
    Match.PeriodCode = c.period;
    Match.RestartDelay = c.delay;
    Match.RestartCameraShot = kNoCameraShot;
    MatchSession.PanelNoticeBits = 0;
    UpdateRestartWait();
    EXPECT_EQ(Match.RestartCameraShot, c.shot) << c.what;
    EXPECT_EQ(MatchSession.PanelNoticeBits, c.notice) << c.what;
    EXPECT_EQ(Match.RestartDelay, c.delay_after) << c.what;
    EXPECT_EQ(Match.BallPlaced, 0) << c.what << ": nobody is placed at 79";
  }
}

// At 1 the close-up ends (notice 16) and, option or not, the players are put
// in place when the ball is still to be placed; the shoot-out places nobody.
TEST_F(RestartWaitTest, TheLastTickEndsTheCloseUpAndPlacesThePlayers) {
  struct Case {
    const char* what;
    bool option;
    std::uint16_t placed;
    std::int16_t period;
    std::uint32_t notice;
    bool placed_now;
  } cases[] = {
      {"close-ups on", true, 0, PERIOD_FIRST_HALF, 16, true},
      {"close-ups off", false, 0, PERIOD_FIRST_HALF, 0, true},
      {"already placed", true, 1, PERIOD_SECOND_HALF, 16, false},
      {"the shoot-out", true, 0, PERIOD_SHOOT_OUT, 0, false},
  };
  for (const Case& c : cases) {
    CloseUps(c.option);
    Match.PeriodCode = c.period;
    Match.BallPlaced = c.placed;
    Match.RestartDelay = 1;
    Match.RestartCameraShot = kCloseUpCameraShot;
    Ball.BallState.position = {3000, 0, 3000};
    MatchSession.PanelNoticeBits = 0;
    UpdateRestartWait();
    EXPECT_EQ(Match.RestartDelay, 0) << c.what;
    EXPECT_EQ(MatchSession.PanelNoticeBits, c.notice) << c.what;
    EXPECT_EQ(Ball.BallState.position.x == kSpot.x, c.placed_now) << c.what;
    EXPECT_EQ(Match.BallPlaced, c.placed_now || c.placed ? 1 : 0) << c.what;
    EXPECT_EQ(Match.RestartCameraShot, c.option && c.period != PERIOD_SHOOT_OUT
                                           ? kNoCameraShot
                                           : kCloseUpCameraShot)
        << c.what;
  }
}

// A whole wait, tick by tick as the match counts it down: the shot the
// camera is asked for on each tick.
TEST_F(RestartWaitTest, AWaitAsksForTheCloseUpThenTheRestartsShotsUntilTheSceneEnds) {
  CloseUps(true);
  Match.RestartCameraShot = kRestartCameraShot;  // left from the last restart
  std::int16_t shots[151] = {};
  for (std::int32_t delay = 150; delay >= 0; --delay) {
    if (Match.RestartDelay > 0 || delay == 150) Match.RestartDelay = delay;
    UpdateRestartWait();
    shots[delay] = Match.RestartCameraShot;
  }
  EXPECT_EQ(shots[150], kNoCameraShot) << "the camera holds its eye while the wait is long";
  EXPECT_EQ(shots[80], kNoCameraShot);
  EXPECT_EQ(shots[79], kCloseUpCameraShot);
  EXPECT_EQ(shots[2], kCloseUpCameraShot);
  EXPECT_EQ(shots[1], kNoCameraShot) << "the close-up ends with the wait";
  EXPECT_TRUE(Placed());
  EXPECT_EQ(shots[0], kRestartCameraShot) << "the tick after: the restart's own shots";

  // The kick: open play, the taker kept while the shots run; the scene
  // ends when the kicks' timer clears it.
  Match.RestartCode = RESTART_NONE;
  UpdateRestartWait();
  EXPECT_EQ(Match.RestartCameraShot, kRestartCameraShot);
  Match.SetPieceCamera = 0;
  UpdateRestartWait();
  EXPECT_EQ(Match.RestartCameraShot, kNoCameraShot);
}

TEST_F(RestartWaitTest, TheRestartsShotsFollowTheSceneOnMatchWordsAlone) {
  struct Case {
    const char* what;
    std::int16_t before;
    std::int32_t delay;
    std::uint8_t scene;
    std::int16_t period;
    std::int16_t after;
  } cases[] = {
      {"the wait over, a scene on", kNoCameraShot, 0, 1, PERIOD_FIRST_HALF, kRestartCameraShot},
      {"straight from a close-up", kCloseUpCameraShot, 0, 2, PERIOD_FIRST_HALF,
       kRestartCameraShot},
      {"still counting up", kNoCameraShot, -5, 1, PERIOD_FIRST_HALF, kNoCameraShot},
      {"counting up, kept", kRestartCameraShot, -5, 1, PERIOD_FIRST_HALF, kRestartCameraShot},
      {"the scene over", kRestartCameraShot, -5, 0, PERIOD_FIRST_HALF, kNoCameraShot},
      {"a close-up with no scene", kCloseUpCameraShot, 0, 0, PERIOD_FIRST_HALF, kNoCameraShot},
      {"a new long wait", kRestartCameraShot, 150, 1, PERIOD_FIRST_HALF, kNoCameraShot},
      {"a short wait keeps it", kRestartCameraShot, 40, 1, PERIOD_FIRST_HALF, kRestartCameraShot},
      {"the shoot-out's wait", kRestartCameraShot, 150, 2, PERIOD_SHOOT_OUT, kRestartCameraShot},
      {"the shoot-out, no scene", kRestartCameraShot, 0, 0, PERIOD_SHOOT_OUT, kNoCameraShot},
  };
  for (const Case& c : cases) {
    Match.RestartCameraShot = c.before;
    Match.RestartDelay = c.delay;
    Match.SetPieceCamera = c.scene;
    Match.PeriodCode = c.period;
    Match.BallPlaced = 1;
    UpdateRestartWait();
    EXPECT_EQ(Match.RestartCameraShot, c.after) << c.what;
  }
}

// Once the card is out and the offender stays on, the restart's shots end
// the scene: everybody goes to the free kick at once.
TEST_F(RestartWaitTest, AShownCardEndsTheSceneForAPlayerWhoStaysOn) {
  struct Case {
    const char* what;
    std::int16_t shot;
    std::int16_t stage;
    std::uint8_t red;
    bool offender;
    bool ended;
  } cases[] = {
      {"booked", kRestartCameraShot, 1, 0, true, true},
      {"sent off", kRestartCameraShot, 1, 1, true, false},
      {"before the card", kRestartCameraShot, 0, 0, true, false},
      {"the close-up still on", kCloseUpCameraShot, 1, 0, true, false},
      {"no offender", kRestartCameraShot, 1, 0, false, false},
  };
  for (const Case& c : cases) {
    Match.RestartCode = RESTART_FREE_KICK;
    Ball.BallState.position = {3000, 0, 3000};
    Match.BallPlaced = 0;
    Match.RestartDelay = c.shot == kCloseUpCameraShot ? 40 : 0;
    Match.SetPieceCamera = 2;
    Match.IncidentState = 1;
    Match.RestartCameraShot = c.shot;
    CardScene.IncidentStage = c.stage;
    CardScene.Offender = c.offender ? &Match.MatchPlayers[14] : nullptr;
    Match.PlayerMatchStats[14].red_card = c.red;
    UpdateRestartWait();
    EXPECT_EQ(Match.IncidentState, c.ended ? 0 : 1) << c.what;
    EXPECT_EQ(Placed(), c.ended) << c.what;
  }
}

}  // namespace
