#include "match/match_checksum.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "match/ball.h"
#include "match/ball_stage.h"
#include "match/controls/controllers.h"
#include "match/goals.h"
#include "match/kick_meters.h"
#include "match/kicks.h"
#include "match/match_fixture_test_support.h"
#include "match/match_random.h"
#include "match/open_play.h"
#include "match/shoot_out.h"
#include "match/tackles.h"

namespace {

class MatchChecksumTest : public ::testing::Test, public MatchFixture {};

TEST_F(MatchChecksumTest, TheSameStateGivesTheSameChecksum) {
  Match.MatchPlayers[4].position = {700, 0, 900};
  const MatchChecksum a = ComputeMatchChecksum();
  const MatchChecksum b = ComputeMatchChecksum();
  EXPECT_EQ(FirstDifferingGroup(a, b), nullptr);
  EXPECT_EQ(a.ball, b.ball);
  EXPECT_EQ(a.players, b.players);
  EXPECT_EQ(a.random, b.random);
  EXPECT_EQ(a.words, b.words);
  EXPECT_EQ(a.controls, b.controls);
}

TEST_F(MatchChecksumTest, AChangeShowsInItsOwnGroupAlone) {
  struct Case {
    const char* what;
    std::function<void()> change;
    const char* group;
  };
  const Case cases[] = {
      {"ball velocity", [] { Ball.BallState.velocity_y = 512; }, "ball"},
      {"a predicted ball", [] { Ball.BallPrediction[7].position.x = 40; }, "ball"},
      {"a player's clip", [] { Match.MatchPlayers[21].clip = 41; }, "player records"},
      {"a marking link", [] { Match.MatchPlayers[2].marks = &Match.MatchPlayers[13]; },
       "player records"},
      {"a draw", [] { NextRandom(); }, "random generator"},
      {"the restart", [] { Match.RestartCode = 4; }, "match words"},
      {"a team counter", [] { ++Match.TeamMatchStats[1][9]; }, "match words"},
      {"a nearest player", [] { Match.MatchPlayers[3].nearest_team1_distance = 90; },
       "player records"},
      {"a head turn", [] { Match.MatchPlayers[8].head_turn[1] = -300; }, "player records"},
      {"the goal mouth", [] { Goals.GoalMouthState = -1; }, "match words"},
      {"a pending foul", [] { FoulState.AdvantageTimer = 12; }, "match words"},
      {"a slide mark", [] { SlideMarkRing.SlideMarks[31].z = 77; }, "match words"},
      {"the pass target", [] { Kicks.PassTarget.z = 5000; }, "match words"},
      {"a wall member", [] { Match.RestartPlayers[3] = &Match.MatchPlayers[14]; }, "match words"},
      {"the clock", [] { Match.MatchClock = 1500; }, "match words"},
      {"a booking", [] { Match.PlayerMatchStats[5].yellow_cards = 1; }, "match words"},
      {"the restart's shots", [] { Match.RestartCameraShot = 16; }, "match words"},
      {"a stoppage scene", [] { Match.SetPieceCamera = 2; }, "match words"},
      {"a shoot-out mark", [] { ShootOut.ShootOutMarks[5][1] = SHOOT_OUT_MARK_MISSED; },
       "match words"},
      {"a ring entry", [] { ControllerSlots.Controllers[6].Inputs[9].Released = CONTROL_PASS; },
       "controls"},
      {"a slot's player", [] { ControllerSlots.Controllers[1].Player = &Match.MatchPlayers[3]; },
       "controls"},
      {"a meter", [] { KickMeters.LoftMeter = 1099; }, "controls"},
      {"the duel", [] { OpenPlay.DuelTicks = 3; }, "controls"},
  };
  for (const Case& c : cases) {
    ResetMatchGlobals();
    Ball = BallBlock{};
    Goals = GoalsBlock{};
    FoulState = FoulStateBlock{};
    SlideMarkRing = SlideMarksBlock{};
    Kicks = KicksBlock{};
    ControllerSlots = ControllersBlock{};
    KickMeters = KickMetersBlock{};
    OpenPlay = OpenPlayBlock{};
    ShootOut = ShootOutBlock{};
    SeedRandom(0);
    for (int k = 0; k < kMatchRecordCount; ++k) {
      Match.MatchPlayers[k].index = static_cast<std::int16_t>(k);
    }
    const MatchChecksum before = ComputeMatchChecksum();
    c.change();
    const MatchChecksum after = ComputeMatchChecksum();
    const char* group = FirstDifferingGroup(before, after);
    ASSERT_NE(group, nullptr) << c.what;
    EXPECT_EQ(std::string(group), c.group) << c.what;
    const int changed = (before.ball != after.ball) + (before.players != after.players) +
                        (before.random != after.random) + (before.words != after.words) +
                        (before.controls != after.controls);
    EXPECT_EQ(changed, 1) << c.what;
  }
}

TEST_F(MatchChecksumTest, TheGeneratorIsNamedBeforeTheGroupsItDrivesAfterIt) {
  const MatchChecksum before = ComputeMatchChecksum();
  Ball.BallState.position.x = static_cast<std::int16_t>(NextRandom());
  Match.MatchPlayers[0].clip = 2;
  const MatchChecksum after = ComputeMatchChecksum();
  EXPECT_EQ(std::string(FirstDifferingGroup(before, after)), "random generator");
}

}  // namespace
