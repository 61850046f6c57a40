// The player markers through the recording renderer: their models and
// colours for local and network controllers, the pointers at the screen's
// edge and above a receiver, and the aim arrows.
#include "session/player_markers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "match/match_codes.h"
#include "session/recorded_frame_test_support.h"

namespace {

class PlayerMarkersTest : public RecordedFrameTest {};

using Shadows = std::vector<MarkerShadow>;

TEST_F(PlayerMarkersTest, TwoLocalControllersAreYellowAndBlueAndShowTheBallAtFeet) {
  Bind(0, 4);
  Bind(1, 15);
  DrawPlayerMarkers();
  EXPECT_EQ(RecordedShadows(), (Shadows{{0, 1}, {1, 1}})) << "plain markers, icon 0";

  // Player 4 holds the ball for a kick: in front of the goal he attacks, then
  // wide of it.
  RecordingRenderer.calls.clear();
  Match.BallHolder = &Match.MatchPlayers[4];
  Match.KickFlag = 1;
  DrawPlayerMarkers();
  EXPECT_EQ(RecordedShadows(), (Shadows{{0, 3}, {1, 1}}));
  RecordingRenderer.calls.clear();
  Match.MatchPlayers[4].position = {3000, 0, 1500};
  Match.MatchPlayers[15].position = {3000, 0, 9000};
  SetView({3000, 4500, -5500}, {3000, 0, 7716});
  DrawPlayerMarkers();
  EXPECT_EQ(RecordedShadows(), (Shadows{{0, 2}, {1, 1}}));
}

TEST_F(PlayerMarkersTest, SixNetworkControllersAreColouredBySideFromThisMachine) {
  NetGame.NetworkGame = 1;
  const std::int32_t players[6] = {2, 3, 4, 13, 14, 15};
  for (std::int32_t slot = 0; slot < 6; ++slot) Bind(slot, players[slot]);
  NetGame.NetLocalController = 4;  // team 1
  DrawPlayerMarkers();
  EXPECT_EQ(RecordedShadows(), (Shadows{{2, 1}, {2, 1}, {2, 1}, {1, 1}, {0, 1}, {1, 1}}));

  // Up to four network controllers are coloured by slot, as at home.
  RecordingRenderer.calls.clear();
  ControllerSlots.ControllerCount = 4;
  NetGame.NetLocalController = 2;
  DrawPlayerMarkers();
  EXPECT_EQ(RecordedShadows(), (Shadows{{0, 1}, {1, 1}, {2, 1}, {3, 1}}));

  // A machine whose slot steers nobody draws none of the six.
  RecordingRenderer.calls.clear();
  ControllerSlots.ControllerCount = 6;
  NetGame.NetLocalController = 4;
  ControllerSlots.Controllers[4].Player = nullptr;
  DrawPlayerMarkers();
  EXPECT_TRUE(RecordedShadows().empty());
}

TEST_F(PlayerMarkersTest, APlayerBehindTheEyeIsPointedAtFromTheSideHeIsOn) {
  // The eye stands on the pitch looking across it; the players stand behind
  // it, to its right and to its left.
  SetView({14336, 1000, 9000}, {14336, 0, 15000});
  struct Case {
    const char* what;
    std::int16_t x;
    float edge_x;
  };
  const Case cases[] = {{"behind on the left", 14336 - 3000, 0}, {"behind on the right", 14336 + 3000, 639}};
  for (const Case& c : cases) {
    RecordingRenderer.calls.clear();
    Match.MatchPlayers[4].position = {c.x, 0, 6000};
    Bind(0, 4);
    DrawPlayerMarkers();
    EXPECT_TRUE(RecordedShadows().empty()) << c.what;
    const auto pointers = CallsOf("hwfpDrawPoly2D");
    ASSERT_EQ(pointers.size(), 1u) << c.what;
    const RecordedCall& p = *pointers[0];
    EXPECT_EQ(p.words, (std::vector<std::int32_t>{3, static_cast<std::int32_t>(0x80FFFF00u), 0, 1}))
        << c.what << ": a half-transparent yellow triangle, deferred";
    EXPECT_FLOAT_EQ(p.points[0].x, c.edge_x) << c.what;
    // Its base's middle lies s = 640 / 30 towards the centre, s wide each way.
    const float mx = (p.points[1].x + p.points[2].x) / 2, my = (p.points[1].y + p.points[2].y) / 2;
    EXPECT_NEAR(std::hypot(mx - p.points[0].x, my - p.points[0].y), 21, 0.01) << c.what;
    EXPECT_NEAR(std::hypot(p.points[1].x - mx, p.points[1].y - my), 21, 0.01) << c.what;
  }
}

TEST_F(PlayerMarkersTest, NoMarkersAtTheEndSceneOrOnceTheMatchIsDecided) {
  Bind(0, 4);
  ControlSwitching.TeamBallChaser[0] = &Match.MatchPlayers[6];
  for (const std::int16_t period : {PERIOD_DECIDED, PERIOD_END_SCENE}) {
    RecordingRenderer.calls.clear();
    Match.PeriodCode = period;
    DrawPlayerMarkers();
    EXPECT_TRUE(RecordingRenderer.calls.empty()) << period;
  }
}

TEST_F(PlayerMarkersTest, AimArrowsForTheControllersOnlyNotForTheirCandidates) {
  for (std::uint16_t& options : settings_.ControlOptions) options = 0x100;
  Bind(0, 4);
  Bind(1, 15);
  ControlSwitching.TeamBallChaser[0] = &Match.MatchPlayers[6];
  ControllerSlots.Controllers[0].Inputs[0].Held = 16;  // aiming left
  DrawPlayerMarkers();
  // Slot 0: marker, aim arrow (red), the left button's arrow (green); slot 1
  // marker and aim arrow; the candidate's white target marker, slot 2 being
  // nobody's though its option word is set.
  EXPECT_EQ(RecordedShadows(), (Shadows{{0, 1}, {3, 1}, {2, 1}, {1, 1}, {3, 1}, {8, 4}}));

  // At a penalty the buttons' arrows are not shown.
  RecordingRenderer.calls.clear();
  Match.RestartCode = RESTART_PENALTY;
  DrawPlayerMarkers();
  EXPECT_EQ(RecordedShadows(), (Shadows{{0, 1}, {3, 1}, {1, 1}, {3, 1}, {8, 4}}));
}

TEST_F(PlayerMarkersTest, ThePassTargetAndTheSetPieceReceiverOfAHumanTeam) {
  Bind(0, 4);
  Match.PassReceiver = &Match.MatchPlayers[7];
  DrawPlayerMarkers();
  EXPECT_EQ(RecordedShadows(), (Shadows{{0, 1}, {0, 4}})) << "team 0's target: kind 3";
  RecordingRenderer.calls.clear();
  Match.PassReceiver = &Match.MatchPlayers[18];  // of the computer's team
  DrawPlayerMarkers();
  EXPECT_EQ(RecordedShadows(), (Shadows{{0, 1}}));

  // The receiver of slot 0's set piece blinks between a pointer above his
  // head and his marker.
  Match.PassReceiver = nullptr;
  Match.RestartTaker = &Match.MatchPlayers[4];
  PlayerMovement.MarkedPassTarget = &Match.MatchPlayers[7];
  for (const std::uint32_t ms : {1200u, 1700u}) {
    RecordingRenderer.calls.clear();
    MatchFrame.FrameTime = ms;
    DrawPlayerMarkers();
    if (ms % 1000 < 500) {
      EXPECT_EQ(RecordedShadows(), (Shadows{{0, 1}}));
      ASSERT_EQ(CallsOf("hwfpDrawPoly2D").size(), 1u);
      const RecordedCall& p = *CallsOf("hwfpDrawPoly2D")[0];
      EXPECT_LT(p.points[1].y, p.points[0].y) << "the base above the tip";
    } else {
      EXPECT_EQ(RecordedShadows(), (Shadows{{0, 1}, {0, 4}}));
    }
  }
}

TEST_F(PlayerMarkersTest, TheEdgePointOfAnOffScreenPoint) {
  SetView({14336, 1000, 0}, {14336, 1000, 1000});  // level, looking along +z
  struct Case {
    const char* what;
    float point[3];
    float x, y;
  };
  const Case cases[] = {
      {"far to the right: the right edge", {14336 + 20000, 1000, 1000}, 639, 240},
      {"far below: the bottom edge", {14336, 1000 - 20000, 1000}, 320, 479},
      {"straight behind: the bottom centre", {14336, 1000, -1000}, 320, 479},
  };
  for (const Case& c : cases) {
    float x = -1, y = -1;
    FindScreenEdgePoint(c.point, &x, &y);
    EXPECT_NEAR(x, c.x, 0.5f) << c.what;
    EXPECT_NEAR(y, c.y, 0.5f) << c.what;
  }
}

}  // namespace
