#include "render/polygon_shading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "render/memory_frame_test_support.h"
#include "render/render_globals.h"

namespace {

constexpr int kSide = 16;

// A 16x16 5:6:5 frame buffer whose shade table inverts every pixel, so a
// shaded pixel of 0 reads 0xFFFF.
class ShadingTest : public testing::Test {
 protected:
  // One text row per frame row from the top: '#' where a pixel is shaded.
  std::string Coverage() const {
    std::string out;
    for (int row = 0; row < kSide; ++row) {
      for (int x = 0; x < kSide; ++x) out += frame_.pixels()[row * kSide + x] ? '#' : '.';
      out += '\n';
    }
    return out;
  }
  int Shaded() const { return frame_.Changed(); }
  // Shades a polygon of (x, y up) points and returns the points afterwards.
  std::vector<float> Shade(std::vector<float> points) {
    ShadePolygon(points.data(), static_cast<std::int32_t>(points.size() / 2));
    return points;
  }

  MemoryFrame frame_{kSide};
};

TEST_F(ShadingTest, ASpanShadesItsPixelsClippedToTheRow) {
  ShadeSpan(-3, 2, 0);
  ShadeSpan(14, 40, 1);
  ShadeSpan(5, 4, 2);   // empty
  ShadeSpan(0, 15, -1);  // off screen
  ShadeSpan(0, 15, kSide);
  EXPECT_EQ(Coverage().substr(0, 3 * (kSide + 1)),
            "###.............\n"
            "..............##\n"
            "................\n");
  EXPECT_EQ(Shaded(), 5);
  // Shading twice through the inverting table restores the pixel.
  ShadeSpan(0, 0, 0);
  EXPECT_EQ(frame_.At(0, 0), 0);
}

TEST_F(ShadingTest, NoShadeTableShadesNothing) {
  PolygonShading.ShadeTable = nullptr;
  ShadeSpan(0, 15, 3);
  Shade({2, 2, 2, 10, 10, 10, 10, 2});
  EXPECT_EQ(Shaded(), 0);
}

TEST_F(ShadingTest, ASquareShadesFromItsTopRowToAboveItsBottomRow) {
  // Bottom-left, top-left, top-right, bottom-right with y up: the previous
  // vertex of the top one lies to the left.
  const std::vector<float> after = Shade({2, 2, 2, 10, 10, 10, 10, 2});
  EXPECT_EQ(after, (std::vector<float>{2, 14, 2, 6, 10, 6, 10, 14}));  // rows written back
  EXPECT_EQ(Coverage(),
            "................\n"
            "................\n"
            "................\n"
            "................\n"
            "................\n"
            "................\n"
            "..#########.....\n"
            "..#########.....\n"
            "..#########.....\n"
            "..#########.....\n"
            "..#########.....\n"
            "..#########.....\n"
            "..#########.....\n"
            "..#########.....\n"
            "................\n"
            "................\n");
}

TEST_F(ShadingTest, AClockwisePolygonShadesNothing) {
  Shade({10, 2, 10, 10, 2, 10, 2, 2});
  Shade({2, 2, 10, 2, 6, 12});
  EXPECT_EQ(Shaded(), 0);
}

TEST_F(ShadingTest, SlopedEdgesStepBeforeTheirFirstSpan) {
  // A triangle with its apex at the top: each edge has moved one step
  // before its first span is shaded.
  Shade({0, 0, 8, 8, 16, 0});
  EXPECT_EQ(Coverage().substr(7 * (kSide + 1)),
            "................\n"
            ".......###......\n"
            "......#####.....\n"
            ".....#######....\n"
            "....#########...\n"
            "...###########..\n"
            "..#############.\n"
            ".###############\n"
            "################\n");
  EXPECT_EQ(Shaded(), 3 + 5 + 7 + 9 + 11 + 13 + 15 + 16);
}

TEST_F(ShadingTest, PolygonsOffScreenOrTooTallOrUnroundableAreRefused) {
  Shade({-20, 2, -20, 10, -5, 10, -5, 2});        // left of the screen
  Shade({20, 2, 20, 10, 30, 10, 30, 2});          // right of it
  Shade({2, 30, 2, 40, 10, 40, 10, 30});          // above it (rows negative)
  Shade({2, -30, 2, -20, 10, -20, 10, -30});      // below it
  Shade({2, -990, 2, 11, 10, 11, 10, -990});      // 1001 rows tall
  const float nan = std::numeric_limits<float>::quiet_NaN();
  Shade({2, 2, nan, 10, 10, 10, 10, 2});
  Shade({2, 2, 2, 10, 1.0e30f, 10, 10, 2});
  Shade({2, 2, 2, 10});                           // no inside
  EXPECT_EQ(Shaded(), 0);
  // Exactly 1000 rows tall is still shaded, clipped to the screen.
  Shade({2, -989, 2, 11, 10, 11, 10, -989});
  EXPECT_EQ(Shaded(), 9 * 11);
}

TEST_F(ShadingTest, APolygonReachingPastTheScreenIsClippedToIt) {
  Shade({-100, -100, -100, 100, 100, 100, 100, -100});
  EXPECT_EQ(Shaded(), kSide * kSide);
}

TEST(FacingTests, TheSignBitDecidesFrontAndBack) {
  const ScreenVertex front[3] = {{0, 0}, {0, 10}, {10, 10}};
  const ScreenVertex back[3] = {{0, 0}, {10, 10}, {0, 10}};
  // Collinear: +0.0 is front facing, -0.0 a back face.
  const ScreenVertex zero[3] = {{0, 0}, {1, 1}, {2, 2}};
  const ScreenVertex minus_zero[3] = {{0, 0}, {0, 1}, {-0.0f, 0}};
  const std::uint16_t v[3] = {0, 1, 2};
  EXPECT_TRUE(IsFrontFacing(front, v[0], v[1], v[2]));
  EXPECT_FALSE(IsFrontFacing(back, v[0], v[1], v[2]));
  EXPECT_TRUE(IsFrontFacing(zero, v[0], v[1], v[2]));
  EXPECT_FALSE(IsFrontFacing(minus_zero, v[0], v[1], v[2]));
  // The packed form: vertices in the low and high halves of the first word
  // and the low half of the second.
  const ScreenVertex points[4] = {{99, 99}, {10, 10}, {0, 0}, {0, 10}};
  const std::uint32_t packed_front[2] = {2u | (3u << 16), 0xFFFF0000u | 1u};
  const std::uint32_t packed_back[2] = {2u | (1u << 16), 3u};
  EXPECT_TRUE(IsFrontFacing(points, packed_front));
  EXPECT_FALSE(IsFrontFacing(points, packed_back));
}

TEST(FacingTests, WindingTestsOfFloatsAndRasterVertices) {
  const float clockwise[6] = {0, 0, 10, 0, 0, 10};
  const float other[6] = {0, 0, 0, 10, 10, 0};
  const float collinear[6] = {0, 0, 1, 1, 2, 2};
  EXPECT_TRUE(IsWoundClockwise(clockwise));
  EXPECT_FALSE(IsWoundClockwise(other));
  EXPECT_FALSE(IsWoundClockwise(collinear));
  auto raster = [](const float* p) {
    std::vector<RasterVertex> v(3);
    for (int k = 0; k < 3; ++k)
      v[static_cast<std::size_t>(k)] = RasterVertex{static_cast<std::int32_t>(p[2 * k]),
                                                    static_cast<std::int32_t>(p[2 * k + 1]), 0,
                                                    0, 0, 0, 0, 0, 0};
    return v;
  };
  EXPECT_FALSE(IsWoundClockwiseInt(raster(clockwise).data()));
  EXPECT_TRUE(IsWoundClockwiseInt(raster(other).data()));
  EXPECT_TRUE(IsWoundClockwiseInt(raster(collinear).data()));
  // Far-apart points do not overflow the products.
  const RasterVertex wide[3] = {{-2000000000, 0, 0, 0, 0, 0, 0, 0, 0},
                                {2000000000, 0, 0, 0, 0, 0, 0, 0, 0},
                                {0, 2000000000, 0, 0, 0, 0, 0, 0, 0}};
  EXPECT_FALSE(IsWoundClockwiseInt(wide));
}

TEST_F(ShadingTest, PutPixelStoresOnlyOnScreen) {
  PutPixel16(3, 4, 0x1234);
  PutPixel16(-1, 4, 0x1234);
  PutPixel16(kSide, 4, 0x1234);
  PutPixel16(3, kSide, 0x1234);
  PutPixel16(3, -1, 0x1234);
  EXPECT_EQ(frame_.At(3, 4), 0x1234);
  EXPECT_EQ(Shaded(), 1);
}

}  // namespace
