/*
 * Checks the net deformation at three levels: the curve arithmetic alone, single panels pushed
 * through their records or the ball handlers, and a whole match whose frames are compared pixel by
 * pixel. The fixture builds the goal models and copies each panel's resting vertices, which later
 * serve as the measure of every bulge and of an exact return. Everything under test lives in
 * globals, so the fixture resets them around each test. A push only lays the curve; the mesh moves
 * when RelaxNet, UpdateGoalNets or DeformNet runs after it.
 */
#include "scene/goal_nets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/testkit/testkit.h"
#include "match/ball.h"
#include "match/goals.h"
#include "match/match_state.h"
#include "match/pitch_dimensions.h"
#include "scene/goals.h"
#include "scene/match_assets.h"
#include "render/render_globals.h"
#include "render/renderer_interface.h"
#include "scene/tim_list.h"
#include "session/drawn_match_test_support.h"
#include "tools/data_builder/goal_models.h"

namespace {

// The game's own NEWNET.MAD, as the builder lays it out.
class GoalNetsTest : public ::testing::Test {
 protected:
  GoalNetsTest() {
    Reset();
    TimLists.TimCount = 2;  // the net textures
    const data_builder::Bytes bank = data_builder::GoalModelBank();
    CreateGoalsAndNets(bank.data(), bank.size());
    // Copied before any push, because deforming writes straight into the model's vertices.
    for (int p = 0; p < kNetPanelCount; ++p) {
      const Model& m = *GoalObjects.models[p];
      rest_[p].assign(m.vertices, m.vertices + kNetMeshVertices);
    }
  }
  ~GoalNetsTest() override { Reset(); }
  static void Reset() {
    VertexPool.VertexPoolCount = 0;
    SceneStore = SceneStoreBlock{};
    GoalObjects = GoalObjectsBlock{};
    // This also zeroes rest_saved, so the first push of each test saves its rest shape from the
    // models just built and not from an earlier test's.
    GoalNets = GoalNetsBlock{};
    MatchAssets = MatchAssetsBlock{};
    Pitch = PitchDimensionsBlock{};
    Ball = BallBlock{};
    TimLists = TimListBlock{};
  }
  static SceneVertex* Mesh(int panel) { return GoalObjects.models[panel]->vertices; }
  // A bytewise comparison can hold because settling copies the saved mesh back instead of merely
  // coming close to it.
  bool AtRest(int panel) const {
    return std::memcmp(Mesh(panel), rest_[panel].data(), sizeof(SceneVertex) * kNetMeshVertices) ==
           0;
  }
  // Ticks of UpdateGoalNets until no flag is set, or -1 past `limit`.
  static int TicksToSettle(int limit) {
    // The tick that clears the last flag is counted, so the result is at least 1 even when nothing
    // was moving.
    for (int t = 1; t <= limit; ++t) {
      UpdateGoalNets();
      bool any = false;
      for (std::int32_t f : GoalNets.NetMotionFlags) any = any || f != 0;
      if (!any) return t;
    }
    return -1;
  }
  // The handlers shift velocities right by 10 before tripling them: 20000 becomes 19 and a force
  // of 57, while -20000 rounds down to -20 and gives 60 once its sign is turned.
  static void PlaceBall(int x, int y, int z, int vx, int vy, int vz) {
    Ball.BallState.position = {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                               static_cast<std::int16_t>(z)};
    Ball.BallState.velocity_x = vx;
    Ball.BallState.velocity_y = vy;
    Ball.BallState.velocity_z = vz;
  }
  std::vector<SceneVertex> rest_[kNetPanelCount];
  testkit::TempDir dir_;
  // Takes dir_'s path, so it must be declared after dir_; destruction then runs in the reverse
  // order.
  testkit::ScopedCurrentDir cwd_{dir_.path()};
};

NetPoint Point(int x, int y, int z) {
  return {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
          static_cast<std::int16_t>(z), 0};
}

TEST(NetCurve, BezierWeightsRunFromP0ToP3) {
  const NetPoint control[4] = {Point(-900, 10, 7), Point(300, -600, 50), Point(-20, 400, -8),
                               Point(880, -3, 460)};
  struct Case {
    std::int32_t t;
    NetPoint expected;
  };
  // Midway on a curve that only P3 lifts: B3(1/2) = 1/8.
  const NetPoint lift[4] = {Point(0, 0, 0), Point(0, 0, 0), Point(0, 0, 0), Point(4096, 0, -4096)};
  // At t = 0 and t = 4096 one weight is the full 4096 and the other three are 0, so the end points
  // come back without rounding, negative coordinates included.
  for (const Case& c : {Case{0, control[0]}, Case{4096, control[3]}}) {
    const NetPoint p = BezierWeights(c.t, control);
    EXPECT_EQ(p.x, c.expected.x) << c.t;
    EXPECT_EQ(p.y, c.expected.y) << c.t;
    EXPECT_EQ(p.z, c.expected.z) << c.t;
  }
  // t = 2048 gives a squared term of 1024 and a P3 weight of 512, so 4096 * 512 >> 12 is 512. The
  // negative axis divides evenly too, so the downward rounding of the shift does not show.
  const NetPoint mid = BezierWeights(2048, lift);
  EXPECT_EQ(mid.x, 512);
  EXPECT_EQ(mid.z, -512);
}

TEST_F(GoalNetsTest, APushsForceIsThreeTimesTheSpeedAtLeast32AndTurnedForTheRoofAndSideTwo) {
  struct Case {
    std::int32_t speed, panel, kind, force;
  };
  // A speed of 5 gives 15, which is raised to 32; 11 gives 33 and stays. The minimum is applied
  // before the sign is turned, hence -32 for the roof at speed 5.
  const Case cases[] = {
      {5, kNetBack, kNetPushZ, 32},       {-5, kNetBack, kNetPushZ, -32},
      {11, kNetBack, kNetPushZ, 33},      {20, kNetSidePlus, kNetPushX, 60},
      {20, kNetSideMinus, kNetPushX, -60}, {5, kNetRoof, kNetPushY, -32},
      {-20, kNetRoof, kNetPushY, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.speed) + " on panel " + std::to_string(c.panel));
    NetPanel& r = GoalNets.records[c.panel];
    // Calling PushNet directly skips the handlers' refusal of a moving panel, so the back net can
    // be pushed three times running; each push puts the rest mesh back first.
    PushNet(128, 3, c.speed, c.panel, c.kind, r);
    EXPECT_EQ(r.force, c.force);
    EXPECT_EQ(r.state[0], 0u);
    EXPECT_EQ(r.spread, 30);
    EXPECT_EQ(r.panel, c.panel);
  }
}

TEST_F(GoalNetsTest, ASpeedOfNoughtLeavesThePanelAtRestAndSettlesAtOnce) {
  NetPanel& r = GoalNets.records[kNetBack];
  // The minimum force does not apply to 0. PushNet still lays the curve, but ends by setting both
  // points to rest, so the first RelaxNet reports the panel settled.
  PushNet(100, 2, 0, kNetBack, kNetPushZ, r);
  EXPECT_EQ(r.state[0], kNetAtRest);
  EXPECT_EQ(r.state[1], kNetAtRest);
  EXPECT_TRUE(AtRest(kNetBack));
  EXPECT_EQ(RelaxNet(r), 1);
  EXPECT_TRUE(AtRest(kNetBack));
}

// The back net's curve lifted 2048 along z: every pulled point moves by its
// row's weight of the distance to its curve point; the frame stays.
TEST_F(GoalNetsTest, BandNoughtPullsRowNoughtFullyAndTheOthersLessTowardsTheFarRow) {
  NetPanel& r = GoalNets.records[kNetBack];
  PushNet(0, 0, 20, kNetBack, kNetPushZ, r);
  // One vertex stands for the whole panel: the checks below take the back net to be flat along z.
  const auto z0 = static_cast<std::int32_t>(rest_[kNetBack][0].z);
  // With all four control points at the same height the curve is level, so differences between
  // rows come from their weights alone.
  for (NetPoint& p : r.control) p.z = static_cast<std::int16_t>(z0 + 2048);
  DeformNet(0, r);
  // For band 0 the step is 512 / 7 = 73, and row r gets (7 - r) * 73, from 438 in row 1 down to 73
  // in row 6. The band's own row takes 512 outright, not 7 * 73 = 511.
  const std::int32_t weights[7] = {512, 438, 365, 292, 219, 146, 73};
  std::vector<bool> pulled(kNetMeshVertices, false);
  for (int row = 0; row < 7; ++row) {
    for (int k = 0; k < 7; ++k) {
      const int v = 70 - 9 * row - k;
      pulled[v] = true;
      // Read from the curve and not assumed to be z0 + 2048, since the truncated weights may add
      // up to slightly less than 4096.
      const NetPoint c = BezierWeights(512 * (k + 1), r.control);
      // The shift by 11 makes even the full weight of 512 close just a quarter of the gap per
      // call: a gap of 2048 would move row 0 by 512 and row 6 by 73.
      const auto expected = static_cast<float>(z0 + (((c.z - z0) * weights[row]) >> 11));
      EXPECT_EQ(Mesh(kNetBack)[v].z, expected) << "row " << row << " point " << k;
      EXPECT_EQ(Mesh(kNetBack)[v].x, rest_[kNetBack][v].x) << "only the push axis moves";
    }
  }
  // The 49 interior points are pulled; the 32 on the border hold the net to its frame.
  for (int v = 0; v < kNetMeshVertices; ++v) {
    if (pulled[v]) continue;
    EXPECT_EQ(Mesh(kNetBack)[v].z, static_cast<float>(z0)) << "edge vertex " << v;
  }
}

// Per handler: where the ball is for band 0 and band 6 at each goal, the
// flag set, and the world direction the net bulges (out of the goal).
struct HandlerCase {
  const char* name;
  void (*handler)();
  bool goal_a;
  std::int32_t band;
  int x, y, z, vx, vy, vz;
  int panel;
  float out_x, out_y, out_z;
};

TEST_F(GoalNetsTest, EveryHandlerBulgesItsPanelOutwardsAndSettlesBackToRestExactly) {
  const int L = Pitch.PitchLength, cz = Pitch.PitchCentreZ;
  const int plus = cz + kGoalHalfWidth, minus = cz - kGoalHalfWidth;
  // The side panels swap between goals: the +z side is panel 3 at goal A and panel 2 at goal B.
  // The back net's bands are mirrored at goal A, so a ball at minus + 10 falls in band 6 there but
  // in band 0 at goal B.
  const HandlerCase cases[] = {
      {"side +z", PushNetPanelsZPlus, true, 0, -10, 300, plus, 0, 0, 20000, 3, 0, 0, 1},
      {"side +z", PushNetPanelsZPlus, true, 6, -420, 300, plus, 0, 0, 20000, 3, 0, 0, 1},
      {"side +z", PushNetPanelsZPlus, false, 0, L + 10, 300, plus, 0, 0, 20000, 2, 0, 0, 1},
      {"side +z", PushNetPanelsZPlus, false, 6, L + 420, 300, plus, 0, 0, 20000, 2, 0, 0, 1},
      {"side -z", PushNetPanelsZMinus, true, 0, -10, 300, minus, 0, 0, -20000, 2, 0, 0, -1},
      {"side -z", PushNetPanelsZMinus, true, 6, -420, 300, minus, 0, 0, -20000, 2, 0, 0, -1},
      {"side -z", PushNetPanelsZMinus, false, 0, L + 10, 300, minus, 0, 0, -20000, 3, 0, 0, -1},
      {"side -z", PushNetPanelsZMinus, false, 6, L + 420, 300, minus, 0, 0, -20000, 3, 0, 0, -1},
      {"roof", PushNetPanel1, true, 0, -200, 614, minus + 10, 0, 20000, 0, 1, 0, 1, 0},
      {"roof", PushNetPanel1, true, 6, -200, 614, plus - 10, 0, 20000, 0, 1, 0, 1, 0},
      {"roof", PushNetPanel1, false, 0, L + 200, 614, minus + 10, 0, 20000, 0, 1, 0, 1, 0},
      {"roof", PushNetPanel1, false, 6, L + 200, 614, plus - 10, 0, 20000, 0, 1, 0, 1, 0},
      {"back", PushNetPanel0, true, 6, -460, 300, minus + 10, -20000, 0, 0, 0, -1, 0, 0},
      {"back", PushNetPanel0, true, 0, -460, 300, plus - 10, -20000, 0, 0, 0, -1, 0, 0},
      {"back", PushNetPanel0, false, 0, L + 460, 300, minus + 10, 20000, 0, 0, 0, 1, 0, 0},
      {"back", PushNetPanel0, false, 6, L + 460, 300, plus - 10, 20000, 0, 0, 0, 1, 0, 0},
  };
  for (const HandlerCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.goal_a ? " at goal A" : " at goal B") + " band " +
                 std::to_string(c.band));
    PlaceBall(c.x, c.y, c.z, c.vx, c.vy, c.vz);
    c.handler();
    const int flag = (c.goal_a ? 0 : 4) + c.panel;
    // The bool compares as 1 or 0, so this demands that the expected flag is set and the other
    // seven are clear. It relies on the previous case having settled, as nothing is reset between
    // cases.
    for (int f = 0; f < kNetMotionFlagCount; ++f) EXPECT_EQ(GoalNets.NetMotionFlags[f], f == flag);
    const NetPanel& r = GoalNets.records[c.panel];
    EXPECT_EQ(r.band, c.band);
    EXPECT_GT(std::abs(r.force), 32);
    // The push alone leaves the mesh at rest. With a force of 57, three ticks carry P1 out by 114
    // each to 342, while P2 goes 142, 284 and then, turned past 228, back to 255. Both are still
    // well outside when the bulge is measured.
    for (int t = 0; t < 3; ++t) UpdateGoalNets();
    // The bulge, in the world, at the placement the flag names.
    const Instance& placed = *GoalObjects.panels[flag];
    const float* m = placed.matrix.m;
    float outward = 0, largest = 0;
    int largest_row = -1;
    for (int v = 0; v < kNetMeshVertices; ++v) {
      const SceneVertex& now = Mesh(c.panel)[v];
      const SceneVertex& was = rest_[c.panel][v];
      const float dx = now.x - was.x, dy = now.y - was.y, dz = now.z - was.z;
      // A displacement is turned into world axes by the first nine matrix entries; the translation
      // is left out because it would cancel in the difference.
      const float wx = dx * m[0] + dy * m[3] + dz * m[6];
      const float wy = dx * m[1] + dy * m[4] + dz * m[7];
      const float wz = dx * m[2] + dy * m[5] + dz * m[8];
      const float out = wx * c.out_x + wy * c.out_y + wz * c.out_z;
      EXPECT_GE(out, 0.0f) << "vertex " << v << " bulges into the goal";
      outward += out;
      // Only a strictly larger bulge replaces the row, so among equals the first vertex counts.
      if (out > largest) {
        largest = out;
        largest_row = v / 9;
      }
    }
    EXPECT_GT(outward, 100.0f);
    // Bands count down from mesh row 7: band 0 is row 7 and band 6 is row 1.
    EXPECT_EQ(largest_row, 7 - c.band) << "the band's row bulges most";
    // The last stage of the swing goes home one unit a tick, which makes settling long. The next
    // case needs it finished, or its push on the same panel would be refused.
    const int ticks = TicksToSettle(400);
    EXPECT_GT(ticks, 20);
    EXPECT_NE(ticks, -1) << "never settled";
    EXPECT_TRUE(AtRest(c.panel));
    EXPECT_EQ(r.replay_word, 0u);
  }
}

TEST_F(GoalNetsTest, APanelMovingAtOneGoalRefusesAPushAtTheOther) {
  const int L = Pitch.PitchLength, cz = Pitch.PitchCentreZ;
  PlaceBall(-100, 300, cz + kGoalHalfWidth, 0, 0, 20000);
  PushNetPanelsZPlus();  // goal A's +z side: panel 3
  ASSERT_EQ(GoalNets.NetMotionFlags[3], 1);
  // A copy, because the record itself is what a wrongly accepted push would overwrite.
  const NetPanel before = GoalNets.records[kNetSidePlus];
  // Goal B's -z side is panel 3 too.
  PlaceBall(L + 300, 100, cz - kGoalHalfWidth, 0, 0, -30000);
  // An accepted push would show in the record: -30000 gives a force of 90 where the first push
  // left 57.
  PushNetPanelsZMinus();
  // Goal B's flags start at 4, so panel 3 is flag 7 and panel 2 below is flag 6.
  EXPECT_EQ(GoalNets.NetMotionFlags[7], 0);
  EXPECT_EQ(GoalNets.records[kNetSidePlus].force, before.force);
  EXPECT_EQ(GoalNets.records[kNetSidePlus].band, before.band);
  // Its +z side is panel 2, free to move.
  PlaceBall(L + 300, 100, cz + kGoalHalfWidth, 0, 0, 30000);
  PushNetPanelsZPlus();
  EXPECT_EQ(GoalNets.NetMotionFlags[6], 1);
  // Once goal A's panel 3 has settled, goal B may push it.
  EXPECT_NE(TicksToSettle(400), -1);
  PlaceBall(L + 300, 100, cz - kGoalHalfWidth, 0, 0, -30000);
  PushNetPanelsZMinus();
  EXPECT_EQ(GoalNets.NetMotionFlags[7], 1);
}

TEST_F(GoalNetsTest, ABallBetweenTheGoalLinesOrNoGoalsBuiltPushNothing) {
  PlaceBall(Pitch.PitchCentreX, 100, Pitch.PitchCentreZ, 20000, 20000, 20000);
  // Between the goal lines the ball belongs to neither goal, so each handler returns before
  // looking at a panel, whatever the speed.
  for (void (*handler)() : {PushNetPanelsZPlus, PushNetPanelsZMinus, PushNetPanel0, PushNetPanel1})
    handler();
  for (std::int32_t f : GoalNets.NetMotionFlags) EXPECT_EQ(f, 0);
  // Here the ball is in goal A's net, but with no model to deform the push stops before it sets a
  // flag.
  GoalObjects = GoalObjectsBlock{};
  PlaceBall(-200, 300, Pitch.PitchCentreZ, -20000, 0, 0);
  PushNetPanel0();
  UpdateGoalNets();
  for (std::int32_t f : GoalNets.NetMotionFlags) EXPECT_EQ(f, 0);
}

// The replay's way back to a deformation: the impact read from a moving
// panel, set into the panel once it rests, deforms it as the moving one was.
TEST_F(GoalNetsTest, AnImpactSetIntoARestedPanelDeformsItAlike) {
  NetPanel& r = GoalNets.records[kNetRoof];
  PushNet(90, 4, 25, kNetRoof, kNetPushY, r);
  // Ticking the record directly leaves the motion flags alone; RelaxNet does not need them.
  for (int t = 0; t < 5; ++t) RelaxNet(r);
  const NetImpact impact = ReadNetImpact(r);
  // Pulls add up from tick to tick. Going back to the rest mesh and pulling once gives the shape
  // of a single pull, which is all that the impact can reproduce later.
  CopyNetMeshToModel(r);
  DeformNet(r.band, r);
  const std::vector<SceneVertex> moving(Mesh(kNetRoof), Mesh(kNetRoof) + kNetMeshVertices);
  ASSERT_FALSE(AtRest(kNetRoof));
  // Reaching 1 also restores the rest mesh, the same starting point as above.
  while (RelaxNet(r) == 0) {
  }
  ASSERT_TRUE(AtRest(kNetRoof));
  // An impact carries P1, P2, band and kind but not P0, P3 or the panel number. Those still stand
  // in the record from the push, and the deformation depends on them.
  SetNetImpact(impact, r);
  DeformNet(impact.band, r);
  EXPECT_EQ(std::memcmp(Mesh(kNetRoof), moving.data(), sizeof(SceneVertex) * kNetMeshVertices), 0);
  EXPECT_EQ(impact.band, 4);
  EXPECT_EQ(impact.kind, kNetPushY);
}

TEST_F(GoalNetsTest, ANewMatchStartsTheNetsStillButKeepsTheRestMeshes) {
  NetPanel& r = GoalNets.records[kNetBack];
  PlaceBall(Pitch.PitchLength + 460, 300, Pitch.PitchCentreZ, 20000, 0, 0);
  PushNetPanel0();
  UpdateGoalNets();
  ASSERT_EQ(GoalNets.NetMotionFlags[4], 1);
  const data_builder::Bytes bank = data_builder::GoalModelBank();
  // The goals are built again while the back net is in mid-swing, so flags and states have
  // something to clear.
  CreateGoalsAndNets(bank.data(), bank.size());
  for (std::int32_t f : GoalNets.NetMotionFlags) EXPECT_EQ(f, 0);
  for (const NetPanel& p : GoalNets.records) {
    EXPECT_EQ(p.state[0], kNetAtRest);
    EXPECT_EQ(p.state[1], kNetAtRest);
  }
  // While this stays 1 a later push does not save again, so the shape that settling restores
  // remains the first one saved.
  EXPECT_EQ(r.rest_saved, 1u);
  EXPECT_EQ(std::memcmp(r.rest_mesh, rest_[kNetBack].data(), sizeof(r.rest_mesh)), 0);
}

// A loaded match, the ball put into goal B's net heading for the back: the
// back net bulges out of the goal at goal B's placement, then settles.
TEST(GoalNetsInAMatch, ABallDrivenIntoTheNetBulgesItAndItSettles) {
  DrawnMatch match(testkit::GameDir());
  ASSERT_TRUE(match.opened());
  ASSERT_NE(GoalObjects.models[kNetBack], nullptr);
  // A reference to the live model, so that moved() measures the current mesh against the copy
  // taken next.
  const Model& back = *GoalObjects.models[kNetBack];
  const std::vector<SceneVertex> rest(back.vertices, back.vertices + kNetMeshVertices);
  // Only z is compared, since the back net is pushed along its model's z axis.
  const auto moved = [&] {
    float most = 0;
    for (int v = 0; v < kNetMeshVertices; ++v)
      most = std::max(most, std::fabs(back.vertices[v].z - rest[v].z));
    return most;
  };
  const std::int16_t line = Pitch.PitchLength;
  BallStateRecord& ball = Ball.BallState;
  ball.position = {static_cast<std::int16_t>(line + 380), 200, Pitch.PitchCentreZ};
  ball.previous_position = {static_cast<std::int16_t>(line + 300), 200, Pitch.PitchCentreZ};
  // 90 << 8 is 23040; if the ball still has that speed at the net, the force is 3 * 22 = 66.
  ball.velocity_x = 90 << 8;
  ball.velocity_y = ball.velocity_z = 0;
  Goals.GoalMouthState = 1;
  int ticks = 0;
  // The match's own ticks have to bring about the contact; the limit keeps a miss from looping for
  // ever.
  while (GoalNets.NetMotionFlags[4] == 0 && ticks < 10) {
    match.Play(1);
    ++ticks;
  }
  ASSERT_EQ(GoalNets.NetMotionFlags[4], 1) << "goal B's back net never hit";
  for (int f = 0; f < kNetMotionFlagCount; ++f) EXPECT_EQ(GoalNets.NetMotionFlags[f], f == 4) << f;
  // Away from the nets at once, so that nothing pushes them again.
  ball.position = ball.previous_position = {Pitch.PitchCentreX, 0, Pitch.PitchCentreZ};
  ball.velocity_x = 0;
  match.Play(3);
  EXPECT_GT(moved(), 20.0f) << "the net bulges";
  int settle = 0;
  while (GoalNets.NetMotionFlags[4] != 0 && settle < 400) {
    match.Play(1);
    ++settle;
  }
  EXPECT_EQ(GoalNets.NetMotionFlags[4], 0) << "still moving after 400 ticks";
  EXPECT_EQ(moved(), 0.0f);
}

// The frame's pixels, and the frame as a TGA in the folder VELTO3_TEST_FRAMES
// names, to look at.
std::vector<std::uint16_t> FramePixels(const char* name) {
  std::vector<std::uint16_t> pixels;
  // A failed lock yields an empty vector, which the caller can test for.
  if (Renderer.hwfpBufferLock() == 0) return pixels;
  for (int row = 0; row < DrawnMatch::kHeight; ++row) {
    // Each row is found through its own pointer, so rows need not lie end to end; only the visible
    // width is copied.
    const auto* line = reinterpret_cast<const std::uint16_t*>(
        RenderGlobals.FrameRows[static_cast<std::size_t>(row)]);
    pixels.insert(pixels.end(), line, line + DrawnMatch::kWidth);
  }
  // Called before the unlock, while the frame is still held.
  KeepDrawnFrame(name);
  Renderer.hwfpBufferUnlock();
  return pixels;
}

int PixelsDiffering(const std::vector<std::uint16_t>& a, const std::vector<std::uint16_t>& b) {
  int n = 0;
  // Pixels beyond the end of the shorter frame are not counted.
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
  return n;
}

// Goal A seen from the pitch, a little to one side: the frame with its back
// net bulging differs from the frame at rest around the goal, and the net
// once settled draws as it did before the hit.
TEST(GoalNetsInAMatch, AFrameShowsTheBulgeWhereTheGoalIsAndTheSettledNetAsBefore) {
  DrawnMatch match(testkit::GameDir());
  ASSERT_TRUE(match.opened());
  match.Play(1);
  const std::int32_t cz = Pitch.PitchCentreZ;
  const CameraViewWords view{{1400, 500, cz - 900, 0}, {-250, 250, cz, 0}};
  const auto draw = [&](const char* name) {
    // Current and previous camera get the same view, so all three frames are drawn from one place.
    MatchView.Current = MatchView.PreviousCamera = view;
    DrawMatchFrame();
    return FramePixels(name);
  };
  const std::vector<std::uint16_t> rest = draw("goal_net_rest");
  ASSERT_FALSE(rest.empty());
  // The ball is borrowed to drive the handler and put back afterwards, so it looks the same in all
  // three frames.
  const BallStateRecord ball = Ball.BallState;
  Ball.BallState.position = {-460, 250, static_cast<std::int16_t>(cz + 100)};
  Ball.BallState.velocity_x = -30000;
  PushNetPanel0();
  ASSERT_EQ(GoalNets.NetMotionFlags[0], 1);
  Ball.BallState = ball;  // the frames show the net alone
  // Only the nets are ticked, not the match, so nothing else moves between the frames.
  for (int t = 0; t < 4; ++t) UpdateGoalNets();
  const std::vector<std::uint16_t> bulging = draw("goal_net_bulging");
  EXPECT_GT(PixelsDiffering(rest, bulging), 200) << "the bulge shows";
  while (GoalNets.NetMotionFlags[0] != 0) UpdateGoalNets();
  const std::vector<std::uint16_t> settled = draw("goal_net_settled");
  // With the flag clear again DrawGoalObjects goes back from the panel to the goal object, as in
  // the first frame, so not one pixel may differ.
  EXPECT_EQ(PixelsDiffering(rest, settled), 0) << "the panel at rest looks as the goal object";
}

}  // namespace
