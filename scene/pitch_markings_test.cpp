#include "scene/pitch_markings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "match/camera_words.h"
#include "match/pitch_dimensions.h"
#include "match/presentation_hooks.h"
#include "render/pitch_floor.h"
#include "render/recording_renderer.h"
#include "render/render_globals.h"
#include "render/renderer_interface.h"
#include "render/vertex_buffers.h"
#include "render/view_setup.h"
#include "scene/pitch.h"
#include "scene/pitch_drawing.h"
#include "scene/transform.h"

namespace {

class PitchMarkingsTest : public ::testing::Test {
 protected:
  PitchMarkingsTest() { Reset(); }
  ~PitchMarkingsTest() override {
    Reset();
    Renderer = kUnboundRendererSlots;
  }
  static void Reset() {
    Pitch = PitchDimensionsBlock{};
    PitchScene = PitchSceneBlock{};
    PitchMarkings = PitchMarkingsBlock{};
    PitchDrawing = PitchDrawingBlock{};
    PitchFloor = PitchFloorBlock{};
    RenderGlobals = RenderGlobalsBlock{};
    RenderPath = RenderPathBlock{};
    Projection = ProjectionBlock{};
    ViewSetup = ViewSetupBlock{};
    MatchPresentation = kQuietMatchPresentation;
    RecordingRenderer = RecordingRendererBlock{};
  }
  static void BuildPitch(std::uint8_t five_a_side) {
    Pitch.FiveASideMatch = five_a_side;
    SetPitchDimensions();
    BuildPitchMarkings();
  }
  static void View(std::int32_t ex, std::int32_t ey, std::int32_t ez, std::int32_t tx,
                   std::int32_t ty, std::int32_t tz) {
    const std::int32_t eye[3] = {ex, ey, ez}, target[3] = {tx, ty, tz};
    SetViewFromEyeTarget(target, eye);
  }
};

void ExpectPoint(const SceneVertex& v, float x, float z) {
  EXPECT_NEAR(v.x, x, 0.01f);
  EXPECT_EQ(v.y, 0.0f);
  EXPECT_NEAR(v.z, z, 0.01f);
}

TEST_F(PitchMarkingsTest, TheFullSizePitchsPointsQuadsAndArcs) {
  BuildPitch(0);
  struct Point {
    int k;
    std::int16_t x, z;
  };
  const Point points[] = {{4, 14336, 9216}, {5, 28672, 8282},  {9, 0, 10150},
                          {14, 4224, 14361}, {17, 24448, 4071}, {19, 28672, 6874},
                          {26, 1408, 11558}};
  for (const Point& p : points) {
    SCOPED_TRACE(p.k);
    EXPECT_EQ(PitchMarkings.Points[p.k].x, p.x);
    EXPECT_EQ(PitchMarkings.Points[p.k].y, 0);
    EXPECT_EQ(PitchMarkings.Points[p.k].z, p.z);
  }
  const SceneVertex* q = PitchMarkings.Quads;
  // Line 0, (0, 0) to (14336, 0), along x.
  ExpectPoint(q[0], 14352, 16);
  ExpectPoint(q[1], 14352, -16);
  ExpectPoint(q[2], -16, -16);
  ExpectPoint(q[3], -16, 16);
  // Line 2, (28672, 0) to (28672, 8282), along z.
  ExpectPoint(q[8], 28688, -16);
  ExpectPoint(q[9], 28656, -16);
  ExpectPoint(q[10], 28656, 8298);
  ExpectPoint(q[11], 28688, 8298);
  // The last straight quad: line 21, goal area (24, 26).
  ExpectPoint(q[84], 1424, 11574);
  ExpectPoint(q[86], -16, 11542);
  // The centre circle: 0 degrees inner point first, 10 degrees outer first.
  const float c10 = std::cos(10 * 3.14159265f / 180), s10 = std::sin(10 * 3.14159265f / 180);
  ExpectPoint(q[88], 14336 + 2313, 9216);
  ExpectPoint(q[89], 14336 + 2345, 9216);
  ExpectPoint(q[90], 14336 + 2345 * c10, 9216 + 2345 * s10);
  ExpectPoint(q[91], 14336 + 2313 * c10, 9216 + 2313 * s10);
  ExpectPoint(q[160], 14336 + 2313, 9216);  // 360 degrees, inner first again
  // The penalty arcs at -50 degrees, the far one mirrored.
  const float c50 = std::cos(50 * 3.14159265f / 180), s50 = std::sin(50 * 3.14159265f / 180);
  ExpectPoint(q[162], 2730 + 2313 * c50, 9216 - 2313 * s50);
  ExpectPoint(q[185], 28672 - (2730 + 2345 * c50), 9216 - 2345 * s50);
  // The goal mouths: (5, 10) and (3, 9), along z.
  ExpectPoint(q[208], 28688, 8266);
  ExpectPoint(q[210], 28656, 10166);
  ExpectPoint(q[212], 16, 8266);
  ExpectPoint(q[214], -16, 10166);
}

TEST_F(PitchMarkingsTest, TheFiveASidePitchHasGoalAreaSemicircles) {
  BuildPitch(1);
  EXPECT_EQ(PitchMarkings.Points[8].x, 13183);
  EXPECT_EQ(PitchMarkings.Points[8].z, 10255);
  EXPECT_EQ(PitchMarkings.Points[4].x, 6591);
  EXPECT_EQ(PitchMarkings.Points[4].z, 5127);
  const SceneVertex* q = PitchMarkings.Quads;
  ExpectPoint(q[4], 13199, 16);  // line 1, (6591, 0) to (13183, 0)
  // Near goal area from -90 degrees, inner point first.
  ExpectPoint(q[88], 0, 5127 - 2714);
  ExpectPoint(q[89], 0, 5127 - 2746);
  ExpectPoint(q[124], 0, 5127 + 2714);  // +90 degrees
  // The far one stores its pairs inner first, so after the exchange its
  // first angle is outer first.
  ExpectPoint(q[126], 13183, 5127 - 2746);
  ExpectPoint(q[127], 13183, 5127 - 2714);
  ExpectPoint(q[128], 13183 - 2714 * std::cos(-80 * 3.14159265f / 180),
              5127 + 2714 * std::sin(-80 * 3.14159265f / 180));
  ExpectPoint(q[163], 13183, 5127 + 2714);
  // Nothing of a centre circle or penalty arc past the far goal area.
  ExpectPoint(q[164], 0, 0);
  ExpectPoint(q[205], 0, 0);
}

TEST_F(PitchMarkingsTest, HardwareBackEndsTakeEveryQuadThroughTheMarkingSlot) {
  BindRecordingRenderer();
  View(14336, 3000, -6000, 14336, 0, 9216);
  for (std::uint8_t five : {0, 1}) {
    SCOPED_TRACE(int(five));
    RecordingRenderer.calls.clear();
    BuildPitch(five);
    DrawPitchAndHorizon();
    const std::vector<std::string> names = RecordedSlotNames();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names[0], "hwfpDrawPitch");
    EXPECT_EQ(names.size(), 1u + (five ? 48u : 80u));
    for (std::size_t k = 1; k < names.size(); ++k) {
      EXPECT_EQ(names[k], "hwfpLPoly") << k;
      EXPECT_EQ(RecordingRenderer.calls[k].words, std::vector<std::int32_t>{4});
    }
  }
  // The last quad's points through the view: the second goal mouth.
  for (int k = 0; k < 4; ++k) {
    ViewVertex expected;
    TransformPoints(&expected, &PitchMarkings.Quads[212 + k], ViewSetup.ViewMatrix, 1);
    EXPECT_EQ(VertexBuffers.ViewVertices[k].z, expected.z) << k;
  }
}

// The horizon of a view whose camera-space depth is world z + `shift` and
// height -`eye_height` everywhere.
std::int32_t HorizonOf(float shift, float eye_height, std::int32_t mode) {
  ViewSetup.ViewMatrix = kIdentityMatrix34;
  float* m = ViewSetup.ViewMatrix.m;
  m[0] = 1;
  m[4] = 0;
  m[1] = m[7] = 0;
  m[2] = 0;
  m[8] = 1;
  m[10] = -eye_height;
  m[11] = shift;
  return FindHorizonRow(mode);
}

TEST_F(PitchMarkingsTest, TheHorizonIsTheHighestCornerInFrontOfTheEye) {
  SetPitchDimensions();
  // The near corners lie at z = -4096, the far ones at 22528.
  struct Case {
    const char* name;
    float shift, eye_height;
    std::int32_t mode, row;
  };
  const Case cases[] = {
      // 240 + 1000 x 614.4 / 27528 = 262.3; the near corners lie below.
      {"all corners in front", 5000, 1000, 7, 262},
      // The near corners are behind the eye (z < 15): 240 + 614400 / 22528.
      {"near corners behind", 0, 1000, 7, 267},
      // An eye below the ground sees the near corners above the far ones:
      // at 14.9 in front they do not count, at 15 they do.
      {"near corners at 14.9 in front", 4110.9f, -1000, 7, 216},
      {"near corners at 15 in front", 4111, -1000, 7, 0},
      {"every corner behind", -30000, 1000, 7, 480},
      {"an eye below the ground", 5000, -100000, 7, 0},
      {"camera mode 3", 0, 1000, 3, 0},
      {"camera mode 5", 5000, 1000, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(HorizonOf(c.shift, c.eye_height, c.mode), c.row);
  }
  // DrawPitchAndHorizon finds it in the camera's mode, keeps it for the
  // frame and hands it to the floor.
  BindRecordingRenderer();
  for (const auto& [mode, row] : {std::pair{7, 267}, std::pair{3, 0}}) {
    SCOPED_TRACE(mode);
    MatchCamera.CurrentCameraMode = mode;
    RecordingRenderer.calls.clear();
    HorizonOf(0, 1000, 7);
    DrawPitchAndHorizon();
    EXPECT_EQ(PitchDrawing.HorizonRow, row);
    ASSERT_FALSE(RecordingRenderer.calls.empty());
    EXPECT_EQ(RecordingRenderer.calls[0].words, std::vector<std::int32_t>{row});
  }
}

ViewVertex At(float x, float y, float z) { return {x, y, z, 0}; }

double SignedArea(const MarkingOutline& o) {
  double area = 0;
  for (int k = 0; k < o.count; ++k) {
    const float* a = o.points[k];
    const float* b = o.points[(k + 1) % o.count];
    area += double(a[0]) * b[1] - double(b[0]) * a[1];
  }
  return area / 2;
}

TEST_F(PitchMarkingsTest, AQuadIsCutExactlyAtTheNearDepth) {
  // Wholly nearer than 512: nothing.
  const ViewVertex near[4] = {At(0, -50, 511), At(100, -50, 100), At(100, -50, 200),
                              At(0, -50, 300)};
  EXPECT_EQ(ClipMarkingQuad(near, false).count, 0);
  // Corners 0 and 1 at 1000, 2 and 3 at 100: edges 1-2 and 3-0 are cut.
  const ViewVertex crossing[4] = {At(0, -50, 1000), At(900, -50, 1000), At(900, -50, 100),
                                  At(0, -50, 100)};
  const MarkingOutline o = ClipMarkingQuad(crossing, false);
  ASSERT_EQ(o.count, 4);
  const float f = Projection.FocalFactor, cx = Projection.CentreX, cy = Projection.CentreY;
  const float row_at_512 = cy + 50 * f / 512;
  EXPECT_FLOAT_EQ(o.points[0][0], cx);
  EXPECT_FLOAT_EQ(o.points[0][1], cy + 50 * f / 1000);
  EXPECT_FLOAT_EQ(o.points[1][0], cx + 900 * f / 1000);
  EXPECT_FLOAT_EQ(o.points[2][0], cx + 900 * f / 512);
  EXPECT_FLOAT_EQ(o.points[2][1], row_at_512);
  EXPECT_FLOAT_EQ(o.points[3][0], cx);
  EXPECT_FLOAT_EQ(o.points[3][1], row_at_512);
  // A corner exactly at 512 stays; turned round, the first point stays.
  const ViewVertex touching[4] = {At(0, -50, 512), At(900, -50, 1000), At(900, -50, 1000),
                                  At(0, -50, 1000)};
  const MarkingOutline t = ClipMarkingQuad(touching, true);
  ASSERT_EQ(t.count, 4);
  EXPECT_FLOAT_EQ(t.points[0][1], row_at_512);
  EXPECT_FLOAT_EQ(t.points[1][0], cx);
  EXPECT_FLOAT_EQ(t.points[3][0], cx + 900 * f / 1000);
}

TEST_F(PitchMarkingsTest, EveryQuadOfAStripWindsTheSameWayOnceTurned) {
  View(14336, 20000, -4000, 14336, 0, 9216);
  for (std::uint8_t five : {0, 1}) {
    SCOPED_TRACE(int(five));
    BuildPitch(five);
    TransformPointsWith(ViewSetup.ViewMatrix, kMarkingQuadPoints, PitchMarkings.Quads);
    const MarkingQuadRange* ranges;
    const std::int32_t runs = MarkingQuadRanges(ranges);
    int strips = 0;
    for (std::int32_t r = 0; r < runs; ++r) {
      if (ranges[r].step != 2) continue;
      ++strips;
      int plain_changes = 0;
      double first = 0, previous_plain = 0;
      for (std::int32_t k = 0; k < ranges[r].count; ++k) {
        const ViewVertex* corners = VertexBuffers.ViewVertices + ranges[r].first + 2 * k;
        const double turned = SignedArea(ClipMarkingQuad(corners, k % 2 == 1));
        const double plain = SignedArea(ClipMarkingQuad(corners, false));
        if (k == 0) first = turned;
        EXPECT_GT(turned * first, 0) << "run " << r << " quad " << k;
        if (k > 0 && plain * previous_plain < 0) ++plain_changes;
        previous_plain = plain;
      }
      EXPECT_EQ(plain_changes, ranges[r].count - 1) << "unturned, they alternate";
    }
    EXPECT_EQ(strips, five ? 2 : 3);
  }
}

// A 16-bit frame of 320 x 240 whose row r's marking colour is 0x1000 + r.
class SoftwareMarkingsTest : public PitchMarkingsTest {
 protected:
  SoftwareMarkingsTest() {
    RenderPath.SoftwareRendererActive = 1;
    RenderGlobals.ScreenWidth = kWidth;
    RenderGlobals.ScreenHeight = kHeight;
    RenderGlobals.ScreenPitch = 2 * kWidth;
    RenderGlobals.PixelFormat = PIXEL_FORMAT_565;
    for (int r = 0; r < kHeight; ++r) {
      RenderGlobals.FrameRows.push_back(reinterpret_cast<std::uint8_t*>(&frame_[r * kWidth]));
      PitchFloor.PitchRowShade.push_back(static_cast<std::uint16_t>(0x1000 + r));
    }
    Projection.CentreX = 160;
    Projection.CentreY = 120;
    Projection.FocalFactor = 400;
  }
  static constexpr int kWidth = 320, kHeight = 240;
  std::uint16_t Pixel(int x, int row) const { return frame_[row * kWidth + x]; }
  // Whether a marking pixel lies within `reach` of the world point's pixel.
  bool MarkedNear(float x, float z, int reach) const {
    const SceneVertex point{x, 0, z, 0};
    ViewVertex v;
    TransformPoints(&v, &point, ViewSetup.ViewMatrix, 1);
    const int sx = static_cast<int>(std::floor(160 + v.x * 400 / v.z));
    const int sr = static_cast<int>(std::floor(120 - v.y * 400 / v.z));
    for (int r = sr - reach; r <= sr + reach; ++r)
      for (int c = sx - reach; c <= sx + reach; ++c)
        if (r >= 0 && r < kHeight && c >= 0 && c < kWidth && Pixel(c, r) != 0) return true;
    return false;
  }
  std::vector<std::uint16_t> frame_ = std::vector<std::uint16_t>(kWidth * kHeight, 0);
};

TEST_F(SoftwareMarkingsTest, TheLinesAreFilledWhereThePitchsLinesAreInEachRowsColour) {
  BuildPitch(0);
  // Behind the first touchline, above it, looking at the centre spot.
  View(14336, 3000, -8000, 14336, 0, 9216);
  DrawPitchMarkings();
  int marked = 0;
  for (int r = 0; r < kHeight; ++r)
    for (int x = 0; x < kWidth; ++x) {
      if (Pixel(x, r) == 0) continue;
      ++marked;
      ASSERT_EQ(Pixel(x, r), 0x1000 + r) << x << ", " << r;
    }
  EXPECT_GT(marked, 200);
  struct Spot {
    const char* name;
    float x, z;
    bool marked;
  };
  const Spot spots[] = {
      {"the near touchline", 14336 + 1000, 0, true},
      {"the halfway line", 14336, 4000, true},
      {"the centre circle's near side", 14336, 9216 - 2329, true},
      {"the centre circle's right side", 14336 + 2329, 9216, true},
      {"inside the circle", 14336 + 1100, 9216 - 600, false},
      {"the open pitch", 14336 + 5000, 4000, false},
  };
  for (const Spot& s : spots) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(MarkedNear(s.x, s.z, 1), s.marked);
  }
}

TEST_F(SoftwareMarkingsTest, NothingBehindTheEyeOrOffTheScreenIsDrawnNorIntoAFrameWithoutRows) {
  BuildPitch(0);
  // Level with the ground, looking away from the pitch: everything behind.
  View(14336, 300, -2000, 14336, 300, -9000);
  DrawPitchMarkings();
  for (std::uint16_t p : frame_) ASSERT_EQ(p, 0);
  // A lens that throws the lines far past any integer draws only what falls
  // on the screen, in the rows' colours.
  View(14336, 3000, -8000, 14336, 0, 9216);
  Projection.FocalFactor = 1e30f;
  DrawPitchMarkings();
  for (int r = 0; r < kHeight; ++r)
    for (int x = 0; x < kWidth; ++x) ASSERT_TRUE(Pixel(x, r) == 0 || Pixel(x, r) == 0x1000 + r);
  std::fill(frame_.begin(), frame_.end(), 0);
  Projection.FocalFactor = 400;
  // A frame whose rows are not mapped is not drawn into.
  RenderGlobals.FrameRows.clear();
  DrawPitchMarkings();
  for (std::uint16_t p : frame_) ASSERT_EQ(p, 0);
}

}  // namespace
