#include "scene/figure_shadows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "match/presentation_hooks.h"
#include "records/detail_settings.h"
#include "render/recording_renderer.h"
#include "render/render_globals.h"
#include "render/vertex_buffers.h"
#include "render/view_setup.h"
#include "scene/figure_drawing.h"
#include "scene/heads.h"
#include "scene/scene_lighting.h"

namespace {

// A model of `vertices` vertices whose FST3 group holds `fst3` records and
// FST4 group `fst4`, with one record of every other group beside them.
struct ShadowModel {
  std::vector<SceneVertex> vertices;
  PrimitiveBlock block;
  Model model;

  ShadowModel(std::vector<SceneVertex> v, int fst3, int fst4) : vertices(std::move(v)) {
    block.fst3.resize(static_cast<std::size_t>(fst3));
    block.fst4.resize(static_cast<std::size_t>(fst4));
    UseEveryVertex(block.fst3);
    UseEveryVertex(block.fst4);
    block.f3.resize(1);
    block.ft4.resize(1);
    block.g3.resize(1);
    model.vertices = vertices.data();
    model.primitives = &block;
    model.vertex_count = static_cast<std::uint32_t>(vertices.size());
  }
  // Each record names vertices 0, 1, 2 (3), as far as there are any, so
  // that the recorder keeps them all.
  template <class Record>
  void UseEveryVertex(std::vector<Record>& group) {
    const std::size_t last = vertices.empty() ? 0 : vertices.size() - 1;
    for (Record& r : group)
      for (std::size_t v = 0; v < std::size(r.vertices); ++v)
        r.vertices[v] = static_cast<std::uint16_t>(std::min(v, last));
  }
  ShadowModel(const ShadowModel&) = delete;
  ShadowModel& operator=(const ShadowModel&) = delete;
};

// One scaled, turned point through a Matrix34, for expectations.
SceneVertex Apply(const Matrix34& m, const SceneVertex& v) {
  const float* a = m.m;
  return {v.x * a[0] + v.y * a[3] + v.z * a[6] + a[9], v.x * a[1] + v.y * a[4] + v.z * a[7] + a[10],
          v.x * a[2] + v.y * a[5] + v.z * a[8] + a[11], 0};
}

// A body whose vertices stand on part 0 but for those named in `parts`.
std::vector<SceneVertex> HandBody() {
  return {
      {-10, -50, -5, 0}, {30, 20, 5, 0},    // part 0: x -10..30, y -50..20, z -5..5
      {4, 8, 12, 7},     {-6, -10, -2, 7},  // part 7: y -10..8, then 8 x 1.5
      {1, 2, 3, 9},      {5, 5, 5, 42},     // 42: no part; left out
  };
}

class FigureShadowsTest : public ::testing::Test {
 protected:
  FigureShadowsTest() {
    RecordingRenderer = RecordingRendererBlock{};
    BindRecordingRenderer();
    RenderGlobals = RenderGlobalsBlock{};
    Projection = ProjectionBlock{};
    ViewSetup = ViewSetupBlock{};
    StadiumLights = StadiumLightsBlock{};
    DetailSettings = DetailSettingsBlock{};
    FigureShadows = FigureShadowBoxesBlock{};
    FigureDrawing = FigureDrawingBlock{};
    Transform = TransformBlock{};
    Heads = HeadsBlock{};
    MatchPresentation = kQuietMatchPresentation;
    // The figure 1,000 in front of the eye, its parts side by side; every
    // light's projection in the view flattens y.
    for (int p = 0; p < kBodyParts; ++p)
      FigureDrawing.PartMatrices[p] = TranslationMatrix(10.0f * p, 100, 1000);
    for (Matrix34& m : ViewSetup.ViewShadowMatrices) m = {{1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}};
    Heads.FigureHeads[player_.index][1] = &head_object_;
    head_object_.model = &head_.model;
    BuildFigureShadowBoxes(body_.model);
  }
  ~FigureShadowsTest() override {
    Heads = HeadsBlock{};
    FigureShadows = FigureShadowBoxesBlock{};
    MatchPresentation = kQuietMatchPresentation;
  }

  static void SetLights(int count, std::initializer_list<int> dark = {}) {
    StadiumLights.ShadowLightCount = static_cast<float>(count);
    for (int i = 0; i < kStadiumLightLimit; ++i) StadiumLights.CastsShadow[i] = i < count;
    for (int i : dark) StadiumLights.CastsShadow[i] = 0;
  }

  struct Call {
    std::string slot;
    std::int32_t count;
    bool operator==(const Call&) const = default;
  };
  static std::vector<Call> Calls() {
    std::vector<Call> calls;
    for (const RecordedCall& c : RecordingRenderer.calls) calls.push_back({c.slot, c.count});
    return calls;
  }

  ShadowModel body_{HandBody(), 0, 0};
  ShadowModel head_{{{0, 0, 0, 0}, {1, -2, 0, 0}, {0, -4, 1, 0}}, 1, 2};
  Instance head_object_;
  PlayerRecord player_ = [] {
    PlayerRecord p{};
    p.index = 3;
    return p;
  }();
};

// The cheap shadow is one FST3 call of the 72 whole-box triangles and, when
// some outline shows, one FST4 call, a light; the detailed one (here the
// head alone: no body is built yet) the head's FST3 and FST4 groups.
bool IsBoxShadow(const std::vector<RecordedCall>& calls, std::size_t at) {
  return calls[at].count == kShadowTriangles;
}

TEST_F(FigureShadowsTest, TheOptionTheFloodlightsAndTheLevelChooseTheKind) {
  struct Case {
    int option, lights, level;
    bool box;
  };
  const Case cases[] = {
      {0, 1, 0, true},  {0, 1, 3, true},  {1, 1, 0, false}, {1, 1, 2, false},
      {1, 1, 3, true},  {1, 4, 0, true},  {1, 4, 3, true},  {2, 1, 0, false},
      {2, 1, 3, false}, {2, 4, 0, false}, {2, 4, 2, false}, {2, 4, 3, true},
      {1, 2, 1, false}, {0, 4, 0, true},  {2, 3, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "option " << c.option << ", " << c.lights
                                    << " lights, level " << c.level);
    RecordingRenderer.calls.clear();
    DetailSettings.PlayerShadowsOption = c.option;
    SetLights(c.lights);
    DrawFigureShadows(player_, c.level);
    const std::vector<RecordedCall>& calls = RecordingRenderer.calls;
    ASSERT_FALSE(calls.empty());
    ASSERT_EQ(calls[0].slot, std::string("hwfpSDrawFST3"));
    EXPECT_EQ(IsBoxShadow(calls, 0), c.box);
    int fst3 = 0, fst4 = 0;
    for (const RecordedCall& call : calls) {
      EXPECT_EQ(call.mode, 0);
      fst3 += call.slot == std::string("hwfpSDrawFST3");
      fst4 += call.slot == std::string("hwfpSDrawFST4");
      if (call.slot == std::string("hwfpSDrawFST3")) {
        EXPECT_EQ(call.count == kShadowTriangles, c.box);
      }
    }
    EXPECT_EQ(fst3, c.lights);
    // Flattened along the view's y, no outline shows: the cheap shadow
    // draws its triangles alone.
    EXPECT_EQ(fst4, c.box ? 0 : c.lights);
    EXPECT_EQ(static_cast<int>(calls.size()), fst3 + fst4);
    if (!c.box) {
      EXPECT_EQ(Calls()[1], (Call{"hwfpSDrawFST4", 2}));
    }
  }
}

TEST_F(FigureShadowsTest, LightsThatCastNoShadowAndNoLightsDrawNothing) {
  struct Case {
    int option, lights;
    std::initializer_list<int> dark;
    std::size_t drawn_lights;
  };
  const Case cases[] = {{2, 4, {2}, 3}, {1, 4, {0, 3}, 2}, {2, 1, {0}, 0}, {0, 0, {}, 0},
                        {2, 0, {}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "option " << c.option << ", " << c.lights << " lights");
    RecordingRenderer.calls.clear();
    DetailSettings.PlayerShadowsOption = c.option;
    SetLights(c.lights, c.dark);
    DrawFigureShadows(player_, 0);
    std::size_t fst3 = 0;
    for (const RecordedCall& call : RecordingRenderer.calls)
      fst3 += call.slot == std::string("hwfpSDrawFST3");
    EXPECT_EQ(fst3, c.drawn_lights);
  }
}

// v x part x shadow: the part's move first, then the light's flattening.
// The other way round the parts' height of 100 would stay.
TEST_F(FigureShadowsTest, TheDetailedShadowTurnsEachPartOntoTheGroundAfterThePart) {
  SetLights(1);
  ShadowModel body{{{1, 2, 3, 0}, {4, 5, 6, 5}, {7, 8, 9, 2}}, 3, 1};
  Transform.FigureMirrorSelect = 0;
  DrawDetailedFigureShadow(&body.model, &head_.model);
  const std::vector<Call> expected = {
      {"hwfpSDrawFST3", 3}, {"hwfpSDrawFST4", 1}, {"hwfpSDrawFST3", 1}, {"hwfpSDrawFST4", 2}};
  EXPECT_EQ(Calls(), expected);
  const std::vector<RecordedCall>& calls = RecordingRenderer.calls;
  // The body: vertex word 5 is drawn with part 3's matrix, word 2 with part 4's.
  const float body_x[3] = {1 + 0.0f, 4 + 30.0f, 7 + 40.0f};
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(calls[0].view[static_cast<std::size_t>(i)].x, body_x[i]);
    EXPECT_FLOAT_EQ(calls[0].view[static_cast<std::size_t>(i)].y, 0.0f);
  }
  // The head: through part 1's.
  for (std::size_t i = 0; i < calls[3].view.size(); ++i) {
    EXPECT_FLOAT_EQ(calls[3].view[i].x, head_.vertices[i].x + 10);
    EXPECT_FLOAT_EQ(calls[3].view[i].y, 0.0f);
    EXPECT_FLOAT_EQ(calls[3].view[i].z, head_.vertices[i].z + 1000);
  }
  // A mirrored figure swaps its legs' parts as its body does.
  RecordingRenderer.calls.clear();
  ShadowModel leg{{{0, 0, 0, 6}}, 1, 0};
  Transform.FigureMirrorSelect = 1;
  DrawDetailedFigureShadow(&leg.model, nullptr);
  ASSERT_EQ(RecordingRenderer.calls.size(), 1u);
  EXPECT_FLOAT_EQ(RecordingRenderer.calls[0].view[0].x, 90.0f);
}

TEST_F(FigureShadowsTest, BoxesComeFromTheBodysPartsOnceARun) {
  const FigureShadowBox* boxes = FigureShadows.FigureShadowBoxes;
  // Part 0: centre (10, -15, 0), x +- 0.4 x 40, y +- 0.5 x 70, z +- 0.3 x 10.
  // Corner 1 the largest x, 2 the largest y, 4 the largest z.
  EXPECT_FLOAT_EQ(boxes[0][0].x, -6);
  EXPECT_FLOAT_EQ(boxes[0][1].x, 26);
  EXPECT_FLOAT_EQ(boxes[0][0].y, -50);
  EXPECT_FLOAT_EQ(boxes[0][2].y, 20);
  EXPECT_FLOAT_EQ(boxes[0][0].z, -3);
  EXPECT_FLOAT_EQ(boxes[0][4].z, 3);
  EXPECT_FLOAT_EQ(boxes[0][7].x, 26);
  EXPECT_FLOAT_EQ(boxes[0][7].y, 20);
  EXPECT_FLOAT_EQ(boxes[0][7].z, 3);
  // Part 7: x -6..4 (centre -1, +- 3), y -10..12 once its top is 1.5 times 8.
  EXPECT_FLOAT_EQ(boxes[7][0].x, -4);
  EXPECT_FLOAT_EQ(boxes[7][0].y, -10);
  EXPECT_FLOAT_EQ(boxes[7][2].y, 12);
  // Part 9 from its one vertex and the origin: x 0..1 -> 0.5 +- 0.3.
  EXPECT_FLOAT_EQ(boxes[9][0].x, 0.2f);
  EXPECT_FLOAT_EQ(boxes[9][1].x, 0.8f);
  // A part without vertices is a point at its origin.
  for (const FigureShadowCorner& c : boxes[6]) EXPECT_TRUE(c.x == 0 && c.y == 0 && c.z == 0);
  // Box 11 under the hips: x 10 +- 12, y from -50 - 24.5 to -50, z +- 4.
  EXPECT_FLOAT_EQ(boxes[11][0].x, -2);
  EXPECT_FLOAT_EQ(boxes[11][1].x, 22);
  EXPECT_FLOAT_EQ(boxes[11][0].y, -74.5f);
  EXPECT_FLOAT_EQ(boxes[11][2].y, -50);
  EXPECT_FLOAT_EQ(boxes[11][4].z, 4);
  // The arms' fixed boxes: box 2's corner 0 (-160 + 106, -119 + 235, 3 + 13)
  // x 0.6; box 5's corner 7 (160 - 140, -118 + 103, -21 + 8) x 0.6.
  EXPECT_FLOAT_EQ(boxes[2][0].x, -54 * 0.6f);
  EXPECT_FLOAT_EQ(boxes[2][0].y, 116 * 0.6f);
  EXPECT_FLOAT_EQ(boxes[2][0].z, 16 * 0.6f);
  EXPECT_FLOAT_EQ(boxes[5][7].x, 20 * 0.6f);
  EXPECT_FLOAT_EQ(boxes[5][7].y, -15 * 0.6f);
  EXPECT_FLOAT_EQ(boxes[5][7].z, -13 * 0.6f);

  // Another figure, another match: the boxes stay.
  FigureShadowBoxesBlock before = FigureShadows;
  ShadowModel other{{{500, 500, 500, 0}}, 0, 0};
  BuildFigureShadowBoxes(other.model);
  EXPECT_EQ(0, std::memcmp(&before.FigureShadowBoxes, &FigureShadows.FigureShadowBoxes,
                           sizeof before.FigureShadowBoxes));
  // A new program run builds them afresh.
  FigureShadows = FigureShadowBoxesBlock{};
  BuildFigureShadowBoxes(other.model);
  EXPECT_FLOAT_EQ(FigureShadows.FigureShadowBoxes[0][1].x, 250 + 0.4f * 500);
}

// Box corners on the screen: corner k at (x of bit 0, y of bit 1), the z bit
// moving it by `depth` (0: seen straight along z).
void PlaceBox(std::int32_t first, float dx, float dy) {
  for (int k = 0; k < kBoxCorners; ++k)
    VertexBuffers.ScreenVertices[first + k] = {static_cast<float>(k & 1) + ((k & 4) ? dx : 0),
                                               static_cast<float>((k >> 1) & 1) +
                                                   ((k & 4) ? dy : 0)};
}

TEST_F(FigureShadowsTest, FaceCodesPickTheOutlineAndAnEdgeOnBoxDrawsNone) {
  struct Case {
    std::uint32_t code;
    std::int32_t shape;
  };
  for (const Case& c : {Case{1, 20}, Case{25, 0}, Case{42, 2}, Case{21, 5}, Case{32, 25},
                        Case{0, -1}, Case{3, -1}, Case{63, -1}, Case{43, -1}}) {
    EXPECT_EQ(OutlineShapeOf(c.code), c.shape) << "code " << c.code;
  }
  // Straight along z only the near face turns to the screen: a quad.
  PlaceBox(48, 0, 0);
  EXPECT_EQ(BoxFaceCode(48), 1u);
  // Seen aslant, three faces: a hexagon.
  PlaceBox(48, 0.3f, 0.4f);
  const std::uint32_t aslant = BoxFaceCode(48);
  EXPECT_EQ(__builtin_popcount(aslant), 3);
  EXPECT_EQ(OutlineShapeOf(aslant) >= 0 && OutlineShapeOf(aslant) < 20, true) << aslant;
  // Every corner on one line: no face turns, no outline.
  for (int k = 0; k < kBoxCorners; ++k) VertexBuffers.ScreenVertices[48 + k] = {float(k), 0};
  EXPECT_EQ(BoxFaceCode(48), 0u);
}

// The cheap shadow's records: whole boxes 0..5 as triangles of their own
// corners, the outlines of 6..11 as quads, each box's corners at 8j.
TEST_F(FigureShadowsTest, TheBoxShadowDrawsWholeBoxesAndOutlinesOfTheirOwnCorners) {
  DetailSettings.PlayerShadowsOption = 0;
  SetLights(1);
  // A light whose projection keeps the boxes' shape, so that outlines show.
  ViewSetup.ViewShadowMatrices[0] = {{1, 0, 0, 0, 0.8f, 0.1f, 0, 0, 1, 0, 0, 0}};
  DrawFigureBoxShadow(player_);
  const std::vector<RecordedCall>& calls = RecordingRenderer.calls;
  ASSERT_GE(calls.size(), 1u);
  ASSERT_EQ(calls[0].count, kShadowTriangles);
  const auto* triangles = reinterpret_cast<const PrimFST3*>(calls[0].records.data());
  for (int t = 0; t < kShadowTriangles; ++t) {
    const int box = t / 12;
    for (std::uint16_t v : triangles[t].vertices) EXPECT_EQ(v / kBoxCorners, box) << t;
  }
  // Face 0 (0, 1, 3, 2) of box 1: (a, c, b) and (a, d, c).
  EXPECT_EQ(triangles[12].vertices[0], 8);
  EXPECT_EQ(triangles[12].vertices[1], 11);
  EXPECT_EQ(triangles[12].vertices[2], 9);
  EXPECT_EQ(triangles[13].vertices[1], 10);
  EXPECT_EQ(triangles[13].vertices[2], 11);
  // Box 11 stands on part 0's matrix: its corner 0 through it and the light.
  const SceneVertex corner{FigureShadows.FigureShadowBoxes[11][0].x,
                           FigureShadows.FigureShadowBoxes[11][0].y,
                           FigureShadows.FigureShadowBoxes[11][0].z, 0};
  Matrix34 m;
  MultiplyMatrix(m, FigureDrawing.PartMatrices[0], ViewSetup.ViewShadowMatrices[0]);
  EXPECT_FLOAT_EQ(VertexBuffers.ViewVertices[88].x, Apply(m, corner).x);
  EXPECT_FLOAT_EQ(VertexBuffers.ViewVertices[88].y, Apply(m, corner).y);
  EXPECT_FLOAT_EQ(VertexBuffers.ViewVertices[88].z, Apply(m, corner).z);
  ASSERT_EQ(calls.size(), 2u);
  {
    ASSERT_EQ(calls[1].slot, std::string("hwfpSDrawFST4"));
    ASSERT_LE(calls[1].count, kShadowQuads);
    const auto* quads = reinterpret_cast<const PrimFST4*>(calls[1].records.data());
    for (int q = 0; q < calls[1].count; ++q)
      for (std::uint16_t v : quads[q].vertices) {
        EXPECT_GE(v, 6 * kBoxCorners);
        EXPECT_LT(v, 12 * kBoxCorners);
      }
  }
}

}  // namespace
