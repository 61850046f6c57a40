/*
 * Builds small synthetic banks, runs the goal code on them and checks the models, placements,
 * shadow boxes and drawn records that result. The fixture clears the global blocks before and
 * after each of its tests, because the code under test shares them. The drawing test gives each
 * model its own number of quads, so that a recorded draw call tells which model it came from.
 * Expected positions are worked out from the pitch dimensions, so the tests don't depend on one
 * pitch size.
 */
#include "scene/goals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/crt/crt.h"
#include "host/testkit/testkit.h"
#include "match/pitch_dimensions.h"
#include "match/match_codes.h"
#include "match/match_state.h"
#include "render/recording_renderer.h"
#include "render/renderer_interface.h"
#include "render/view_setup.h"
#include "scene/goal_drawing.h"
#include "scene/goal_nets.h"
#include "scene/match_assets.h"
#include "scene/tim_list.h"
#include "tools/data_builder/model_writer.h"

namespace {

using data_builder::Bytes;
using data_builder::ModelDescription;

struct WorldPoint {
  float x, y, z;
};

// The vertex is a row vector: m[0] to m[8] hold the turn, three words for each model axis, and
// m[9] to m[11] the position. The tests below read m[9] as world x and m[11] as world z.
WorldPoint ToWorld(const Instance& instance, const SceneVertex& v) {
  const float* m = instance.matrix.m;
  return {v.x * m[0] + v.y * m[3] + v.z * m[6] + m[9], v.x * m[1] + v.y * m[4] + v.z * m[7] + m[10],
          v.x * m[2] + v.y * m[5] + v.z * m[8] + m[11]};
}

// Model i is a box of half size 10 (i + 1) with a normal per vertex whose
// matrix word is 3; object 1 (model 5) also has the two posts' feet at
// (-539, 0, -934) and (-539, 0, 934), vertices 8 and 9.
ModelDescription GoalModel(int i) {
  ModelDescription m;
  const float h = 10.0f * static_cast<float>(i + 1);
  // The bits of c choose the corner as in the bounds: 4 is x, 2 is y, 1 is z. Up is negative y, so
  // the box stands on y = 0 and reaches -2h; vertex 7 is (h, -2h, h).
  for (int c = 0; c < 8; ++c)
    m.vertices.push_back({(c & 4) ? h : -h, (c & 2) ? -2 * h : 0.0f, (c & 1) ? h : -h, 0});
  if (i == 5) {
    m.vertices.push_back({-539, 0, -934, 0});
    m.vertices.push_back({-539, 0, 934, 0});
  }
  // Models 0 to 3 get no normals, which lets the first test check a normal count of 0 as well. The
  // matrix word 3 is there to be overwritten with 0.
  if (i >= 4) m.normals.assign(m.vertices.size(), NormalImage{0, -1, 0, 3});
  m.f4 = {{{0, 1, 3, 2}, 0x7fff, 0}};
  return m;
}

// A count below the default makes the short bank for the failure test.
Bytes GoalBank(int models = kGoalModels) {
  std::vector<ModelDescription> list;
  for (int i = 0; i < models; ++i) list.push_back(GoalModel(i));
  return data_builder::ModelBankImage(list, true);
}

// The members are built before the constructor body runs. dir_ comes before cwd_ because cwd_
// takes its path, and destruction goes the other way round.
class GoalsTest : public ::testing::Test {
 protected:
  GoalsTest() { Reset(); }
  ~GoalsTest() override { Reset(); }
  static void Reset() {
    // Only the count goes back to 0, so the next build fills the pool again from its start.
    VertexPool.VertexPoolCount = 0;
    SceneStore = SceneStoreBlock{};
    GoalObjects = GoalObjectsBlock{};
    MatchAssets = MatchAssetsBlock{};
    Pitch = PitchDimensionsBlock{};
    GoalNets = GoalNetsBlock{};
    Match = MatchGlobalsBlock{};
    ViewSetup = ViewSetupBlock{};
    TimLists = TimListBlock{};
    Renderer = kUnboundRendererSlots;
  }
  // The shadow boxes come second because they read the objects that the first call places.
  void Build(const Bytes& bank) {
    CreateGoalsAndNets(bank.data(), bank.size());
    CreateGoalShadowBoxes();
  }
  testkit::TempDir dir_;
  testkit::ScopedCurrentDir cwd_{dir_.path()};
};

TEST_F(GoalsTest, TwelveRigidModelsGoIntoThePoolOnTheNetTextures) {
  MatchAssets.net_first = 40;
  Build(GoalBank());
  // Running start of each model in the pool: the models follow each other in bank order without
  // gaps, so model 5 starts at 40 and model 6 at 50, after model 5's ten vertices.
  std::int32_t pooled = 0;
  for (int i = 0; i < kGoalModels; ++i) {
    SCOPED_TRACE(i);
    const Model* m = GoalObjects.models[i];
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->vertices, VertexPool.VertexPool + pooled);
    EXPECT_EQ(m->vertex_count, i == 5 ? 10u : 8u);
    EXPECT_EQ(m->normal_count, i >= 4 ? m->vertex_count : 0u);
    for (std::uint32_t n = 0; n < m->normal_count; ++n) EXPECT_EQ(m->normals[n].matrix, 0.0f);
    pooled += static_cast<std::int32_t>(m->vertex_count);
  }
  EXPECT_EQ(VertexPool.VertexPoolCount, pooled);
}

TEST_F(GoalsTest, TheGoalsStandOnTheirGoalLinesWithThePostsEitherSideOfTheCentre) {
  Build(GoalBank());
  const float length = Pitch.PitchLength, cz = Pitch.PitchCentreZ;
  const Model& object1 = *GoalObjects.models[5];
  struct Case {
    int placement;
    float x, z_of_first_post;
  };
  // Goal A turns the model by pi, so the foot at z = -934 lands at cz + 934; goal B doesn't turn
  // it, so the same foot lands at cz - 934. The small tolerance allows for float rounding in the
  // turn.
  for (const Case& c : {Case{1, 0.0f, cz + 934}, Case{5, length, cz - 934}}) {
    SCOPED_TRACE(c.placement);
    const Instance& goal = *GoalObjects.objects[c.placement];
    EXPECT_EQ(goal.model, &object1);
    const WorldPoint a = ToWorld(goal, object1.vertices[8]);
    const WorldPoint b = ToWorld(goal, object1.vertices[9]);
    EXPECT_NEAR(a.x, c.x, 0.01f);
    EXPECT_NEAR(b.x, c.x, 0.01f);
    EXPECT_NEAR(a.z, c.z_of_first_post, 0.01f);
    // The second foot mirrors the first about the centre line: 2 * cz - (cz + 934) is cz - 934.
    EXPECT_NEAR(b.z, 2 * cz - c.z_of_first_post, 0.01f);
  }
  // Goal A's objects and panels use models 4..7 and 0..3, goal B's the same.
  for (int i = 0; i < kGoalPlacements; ++i) {
    EXPECT_EQ(GoalObjects.objects[i]->model, GoalObjects.models[4 + i % 4]);
    EXPECT_EQ(GoalObjects.panels[i]->model, GoalObjects.models[i % 4]);
    EXPECT_FLOAT_EQ(GoalObjects.panels[i]->matrix.m[9], i < 4 ? -539.0f : length + 539);
    EXPECT_FLOAT_EQ(GoalObjects.panels[i]->matrix.m[11], cz);
  }
  // Panels turn a quarter, goal A's one way and goal B's the other.
  EXPECT_NEAR(GoalObjects.panels[0]->matrix.m[2], 1.0f, 1e-6f);
  // m[2] is how far the model's x axis points along world z, so 1 and -1 are opposite quarter
  // turns.
  EXPECT_NEAR(GoalObjects.panels[4]->matrix.m[2], -1.0f, 1e-6f);
}

TEST_F(GoalsTest, FlagPostsGoalLineObjectsAndThePropTakeTheirPlaces) {
  Build(GoalBank());
  const float l = Pitch.PitchLength, w = Pitch.PitchWidth, cx = Pitch.PitchCentreX;
  // The order matches the slots of flag_posts: even ones at z = 0, odd ones at the far touchline.
  const float places[6][2] = {{0, 0}, {0, w}, {l, 0}, {l, w}, {cx, 0}, {cx, w}};
  for (int i = 0; i < 6; ++i) {
    const Instance& post = *GoalObjects.flag_posts[i];
    EXPECT_EQ(post.model, GoalObjects.models[9]);
    EXPECT_FLOAT_EQ(post.matrix.m[9], places[i][0]);
    EXPECT_FLOAT_EQ(post.matrix.m[11], places[i][1]);
    // Those on the near touchline turn one way, the far ones the other.
    EXPECT_NEAR(post.matrix.m[2], i % 2 == 0 ? 1.0f : -1.0f, 1e-6f);
  }
  EXPECT_FLOAT_EQ(GoalObjects.goal_line[0]->matrix.m[9], 0.0f);
  EXPECT_FLOAT_EQ(GoalObjects.goal_line[1]->matrix.m[9], l);
  EXPECT_EQ(GoalObjects.prop->model, GoalObjects.models[10]);
  EXPECT_FLOAT_EQ(GoalObjects.prop->matrix.m[9], 0.0f);
}

TEST_F(GoalsTest, PitchSideObjectsLieShrunkBehindTheNearTouchline) {
  // The same seed is set again after the build, so the loop below replays the draws that placed
  // the objects. This works only while the build draws no other random number before them and
  // takes r before r2 for each object.
  crt::srand(7);
  Build(GoalBank());
  const Model& bottle = *GoalObjects.models[11];
  // Model 11 has half size 120, so vertex 7 ends at 120 * 1224 / 4096, about 35.86. Scaling it
  // once per object would give a far smaller value.
  EXPECT_FLOAT_EQ(bottle.vertices[7].x, 120.0f * 1224 / 4096);
  crt::srand(7);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const float r = static_cast<float>(crt::rand() + 1) / 32768.0f;
    const float r2 = static_cast<float>(crt::rand()) / 32767.0f;
    const Instance& object = *GoalObjects.pitch_side[i];
    EXPECT_EQ(object.model, &bottle);
    EXPECT_FLOAT_EQ(object.matrix.m[9], Pitch.PitchLength * r);
    EXPECT_FLOAT_EQ(object.matrix.m[11], -56.0f - 256.0f * r2);
    EXPECT_LE(object.matrix.m[11], -56.0f);
    EXPECT_GE(object.matrix.m[11], -312.0f);
    // A zero r would turn the facing angle into infinity and spoil the matrix, which this catches.
    for (float e : object.matrix.m) EXPECT_TRUE(std::isfinite(e));
  }
}

TEST_F(GoalsTest, EachGoalsShadowBoxJoinsItsFourObjectsAndStandsAsObjectZero) {
  Build(GoalBank());
  // Both goals use the same four models, so the expected box is the same for each and only the
  // matrix differs.
  for (int goal = 0; goal < 2; ++goal) {
    SCOPED_TRACE(goal);
    const Model& box = *GoalObjects.shadow_box_models[goal];
    const Instance& shadow = *GoalObjects.shadow_boxes[goal];
    EXPECT_EQ(shadow.model, &box);
    EXPECT_EQ(box.vertex_count, 0u);
    // Models 4..7 are boxes of half size 50..80; model 5 reaches the posts.
    EXPECT_EQ(box.bounds[0].x, -539.0f);
    // The lowest y comes from model 7, whose half size of 80 gives a height of 160.
    EXPECT_EQ(box.bounds[0].y, -160.0f);
    EXPECT_EQ(box.bounds[0].z, -934.0f);
    EXPECT_EQ(box.bounds[7].x, 80.0f);
    EXPECT_EQ(box.bounds[7].y, 0.0f);
    EXPECT_EQ(box.bounds[7].z, 934.0f);
    // Corner 4 has only the x bit set, so it takes high x with low z; this pins down the order of
    // the corners.
    EXPECT_EQ(box.bounds[4].x, 80.0f);
    EXPECT_EQ(box.bounds[4].z, -934.0f);
    for (int e = 0; e < 12; ++e)
      EXPECT_EQ(shadow.matrix.m[e], GoalObjects.objects[4 * goal]->matrix.m[e]) << e;
  }
}

TEST_F(GoalsTest, ABankOfFewerThanTwelveModelsIsFatal) {
  const Bytes bank = GoalBank(11);
  // The exit happens in a child process, so the message is checked through the log file it leaves
  // in the temporary directory.
  EXPECT_EXIT(CreateGoalsAndNets(bank.data(), bank.size()), testing::ExitedWithCode(1), "");
  std::string log;
  testkit::ReadFile(dir_ / "debug.txt", log);
  EXPECT_NE(log.find("NEWNET.MAD: 11 models where 12 belong"), std::string::npos) << log;
}

// In a second half, placement i moves to the other goal's matching slot: 1 becomes 5 and 5 becomes
// 1. A request to place the players at once follows the half it asks for.
TEST(GoalPlacements, SecondHalvesSwapTheGoalsEnds) {
  struct Case {
    std::int16_t period;
    std::int32_t of[8];
  };
  const Case cases[] = {{PERIOD_FIRST_HALF, {0, 1, 2, 3, 4, 5, 6, 7}},
                        {PERIOD_SECOND_HALF, {4, 5, 6, 7, 0, 1, 2, 3}},
                        {PERIOD_EXTRA_FIRST, {0, 1, 2, 3, 4, 5, 6, 7}},
                        {PERIOD_EXTRA_SECOND, {4, 5, 6, 7, 0, 1, 2, 3}},
                        {PlacePlayersAtOnceRequest(PERIOD_SECOND_HALF), {4, 5, 6, 7, 0, 1, 2, 3}}};
  for (const Case& c : cases)
    for (int i = 0; i < 8; ++i) EXPECT_EQ(GoalPlacementOf(i, c.period), c.of[i]) << c.period;
}

// Model i holds i + 1 textured quads, so the count of a drawn group names
// the model.
Bytes DrawingBank() {
  std::vector<ModelDescription> list;
  for (int i = 0; i < kGoalModels; ++i) {
    ModelDescription m = GoalModel(i);
    // The untextured quad goes, so the textured ones are the only faces. Model 4 then has five of
    // them, and DrawnModels reads 5 - 1 = 4 back.
    m.f4.clear();
    for (int q = 0; q <= i; ++q) {
      PrimFT4Image r{};
      const std::uint16_t corners[4] = {0, 1, 3, 2};
      for (int k = 0; k < 4; ++k) r.vertices[k] = corners[k];
      m.ft4.push_back(r);
    }
    list.push_back(m);
  }
  return data_builder::ModelBankImage(list, true);
}

struct DrawnModel {
  std::int32_t model;  // by its record count
  float view_z;        // of its first vertex
};

std::vector<DrawnModel> DrawnModels() {
  std::vector<DrawnModel> out;
  for (const RecordedCall& c : RecordingRenderer.calls)
    if (std::string(c.slot) == "hwfpDrawFT4") out.push_back({c.count - 1, c.view.at(0).z});
  return out;
}

// The eye looks along -x from x = 5000 (goal A in view) or along +x from
// 5000 short of goal B's line (goal B in view).
void LookAtGoal(bool goal_a) {
  const float cz = Pitch.PitchCentreZ;
  // Depth is -x + 5000 for goal A and x + 5000 - length for goal B. Objects at x = -539 or x =
  // length + 539 both come out at 5539, the depth the drawing test expects.
  ViewSetup.ViewMatrix = goal_a ? Matrix34{{0, 0, -1, 0, 1, 0, 1, 0, 0, -cz, 0, 5000}}
                                : Matrix34{{0, 0, 1, 0, 1, 0, -1, 0, 0, cz, 0,
                                            5000 - static_cast<float>(Pitch.PitchLength)}};
}

TEST_F(GoalsTest, TheGoalInViewIsDrawnWithItsMovingPanelAndCastsTheShadow) {
  TimLists.TimCount = 1;
  Build(DrawingBank());
  BindRecordingRenderer();
  struct Case {
    const char* name;
    std::int16_t period;
    bool look_at_a;
    int moving_flag;  // -1 none
    std::vector<std::int32_t> models;
  };
  // A set flag swaps one object for the panel of the same part, so flag 0 puts model 0 in place of
  // model 4. In a second half the flag shows at the other end: flag 5 counts when goal A's end is
  // in view, and there model 1 replaces model 5.
  const Case cases[] = {
      {"first half, goal A", PERIOD_FIRST_HALF, true, -1, {4, 5, 6, 7}},
      {"first half, goal A's back net moving", PERIOD_FIRST_HALF, true, 0, {0, 5, 6, 7}},
      {"first half, goal B's back net moving out of view", PERIOD_FIRST_HALF, true, 4,
       {4, 5, 6, 7}},
      {"second half, goal B's roof moving at goal A's end", PERIOD_SECOND_HALF, true, 5,
       {4, 1, 6, 7}},
      {"second half, goal A's roof moving at goal B's end", PERIOD_SECOND_HALF, false, 1,
       {4, 1, 6, 7}},
      {"second half, goal B's roof out of view", PERIOD_SECOND_HALF, false, 5, {4, 5, 6, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Match.PeriodCode = c.period;
    LookAtGoal(c.look_at_a);
    // Flags and recorded calls start afresh in each case, while the built scene is shared by all
    // of them.
    GoalNets = GoalNetsBlock{};
    if (c.moving_flag >= 0) GoalNets.NetMotionFlags[c.moving_flag] = 1;
    RecordingRenderer.calls.clear();
    const GoalsDrawn drawn = DrawGoalObjects();
    const std::vector<DrawnModel> models = DrawnModels();
    ASSERT_EQ(models.size(), c.models.size());
    for (std::size_t k = 0; k < models.size(); ++k) {
      EXPECT_EQ(models[k].model, c.models[k]);
      // Every one drawn at the placement in view, 539 behind its line.
      EXPECT_NEAR(models[k].view_z, 5539, 100);
    }
    // The shadow goes with the placement in view.
    EXPECT_EQ(drawn.goal[0], c.look_at_a);
    EXPECT_EQ(drawn.goal[1], !c.look_at_a);
  }
}

}  // namespace
