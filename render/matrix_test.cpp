/*
 * Checks the product against its meaning, by moving points through a and then b, and against
 * itself when output and input share storage. The generators have fixed seeds, so a failure
 * repeats from run to run.
 */
#include "render/matrix.h"

#include <gtest/gtest.h>

#include <random>

#include "render/matrix_test_support.h"

namespace {

using Point = TestPoint;

Point Apply(const Matrix34& m, Point p) { return ApplyMatrix(m, p); }

Matrix34 RandomMatrix(std::mt19937& random) {
  std::uniform_real_distribution<float> value(-2.0f, 2.0f);
  Matrix34 m;
  for (float& element : m.m) element = value(random);
  return m;
}

// The two sides round in different orders. With elements up to 2 and coordinates up to 100,
// results can reach about 3600, where neighbouring floats lie about 0.00024 apart.
void ExpectSamePoint(Point a, Point b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
  EXPECT_NEAR(a.z, b.z, 1e-3f);
}

// Exact equality fits the aliasing tests: sharing storage must not change the arithmetic at all.
void ExpectSameMatrix(const Matrix34& a, const Matrix34& b) {
  for (int i = 0; i < 12; ++i) EXPECT_EQ(a.m[i], b.m[i]) << "element " << i;
}

TEST(Matrix, AProductAppliesTheLeftMatrixFirst) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> coordinate(-100.0f, 100.0f);
  for (int trial = 0; trial < 20; ++trial) {
    const Matrix34 a = RandomMatrix(random), b = RandomMatrix(random);
    Matrix34 ab;
    MultiplyMatrix(ab, a, b);
    const Point p{coordinate(random), coordinate(random), coordinate(random)};
    ExpectSamePoint(Apply(ab, p), Apply(b, Apply(a, p)));
  }
}

TEST(Matrix, TheProductMayBeWrittenOverEitherInput) {
  std::mt19937 random(11);
  const Matrix34 a = RandomMatrix(random), b = RandomMatrix(random);
  Matrix34 expected;
  MultiplyMatrix(expected, a, b);

  Matrix34 over_a = a;
  MultiplyMatrix(over_a, over_a, b);
  ExpectSameMatrix(over_a, expected);

  Matrix34 over_b = b;
  MultiplyMatrix(over_b, a, over_b);
  ExpectSameMatrix(over_b, expected);

  Matrix34 concatenated = a;
  ConcatMatrix(concatenated, b);
  ExpectSameMatrix(concatenated, expected);

  // Here the output and both inputs are one matrix.
  Matrix34 squared = a, expected_square;
  MultiplyMatrix(expected_square, a, a);
  ConcatMatrix(squared, squared);
  ExpectSameMatrix(squared, expected_square);
}

TEST(Matrix, TheIdentityChangesNothingOnEitherSide) {
  std::mt19937 random(3);
  const Matrix34 a = RandomMatrix(random);
  Matrix34 left, right;
  MultiplyMatrix(left, kIdentityMatrix34, a);
  MultiplyMatrix(right, a, kIdentityMatrix34);
  // Multiplying by 1 and adding zeros is exact in float, so no tolerance is needed.
  ExpectSameMatrix(left, a);
  ExpectSameMatrix(right, a);
}

}  // namespace
