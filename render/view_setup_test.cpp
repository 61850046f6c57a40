/*
 * Checks of the camera that SetViewFromEyeTarget builds, read back from the globals ViewSetup and
 * Projection. Several cases put the eye and the target through the view matrix, where they must
 * land on the origin and on the +z axis at their distance apart. The 4096ths words are compared
 * exactly, the random views with a small tolerance.
 */
#include "render/view_setup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "render/matrix_test_support.h"

namespace {

using Point = TestPoint;

Point Apply(const Matrix34& m, Point p) { return ApplyMatrix(m, p); }

Point ToPoint(const std::int32_t p[3]) {
  return {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])};
}

void ExpectNear(Point a, Point b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

struct Words {
  std::int32_t heading_cos, heading_sin, pitch_cos, pitch_sin;
};

void ExpectWords(const Words& w) {
  EXPECT_EQ(ViewSetup.HeadingCos4096, w.heading_cos);
  EXPECT_EQ(ViewSetup.HeadingSin4096, w.heading_sin);
  EXPECT_EQ(ViewSetup.PitchCos4096, w.pitch_cos);
  EXPECT_EQ(ViewSetup.PitchSin4096, w.pitch_sin);
}

class ViewSetupTest : public ::testing::Test {
 protected:
  // Both blocks are globals; without the reset a focal factor set in one case would enter the
  // height ratio of the next.
  void SetUp() override {
    ViewSetup = {};
    Projection = {};
  }
};

TEST_F(ViewSetupTest, AnEyeBehindTheTargetLooksDownDepth) {
  const std::int32_t eye[3] = {100, 50, -400};
  const std::int32_t target[3] = {100, 50, 600};
  SetViewFromEyeTarget(target, eye);
  // No turn or tilt is needed, so the sums on these small whole numbers are exact; the depth is
  // 600 - (-400).
  ExpectNear(Apply(ViewSetup.ViewMatrix, ToPoint(eye)), {0, 0, 0}, 0);
  ExpectNear(Apply(ViewSetup.ViewMatrix, ToPoint(target)), {0, 0, 1000}, 0);
  ExpectNear(Apply(ViewSetup.InverseViewMatrix, {0, 0, 1000}), ToPoint(target), 0);
  ExpectWords({4096, 0, 4096, 0});
  EXPECT_EQ(ViewSetup.HeightRatio, Projection.FocalFactor / 50);
}

TEST_F(ViewSetupTest, TheWordsAreTruncatedTowardZero) {
  // Heading 0.8 / 0.6 (3276.8, -2457.6), pitch 5/13 and 12/13 (1575.4, -3780.9).
  const std::int32_t eye[3] = {0, 0, 0};
  // The horizontal distance is 500 and the full one 1300, hence the simple fractions. Rounding
  // down instead of truncating would give -2458 and -3781.
  const std::int32_t target[3] = {300, -1200, 400};
  SetViewFromEyeTarget(target, eye);
  EXPECT_FLOAT_EQ(ViewSetup.HeadingCos, 0.8f);
  EXPECT_FLOAT_EQ(ViewSetup.HeadingSin, 0.6f);
  EXPECT_FLOAT_EQ(ViewSetup.PitchCos, 5.0f / 13);
  EXPECT_FLOAT_EQ(ViewSetup.PitchSin, 12.0f / 13);
  ExpectWords({3276, -2457, 1575, -3780});
  ExpectNear(Apply(ViewSetup.ViewMatrix, ToPoint(target)), {0, 0, 1300}, 1e-2f);
  EXPECT_EQ(ViewSetup.HeightRatio, Projection.FocalFactor) << "an eye at height 0";
}

TEST_F(ViewSetupTest, AnyViewPutsTheTargetAheadAndItsInverseUndoesIt) {
  std::mt19937 random(17);
  std::uniform_int_distribution<std::int32_t> coordinate(-5000, 5000);
  for (int trial = 0; trial < 50; ++trial) {
    const std::int32_t eye[3] = {coordinate(random), coordinate(random), coordinate(random)};
    const std::int32_t target[3] = {coordinate(random), coordinate(random), coordinate(random)};
    SetViewFromEyeTarget(target, eye);
    const Point t = ToPoint(target), e = ToPoint(eye);
    const float distance = std::sqrt((t.x - e.x) * (t.x - e.x) + (t.y - e.y) * (t.y - e.y) +
                                     (t.z - e.z) * (t.z - e.z));
    // The matrix's translation terms run into the thousands, where neighbouring floats lie up to
    // nearly 0.001 apart. Positions therefore get 0.05, while the rotation elements below are held
    // to 1e-5.
    ExpectNear(Apply(ViewSetup.ViewMatrix, e), {0, 0, 0}, 0.05f);
    ExpectNear(Apply(ViewSetup.ViewMatrix, t), {0, 0, distance}, 0.05f);

    Matrix34 round_trip;
    MultiplyMatrix(round_trip, ViewSetup.InverseViewMatrix, ViewSetup.ViewMatrix);
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(round_trip.m[i], kIdentityMatrix34.m[i], 1e-5f) << i;
    for (int i = 9; i < 12; ++i) EXPECT_NEAR(round_trip.m[i], 0, 0.05f) << i;
    const Point p{123, -456, 789};
    ExpectNear(Apply(ViewSetup.InverseViewMatrix, Apply(ViewSetup.ViewMatrix, p)), p, 0.05f);
  }
}

TEST_F(ViewSetupTest, LookingStraightUpKeepsTheHeadingOfNoTurn) {
  const std::int32_t eye[3] = {5, 20, 5};
  const std::int32_t target[3] = {5, 120, 5};
  // Eye and target share x and z, so the heading falls back to cosine 1 and sine 0 instead of
  // dividing 0 by 0. The rise gives a pitch sine of -100 / 100.
  SetViewFromEyeTarget(target, eye);
  EXPECT_EQ(ViewSetup.HeadingCos, 1.0f);
  EXPECT_EQ(ViewSetup.HeadingSin, 0.0f);
  EXPECT_EQ(ViewSetup.PitchCos, 0.0f);
  EXPECT_EQ(ViewSetup.PitchSin, -1.0f);
  ExpectWords({4096, 0, 0, 4096});
  ExpectNear(Apply(ViewSetup.ViewMatrix, ToPoint(target)), {0, 0, 100}, 0);
}

TEST_F(ViewSetupTest, AnEyeOnItsTargetOnlyMovesTheWorld) {
  const std::int32_t eye[3] = {7, -3, 11};
  SetViewFromEyeTarget(eye, eye);
  ExpectWords({4096, 0, 4096, 0});
  // With both distances 0 neither rotation turns anything, and the last three elements hold the
  // whole move.
  const Matrix34 moved{{1, 0, 0, 0, 1, 0, 0, 0, 1, -7, 3, -11}};
  const Matrix34 back{{1, 0, 0, 0, 1, 0, 0, 0, 1, 7, -3, 11}};
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(ViewSetup.ViewMatrix.m[i], moved.m[i]) << i;
    EXPECT_EQ(ViewSetup.InverseViewMatrix.m[i], back.m[i]) << i;
  }
  EXPECT_EQ(ViewSetup.HeightRatio, Projection.FocalFactor / -3);
}

TEST_F(ViewSetupTest, TheHeightRatioIsWorkedFromTheCallersLens) {
  // Set before the call, which divides it by the eye's height: 1000 / 250 = 4.
  Projection.FocalFactor = 1000;
  const std::int32_t eye[3] = {0, 250, 0};
  const std::int32_t target[3] = {0, 0, 1000};
  SetViewFromEyeTarget(target, eye);
  EXPECT_EQ(ViewSetup.HeightRatio, 4.0f);
}

TEST_F(ViewSetupTest, PointsAtOppositeEndsOfTheWorldStayFinite) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  const std::int32_t eye[3] = {kMin, 0, 0};
  const std::int32_t target[3] = {kMax, 0, 0};
  // The x difference is 2^32 - 1, which would wrap to -1 in 32 bits and turn the heading round.
  // Its square still fits a float.
  SetViewFromEyeTarget(target, eye);
  EXPECT_FLOAT_EQ(ViewSetup.HeadingSin, 1.0f) << "the difference does not wrap to -1";
  ExpectWords({0, -4096, 4096, 0});
  for (const float element : ViewSetup.ViewMatrix.m) EXPECT_TRUE(std::isfinite(element));
}

}  // namespace
