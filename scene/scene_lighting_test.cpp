// The scene's lights, the light colour of the ball and the shadows of the
// stadium's lights.
#include "scene/scene_lighting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "host/testkit/testkit.h"
#include "render/recording_renderer.h"
#include "render/render_globals.h"
#include "render/renderer_drivers.h"
#include "render/renderer_interface.h"
#include "render/vertex_buffers.h"
#include "render/view_setup.h"
#include "scene/light_colour.h"
#include "scene/object_shadows.h"
#include "scene/scene_maths.h"

namespace {

// This is 31 * 65536, so an ambient byte of 31 reaches it exactly and the tests can compare with
// EXPECT_EQ.
constexpr float kFull = 2031616.0f;

// The code under test works on global blocks, so the fixture resets them before and after each
// test; otherwise one test's lights would carry over into the next.
class SceneLightingTest : public ::testing::Test {
 protected:
  SceneLightingTest() { Reset(); }
  ~SceneLightingTest() override { Reset(); }
  // Static and callable in mid-test, so that each case of a loop can start from the defaults with
  // no recorded calls.
  static void Reset() {
    RecordingRenderer = RecordingRendererBlock{};
    BindRecordingRenderer();
    SceneLights = SceneLightsBlock{};
    StadiumLights = StadiumLightsBlock{};
    ObjectShadows = ObjectShadowsBlock{};
    RenderGlobals = RenderGlobalsBlock{};
    RenderSwitches = RenderSwitchesBlock{};
    ViewSetup = ViewSetupBlock{};
    Projection = ProjectionBlock{};
    SceneMaths = SceneMathsBlock{};
    // A mark for entries not written: no colour expected in these tests is negative, so an entry
    // still at -1 was left alone.
    for (LightEntry& e : VertexBuffers.VertexLights) e = {-1, -1, -1};
  }

  // The stadium's lights at the corners of a 5000 x 3000 pitch, `height` up.
  static void PlaceLights(float count, float height, float length = 5000, float width = 3000) {
    // Light k takes corner k, so this order also fixes which light is number 0.
    const float corners[4][3] = {{-length, height, width},
                                 {-length, height, -width},
                                 {length, height, -width},
                                 {length, height, width}};
    for (int k = 0; k < 4; ++k)
      for (int a = 0; a < 3; ++a) StadiumLights.PitchCorners[k][a] = corners[k][a];
    // Count and corners must both be set before the build, which reads them.
    StadiumLights.ShadowLightCount = count;
    BuildShadowMatrices();
  }

  // Compares names by content and adds one per match; a slot that was not called gives 0.
  static int CallsOf(const char* slot) {
    int n = 0;
    for (const std::string& name : RecordedSlotNames()) n += name == slot;
    return n;
  }

  // Compares exactly, without tolerance, so expected values must be ones that float arithmetic
  // reaches without a different rounding.
  static void ExpectEntry(int i, float r, float g, float b) {
    const LightEntry& e = VertexBuffers.VertexLights[i];
    EXPECT_EQ(e.red, r) << "entry " << i;
    EXPECT_EQ(e.green, g) << "entry " << i;
    EXPECT_EQ(e.blue, b) << "entry " << i;
  }

  static void SetAmbient(float r, float g, float b) {
    float* t = SceneLights.records[0].triple;
    t[0] = r;
    t[1] = g;
    t[2] = b;
  }

  // Stores the direction as given, without scaling it to unit length, and switches the light on.
  // The record count is left alone, so a test must raise it for the light to be read.
  static void SetLight(int record, float dx, float dy, float dz, float colour) {
    LightRecord& light = SceneLights.records[record];
    light.direction[0] = dx;
    light.direction[1] = dy;
    light.direction[2] = dz;
    for (float& c : light.colour) c = colour;
    light.enabled = 1;
  }
};

// Rows (0, 1, 0), (-1, 0, 0), (0, 0, 1): a quarter turn about the third axis.
constexpr Matrix34 kQuarterTurn{{0, 1, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0}};

// Only a count of exactly 1 gives a directional light; both 0 and 4 must leave the ambient alone
// and raised.
TEST_F(SceneLightingTest, TheLightCountChoosesTheAmbientAndTheLight) {
  struct Case {
    float count;
    std::uint32_t records;
    bool raised;
  };
  const Case cases[] = {{0, 1, true}, {1, 2, false}, {4, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    Reset();
    RenderSwitches.frame.bytes[0] = 10;
    RenderSwitches.frame.bytes[1] = 20;
    // The third byte is already at full light, so the raise would give 3047424 and the cap has to
    // bring it back to 2031616.
    RenderSwitches.frame.bytes[2] = 31;
    StadiumLights.lights[0] = {0, 3, 4, 0};
    StadiumLights.ShadowLightCount = c.count;
    SetupSceneLights();
    const float plain[3] = {10 * 65536.0f, 20 * 65536.0f, 31 * 65536.0f};
    const float raised[3] = {plain[0] * 1.5f, plain[1] * 1.5f, kFull};
    EXPECT_EQ(SceneLights.record_count, c.records);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(SceneLights.records[0].triple[k], c.raised ? raised[k] : plain[k]);
      EXPECT_EQ(SceneLights.figure_copy[0].triple[k], plain[k]) << "the figures keep it plain";
    }
    EXPECT_EQ(SceneLights.records[0].enabled, 1u);
    const LightRecord& light = SceneLights.records[1];
    EXPECT_EQ(light.enabled, c.raised ? 0u : 1u);
    // Without the light only its flag is set; direction and colours keep what they held, so there
    // is nothing more to check.
    if (c.raised) continue;
    EXPECT_FLOAT_EQ(light.direction[0], 0.0f);
    EXPECT_FLOAT_EQ(light.direction[1], 0.6f);
    EXPECT_FLOAT_EQ(light.direction[2], 0.8f);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(light.colour[k], kFull);
      EXPECT_EQ(light.triple[k], kFull);
      EXPECT_EQ(SceneLights.figure_copy[1].direction[k], light.direction[k]);
    }
  }
}

// A model of nothing but its bounds: a cube of `side` from the origin.
Model CubeModel(float side) {
  Model box;
  // The corner number's bits choose the coordinates: 4 for x, 2 for y, 1 for z. Corner 3 is
  // therefore (0, side, side) and corner 6 is (side, side, 0).
  for (int i = 0; i < kBoxCorners; ++i)
    box.bounds[i] = {(i & 4) ? side : 0.0f, (i & 2) ? side : 0.0f, (i & 1) ? side : 0.0f, 0};
  return box;
}

// Draws a ball's round shadow and an object's box shadow under zero, one and four lights, and
// counts one call of each kind per light.
TEST_F(SceneLightingTest, TheLightCountChoosesHowManyShadowsAreDrawn) {
  Model box = CubeModel(10.0f);
  Instance object;
  object.model = &box;
  object.matrix = TranslationMatrix(100, 0, 500);
  Instance ball;
  ball.matrix = TranslationMatrix(100, 30, 500);
  for (const float count : {0.0f, 1.0f, 4.0f}) {
    SCOPED_TRACE(count);
    Reset();
    PlaceLights(count, 24000);
    // A leftover value that must not survive. With no lights the offset still has to end at 0, and
    // with four it shows four steps, not the eight that both drawers together would make.
    RenderGlobals.ShadowDepthOffset = 5;
    DrawRoundShadow(ball);
    DrawBoxShadow(object);
    const int n = static_cast<int>(count);
    EXPECT_EQ(CallsOf("hwfpSDrawFST3"), n);
    EXPECT_EQ(CallsOf("hwfpDrawBoxShadow"), n);
    float offset = 0;
    // Subtracts step by step, as a running float total does, because a single multiplication could
    // round differently and fail the exact comparison.
    for (int i = 0; i < n; ++i) offset -= 0.0001f;
    EXPECT_EQ(RenderGlobals.ShadowDepthOffset, offset) << "reset, then lowered per light";
  }
  // The recorded calls are those of the last case, four lights, since each pass resets first. The
  // round shadow was drawn first, so call 0 is its own.
  ASSERT_FALSE(RecordingRenderer.calls.empty());
  EXPECT_EQ(RecordingRenderer.calls[0].mode, 0);
  EXPECT_EQ(RecordingRenderer.calls[0].count, 6) << "the fan of six records";
  // The records share point 0 and step round the rim: (0, 1, 2), (0, 2, 3) and so on, six
  // triangles for eight points.
  for (int i = 0; i < kRoundShadowFanRecords; ++i) {
    const PrimFST3& r = ObjectShadows.RoundShadowFan[i];
    EXPECT_EQ(r.vertices[0], 0);
    EXPECT_EQ(r.vertices[1], i + 1);
    EXPECT_EQ(r.vertices[2], i + 2);
  }
}

TEST_F(SceneLightingTest, TheRoundShadowMovesAwayFromTheLightByTheBallsHeight) {
  struct Case {
    float y, cx, cz;
  };
  // A light at height 1000: the move is h / 1000 of the light's x and z,
  // scaled by h / 100 below 100; below the ground counts as on it.
  const Case cases[] = {{0, 500, 800}, {50, 550, 725}, {200, 900, 200}, {-30, 500, 800}};
  // At height 50 the x move is 0.05 * 2000 = 100, halved to 50, giving 550; the z move is 150,
  // halved to 75, giving 725. At 200 the full moves of 400 and 600 give 900 and 200.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    Reset();
    StadiumLights.ShadowLightCount = 1;
    // The light is written directly, without BuildShadowMatrices, so its shadow flag has to be set
    // by hand on the next line or the drawer would skip it.
    StadiumLights.lights[0] = {-2000, 1000, 3000, 0};
    StadiumLights.CastsShadow[0] = 1;
    Instance ball;
    ball.matrix = TranslationMatrix(500, c.y, 800);
    DrawRoundShadow(ball);
    ASSERT_EQ(RecordingRenderer.calls.size(), 1u);
    const std::vector<ViewVertex>& p = RecordingRenderer.calls[0].view;
    // The size is asserted, not just expected, because the lines below index points up to 6.
    ASSERT_EQ(p.size(), 8u);
    // Points 0 and 4 lie on the circle's z axis, 2 and 6 on its x axis.
    EXPECT_NEAR((p[2].x + p[6].x) / 2, c.cx, 1e-3);
    EXPECT_NEAR((p[0].z + p[4].z) / 2, c.cz, 1e-3);
    // The difference is signed, so this also fixes point 2 on the high-x side of the circle.
    EXPECT_NEAR(p[2].x - p[6].x, 80, 1e-3) << "radius 40";
    for (const ViewVertex& v : p) EXPECT_EQ(v.y, 0.0f) << "on the ground";
    // Element 10 is the height in the instance's matrix; flattening the shadow must not write it
    // back to the ball.
    EXPECT_EQ(ball.matrix.m[10], c.y) << "the instance is left as it was";
  }
}

// Checks each light's two matrices by what they do to a point, not element by element.
TEST_F(SceneLightingTest, ShadowMatricesProjectAlongTheLightAndTurnItOntoTheThirdAxis) {
  PlaceLights(4, 24000);
  const float corners[4][3] = {
      {-5000, 24000, 3000}, {-5000, 24000, -3000}, {5000, 24000, -3000}, {5000, 24000, 3000}};
  // Multiplies a row vector by the matrix, with the move in elements 9 to 11, the same convention
  // the lighting code uses.
  auto apply = [](const Matrix34& m, float x, float y, float z, float out[3]) {
    out[0] = x * m.m[0] + y * m.m[3] + z * m.m[6] + m.m[9];
    out[1] = x * m.m[1] + y * m.m[4] + z * m.m[7] + m.m[10];
    out[2] = x * m.m[2] + y * m.m[5] + z * m.m[8] + m.m[11];
  };
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const StadiumLightPosition& l = StadiumLights.lights[i];
    EXPECT_EQ(l.x, corners[i][0]);
    EXPECT_EQ(l.y, corners[i][1]);
    EXPECT_EQ(l.z, corners[i][2]);
    EXPECT_EQ(StadiumLights.CastsShadow[i], 1);
    float g[3];
    apply(StadiumLights.ShadowMatrices[i], 100, 1200, -50, g);
    // For light 0 the point moves by 1200 * 5000 / 24000 = 250 to x = 350, and z goes from -50 to
    // -200.
    EXPECT_FLOAT_EQ(g[0], 100 - 1200 * corners[i][0] / 24000);
    EXPECT_EQ(g[1], 0.0f);
    EXPECT_FLOAT_EQ(g[2], -50 - 1200 * corners[i][2] / 24000);
    float s[3];
    apply(StadiumLights.LightSpaceMatrices[i], corners[i][0], corners[i][1], corners[i][2], s);
    const float len = std::sqrt(5000.0f * 5000 + 24000.0f * 24000 + 3000.0f * 3000);
    // The light itself must land on the negative third axis at its full distance, about 24698. The
    // tolerance allows for rounding, as neighbouring floats of that size lie about 0.002 apart.
    EXPECT_NEAR(s[0], 0, 0.05);
    EXPECT_NEAR(s[1], 0, 0.05);
    EXPECT_NEAR(s[2], -len, 0.05);
  }
}

// The view set-up keeps its own copy of the ground projections and their
// count as the lights are set up, and every view turns the ones in use into
// view space; a weather with no light (fog) leaves the view's copies alone.
TEST_F(SceneLightingTest, TheViewTakesTheShadowMatricesAsTheLightsAreSetUp) {
  const Matrix34 untouched{{9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}};
  // Nines mark matrices that the view has not written.
  for (Matrix34& m : ViewSetup.ViewShadowMatrices) m = untouched;
  for (const float count : {2.0f, 0.0f}) {
    SCOPED_TRACE(count);
    PlaceLights(count, 24000);
    EXPECT_EQ(ViewSetup.ShadowMatrixCount, count);
    // All four matrices are copied, those beyond the count included; only the turning into view
    // space stops at the count.
    for (int i = 0; i < kShadowMatrixLimit; ++i)
      for (int k = 0; k < 12; ++k)
        EXPECT_EQ(ViewSetup.ShadowMatrices[i].m[k], StadiumLights.ShadowMatrices[i].m[k]) << i;
    // If the view read the stadium's matrices instead of its own, matrix 0 would now be the
    // identity and the comparison below would fail.
    StadiumLights.ShadowMatrices[0] = kIdentityMatrix34;  // the view reads its own copy
    const std::int32_t eye[3] = {100, 700, -1600}, target[3] = {300, 0, 200};
    SetViewFromEyeTarget(target, eye);
    for (int i = 0; i < kShadowMatrixLimit; ++i) {
      Matrix34 want = untouched;
      if (i < count) {
        Matrix34 work;
        // Goes from view space to the world, flattens there, then returns to view space. The same
        // multiplications in the same order allow an exact comparison.
        MultiplyMatrix(work, ViewSetup.InverseViewMatrix, ViewSetup.ShadowMatrices[i]);
        MultiplyMatrix(want, work, ViewSetup.ViewMatrix);
      }
      for (int k = 0; k < 12; ++k)
        EXPECT_EQ(ViewSetup.ViewShadowMatrices[i].m[k], want.m[k]) << i << " " << k;
    }
    // There is no Reset between the passes, so the marks are put back for the pass with no lights.
    for (Matrix34& m : ViewSetup.ViewShadowMatrices) m = untouched;
  }
}

TEST_F(SceneLightingTest, ALightOnTheGroundOrStraightOverheadCastsNoShadow) {
  Model box;
  Instance object;
  object.model = &box;
  struct Case {
    float height, length, width;
  };
  // The first case puts the lights at height 0; the second puts all of them at x = z = 0, straight
  // overhead. Each would make one of the divisions in the matrix build a division by zero.
  for (const Case& c : {Case{0, 5000, 3000}, Case{24000, 0, 0}}) {
    SCOPED_TRACE(c.height);
    Reset();
    PlaceLights(4, c.height, c.length, c.width);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(StadiumLights.CastsShadow[i], 0);
      for (float v : StadiumLights.ShadowMatrices[i].m) EXPECT_TRUE(std::isfinite(v));
      for (float v : StadiumLights.LightSpaceMatrices[i].m) EXPECT_TRUE(std::isfinite(v));
    }
    // The count is still 4 here, so it is the shadow flags alone that keep both drawers from
    // drawing.
    DrawRoundShadow(object);
    DrawBoxShadow(object);
    EXPECT_TRUE(RecordingRenderer.calls.empty());
  }
}

TEST_F(SceneLightingTest, TheBoxShadowLeavesOutTheCornerNearestTheLight) {
  Model box = CubeModel(1.0f);
  Instance object;
  object.model = &box;
  object.matrix = TranslationMatrix(0, 0, 100);
  struct Case {
    StadiumLightPosition light;
    std::int32_t corner;
  };
  // Towards low x, high y and high z: corner 3; with z level the two high-y
  // low-x corners tie and the first is taken.
  const Case cases[] = {{{-1000, 1000, 1000, 0}, 3}, {{-1000, 1000, 0, 0}, 2}};
  // Measured along the light (-1000, 1000, 1000), corner 3 at (0, 1, 1) reaches 2000, more than
  // any other. With z level, corners 2 and 3 both reach 1000, and 2 comes first.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.corner);
    RecordingRenderer.calls.clear();
    StadiumLights.ShadowLightCount = 1;
    StadiumLights.lights[0] = c.light;
    // BuildShadowMatrices takes the lights' positions from the corners, so the case's light has to
    // go in through corner 0. The other three corners belong to lights that are not in use.
    for (auto& corner : StadiumLights.PitchCorners) corner[0] = corner[1] = corner[2] = 0;
    StadiumLights.PitchCorners[0][0] = static_cast<float>(c.light.x);
    StadiumLights.PitchCorners[0][1] = static_cast<float>(c.light.y);
    StadiumLights.PitchCorners[0][2] = static_cast<float>(c.light.z);
    BuildShadowMatrices();
    DrawBoxShadow(object);
    ASSERT_EQ(RecordingRenderer.calls.size(), 1u);
    EXPECT_EQ(RecordingRenderer.calls[0].words, std::vector<std::int32_t>{c.corner});
    // The box lies flat along the light, in ViewVertices for the back end.
    const ViewVertex& top = VertexBuffers.ViewVertices[7];  // (1, 1, 1)
    // The corner is 1 high, so it moves by a thousandth of the light's x and z. In the first case
    // x goes from 1 to 2 and z from 101 to 100.
    EXPECT_FLOAT_EQ(top.x, 1 - static_cast<float>(c.light.x) / 1000);
    EXPECT_EQ(top.y, 0.0f);
    EXPECT_FLOAT_EQ(top.z, 101 - static_cast<float>(c.light.z) / 1000);
  }
}

// Runs the same six normals through the ambient, one-light and general loops, choosing the loop by
// the record count and the light's flag.
TEST_F(SceneLightingTest, EachPathOfLightVertices) {
  SetAmbient(100, 200, 300);
  const Matrix34 matrices[2] = {kIdentityMatrix34, kQuarterTurn};
  const NormalRecord normals[] = {
      {0, 1, 0, 0}, {0, 0.5f, 0, 0}, {0, -1, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 1}, {0, 1, 0, 1.9f},
  };
  // Ambient alone: every entry, whatever the normal.
  LightVertices(matrices, 6, normals, SceneLights);
  for (int i = 0; i < 6; ++i) ExpectEntry(i, 100, 200, 300);
  // Six normals were given, so the seventh entry must keep the fixture's mark.
  ExpectEntry(6, -1, -1, -1);

  // The one light from above, turned into each matrix once.
  SceneLights.record_count = 2;
  SetLight(1, 0, 1, 0, kFull);
  LightVertices(matrices, 6, normals, SceneLights);
  // The ambient plus a full light goes over the limit, so this entry also tests the cap; the next,
  // at half strength, stays below it.
  ExpectEntry(0, kFull, kFull, kFull);
  ExpectEntry(1, 100 + kFull * 0.5f, 200 + kFull * 0.5f, 300 + kFull * 0.5f);
  ExpectEntry(2, 100, 200, 300);  // facing away: the ambient exactly
  ExpectEntry(3, 100, 200, 300);  // edge on
  ExpectEntry(4, kFull, kFull, kFull);  // the quarter turn brings x up
  ExpectEntry(5, 100, 200, 300);        // matrix 1.9 is matrix 1

  // Every enabled light against the turned normal, capped at the end.
  SceneLights.record_count = 4;
  SetLight(1, 0, 1, 0, 1000);
  SetLight(2, 1, 0, 0, 2000);
  // SetLight switches a light on, so the flag is cleared after the call. Were this light counted,
  // entry 2, which faces it, would be full.
  SetLight(3, 0, -1, 0, kFull);
  SceneLights.records[3].enabled = 0;
  // Raises only the blue of light 2, so entry 3 shows that channels are capped one by one: 2100
  // and 2200 stay, blue stops at full.
  SceneLights.records[2].colour[2] = kFull;
  LightVertices(matrices, 6, normals, SceneLights);
  ExpectEntry(0, 1100, 1200, 1300);
  ExpectEntry(2, 100, 200, 300);  // the disabled light from below adds nothing
  ExpectEntry(3, 2100, 2200, kFull);
  ExpectEntry(4, 1100, 1200, 1300);  // turned up by the quarter turn

  // Two records with the light switched off take the general path: ambient.
  SceneLights.record_count = 2;
  SceneLights.records[1].enabled = 0;
  LightVertices(matrices, 6, normals, SceneLights);
  for (int i = 0; i < 6; ++i) ExpectEntry(i, 100, 200, 300);
}

// Sets the scene's light and the figures' copy to disagree in direction, colour, flag and ambient,
// so each result shows which of the two was read.
TEST_F(SceneLightingTest, HeadsTakeOneMatrixAndTheFiguresLight) {
  SetAmbient(100, 200, 300);
  SceneLights.record_count = 2;
  SetLight(1, 1, 0, 0, kFull);  // the world's direction: not the heads'
  LightRecord& figure = SceneLights.figure_copy[1];
  figure.direction[1] = 1;
  for (float& c : figure.colour) c = 500;
  figure.enabled = 0;  // the scene's flag rules
  // A wrong ambient on purpose: had the copy's been used, the first red would be 507, not 600.
  SceneLights.figure_copy[0].triple[0] = 7;
  // Matrix number 40 would be fatal in LightVertices; here the one matrix serves every normal and
  // the number is not read.
  const NormalRecord normals[] = {{0, 1, 0, 5}, {1, 0, 0, 40}};
  LightVerticesSkinned(kIdentityMatrix34, 2, normals);
  ExpectEntry(0, 600, 700, 800);
  ExpectEntry(1, 100, 200, 300);

  SceneLights.records[1].enabled = 0;
  LightVerticesSkinned(kIdentityMatrix34, 2, normals);
  ExpectEntry(0, 100, 200, 300);
}

// The quarter turn takes the direction (1, 0, 0) to the matrix's first row, (0, 1, 0).
TEST_F(SceneLightingTest, TheFiguresLightIsTurnedIntoCameraSpace) {
  SetLight(1, 1, 0, 0, 1000);
  // A leftover value that SetupFigureLights must replace with full white.
  SceneLights.saved_colour[0] = 3;
  ViewSetup.ViewMatrix = kQuarterTurn;
  ViewSetup.ViewMatrix.m[9] = 5;  // a move changes no direction
  ViewSetup.ViewMatrix.m[10] = 6;
  SetupFigureLights();
  const LightRecord& copy = SceneLights.figure_copy[1];
  EXPECT_EQ(copy.direction[0], 0.0f);
  EXPECT_EQ(copy.direction[1], 1.0f);
  EXPECT_EQ(copy.direction[2], 0.0f);
  EXPECT_EQ(copy.colour[0], kFull);
  EXPECT_EQ(SceneLights.records[1].direction[0], 1.0f) << "the scene's light stays in the world";
  EXPECT_EQ(SceneLights.records[1].colour[0], kFull);
  EXPECT_EQ(SceneLights.saved_colour[0], kFull);
}

TEST_F(SceneLightingTest, TheBallsLightColourComesFromThePackedShade) {
  struct Case {
    std::uint32_t packed;
    float r, g, b;
  };
  const Case cases[] = {
      {0x7C7B00, kFull, 123 * 16384.0f, 0},  // 124 and up is full
      {0xFFFFFFFF, kFull, kFull, kFull},
      {0x010203, 16384, 2 * 16384, 3 * 16384},  // red from the high byte
  };
  // Each byte counts 16384 and is capped: 0x7C is 124, and 124 * 16384 is exactly full light,
  // while 0x7B gives 123 * 16384 = 2015232. In 0xFFFFFFFF the top byte belongs to no channel.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.packed);
    SetLightColour(c.packed);
    const LightRecord& light = SceneLights.records[1];
    const float expected[3] = {c.r, c.g, c.b};
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(light.colour[k], expected[k]);
      EXPECT_EQ(light.triple[k], expected[k]);
    }
  }
  // Nothing here has changed saved_colour, so what comes back is its default, full white.
  RestoreLightColour();
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(SceneLights.records[1].colour[k], kFull);
    EXPECT_EQ(SceneLights.records[1].triple[k], kFull);
  }
}

using SceneLightingDeathTest = SceneLightingTest;

TEST_F(SceneLightingDeathTest, ANormalsMatrixOutsideTheCacheIsFatal) {
  // The fatal error writes debug.txt into the current directory, so the test moves to a temporary
  // one and reads the file from there.
  testkit::TempDir dir;
  testkit::ScopedCurrentDir here(dir.path());
  static const Matrix34 matrices[kLightMatrixCache] = {};
  // The first number past the cache, one below it, and NaN, which a plain pair of range
  // comparisons would let through.
  for (const float k : {16.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    // Two records take the one-light loop and three the general loop, so the check is shown to
    // hold in both.
    for (const std::uint32_t records : {2u, 3u}) {
      SCOPED_TRACE(records);
      SceneLights.record_count = records;
      SceneLights.records[1].enabled = 1;
      const NormalRecord normal{0, 1, 0, k};
      // The call runs in a child process, so its exit does not end the test; the empty pattern
      // accepts any output.
      EXPECT_EXIT(LightVertices(matrices, 1, &normal, SceneLights),
                  ::testing::ExitedWithCode(1), "")
          << k;
    }
  }
  // Run once more with 16, so that the latest report is the one whose text is checked below.
  const NormalRecord normal{0, 1, 0, 16};
  SceneLights.record_count = 2;
  EXPECT_EXIT(LightVertices(matrices, 1, &normal, SceneLights), ::testing::ExitedWithCode(1), "");
  std::string report;
  testkit::ReadFile(dir / "debug.txt", report);
  EXPECT_NE(report.find("LightVertices: normal matrix 16 is not 0..15"), std::string::npos)
      << report;
}

}  // namespace
