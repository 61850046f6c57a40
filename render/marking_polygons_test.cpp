#include "render/marking_polygons.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "render/render_globals.h"
#include "render/software_driver.h"
#include "render/software_frame_test_support.h"
#include "render/view_setup.h"

namespace {

// Ramp entry i is this plus i, so a picture can name the entry drawn.
constexpr std::uint16_t kRampBase = 0x100;

// A small frame of its own: the marking code draws through FrameRows.
class MarkingFrame : public testing::Test {
 protected:
  void SetUp() override { Open(16, 8); }
  void TearDown() override {
    RenderGlobals = RenderGlobalsBlock{};
    MarkingRamps = MarkingRampBlock{};
    MarkingScratch = MarkingScratchBlock{};
    Projection = ProjectionBlock{};
  }

  // A width x height frame of zero pixels; the projection puts camera
  // (x, y) at z = 512 on column x, row -y.
  void Open(int width, int height, std::int32_t format = PIXEL_FORMAT_565) {
    RenderGlobals = RenderGlobalsBlock{};
    RenderGlobals.ScreenWidth = width;
    RenderGlobals.ScreenHeight = height;
    RenderGlobals.PixelFormat = format;
    const int bytes_per_pixel = format == PIXEL_FORMAT_8BIT ? 1 : 2;
    pixels_.assign(static_cast<std::size_t>(width * height * bytes_per_pixel), 0);
    for (int row = 0; row < height; ++row)
      RenderGlobals.FrameRows.push_back(pixels_.data() + row * width * bytes_per_pixel);
    MarkingRamps = MarkingRampBlock{};
    for (int i = 0; i < kMarkingRampEntries; ++i)
      MarkingRamps.MarkingRamp[i] = static_cast<std::uint16_t>(kRampBase + i);
    Projection = ProjectionBlock{};
    Projection.FocalFactor = 512;
    Projection.CentreX = 0;
    Projection.CentreY = 0;
  }

  std::uint16_t At(int x, int row) const {
    std::uint16_t p;
    std::memcpy(&p, pixels_.data() + (row * RenderGlobals.ScreenWidth + x) * 2, 2);
    return p;
  }

  // One text line per row: '.' for an untouched pixel, else the ramp entry
  // drawn as a hex digit.
  std::string Picture() const {
    std::string out;
    for (int row = 0; row < RenderGlobals.ScreenHeight; ++row) {
      for (int x = 0; x < RenderGlobals.ScreenWidth; ++x) {
        const int p = At(x, row);
        out += p == 0                                 ? '.'
               : p >= kRampBase && p < kRampBase + 12 ? "0123456789ab"[p - kRampBase]
                                                      : '?';
      }
      out += '\n';
    }
    return out;
  }
  std::string BlankPicture() const {
    std::string row(static_cast<std::size_t>(RenderGlobals.ScreenWidth), '.');
    std::string out;
    for (int i = 0; i < RenderGlobals.ScreenHeight; ++i) out += row + '\n';
    return out;
  }

  std::vector<std::uint8_t> pixels_;
};

// A camera-space quad on the near plane whose corners land on the given
// screen points (column x, row -y).
std::array<ViewVertex, 5> OnPlaneQuad(std::array<ScreenPoint2D, 4> screen) {
  std::array<ViewVertex, 5> q{};
  for (int i = 0; i < 4; ++i) q[i] = {screen[i].x, -screen[i].row, 512, 1.0f / 512};
  q[4] = q[0];
  return q;
}

void ExpectPoints(const ScreenPoint2D* got, std::int32_t count,
                  std::vector<ScreenPoint2D> expected) {
  ASSERT_EQ(count, static_cast<std::int32_t>(expected.size()));
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(got[i].x, expected[i].x, 1e-4) << "point " << i;
    EXPECT_NEAR(got[i].row, expected[i].row, 1e-4) << "point " << i;
  }
}

TEST_F(MarkingFrame, CornersOnTheNearPlaneAreProjectedWithoutCrossings) {
  Projection.CentreX = 100;
  Projection.CentreY = 50;
  const ViewVertex quad[5] = {
      {-10, 5, 512, 0}, {10, 5, 512, 0}, {10, -5, 512, 0}, {-10, -5, 512, 0}, {-10, 5, 512, 0}};
  ScreenPoint2D out[kClippedPolygonLimit + 1];
  ExpectPoints(out, ClipPolygonNear(quad, out, 4), {{90, 45}, {110, 45}, {110, 55}, {90, 55}});

  // A corner on the plane adds no crossing even when its next corner is
  // behind; the one behind is replaced by its edge's crossing.
  const ViewVertex triangle[4] = {
      {0, 0, 512, 0}, {10, 0, 256, 0}, {0, 10, 1024, 0}, {0, 0, 512, 0}};
  ExpectPoints(out, ClipPolygonNear(triangle, out, 3),
               {{100, 50}, {100 + 20.0f / 3, 50 - 10.0f / 3}, {100, 45}});
}

TEST_F(MarkingFrame, AQuadWhollyBehindTheNearPlaneDrawsNothing) {
  Open(16, 8);
  const ViewVertex quad[5] = {
      {0, 0, 100, 0}, {8, 0, 300, 0}, {8, -4, 511.9f, 0}, {0, -4, 0, 0}, {}};
  EXPECT_EQ(ClipPolygon2D(quad, MarkingScratch.first, 4), 0);
  swLPoly(quad, nullptr, 4);
  EXPECT_EQ(Picture(), BlankPicture());
}

TEST_F(MarkingFrame, AQuadAcrossTheNearPlaneGainsTwoCrossingsOnThePlane) {
  Projection.CentreX = 100;
  Projection.CentreY = 50;
  // Two near corners at z = 256, two far ones at z = 1024, on the ground.
  const ViewVertex quad[5] = {{-30, -20, 256, 0},
                              {30, -20, 256, 0},
                              {10, -20, 1024, 0},
                              {-10, -20, 1024, 0},
                              {-30, -20, 256, 0}};
  ScreenPoint2D out[kClippedPolygonLimit + 1];
  // Two thirds of the way from the far corner toward the near one, then
  // projected at z = 512 (a factor of 1 here).
  const float crossing = 10 + 20 * (2.0f / 3.0f);
  ExpectPoints(out, ClipPolygonNear(quad, out, 4),
               {{100 + crossing, 70}, {105, 60}, {95, 60}, {100 - crossing, 70}});
}

TEST_F(MarkingFrame, RowAndColumnClipsAddTheEdgeCrossings) {
  RenderGlobals.ScreenWidth = 100;
  RenderGlobals.ScreenHeight = 100;
  struct Case {
    const char* name;
    bool rows;
    std::vector<ScreenPoint2D> in;
    std::vector<ScreenPoint2D> expected;
  };
  const Case cases[] = {
      {"entering and leaving the top",
       true,
       {{0, -20}, {40, 20}, {0, 20}},
       {{20, 0}, {40, 20}, {0, 20}, {0, 0}}},
      {"an edge across both rows",
       true,
       {{0, -50}, {100, 150}, {0, 150}},
       {{25, 0}, {75, 100}, {0, 100}, {0, 0}}},
      {"entering and leaving the left",
       false,
       {{-20, 0}, {20, 40}, {-20, 40}},
       {{0, 20}, {20, 40}, {0, 40}}},
      {"a point at exactly the width",
       false,
       {{50, 0}, {100, 10}, {50, 20}},
       {{50, 0}, {100, 10}, {100, 10}, {50, 20}}},
      {"an edge along the right side",
       false,
       {{100, 0}, {100, 10}, {50, 5}},
       {{100, 0}, {100, 0}, {100, 10}, {50, 5}, {100, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ScreenPoint2D> in = c.in;
    in.push_back(in[0]);
    ScreenPoint2D out[kClippedPolygonLimit + 1];
    const auto n = static_cast<std::int32_t>(c.in.size());
    ExpectPoints(out, c.rows ? ClipPolygonY(in.data(), out, n) : ClipPolygonX(in.data(), out, n),
                 c.expected);
  }
}

TEST_F(MarkingFrame, AStageThatWouldOverflowItsPolygonRefusesIt) {
  RenderGlobals.ScreenHeight = 100;
  // Eight points zigzagging across the screen: every edge crosses both rows.
  ScreenPoint2D in[kMarkingPolygonInputLimit + 1];
  for (int i = 0; i <= kMarkingPolygonInputLimit; ++i)
    in[i] = {static_cast<float>(i), i % 2 ? 110.0f : -10.0f};
  in[kMarkingPolygonInputLimit] = in[0];
  struct {
    ScreenPoint2D out[kClippedPolygonLimit + 1];
    ScreenPoint2D behind[4];
  } target{};
  const ScreenPoint2D sentinel{-7, -7};
  for (auto& p : target.behind) p = sentinel;
  EXPECT_EQ(ClipPolygonY(in, target.out, kMarkingPolygonInputLimit), 0);
  for (const auto& p : target.behind) EXPECT_EQ(p.x, sentinel.x);
}

TEST_F(MarkingFrame, TheCallersPointsAreNeitherWrittenNorReadBehindTheLast) {
  // The caller hands four points with a fifth it owns behind them.
  std::array<ViewVertex, 5> points = {
      ViewVertex{2, -1, 512, 0}, {10, -1, 512, 0}, {10, -5, 512, 0}, {2, -5, 512, 0}, {1, 2, 3, 4}};
  const auto before = points;
  EXPECT_EQ(ClipPolygon2D(points.data(), MarkingScratch.first, 4), 4);
  swLPoly(points.data(), nullptr, 4);
  EXPECT_EQ(std::memcmp(points.data(), before.data(), sizeof points), 0);
  EXPECT_EQ(Picture(),
            "................\n"
            "..55555555......\n"
            "..55555555......\n"
            "..55555555......\n"
            "..55555555......\n"
            "................\n"
            "................\n"
            "................\n");

  // More points than the scratch input holds are refused.
  std::array<ViewVertex, kMarkingPolygonInputLimit + 2> many{};
  for (auto& p : many) p = {4, -4, 1024, 0};
  EXPECT_EQ(ClipPolygon2D(many.data(), MarkingScratch.first, kMarkingPolygonInputLimit + 1), 0);
  EXPECT_EQ(ClipPolygon2D(nullptr, MarkingScratch.first, 4), 0);
}

TEST_F(MarkingFrame, AQuadOverTheBottomEdgeFillsTheScreensLastRow) {
  std::array<ViewVertex, 5> quad = OnPlaneQuad({{{3, 5}, {7, 5}, {7, 20}, {3, 20}}});
  swLPoly(quad.data(), nullptr, 4);
  EXPECT_EQ(Picture(),
            "................\n"
            "................\n"
            "................\n"
            "................\n"
            "................\n"
            "...5555.........\n"
            "...5555.........\n"
            "...5555.........\n");
}

TEST_F(MarkingFrame, PointsThatCannotBecomePixelsDrawNothing) {
  constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  for (const ViewVertex bad :
       {ViewVertex{kNan, -2, 600, 0}, ViewVertex{4, kNan, 600, 0}, ViewVertex{4, -2, kInf, 0},
        ViewVertex{4, -2, kNan, 0}, ViewVertex{3e38f, -2, 512, 0}}) {
    std::array<ViewVertex, 5> quad = OnPlaneQuad({{{2, 1}, {10, 1}, {10, 5}, {2, 5}}});
    quad[2] = bad;
    EXPECT_EQ(ClipPolygon2D(quad.data(), MarkingScratch.first, 4), 0) << bad.x << " " << bad.z;
    swLPoly(quad.data(), nullptr, 4);
  }
  // Straight to the fill: a point past the whole-pixel range.
  ScreenPoint2D far[4] = {{2, 1}, {1e9f, 1}, {10, 5}, {2, 5}};
  FillPolygon2D(far, 4, 0);
  EXPECT_EQ(Picture(), BlankPicture());
}

TEST_F(MarkingFrame, APolygonUnderOneRowHighIsOneSpanFadedByItsHeight) {
  struct Case {
    float height;
    int entry;
  };
  for (const Case c : {Case{0.0f, 0}, Case{0.5f, 3}, Case{0.99f, 5}}) {
    SCOPED_TRACE(c.height);
    Open(16, 4);
    ScreenPoint2D points[3] = {{2.7f, 1.2f}, {9.9f, 1.2f}, {5, 1.2f + c.height}};
    FillPolygon2D(points, 3, 0);
    std::string expected = BlankPicture();
    for (int x = 2; x <= 9; ++x) expected[17 + x] = "012345"[c.entry];
    EXPECT_EQ(Picture(), expected);
  }
  // Above the screen: nothing.
  Open(16, 4);
  ScreenPoint2D above[3] = {{2, -0.5f}, {9, -0.5f}, {5, 0.2f}};
  FillPolygon2D(above, 3, 0);
  EXPECT_EQ(Picture(), BlankPicture());

  // An 8-bit frame takes the ramp's palette entries from 61 on.
  Open(16, 4, PIXEL_FORMAT_8BIT);
  ScreenPoint2D points[3] = {{2, 1}, {4, 1}, {3, 1.5f}};
  FillPolygon2D(points, 3, 0);
  EXPECT_EQ(pixels_[16 + 1], 0);
  for (int x = 2; x <= 4; ++x) EXPECT_EQ(pixels_[16 + x], 61 + 3) << x;
  EXPECT_EQ(pixels_[16 + 5], 0);
}

TEST_F(MarkingFrame, FeatherSpanFillsWhereTheEdgesLeaveRoomAndRampsWhereTheyCross) {
  struct Case {
    const char* name;
    float xl, xr, left_step, right_step;
    std::int32_t scale;
    const char* row;
  };
  const Case cases[] = {
      {"solid between the edges' reach", 3.5f, 8.2f, -1.0f, 0.5f, 6, "..555555........"},
      {"solid cut at both sides", 0.5f, 15.0f, -3.0f, 4.0f, 6, "5555555555555555"},
      {"right ramp of three", 10.5f, 10.2f, 0.5f, -3.0f, 6, "........531....."},
      {"right ramp of six", 12.0f, 11.0f, 0.0f, -10.0f, 6, "......543210...."},
      {"right ramp wider than the scale", 13.0f, 12.0f, 0.0f, -14.0f, 6, ".....55555555..."},
      {"left ramp", 6.3f, 6.9f, 0.1f, -0.2f, 6, ".....58........."},
      {"ramp index held inside the ramp", 10.5f, 10.2f, 0.5f, -3.0f, 20, "........500....."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(16, 2);
    MarkingRamps.MarkingRampScale = c.scale;
    FeatherSpan(c.xl, c.xr, 1, 0, c.left_step, c.right_step);
    EXPECT_EQ(Picture(), std::string(16, '.') + "\n" + c.row + "\n");
  }
}

TEST_F(MarkingFrame, AClippedPolygonFillsAlikeInEitherOrder) {
  Open(16, 12);
  // Over the left edge: clipping leaves five points.
  const std::array<ScreenPoint2D, 4> clockwise = {{{-3, 1}, {8, 2}, {12, 10}, {2, 9}}};
  const std::array<ScreenPoint2D, 4> anticlockwise = {
      {clockwise[3], clockwise[2], clockwise[1], clockwise[0]}};

  std::array<ViewVertex, 5> quad = OnPlaneQuad(clockwise);
  ASSERT_EQ(ClipPolygon2D(quad.data(), MarkingScratch.first, 4), 5);
  EXPECT_TRUE(FixPolygonWinding(MarkingScratch.first));
  swLPoly(quad.data(), nullptr, 4);
  const std::string picture = Picture();
  EXPECT_NE(picture, BlankPicture());

  Open(16, 12);
  quad = OnPlaneQuad(anticlockwise);
  ASSERT_EQ(ClipPolygon2D(quad.data(), MarkingScratch.first, 4), 5);
  EXPECT_FALSE(FixPolygonWinding(MarkingScratch.first));
  swLPoly(quad.data(), nullptr, 4);
  EXPECT_EQ(Picture(), picture);
}

// The frame through the slot: marking lines on the ground seen from a
// camera 300 units up: one running away from behind the camera, two across
// the view, one at a slant.
class MarkingGoldenFrame : public SoftwareFrameTest,
                           public testing::WithParamInterface<std::int32_t> {
 protected:
  void TearDown() override {
    MarkingRamps = MarkingRampBlock{};
    MarkingScratch = MarkingScratchBlock{};
    SoftwareFrameTest::TearDown();
  }
};

std::uint32_t Blend(std::uint32_t from, std::uint32_t to, float t) {
  std::uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const float a = static_cast<float>((from >> shift) & 255);
    const float b = static_cast<float>((to >> shift) & 255);
    out |= static_cast<std::uint32_t>(a + (b - a) * t) << shift;
  }
  return out;
}

TEST_P(MarkingGoldenFrame, LinesOnThePitchInPerspective) {
  OpenSoftware(GetParam());
  constexpr std::uint32_t kGrass = 0x2E7D32, kChalk = 0xF4F4EC;
  for (int i = 0; i < kMarkingRampEntries; ++i) {
    const float t = 1.0f - static_cast<float>(std::abs(i - kMarkingRampFull)) / 6.0f;
    MarkingRamps.MarkingRamp[i] = ConvertColour(Blend(kGrass, kChalk, t));
  }
  MarkingRamps.MarkingRampScale = 6;
  BeginFrame(ConvertColour(kGrass));

  constexpr float kGround = -300;
  const ViewVertex lines[][4] = {
      // A touchline from behind the camera into the distance.
      {{-900, kGround, 300, 0},
       {-860, kGround, 300, 0},
       {-860, kGround, 12000, 0},
       {-900, kGround, 12000, 0}},
      // A line across the view, far off: under one row high.
      {{-4000, kGround, 3040, 0},
       {4000, kGround, 3040, 0},
       {4000, kGround, 3000, 0},
       {-4000, kGround, 3000, 0}},
      // A nearer line across, a few rows high.
      {{-1500, kGround, 1540, 0},
       {1500, kGround, 1540, 0},
       {1500, kGround, 1500, 0},
       {-1500, kGround, 1500, 0}},
      // A slanting line from below the screen's bottom edge.
      {{100, kGround, 700, 0},
       {140, kGround, 700, 0},
       {2040, kGround, 4000, 0},
       {2000, kGround, 4000, 0}},
  };
  for (const auto& line : lines) {
    ViewVertex points[5] = {line[0], line[1], line[2], line[3], {}};
    Renderer.hwfpLPoly(points, nullptr, 4);
  }
  EndFrame();
  ExpectFrame(std::string("marking_lines_") + PixelFormatName(GetParam()),
              GetParam() == PIXEL_FORMAT_565 ? 0xAEFE3F89B1BC3942ull : 0xC37446DF16F23A24ull);
}

INSTANTIATE_TEST_SUITE_P(Formats, MarkingGoldenFrame,
                         testing::Values(PIXEL_FORMAT_565, PIXEL_FORMAT_555));

}  // namespace
