// The figures of a match of the generated data: each present figure drawn
// once a frame at its level, the officials and the waiting substitutes when
// they are to be seen, and a close view of a player to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <set>
#include <utility>
#include <vector>

#include "host/testkit/testkit.h"
#include "match/match_state.h"
#include "match/substitutions.h"
#include "records/detail_settings.h"
#include "records/match_settings.h"
#include "render/render_globals.h"
#include "render/renderer_interface.h"
#include "render/view_setup.h"
#include "database/match_teams.h"
#include "scene/figure_drawing.h"
#include "scene/figure_setup.h"
#include "scene/figures.h"
#include "scene/match_assets.h"
#include "scene/substitute_figures.h"
#include "render/texture_store.h"
#include "session/drawn_match_test_support.h"
#include "session/match_camera.h"
#include "session/match_frame.h"
#include "session/match_projection.h"
#include "session/replay_frames.h"

namespace {

// The bodies' FST4 groups handed to the renderer while it is bound (the
// heads' groups are left out).
struct DrawnGroups {
  static inline std::vector<const PrimFST4*> groups;
  // The near-plane switches each group was drawn with.
  static inline std::vector<std::pair<std::int32_t, std::int32_t>> switches;
  static inline std::set<const PrimFST4*> bodies;
  decltype(Renderer.hwfpDrawFST4) saved = nullptr;
  DrawnGroups() {
    groups.clear();
    switches.clear();
    bodies.clear();
    for (std::int32_t f = 0; f < kFigureCount; ++f) {
      for (std::int32_t level = 0; level < kFigureModelLevels; ++level) {
        for (const Instance* body : {Figures.FigureBodies[f][level], Figures.FigureAltBodies[f][level]})
          if (body) bodies.insert(body->model->primitives->fst4.data());
      }
    }
    saved = Renderer.hwfpDrawFST4;
    Renderer.hwfpDrawFST4 = [](const PrimFST4* records, const ScreenVertex*, std::int32_t,
                               std::int32_t) {
      if (!bodies.count(records)) return;
      groups.push_back(records);
      switches.emplace_back(RenderGlobals.RejectNegativeDepth, RenderGlobals.NearTestAllVertices);
    };
  }
  ~DrawnGroups() { Renderer.hwfpDrawFST4 = saved; }
};

const PrimFST4* BodyGroup(std::int32_t figure) {
  const Instance* body = Figures.FigureBodies[figure][FigureDrawing.FigureLevels[figure]];
  return body ? body->model->primitives->fst4.data() : nullptr;
}

// The view from `eye` onto the point, kept for the blend as well.
void LookAt(const std::int32_t (&eye)[3], const std::int32_t (&target)[3]) {
  for (int k = 0; k < 3; ++k) {
    MatchView.Current.Eye[k] = MatchView.PreviousCamera.Eye[k] = eye[k];
    MatchView.Current.Target[k] = MatchView.PreviousCamera.Target[k] = target[k];
  }
  SetProjectionScale();
  SetViewFromEyeTarget(target, eye);
}

// The frame drawn from behind the near touchline onto the record (in an
// even period, where draw space is the match's), wherever the match camera
// happens to look.
void DrawFrameLookingAt(const PlayerRecord& record) {
  const std::int32_t target[3] = {record.position.x, 0, record.position.z};
  const std::int32_t eye[3] = {target[0], 3000, target[2] - 5000};
  LookAt(eye, target);
  MatchView.PreviousMode = MatchCamera.CurrentCameraMode;
  DrawMatchFrame();
}

class DrawnFiguresTest : public ::testing::Test {
 protected:
  DrawnFiguresTest() : match_(testkit::GameDir()) {}
  DrawnMatch match_;
};

TEST_F(DrawnFiguresTest, EveryPresentFigureIsDrawnOnceAtItsLevel) {
  ASSERT_TRUE(match_.opened());
  match_.Play(600);
  DrawMatchFrame();
  for (std::int32_t f = 0; f < Match.PlayerCount + kNonPlayerFigures; ++f) {
    ASSERT_NE(Figures.FigureBodies[f][0], nullptr) << "figure " << f;
    const std::uint32_t head = MatchTeams.MatchSquads[SquadEntryOfFigure(f)].head;
    EXPECT_EQ(Figures.FigureBodyFlag[f], head == 59 || head == 60 || head == 64) << f;
  }
  DrawnGroups drawn;
  DrawPlayers();
  std::vector<const PrimFST4*> wanted;
  for (std::int32_t i = 0; i < Match.PlayerCount; ++i)
    if (FigureDrawing.FigureVisible[i]) wanted.push_back(BodyGroup(i));
  ASSERT_FALSE(wanted.empty());
  EXPECT_EQ(DrawnGroups::groups, wanted) << "each visible player once, at the level it got";
  // Level 0 keeps both near-plane switches, level 1 the nearest-depth one,
  // the far levels neither; after the figures both are on again.
  constexpr std::pair<std::int32_t, std::int32_t> kSwitches[4] = {{1, 1}, {0, 1}, {0, 0}, {0, 0}};
  std::size_t k = 0;
  for (std::int32_t i = 0; i < Match.PlayerCount; ++i) {
    if (!FigureDrawing.FigureVisible[i] || k >= DrawnGroups::switches.size()) continue;
    EXPECT_EQ(DrawnGroups::switches[k++], kSwitches[FigureDrawing.FigureLevels[i]]) << i;
  }
  EXPECT_EQ(RenderGlobals.RejectNegativeDepth, 1);
  EXPECT_EQ(RenderGlobals.NearTestAllVertices, 1);
  for (std::int32_t i = 0; i < Match.PlayerCount; ++i) {
    EXPECT_TRUE(!FigureDrawing.FigureVisible[i] || Match.MatchPlayers[i].active) << i;
  }
}

TEST_F(DrawnFiguresTest, OfficialsAreHiddenInPracticeAndReplays) {
  ASSERT_TRUE(match_.opened());
  match_.Play(600);
  ASSERT_EQ(Match.PeriodCode & 1, 0);
  DrawFrameLookingAt(Match.MatchPlayers[kRefereeFigureEntry]);
  {
    DrawnGroups drawn;
    DrawOfficials();
    ASSERT_FALSE(DrawnGroups::groups.empty()) << "the referee is in view";
  }

  ReplayState.PlaysLeft = 1;
  HandFrameToFigures();  // as a replay's frame hands it over
  {
    DrawnGroups drawn;
    DrawOfficials();
    EXPECT_TRUE(DrawnGroups::groups.empty()) << "a replay shows no officials";
    EXPECT_EQ(FigureDrawing.FigureVisible[kRefereeFigureEntry], 0);
  }
  ReplayState.PlaysLeft = 0;
  HandFrameToFigures();
  MatchSettings& settings = *Match.CurrentMatchSettings;
  const std::uint16_t flags = settings.MatchFlags;
  settings.MatchFlags = static_cast<std::uint16_t>(flags | MATCH_PRACTICE);
  {
    DrawnGroups drawn;
    DrawOfficials();
    EXPECT_TRUE(DrawnGroups::groups.empty()) << "a practice match has no officials";
  }
  settings.MatchFlags = flags;
}

TEST_F(DrawnFiguresTest, AWaitingSubstituteIsDrawnWhileItsStateIsSet) {
  ASSERT_TRUE(match_.opened());
  match_.Play(600);
  ASSERT_EQ(Match.PeriodCode & 1, 0);
  PlayerRecord& sub = Match.SubstituteRecords[0];
  const PlayerRecord& near = Match.MatchPlayers[Match.BallHolder ? Match.BallHolder->index : 5];
  DrawFrameLookingAt(near);
  sub = near;
  sub.index = 25;
  sub.active = 1;
  const auto players_only = [] {
    DrawnGroups drawn;
    DrawPlayers();
    return DrawnGroups::groups.size();
  };
  Match.SubstitutionState[0] = SUB_NONE;
  const std::size_t without = players_only();
  Match.SubstitutionState[0] = SUB_WAITING;
  const std::size_t with = players_only();
  EXPECT_EQ(with, without + 1) << "the substitute standing where a seen player stands";
  const std::int32_t figure = Match.PlayerCount + 3;
  DrawnGroups drawn;
  DrawPlayers();
  EXPECT_EQ(DrawnGroups::groups.back(), BodyGroup(figure)) << "drawn as bench figure n + 3";
  Match.SubstitutionState[0] = SUB_NONE;
}

// The backs' entries 0..15 belong to the shirt number drawn on them.
bool SamePalette(std::int32_t a, std::int32_t b) {
  constexpr int kNumberEntries = 16;
  return std::equal(std::begin(TextureStore.TimPalettes[a]) + kNumberEntries,
                    std::end(TextureStore.TimPalettes[a]),
                    std::begin(TextureStore.TimPalettes[b]) + kNumberEntries);
}

TEST_F(DrawnFiguresTest, KeepersWearTheirOwnBacksAndASubstituteIsPutBackInTheTeamKit) {
  ASSERT_TRUE(match_.opened());
  const MatchAssetsBlock& a = MatchAssets;
  EXPECT_EQ(Figures.FigureAltInUse[0], 1) << "the keeper wears the alternate set";
  EXPECT_EQ(Figures.FigureAltInUse[5], 0);
  EXPECT_TRUE(SamePalette(FigureShirtBackTim(0), a.keeper_first[0] + 12)) << "the keeper's back";
  EXPECT_TRUE(SamePalette(FigureShirtBackTim(5), a.kit_first[0])) << "an outfield back";

  const std::int32_t sub = Match.PlayerCount + 3;
  SetFigureAltModels(sub, 1);
  ASSERT_EQ(Figures.FigureAltInUse[sub], 1);
  Match.SubstituteRecords[0].index = 25;
  ResetTeamKitTexture(0);
  EXPECT_EQ(Figures.FigureAltInUse[sub], 0) << "back in the normal set";
  EXPECT_TRUE(SamePalette(FigureShirtBackTim(sub), a.kit_first[0]));

  // Another TIM on a figure's back: every level's shirt-back records show it.
  const std::int32_t other = FigureShirtBackTim(7);
  SetFigureBackTim(5, other);
  for (int level = 0; level < kFigureModelLevels; ++level) {
    const PrimitiveBlock& block = *Figures.FigureBodies[5][level]->model->primitives;
    int on_back = 0;
    for (const PrimFST4& r : block.fst4) on_back += r.clut == TextureStore.ClutTables[other].colours;
    EXPECT_GT(on_back, 0) << "level " << level;
  }
}

// A player seen from 1,200 units at chest height: the figure fills the
// middle of the view in its kit, at the nearest level.
TEST_F(DrawnFiguresTest, AClosePlayerIsDrawnAtTheNearestLevel) {
  ASSERT_TRUE(match_.opened());
  match_.Play(2000);
  const PlayerRecord& p = Match.MatchPlayers[5];
  float x = p.position.x, z = p.position.z;
  if (Match.PeriodCode & 1) {
    x = 28672 - x;
  }
  const std::int32_t target[3] = {static_cast<std::int32_t>(x), 300, static_cast<std::int32_t>(z)};
  const std::int32_t eye[3] = {target[0] + 850, 330, target[2] + 850};
  LookAt(eye, target);
  MatchView.PreviousMode = MatchCamera.CurrentCameraMode;
  DrawMatchFrame();
  ASSERT_NE(Renderer.hwfpBufferLock(), 0);
  KeepDrawnFrame("figures_close");
  Renderer.hwfpBufferUnlock();
  if (!(Match.PeriodCode & 1)) {
    EXPECT_EQ(FigureDrawing.FigureVisible[5], 1);
    EXPECT_EQ(FigureDrawing.FigureLevels[5], 0);
  }
}

TEST(DrawnFiguresDetailTest, HighPlayerDetailKeepsTheNearLevelsFartherOut) {
  DetailSettings.PlayerDetailOption = 1;
  {
    DrawnMatch match(testkit::GameDir());
    EXPECT_EQ(Figures.FigureDetailDepths[0], 5120);
    EXPECT_EQ(Figures.FigureDetailDepths[1], 7000);
    EXPECT_EQ(Figures.FigureDetailDepths[2], 9000);
  }
  DetailSettings.PlayerDetailOption = 0;
  DrawnMatch match(testkit::GameDir());
  EXPECT_EQ(Figures.FigureDetailDepths[0], 2048);
  EXPECT_EQ(Figures.FigureDetailDepths[2], 7000);
}

}  // namespace
