/*
 * Draws small hand-built models through each walker and checks what reaches a recording renderer:
 * slot names, record counts, modes, raw record bytes and projected vertices. The fixture binds the
 * recorder and resets the global blocks before each test, so a test sets only the values it is
 * about. A TestModel supplies the geometry, a walker transforms, lights and draws it, and the test
 * then reads the recorded calls and the shared VertexBuffers. Light entries start at -1, which
 * marks the ones that no walker has written.
 */
#include "scene/model_walkers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "render/recording_renderer.h"
#include "render/render_globals.h"
#include "render/vertex_buffers.h"
#include "render/view_setup.h"
#include "scene/scene_lighting.h"
#include "scene/transform.h"

namespace {

// A model of `vertices` vertices in front of the eye whose group k holds k + 1
// records (F3 1 ... G4 8), or nothing when `empty`.
struct TestModel {
  std::vector<SceneVertex> vertices;
  std::vector<NormalRecord> normals;
  PrimitiveBlock block;
  Model model;

  // Vertex i sits at (i, 1, 4 + i), so its depth is never zero and each vertex projects to its own
  // x. The fourth word and the normals' matrix stay 0, so the skinned walker needs only part
  // matrix 0.
  explicit TestModel(int vertex_count, bool empty = false) {
    for (int i = 0; i < vertex_count; ++i)
      vertices.push_back({static_cast<float>(i), 1.0f, 4.0f + i, 0.0f});
    normals.assign(vertices.size(), NormalRecord{0, 1, 0, 0});
    if (!empty) FillGroups();
    model.vertices = vertices.data();
    model.primitives = &block;
    model.normals = normals.data();
    model.normal_count = static_cast<std::uint32_t>(normals.size());
    model.vertex_count = static_cast<std::uint32_t>(vertices.size());
  }
  // `model` holds pointers into this object's own vectors and block; a copy would still point at
  // the source's.
  TestModel(const TestModel&) = delete;
  TestModel& operator=(const TestModel&) = delete;

  // Every record uses vertices 0..2 (and 3 for quads), its colour or
  // texture word numbering it within its group.
  template <class Record>
  static void Fill(std::vector<Record>& group, int count) {
    group.resize(count);
    for (int i = 0; i < count; ++i) {
      Record& r = group[i];
      // std::size gives 3 for triangle records and 4 for quads, so one template fills all eight
      // groups.
      for (std::size_t v = 0; v < std::size(r.vertices); ++v)
        r.vertices[v] = static_cast<std::uint16_t>(v);
    }
  }
  // The sizes all differ, so a recorded count tells which group a slot received: hwfpDrawGT3 with
  // 5 records was given FST3, not G3.
  void FillGroups() {
    Fill(block.f3, 1);
    Fill(block.f4, 2);
    Fill(block.ft3, 3);
    Fill(block.ft4, 4);
    Fill(block.fst3, 5);
    Fill(block.fst4, 6);
    Fill(block.g3, 7);
    Fill(block.g4, 8);
  }
};

class ModelWalkersTest : public ::testing::Test {
 protected:
  // The recorder is emptied and bound first, so a test's first draw is always call 0.
  ModelWalkersTest() {
    RecordingRenderer = RecordingRendererBlock{};
    BindRecordingRenderer();
    RenderGlobals = RenderGlobalsBlock{};
    Projection = ProjectionBlock{};
    ViewSetup = ViewSetupBlock{};
    SceneLights = SceneLightsBlock{};
    Transform = TransformBlock{};
    for (LightEntry& e : VertexBuffers.VertexLights) e = {-1, -1, -1};
  }

  // The part of a recorded call that the routing table compares; the mode is checked separately
  // because it is the same for all calls of one walker.
  struct Call {
    std::string slot;
    std::int32_t count;
  };
  static std::vector<Call> Calls() {
    std::vector<Call> calls;
    for (const RecordedCall& c : RecordingRenderer.calls) calls.push_back({c.slot, c.count});
    return calls;
  }
};

TEST_F(ModelWalkersTest, EachWalkerHandsEachGroupToItsSlot) {
  struct Case {
    const char* walker;
    std::function<void(const Model&)> draw;
    std::int32_t mode;
    std::vector<Call> calls;
  };
  const Matrix34 parts[kBodyParts] = {kIdentityMatrix34};
  const std::vector<Call> lit = {{"hwfpDrawF3", 1},   {"hwfpDrawF4", 2},   {"hwfpDrawFT3", 3},
                                 {"hwfpDrawFT4", 4},  {"hwfpDrawFST3", 5}, {"hwfpDrawFST4", 6}};
  // Counts 3 and 4 are absent because the prelit walkers step over the FT groups; 5 and 6 are the
  // FST groups arriving at the GT slots.
  const std::vector<Call> prelit = {{"hwfpDrawF3", 1},  {"hwfpDrawF4", 2}, {"hwfpDrawGT3", 5},
                                    {"hwfpDrawGT4", 6}, {"hwfpDrawG3", 7}, {"hwfpDrawG4", 8}};
  const Case cases[] = {
      {"DrawModel", [](const Model& m) { DrawModel(m, kIdentityMatrix34); }, 0, prelit},
      {"DrawBackgroundModel", [](const Model& m) { DrawBackgroundModel(m, kIdentityMatrix34, 1); },
       1, prelit},
      {"DrawLitModel", [](const Model& m) { DrawLitModel(m, kIdentityMatrix34); }, 0, lit},
      {"DrawLitModelTextured", [](const Model& m) { DrawLitModelTextured(m, kIdentityMatrix34); },
       0,
       {{"hwfpDrawFT3", 3}, {"hwfpDrawFT4", 4}, {"hwfpDrawFST3", 5}, {"hwfpDrawFST4", 6}}},
      {"DrawSkinnedModel", [&parts](const Model& m) { DrawSkinnedModel(m, parts); }, 0, lit},
  };
  TestModel t(4);
  for (const Case& c : cases) {
    // One model serves all the walkers, so the log is emptied to make each walker's calls start at
    // index 0.
    RecordingRenderer.calls.clear();
    c.draw(t.model);
    const std::vector<Call> calls = Calls();
    // Stops here on a wrong count, since the loop below indexes both lists by the same i.
    ASSERT_EQ(calls.size(), c.calls.size()) << c.walker;
    for (std::size_t i = 0; i < calls.size(); ++i) {
      EXPECT_EQ(calls[i].slot, c.calls[i].slot) << c.walker << " call " << i;
      EXPECT_EQ(calls[i].count, c.calls[i].count) << c.walker << " call " << i;
      EXPECT_EQ(RecordingRenderer.calls[i].mode, c.mode) << c.walker << " call " << i;
    }
  }
  // Three more walkers have run since the background one, so this also shows that none of them
  // writes the layer.
  EXPECT_EQ(RenderGlobals.BackgroundLayer, 1) << "the background walker keeps its layer";
}

TEST_F(ModelWalkersTest, SlotsGetTheGroupsRecordsAndTheProjectedVertices) {
  TestModel t(4);
  t.block.fst4[5].texture = 77;  // the last record of its group
  DrawLitModel(t.model, kIdentityMatrix34);
  // The lit walker calls F3, F4, FT3, FT4, FST3, FST4 in that order, so index 5 is the FST4 call.
  const RecordedCall& fst4 = RecordingRenderer.calls[5];
  ASSERT_EQ(fst4.records.size(), 6 * sizeof(PrimFST4));
  // Comparing the bytes of all six records covers the marked last one, so a pointer or count that
  // is off by one would show.
  EXPECT_EQ(std::memcmp(fst4.records.data(), t.block.fst4.data(), fst4.records.size()), 0);
  ASSERT_EQ(fst4.points.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    // The stored w is the reciprocal of the depth. Vertex 2 has x 2 and depth 6, so its screen x
    // is 320 + 614.4 * 2 / 6 = 524.8.
    const float w = 1.0f / (4.0f + i);
    EXPECT_FLOAT_EQ(fst4.points[i].x, 320.0f + 614.4f * w * i) << i;
    EXPECT_FLOAT_EQ(fst4.view[i].w, w) << i;
  }
}

TEST_F(ModelWalkersTest, EmptyGroupsMakeNoCalls) {
  TestModel empty(4, true);
  TestModel only_gouraud(4, true);
  // G3 is a group the lit and skinned walkers have no slot for, so this model must leave them as
  // silent as the empty one does. DrawModel is not given it because it would draw the group.
  TestModel::Fill(only_gouraud.block.g3, 2);
  const Matrix34 parts[kBodyParts] = {kIdentityMatrix34};
  DrawModel(empty.model, kIdentityMatrix34);
  DrawBackgroundModel(empty.model, kIdentityMatrix34, 0);
  DrawLitModel(empty.model, kIdentityMatrix34);
  DrawLitModelTextured(empty.model, kIdentityMatrix34);
  DrawSkinnedModel(empty.model, parts);
  DrawLitModel(only_gouraud.model, kIdentityMatrix34);
  DrawLitModelTextured(only_gouraud.model, kIdentityMatrix34);
  DrawSkinnedModel(only_gouraud.model, parts);
  EXPECT_TRUE(RecordingRenderer.calls.empty());
  // Vertex 3 has x 3 and depth 7, which projects to about 583.3 even though no group was drawn.
  EXPECT_FLOAT_EQ(VertexBuffers.ScreenVertices[3].x, 320.0f + 614.4f / 7.0f * 3.0f)
      << "the transform still runs";
}

TEST_F(ModelWalkersTest, LightingOffFillsAGreyRampPerVertex) {
  TestModel t(6);
  t.model.normal_count = 2;  // the ramp follows the vertices
  RenderGlobals.LightingMode = 0;
  for (const auto& draw : {DrawLitModel, DrawLitModelTextured}) {
    // Cleared for each walker, so the second cannot pass on values the first one left behind.
    for (LightEntry& e : VertexBuffers.VertexLights) e = {-1, -1, -1};
    draw(t.model, kIdentityMatrix34);
    // The ramp is 28 + i % 4, so it wraps back to 28 at vertex 4; the entry for vertex 0 is 28 *
    // 65536 = 1835008.
    const float expected[6] = {28, 29, 30, 31, 28, 29};
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(VertexBuffers.VertexLights[i].red, expected[i] * 65536) << i;
      EXPECT_EQ(VertexBuffers.VertexLights[i].green, expected[i] * 65536) << i;
      EXPECT_EQ(VertexBuffers.VertexLights[i].blue, expected[i] * 65536) << i;
    }
    // The model has six vertices, so entry 6 must keep its marker: the fill stops at the vertex
    // count.
    EXPECT_EQ(VertexBuffers.VertexLights[6].red, -1.0f);
  }
}

TEST_F(ModelWalkersTest, LitWalkersLightEveryNormalWithTheirLights) {
  TestModel t(6);
  t.model.normal_count = 3;
  // The scene's lights and the figures' copy get different colours, so the value found in
  // VertexLights tells which of the two was used.
  SceneLights.records[0].triple[0] = 100;
  SceneLights.records[0].triple[1] = 200;
  SceneLights.records[0].triple[2] = 300;
  SceneLights.figure_copy[0].triple[0] = 7;
  SceneLights.figure_copy[0].triple[1] = 8;
  SceneLights.figure_copy[0].triple[2] = 9;
  DrawLitModel(t.model, kIdentityMatrix34);
  EXPECT_EQ(VertexBuffers.VertexLights[2].blue, 300.0f);
  EXPECT_EQ(VertexBuffers.VertexLights[3].blue, -1.0f) << "one entry per normal";

  const Matrix34 parts[kBodyParts] = {kIdentityMatrix34};
  // If the skinned walker followed this setting, entry 0 would hold the grey 1835008 instead of 7,
  // and entry 3 would be overwritten as well.
  RenderGlobals.LightingMode = 0;  // figures are always lit
  DrawSkinnedModel(t.model, parts);
  EXPECT_EQ(VertexBuffers.VertexLights[0].red, 7.0f) << "the figures' copy of the lights";
  EXPECT_EQ(VertexBuffers.VertexLights[2].blue, 9.0f);
  EXPECT_EQ(VertexBuffers.VertexLights[3].blue, -1.0f);
}

TEST_F(ModelWalkersTest, TranslucentShadowIsOneCallWithTheWholeBlock) {
  TestModel t(4);
  // Element 11 is the z part of the translation, so vertex 1 moves from depth 5 to 6.
  ViewSetup.ViewMatrix.m[11] = 1;  // one unit farther
  DrawModelTranslucentShadow(t.model, kIdentityMatrix34, 3);
  ASSERT_EQ(RecordedSlotNames(), std::vector<std::string>{"hwfpDrawShadowModel"});
  const RecordedCall& call = RecordingRenderer.calls[0];
  EXPECT_EQ(call.words, std::vector<std::int32_t>{3});
  // One F3 record plus two F4 records; the other six groups are filled too but do not count.
  EXPECT_EQ(call.count, 3) << "its F3 and F4 records";
  ASSERT_EQ(call.view.size(), 4u);
  EXPECT_EQ(call.view[1].z, 6.0f) << "transformed through the view first";
}

}  // namespace
