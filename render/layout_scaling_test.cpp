/*
 * Checks the scaling inside and outside the grid, then the in-place pair functions with their -1
 * marker. Each test sets a screen size and builds the tables before scaling, as the tables do not
 * follow the size by themselves.
 */
#include "render/layout_scaling.h"

#include <gtest/gtest.h>

#include "render/render_globals.h"

namespace {

class LayoutScalingTest : public ::testing::Test {
 protected:
  // Both blocks are global, so they are put back here; the first test relies on finding the
  // identity tables.
  void TearDown() override {
    RenderGlobals = RenderGlobalsBlock{};
    LayoutScaling = LayoutScalingBlock{};
  }
};

TEST_F(LayoutScalingTest, TheGridComesFromTheTablesAndOutsideItFromIntegers) {
  EXPECT_EQ(ScaleLayoutX(639), 639.0f) << "before the tables are built the grid maps to itself";
  RenderGlobals.ScreenWidth = 1000;
  RenderGlobals.ScreenHeight = 600;
  BuildLayoutScaleTables();
  // Exact float comparison works because the expected value repeats the table's own operations in
  // the same order.
  EXPECT_EQ(ScaleLayoutX(639), 639.0f * 1000.0f * 0.0015625f);  // 998.4375, not truncated
  EXPECT_EQ(ScaleLayoutX(640), 1000.0f);
  EXPECT_EQ(ScaleLayoutX(-1), -1.0f);  // -1.5625 truncated toward zero
  EXPECT_EQ(ScaleLayoutX(-640), -1000.0f);
  EXPECT_EQ(ScaleLayoutY(479), 479.0f * 600.0f * 0.0020833334f);
  EXPECT_EQ(ScaleLayoutY(480), 600.0f);
  EXPECT_EQ(ScaleLayoutY(1000), 1250.0f);
}

TEST_F(LayoutScalingTest, APairKeepsItsUnsetValues) {
  RenderGlobals.ScreenWidth = 1280;
  RenderGlobals.ScreenHeight = 960;
  BuildLayoutScaleTables();
  // This screen doubles the grid. The 700 lies below the grid's last row, so it takes the integer
  // path to 1400.
  const struct {
    std::int16_t x, y, want_x, want_y;
  } cases[] = {{-1, 240, -1, 480}, {320, -1, 640, -1}, {639, 479, 1278, 958},
               {-2, 700, -4, 1400}, {-1, -1, -1, -1}};
  for (const auto& c : cases) {
    std::int16_t x = c.x, y = c.y;
    ScaleLayoutPoint16(&x, &y);
    EXPECT_EQ(x, c.want_x) << c.x;
    EXPECT_EQ(y, c.want_y) << c.y;
  }
}

TEST_F(LayoutScalingTest, ThirtyTwoBitAndFloatPairsKeepMinusOneAndTruncate) {
  RenderGlobals.ScreenWidth = 1000;
  RenderGlobals.ScreenHeight = 600;
  BuildLayoutScaleTables();
  // Both paths truncate: 639 gives 998.4375 and becomes 998, while 822 x 600 / 480 = 1027.5
  // becomes 1027.
  const struct {
    std::int32_t x, y, want_x, want_y;
  } cases[] = {{-1, 240, -1, 300}, {639, -1, 998, -1}, {703, 822, 1098, 1027},
               {-2, -480, -3, -600}, {-1, -1, -1, -1}};
  for (const auto& c : cases) {
    std::int32_t x = c.x, y = c.y;
    ScaleLayoutPoint(&x, &y);
    EXPECT_EQ(x, c.want_x) << c.x;
    EXPECT_EQ(y, c.want_y) << c.y;
  }
  // The float's fraction goes before it is scaled; the scaled value keeps
  // its own.
  float fx = 639.9f, fy = -1.0f;
  ScaleLayoutPointF(&fx, &fy);
  EXPECT_EQ(fx, 639.0f * 1000.0f * 0.0015625f);
  EXPECT_EQ(fy, -1.0f);
  fx = -1.0f;
  fy = 100.5f;
  ScaleLayoutPointF(&fx, &fy);
  EXPECT_EQ(fx, -1.0f);
  EXPECT_EQ(fy, 100.0f * 600.0f * 0.0020833334f);
}

}  // namespace
