/*
 * Checks the angle lookup, matrix builders, view transform, model edits, rounding and random draws
 * against hand-worked values and against properties such as orthonormal rows. Before each fixture
 * test the session's sine table is refilled and the scene, view and transform blocks are reset, so
 * the tests can run in any order. Model tests edit a vertex list they own through a Model that
 * points into it. Comparisons are exact where the arithmetic is, with a tolerance where rounding
 * enters.
 */
#include "scene/scene_maths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "host/testkit/testkit.h"
#include "match/session_words.h"
#include "render/view_setup.h"
#include "scene/models.h"
#include "scene/transform.h"

namespace {

constexpr float kPi = 3.14159265358979f;
// Same value as the constant inside scene_maths.cpp, which its unnamed namespace hides, so a test
// can form the very same double product as SineIndexOf.
constexpr double kStepsPerRadian = 651.8986231636245;

// Fills kCosineOffset entries beyond the full circle, because the lookup reads a cosine at index +
// kCosineOffset without masking again; the highest indices would otherwise read unfilled entries.
void FillSineTable() {
  for (int i = 0; i < kSineTableEntries + kCosineOffset; ++i)
    MatchSession.SinTable[i] =
        static_cast<float>(std::sin(i * 6.283185307179586 / kSineTableEntries));
  MatchSession.CosTable = MatchSession.SinTable + kCosineOffset;
}

// Exact comparison, yet 0 and -0 count as equal. That matters for zero angles, where element 6 is
// worked out as -s1 and comes out as -0.
void ExpectSameMatrix(const Matrix34& a, const Matrix34& b) {
  for (int i = 0; i < 12; ++i) EXPECT_EQ(a.m[i], b.m[i]) << "element " << i;
}

// A model over its own vertex list, outside the pool.
struct ModelFixture {
  // The model borrows the vector's buffer, so edits show up in vertices and the list must not grow
  // or be replaced while the model is in use.
  explicit ModelFixture(std::vector<SceneVertex> list) : vertices(std::move(list)) {
    model.vertices = vertices.data();
    model.vertex_count = static_cast<std::uint32_t>(vertices.size());
  }
  std::vector<SceneVertex> vertices;
  Model model;
};

// Leaves w out; tests that care about the fourth word check it themselves.
void ExpectVertex(const SceneVertex& v, float x, float y, float z) {
  EXPECT_EQ(v.x, x);
  EXPECT_EQ(v.y, y);
  EXPECT_EQ(v.z, z);
}

class SceneMathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FillSineTable();
    // Puts the random state back to 0, the start that the expected draws below are worked out
    // from.
    SceneMaths = {};
    ViewSetup = {};
    Transform = {};
  }
};

// --- angles and the sine table ---------------------------------------------

TEST_F(SceneMathsTest, AnglesFallOnTheNearestStepOfTheCircle) {
  // Worked through: 4 pi + pi / 2 is 9216 steps, which leaves 1024 after two turns of 4096; -pi /
  // 2 is -1024, and -1024 & 4095 is 3072.
  struct Case {
    float radians;
    std::int32_t index;
  } const cases[] = {
      {0.0f, 0},           {-0.0f, 0},
      {kPi / 2, 1024},     {kPi, 2048},
      {2 * kPi, 0},        {-kPi / 2, 3072},
      {-2 * kPi, 0},       {4 * kPi + kPi / 2, 1024},
      {0.000766f, 0},      {0.000768f, 1},  // either side of half a step (0.000767)
      {-0.000766f, 0},     {-0.000768f, 4095},
  };
  for (const Case& c : cases) EXPECT_EQ(SineIndexOf(c.radians), c.index) << c.radians;
}

TEST_F(SceneMathsTest, AHalfStepRoundsToTheEvenStep) {
  // Past 2^51 steps the double product lands on halves: look for one just
  // above an even step, where rounding half away would go one further.
  float angle = static_cast<float>(std::ldexp(1.0, 51) / kStepsPerRadian);
  double steps = 0;
  // Doubles between 2^51 and 2^52 lie half a step apart, so each product has a fraction of 0 or
  // 0.5. Neighbouring floats here are 2^18 apart, about 1.7e8 steps, so even 100000 tries stay
  // below 2^52.
  for (int tries = 0; tries < 100000; ++tries) {
    steps = static_cast<double>(angle) * kStepsPerRadian;
    const double whole = std::floor(steps);
    if (steps - whole == 0.5 && std::fmod(whole, 2.0) == 0.0) break;
    angle = std::nextafter(angle, std::numeric_limits<float>::infinity());
  }
  const double whole = std::floor(steps);
  // Without a true half the checks below would say nothing about ties.
  ASSERT_EQ(steps - whole, 0.5);
  const auto even = static_cast<std::int32_t>(std::fmod(whole, 4096.0));
  EXPECT_EQ(SineIndexOf(angle), even);
  // The mask covers even = 0, where 4096 - 0 has to come back to 0 and not 4096.
  EXPECT_EQ(SineIndexOf(-angle), (4096 - even) & 4095);
}

TEST_F(SceneMathsTest, NegativeAndHugeAnglesKeepTheirPlaceOnTheCircle) {
  std::mt19937 random(5);
  std::uniform_real_distribution<float> angle(0.0f, 1e30f);
  for (int trial = 0; trial < 200; ++trial) {
    // The first hundred angles reach about 1e6 radians, whose step count still fits int32; the
    // rest reach 1e30, where only the floating-point remainder keeps the place.
    const float a = trial < 100 ? angle(random) / 1e24f : angle(random);
    const std::int32_t index = SineIndexOf(a);
    ASSERT_GE(index, 0);
    ASSERT_LE(index, 4095);
    // Rounding to even is symmetric about zero, so the negative angle lands on the mirrored step:
    // index 1 pairs with 4095.
    EXPECT_EQ(SineIndexOf(-a), (4096 - index) & 4095) << a;
  }
  // Beyond the circle's arithmetic there is no angle: the first step.
  EXPECT_EQ(SineIndexOf(std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_EQ(SineIndexOf(std::numeric_limits<float>::infinity()), 0);
  EXPECT_EQ(SineIndexOf(-std::numeric_limits<float>::infinity()), 0);
}

// --- matrices from angles ------------------------------------------------------

TEST_F(SceneMathsTest, NoTurnIsTheIdentityAndAWholeTurnIsNoTurn) {
  Matrix34 zero, whole_turns;
  MatrixFromAngles(0, 0, 0, 1.0f, zero);
  ExpectSameMatrix(zero, kIdentityMatrix34);
  MatrixFromAngles(2 * kPi, -2 * kPi, 2 * kPi, 1.0f, whole_turns);
  ExpectSameMatrix(whole_turns, zero);
  // Only zero angles suit an exact check here: the float 2 * kPi is not quite a whole turn, so its
  // true sine is a tiny nonzero number.
  Matrix34 exact;
  MatrixFromAnglesExact(0, 0, 0, 1.0f, exact);
  ExpectSameMatrix(exact, kIdentityMatrix34);
}

TEST_F(SceneMathsTest, AQuarterTurnOfEachAngleMovesTheAxesAsExpected) {
  // Where (1, 0, 0), (0, 1, 0) and (0, 0, 1) go: the rows of the matrix.
  struct Case {
    float a0, a1, a2;
    float rows[9];
  } const cases[] = {
      {kPi / 2, 0, 0, {1, 0, 0, 0, 0, -1, 0, 1, 0}},
      {0, kPi / 2, 0, {0, 0, 1, 0, 1, 0, -1, 0, 0}},
      {0, 0, kPi / 2, {0, -1, 0, 1, 0, 0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    Matrix34 m;
    MatrixFromAngles(c.a0, c.a1, c.a2, 1.0f, m);
    // The tolerance is needed because a table cosine of a quarter turn is a tiny remainder of the
    // double sine, not a clean 0.
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(m.m[i], c.rows[i], 1e-6f) << c.a0 << c.a1 << c.a2;
    for (int i = 9; i < 12; ++i) EXPECT_EQ(m.m[i], 0.0f);
  }
}

TEST_F(SceneMathsTest, EveryAngleMatrixIsATrueRotation) {
  // Orthonormal rows and determinant +1 catch a slip in any of the nine
  // products.
  std::mt19937 random(9);
  std::uniform_real_distribution<float> angle(-7.0f, 7.0f);
  for (int trial = 0; trial < 50; ++trial) {
    const float a0 = angle(random), a1 = angle(random), a2 = angle(random);
    // Both builders must pass. Snapping to the table changes the angle slightly but takes sine and
    // cosine from the same step, so the rows stay orthonormal.
    for (const bool exact : {false, true}) {
      Matrix34 m;
      if (exact) MatrixFromAnglesExact(a0, a1, a2, 1.0f, m);
      else MatrixFromAngles(a0, a1, a2, 1.0f, m);
      const float* r = m.m;
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
          const float dot = r[i * 3] * r[j * 3] + r[i * 3 + 1] * r[j * 3 + 1] +
                            r[i * 3 + 2] * r[j * 3 + 2];
          EXPECT_NEAR(dot, i == j ? 1.0f : 0.0f, 1e-5f) << i << j;
        }
      // Orthonormal rows alone would also allow a mirrored matrix, whose determinant is -1.
      const float det = r[0] * (r[4] * r[8] - r[5] * r[7]) - r[1] * (r[3] * r[8] - r[5] * r[6]) +
                        r[2] * (r[3] * r[7] - r[4] * r[6]);
      EXPECT_NEAR(det, 1.0f, 1e-5f);
    }
  }
}

TEST_F(SceneMathsTest, TheExactBuilderDoesNotSnapToTheTable) {
  Matrix34 looked_up, exact;
  MatrixFromAngles(0.0007f, 0, 0, 1.0f, looked_up);  // below half a step: step 0
  MatrixFromAnglesExact(0.0007f, 0, 0, 1.0f, exact);
  ExpectSameMatrix(looked_up, kIdentityMatrix34);
  // A turn about x alone: rows (1, 0, 0), (0, c0, -s0), (0, s0, c0).
  const double angle = 0.0007f;
  const float s0 = static_cast<float>(std::sin(angle)), c0 = static_cast<float>(std::cos(angle));
  // With s1 and s2 at 0 and c1 and c2 at 1 the products add no rounding, so these elements can be
  // compared exactly.
  const float rows[9] = {1, 0, 0, 0, c0, -s0, 0, s0, c0};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(exact.m[i], rows[i]) << i;
}

TEST_F(SceneMathsTest, TheScalesMultiplyWholeRows) {
  Matrix34 plain, row1_doubled, scaled;
  MatrixFromAngles(0.4f, -1.3f, 2.2f, 1.0f, plain);
  MatrixFromAngles(0.4f, -1.3f, 2.2f, 2.0f, row1_doubled);
  MatrixFromAnglesScaled(0.4f, -1.3f, 2.2f, 4.0f, 0.5f, -2.0f, scaled);
  // Powers of two scale a float without rounding, so scaling before the round to float, as
  // BuildRotation does, equals scaling the rounded element. A factor such as 3 could differ in the
  // last bit.
  const float factor[3] = {4.0f, 0.5f, -2.0f};
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(row1_doubled.m[i], (i / 3 == 1 ? 2.0f : 1.0f) * plain.m[i]) << i;
    EXPECT_EQ(scaled.m[i], factor[i / 3] * plain.m[i]) << i;
  }
}

// --- the point through the view --------------------------------------------

TEST_F(SceneMathsTest, APointThroughTheViewLandsInTheSharedResult) {
  // An asymmetric turn shows which way the matrix is read: points are row vectors, so (1, 2, 3)
  // gives (7, 22, 31), where the transposed reading would give (13, 22, 29).
  ViewSetup.ViewMatrix = Matrix34{{0, 0, 1, 0, 1, 0, -1, 0, 0, 10, 20, 30}};
  const float point[3] = {1, 2, 3};
  const float* result = TransformPointToView(point);
  EXPECT_EQ(result, Transform.PointResult);
  EXPECT_EQ(result[0], -3 + 10.0f);
  EXPECT_EQ(result[1], 2 + 20.0f);
  EXPECT_EQ(result[2], 1 + 30.0f);
  const float other[3] = {0, 0, 0};
  TransformPointToView(other);
  EXPECT_EQ(result[0], 10.0f) << "the next call overwrites the result";
}

// --- model edits ---------------------------------------------------------------

TEST_F(SceneMathsTest, ScalesAreIn4096thsAndLeaveThePartWordAlone) {
  ModelFixture fixture({{4096, -100, 3, 7}, {1, 2, -8192, 9}});
  // Factors of 0.5, 3 and -1. The second x becomes 1 x 2048 / 4096 = 0.5, so scaling keeps
  // fractions, unlike a turn.
  ScaleModel(fixture.model, 2048, 4096 * 3, -4096);
  ExpectVertex(fixture.vertices[0], 2048, -300, -3);
  ExpectVertex(fixture.vertices[1], 0.5f, 6, 8192);
  EXPECT_EQ(fixture.vertices[0].w, 7);
  EXPECT_EQ(fixture.vertices[1].w, 9);
}

TEST_F(SceneMathsTest, AMoveMirrorsTheDepthAxis) {
  ModelFixture fixture({{1, 2, 3, 0}, {-4, 0.5f, -6, 0}});
  // A move by nothing still negates z, so it is not a no-op. The next move starts from that
  // result: 100 - (-3) = 103 and 100 - 6 = 94.
  TranslateModel(fixture.model, 0, 0, 0);
  ExpectVertex(fixture.vertices[0], 1, 2, -3);
  ExpectVertex(fixture.vertices[1], -4, 0.5f, 6);
  TranslateModel(fixture.model, 10, -20, 100);
  ExpectVertex(fixture.vertices[0], 11, -18, 103);
  ExpectVertex(fixture.vertices[1], 6, -19.5f, 94);
}

TEST_F(SceneMathsTest, AMirrorNegatesOneAxisAndNoneForAnUnknownOne) {
  ModelFixture fixture({{1, 2, 3, 4}});
  // The mirrors build up on one vertex, so each check also proves that earlier axes were left as
  // they were.
  MirrorModel(fixture.model, 0);
  ExpectVertex(fixture.vertices[0], -1, 2, 3);
  MirrorModel(fixture.model, 1);
  ExpectVertex(fixture.vertices[0], -1, -2, 3);
  MirrorModel(fixture.model, 2);
  ExpectVertex(fixture.vertices[0], -1, -2, -3);
  MirrorModel(fixture.model, 3);
  MirrorModel(fixture.model, -1);
  ExpectVertex(fixture.vertices[0], -1, -2, -3);
  EXPECT_EQ(fixture.vertices[0].w, 4);
}

TEST_F(SceneMathsTest, ATurnBakesWholeNumbers) {
  // A quarter turn about y after the fractions are cut away.
  ModelFixture about_y({{100.7f, 7.9f, -3.2f, 0}, {-0.9f, 0, 250, 0}});
  // The cut vertex (100, 7, -3) turns to x = -z = 3 and z = x = 100.
  RotateModelVertices(about_y.model, 1, kPi / 2);
  ExpectVertex(about_y.vertices[0], 3, 7, 100);
  ExpectVertex(about_y.vertices[1], -250, 0, 0);

  // An eighth turn about z: 11 x 0.7071 = 7.78 rounds up, -7.78 is cut
  // toward zero. Any axis number past 1 turns about z.
  ModelFixture about_z({{11, 0, 5, 0}});
  RotateModelVertices(about_z.model, 7, kPi / 4);
  ExpectVertex(about_z.vertices[0], 8, -7, 5);
}

TEST_F(SceneMathsTest, ATurnKeepsSixteenBitsOfHugeAndBrokenVertices) {
  // 40000 wraps to 16 bits; a value beyond 32 bits saturates there first
  // (0x7fffffff keeps 0xffff, -2^31 keeps 0); NaN counts as 0.
  ModelFixture fixture({{40000, 1e10f, -1e10f, 0},
                        {std::numeric_limits<float>::quiet_NaN(), -32769, 32767.9f, 0}});
  // A zero turn is the identity, so the results show the 16-bit conversion alone: 40000 - 65536 =
  // -25536, and -32769 wraps to 32767.
  RotateModelVertices(fixture.model, 0, 0);
  ExpectVertex(fixture.vertices[0], -25536, -1, 0);
  ExpectVertex(fixture.vertices[1], 0, 32767, 32767);
}

// --- rounding ------------------------------------------------------------------

TEST(RoundToWhole, RoundsUpFromAHalfAndCutsNegativesTowardZero) {
  // A negative value minus its truncation is never above 0, so it cannot reach the half that
  // rounds up. Infinity and NaN make that difference NaN, fail the comparison and are settled by
  // saturation.
  struct Case {
    float value;
    std::int32_t whole;
  } const cases[] = {
      {2.5f, 3},
      {-2.7f, -2},
      {0.49f, 0},
      {-0.5f, 0},
      {-0.0f, 0},
      {2.4999998f, 2},
      {-3.0f, -3},
      {7.0f, 7},
      {8388607.5f, 8388608},
      {2147483520.0f, 2147483520},  // the largest float below 2^31
      {2147483648.0f, std::numeric_limits<std::int32_t>::max()},
      {1e20f, std::numeric_limits<std::int32_t>::max()},
      {-2147483648.0f, std::numeric_limits<std::int32_t>::min()},
      {-1e20f, std::numeric_limits<std::int32_t>::min()},
      {std::numeric_limits<float>::infinity(), std::numeric_limits<std::int32_t>::max()},
      {std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(RoundToWhole(c.value), c.whole) << c.value;
}

// --- the scene's random numbers ---------------------------------------------

TEST_F(SceneMathsTest, TheRandomStateDoublesAndTapsWithoutACarry) {
  // A zero state does not stick, because the taps are mixed in whenever bit 31 was clear. First
  // draw: the low half 0x2b45 is 11077, times 101 is 1118777, and the high half of that is 17.
  struct Step {
    std::uint32_t state;
    std::int32_t result;  // of n = 100
  } const steps[] = {
      {0x1d872b45, 17},
      {0x26897dcf, 49},
      {0x5095d0db, 82},
      {0xbcac8af3, 54},
      {0x795915e6, 8},  // bit 31 carried out: doubled only
  };
  for (const Step& step : steps) {
    EXPECT_EQ(SceneRandom(100), step.result);
    EXPECT_EQ(SceneMaths.SceneRandomState, step.state);
  }
}

TEST_F(SceneMathsTest, RandomNumbersStayWithinTheirRange) {
  for (const std::int32_t n : {0, 1, 9, 255, 65534}) {
    std::int32_t largest = 0;
    for (int draw = 0; draw < 5000; ++draw) {
      const std::int32_t r = SceneRandom(n);
      ASSERT_GE(r, 0);
      ASSERT_LE(r, n);
      largest = std::max(largest, r);
    }
    // Guards against draws bunched at the bottom. Integer division makes it loose for small n: the
    // bound is 0 for n = 1 and 8 for n = 9.
    EXPECT_GE(largest, n * 9 / 10) << n;
  }
  // The top of the range at n = 65534 is reachable: a low half of 0xffff.
  SceneMaths.SceneRandomState = 0x00006a5d;  // doubled 0xd4ba, tapped 0x1d87ffff
  // 65535 x 65535 is 0xfffe0001, which still fits 32 bits, and its high half is 65534.
  EXPECT_EQ(SceneRandom(65534), 65534);
  EXPECT_EQ(SceneMaths.SceneRandomState, 0x1d87ffffu);
}

TEST_F(SceneMathsTest, ARangeBeyondSixteenBitsIsFatal) {
  testkit::TempDir dir;
  testkit::ScopedCurrentDir here(dir.path());
  for (const std::int32_t n : {65535, 70000, -2}) {
    // The draw runs in a child process, so its exit does not end the test run; the message is then
    // read back from debug.txt in the temporary current directory.
    EXPECT_EXIT(SceneRandom(n), ::testing::ExitedWithCode(1), "") << n;
    std::string report;
    ASSERT_TRUE(testkit::ReadFile(dir / "debug.txt", report));
    EXPECT_NE(report.find("Scene random range"), std::string::npos) << report;
  }
}

}  // namespace
