// AngleOf must give the library's answer for every direction the engine can
// pass: int16 differences of positions, facings, and 32-bit products. These
// tests prove the polynomial's bound and then compare the two over a dense
// grid, the axes and diagonals, tens of millions of seeded pairs and the
// directions whose angles sit at a hair's breadth from a whole number.
#include "match/angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace {

constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// The polynomial and its first two derivatives, in long double.
struct Derivatives {
  long double value = 0, first = 0, second = 0;
};
Derivatives PolynomialAt(long double u) {
  Derivatives d;
  long double power = 1;  // u^(2k)
  for (std::size_t k = 0; k < std::size(fast_angle::kCoefficients); ++k) {
    const long double c = fast_angle::kCoefficients[k];
    const auto n = static_cast<long double>(2 * k + 1);
    d.value += c * power * u;
    d.first += c * n * power;
    if (k > 0) d.second += c * n * (n - 1) * power / u;
    power *= u * u;
  }
  return d;
}

// Sampled every h, a function whose derivative is bounded by m lies within
// h/2 x m of its largest sample: so the error e = p - atan is bounded by its
// samples, |e'| by its own samples and a crude bound on |e''|.
TEST(AnglesTest, ThePolynomialStaysWithinItsBound) {
  constexpr int kSamples = 1 << 20;
  const long double reach = fast_angle::kReach;
  const long double h = reach / kSamples;
  // |p''| from the coefficients' sizes, |atan''| = 2u / (1 + u^2)^2 <= 0.65.
  long double second_bound = 0.65L;
  for (std::size_t k = 1; k < std::size(fast_angle::kCoefficients); ++k) {
    const auto n = static_cast<long double>(2 * k + 1);
    second_bound += std::fabs(static_cast<long double>(fast_angle::kCoefficients[k])) * n *
                    (n - 1) * std::pow(reach, static_cast<long double>(2 * k - 1));
  }
  long double largest_error = 0, largest_slope = 0, largest_rounding = 0;
  for (int i = 0; i <= kSamples; ++i) {
    const long double u = h * i;
    const Derivatives p = PolynomialAt(u);
    largest_error = std::fmax(largest_error, std::fabs(p.value - std::atan(u)));
    largest_slope = std::fmax(largest_slope, std::fabs(p.first - 1 / (1 + u * u)));
    // The double evaluation strays from the exact polynomial by roundings.
    const auto du = static_cast<double>(u);
    largest_rounding = std::fmax(
        largest_rounding,
        std::fabs(fast_angle::Polynomial(du) - PolynomialAt(static_cast<long double>(du)).value));
  }
  const long double slope_bound = largest_slope + h / 2 * second_bound;
  const long double bound = largest_error + h / 2 * slope_bound;
  EXPECT_LT(bound, fast_angle::kPolynomialError);
  EXPECT_LT(largest_rounding, 1e-15L);
  // The polynomial is odd, so the negative half holds alike.
  EXPECT_EQ(fast_angle::Polynomial(-0.3), -fast_angle::Polynomial(0.3));
}

// Seeded pairs, the same on every run.
struct PairSource {
  std::uint64_t state;
  std::uint64_t Next() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }
};

TEST(AnglesTest, TheFastAngleStaysWithinItsBoundInEveryOctant) {
  PairSource source{7};
  long double largest = 0;
  for (int i = 0; i < 1'000'000; ++i) {
    const std::uint64_t r = source.Next();
    // z at every scale and of either sign beside a full-size x.
    const auto x = static_cast<std::int32_t>(static_cast<std::uint32_t>(r));
    const auto z = static_cast<std::int32_t>(static_cast<std::uint32_t>(r >> 32)) >> (i & 31);
    if (x == 0 && z == 0) continue;
    const long double truth = std::atan2(static_cast<long double>(z), static_cast<long double>(x));
    largest = std::fmax(largest, std::fabs(fast_angle::Atan2(x, z) - truth));
  }
  EXPECT_LT(largest, fast_angle::kAtan2Error);
}

// The pair of the first difference and how many there were.
struct Differences {
  std::int64_t count = 0;
  std::int32_t x = 0, z = 0;
  void Check(std::int32_t px, std::int32_t pz) {
    if (AngleOf(px, pz) == LibraryAngleOf(px, pz)) return;
    if (count++ == 0) x = px, z = pz;
  }
};

void ExpectNone(const Differences& d, const char* where) {
  EXPECT_EQ(d.count, 0) << where << ": first at x " << d.x << ", z " << d.z << ": fast "
                        << AngleOf(d.x, d.z) << ", library " << LibraryAngleOf(d.x, d.z);
}

TEST(AnglesTest, EveryDirectionOfADenseGridMatchesTheLibrary) {
  constexpr std::int32_t kReach = 2048;
  Differences d;
  for (std::int32_t x = -kReach; x <= kReach; ++x) {
    for (std::int32_t z = -kReach; z <= kReach; ++z) d.Check(x, z);
  }
  ExpectNone(d, "grid");
}

TEST(AnglesTest, TheAxesAndDiagonalsMatchTheLibrary) {
  Differences d;
  const auto along = [&d](std::int64_t v) {
    const auto a = static_cast<std::int32_t>(v);
    const auto b = static_cast<std::int32_t>(v == kInt32Min ? v : -v);
    for (const auto& [x, z] : {std::pair{a, 0}, {0, a}, {a, a}, {a, b}}) d.Check(x, z);
    // One step off the diagonals, where the reduction changes sides.
    if (v > kInt32Min + 1 && v < kInt32Max - 1) {
      for (const auto& [x, z] : {std::pair{a, a + 1}, {a + 1, a}, {a, -a - 1}, {-a - 1, a}}) {
        d.Check(x, z);
      }
    }
  };
  for (std::int64_t v = -32768; v <= 32767; ++v) along(v);
  // Every power of two of the 32-bit range, and its neighbours.
  for (int bit = 15; bit < 31; ++bit) {
    for (std::int64_t off = -2; off <= 2; ++off) {
      along((std::int64_t{1} << bit) + off);
      along(-(std::int64_t{1} << bit) + off);
    }
  }
  along(kInt32Min);
  along(kInt32Max);
  ExpectNone(d, "axes and diagonals");
}

TEST(AnglesTest, SeededPairsOverTheWholeRangeMatchTheLibrary) {
  constexpr int kPairs = 16'000'000;
  PairSource source{20240607};
  Differences int16s, int32s, mixed;
  for (int i = 0; i < kPairs; ++i) {
    const std::uint64_t r = source.Next();
    const auto lo = static_cast<std::uint32_t>(r);
    const auto hi = static_cast<std::uint32_t>(r >> 32);
    // Positions' differences and facings: any int16 pair.
    int16s.Check(static_cast<std::int16_t>(lo), static_cast<std::int16_t>(hi));
    // Velocities and products: any 32-bit pair.
    int32s.Check(static_cast<std::int32_t>(lo), static_cast<std::int32_t>(hi));
    // Each side at its own scale, so the two differ by up to 2^31.
    mixed.Check(static_cast<std::int32_t>(lo) >> (hi & 31),
                static_cast<std::int32_t>(hi) >> ((lo >> 8) & 31));
  }
  ExpectNone(int16s, "int16 pairs");
  ExpectNone(int32s, "int32 pairs");
  ExpectNone(mixed, "mixed scales");
}

// Directions whose scaled angle lies a hair above or below a whole number,
// in every half-quadrant, found by searching the int16 square and seeded
// 32-bit pairs. The expected values are the library's.
TEST(AnglesTest, AnglesAtAHairFromAWholeNumberTakeTheLibrarysSide) {
  struct Case {
    std::int32_t x, z, expected;
  } cases[] = {
      {13932, 4721, 213},                 // 213.000000008
      {11301, 7180, 368},                 // 368.999999972
      {9248, 13931, 642},                 // 642.000000030
      {-3476, 12273, 1203},               // 1203.999999905
      {-14006, 5629, 1799},               // 1799.000000051
      {-14038, -7814, -1716},             // -1716.999999961
      {-10396, -6857, -1668},             // -1668.000000041
      {10593, -15088, -625},              // -625.000000004
      {6405, -4097, -370},                // -370.999999974
      {2825, -26, -5},                    // -5.999999983
      {2993, 581, 125},                   // 125.000000139
      {-1902560956, 140726930, 2000},     // 2000.000000013
      {-655411164, 2058767050, 1225},     // 1225.000000000207
      {1274966970, 1939898533, 645},      // 645.000000015
      {-300139572, -674547434, -1297},    // -1297.000000013
      {465253183, -1881166679, -865},     // -865.999999985
      {1200747106, -2119272397, -688},    // -688.000000002
  };
  int carried = 0;  // cases the polynomial alone, truncated, would get wrong
  for (const Case& c : cases) {
    EXPECT_EQ(LibraryAngleOf(c.x, c.z), c.expected) << c.x << ", " << c.z;
    EXPECT_EQ(AngleOf(c.x, c.z), c.expected) << c.x << ", " << c.z;
    carried += static_cast<std::int32_t>(fast_angle::Atan2(c.x, c.z) * kAngleScale) != c.expected;
  }
  // The table reaches where only the guard keeps the answer right.
  EXPECT_GE(carried, 10);
}

TEST(AnglesTest, TheAxesGiveTheLibrarysQuarterTurns) {
  EXPECT_EQ(AngleOf(0, 0), 0);
  EXPECT_EQ(AngleOf(5, 0), 0);
  EXPECT_EQ(AngleOf(-5, 0), 2048);  // atan2(+0, -5) is +pi
  EXPECT_EQ(AngleOf(0, 5), 1024);
  EXPECT_EQ(AngleOf(0, -5), -1024);
  EXPECT_EQ(AngleOf(kInt32Min, kInt32Min), -1536);
  EXPECT_EQ(AngleOf(kInt32Max, 1), 0);
}

}  // namespace
