// The installed balls and goals made into the game's models and drawn from
// a match camera through the recording renderer: everything lands on the
// screen in front of the eye, and the faces the eye sees pass the
// renderer's back-face test.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "render/recording_renderer.h"
#include "render/render_globals.h"
#include "render/view_setup.h"
#include "scene/model_bank.h"
#include "scene/model_walkers.h"
#include "scene/models.h"
#include "scene/scene_maths.h"
#include "scene/tim_list.h"
#include "tools/data_builder/ball_models.h"
#include "tools/data_builder/scene_data_test_support.h"

namespace data_builder {
namespace {

class InstalledSceneDrawn : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() { ResetSceneForDrawing(); }

  static void LookFrom(const std::int32_t eye[3], const std::int32_t target[3]) {
    SetViewFromEyeTarget(target, eye);
    BindRecordingRenderer();
  }

  // Every vertex handed to the renderer in front of the eye and on screen.
  static void ExpectAllOnScreen(int expected_calls) {
    ASSERT_EQ(static_cast<int>(RecordingRenderer.calls.size()), expected_calls);
    for (const RecordedCall& call : RecordingRenderer.calls) {
      SCOPED_TRACE(call.slot);
      ASSERT_FALSE(call.points.empty());
      ASSERT_EQ(call.points.size(), call.view.size());
      for (std::size_t v = 0; v < call.points.size(); ++v) {
        EXPECT_GE(call.view[v].z, Projection.NearDistance) << "vertex " << v;
        EXPECT_GE(call.points[v].x, 0) << "vertex " << v;
        EXPECT_LE(call.points[v].x, RenderGlobals.ScreenWidth) << "vertex " << v;
        EXPECT_GE(call.points[v].y, 0) << "vertex " << v;
        EXPECT_LE(call.points[v].y, RenderGlobals.ScreenHeight) << "vertex " << v;
      }
    }
  }
};

// The renderer's back-face test on screen points (y counted upward).
bool FrontFacing(const ScreenVertex& p0, const ScreenVertex& p1, const ScreenVertex& p2) {
  return !std::signbit((p2.x - p0.x) * (p1.y - p0.y) - (p1.x - p0.x) * (p2.y - p0.y));
}

TEST_F(InstalledSceneDrawn, EveryBallOnThePitchIsOnScreenAndShowsTheFacesTheEyeSees) {
  const std::int32_t eye[3] = {1600, 300, 8900}, target[3] = {1000, 40, 9216};
  for (int k = 0; k < kBallPairs; ++k) {
    SCOPED_TRACE("ball " + std::to_string(k));
    Reset();
    const std::vector<std::uint8_t> bank = InstalledMember("GAMEDATA/MODELS/BALLS", 2 * k);
    ASSERT_FALSE(bank.empty());
    Instance* ball[4] = {};
    ASSERT_EQ(CreateMadInstances(0, bank.data(), bank.size(), "BALLS", ball, 0, 0, 0, 0, kTestPi),
              1);
    ASSERT_NE(ball[0], nullptr);
    ScaleModel(*ball[0]->model, 1250, 1250, 1250);
    ball[0]->matrix.m[9] = 1000;
    ball[0]->matrix.m[10] = 40;
    ball[0]->matrix.m[11] = 9216;
    LookFrom(eye, target);
    DrawLitModel(*ball[0]->model, ball[0]->matrix);
    ExpectAllOnScreen(1);
    const RecordedCall& call = RecordingRenderer.calls[0];
    ASSERT_STREQ(call.slot, "hwfpDrawFST3");
    ASSERT_EQ(call.records.size(), call.count * sizeof(PrimFST3));
    // The sphere's centre in camera space: the mean of its vertices.
    ViewVertex centre{0, 0, 0, 0};
    for (const ViewVertex& v : call.view) {
      centre.x += v.x / call.view.size();
      centre.y += v.y / call.view.size();
      centre.z += v.z / call.view.size();
    }
    int seen = 0;
    for (int r = 0; r < call.count; ++r) {
      PrimFST3 p;
      std::memcpy(&p, call.records.data() + r * sizeof p, sizeof p);
      const ViewVertex &a = call.view[p.vertices[0]], &b = call.view[p.vertices[1]],
                       &c = call.view[p.vertices[2]];
      // Towards the eye: the face's outward direction against its position.
      const float mx = (a.x + b.x + c.x) / 3, my = (a.y + b.y + c.y) / 3, mz = (a.z + b.z + c.z) / 3;
      const float facing = (mx - centre.x) * mx + (my - centre.y) * my + (mz - centre.z) * mz;
      const float length = std::sqrt(mx * mx + my * my + mz * mz) * 40;
      if (std::fabs(facing) < 0.2f * length) continue;  // near the outline
      const bool front = FrontFacing(call.points[p.vertices[0]], call.points[p.vertices[1]],
                                     call.points[p.vertices[2]]);
      EXPECT_EQ(front, facing < 0) << "record " << r;
      seen += front;
    }
    EXPECT_GT(seen, call.count / 4);
  }
}

// The goal's models built as the goal set-up builds them.
std::vector<Model*> GoalModels() {
  std::vector<ParsedModel> parsed;
  std::string error;
  const std::vector<std::uint8_t> bank = ReadInstalled("GAMEDATA/MODELS/NEWNET.MAD");
  EXPECT_TRUE(ParseModelBank(bank.data(), bank.size(), BankVertices::Short, parsed, error))
      << error;
  std::vector<Model*> models;
  for (ParsedModel& p : parsed) {
    const auto count = static_cast<std::uint32_t>(p.vertices.size());
    SceneVertex* vertices = AddPoolVertices(p.vertices.data(), count, "NEWNET");
    Model* m = CreateModel(vertices, StorePrimitiveBlock(std::move(p.primitives)), 0, count);
    if (m == nullptr) return {};
    m->normal_count = static_cast<std::uint32_t>(p.normals.size());
    m->normals = StoreNormals(std::move(p.normals));
    models.push_back(m);
  }
  return models;
}

TEST_F(InstalledSceneDrawn, BothGoalsAndTheirNetPanelsAreOnScreenFromInFrontOfThem) {
  const std::vector<Model*> models = GoalModels();
  ASSERT_EQ(models.size(), 12u);
  struct Goal {
    float x;
    float object_b, panel_b;  // the placements' second angles
    std::int32_t eye[3], target[3];
  };
  const float cz = kTestPitchCentreZ, length = kTestPitchLength;
  const Goal goals[2] = {
      {-539, kTestPi, kTestPi / 2, {3000, 600, 9366}, {-230, 300, 9216}},
      {length + 539, 0, -kTestPi / 2, {28672 - 3000, 600, 9066}, {28672 + 230, 300, 9216}},
  };
  for (const Goal& g : goals) {
    SCOPED_TRACE("goal at " + std::to_string(g.x));
    LookFrom(g.eye, g.target);
    for (int k = 0; k < 4; ++k) {
      const Instance* object = CreateInstance(models[4 + k], g.x, 0, cz, 0, g.object_b, 0);
      const Instance* panel = CreateInstance(models[k], g.x, 0, cz, 0, g.panel_b, 0);
      ASSERT_NE(object, nullptr);
      ASSERT_NE(panel, nullptr);
      DrawLitModelTextured(*object->model, object->matrix);
      DrawLitModelTextured(*panel->model, panel->matrix);
    }
    const float line = g.x < 0 ? 0.0f : length;
    const Instance* frame = CreateInstance(models[8], line, 0, cz, 0, kTestPi, 0);
    DrawLitModel(*frame->model, frame->matrix);
    // Each net its FT4 group, the goal-line object the frame's FST4 group.
    ExpectAllOnScreen(9);
  }
}

}  // namespace
}  // namespace data_builder
