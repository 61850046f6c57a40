#include "match/angles.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace fast_angle {
namespace {

constexpr double kTanEighthTurn = 0.41421356237309503;
constexpr double kQuarterPi = 0.78539816339744831;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kPi = 3.1415926535897931;

// The angle is base + sign x atan(u), u the reduced ratio: one row for each
// combination of the steeper axis, the upper half of the octant and the
// signs of x and z, so no branch depends on the direction.
struct Octant {
  double base, sign;
};
constexpr unsigned kSteep = 1, kUpper = 2, kNegativeX = 4, kNegativeZ = 8;
constexpr auto kOctants = [] {
  std::array<Octant, 16> rows{};
  for (unsigned k = 0; k < rows.size(); ++k) {
    Octant o{(k & kUpper) ? kQuarterPi : 0.0, 1.0};
    if (k & kSteep) o = {kHalfPi - o.base, -o.sign};
    if (k & kNegativeX) o = {kPi - o.base, -o.sign};
    if (k & kNegativeZ) o = {-o.base, -o.sign};
    rows[k] = o;
  }
  return rows;
}();

// The two below, kept in this file so that AngleOf has them inlined.
inline double EvaluatePolynomial(double u) {
  // Estrin's order: three short chains in place of one long one.
  const double w = u * u;
  const double w2 = w * w;
  const double low = kCoefficients[0] + kCoefficients[1] * w;
  const double middle = kCoefficients[2] + kCoefficients[3] * w;
  const double high = kCoefficients[4] + kCoefficients[5] * w;
  return u * (low + w2 * (middle + w2 * high));
}

inline double EvaluateAtan2(std::int32_t x, std::int32_t z) {
  // Every int32 is exact in a double, and so are the sums and differences
  // below, so the quotient's is the only rounding before the polynomial.
  const double ax = std::fabs(static_cast<double>(x));
  const double az = std::fabs(static_cast<double>(z));
  const double lo = std::min(ax, az);
  const double hi = std::max(ax, az);
  // lo / hi in 0..1; above tan(pi/8) the angle is pi/4 plus the angle of
  // (lo - hi) / (lo + hi), which lies in -tan(pi/8)..0. Both quotients are
  // taken at once and one kept by products with 0 and 1, which are exact.
  const bool upper = lo > kTanEighthTurn * hi;
  const auto take = static_cast<double>(upper);
  const double u = (lo / hi) * (1 - take) + ((lo - hi) / (lo + hi)) * take;
  const Octant& o = kOctants[(az > ax ? kSteep : 0u) | (upper ? kUpper : 0u) |
                             (x < 0 ? kNegativeX : 0u) | (z < 0 ? kNegativeZ : 0u)];
  return o.base + o.sign * EvaluatePolynomial(u);
}

}  // namespace

double Polynomial(double u) { return EvaluatePolynomial(u); }
double Atan2(std::int32_t x, std::int32_t z) { return EvaluateAtan2(x, z); }

}  // namespace fast_angle

std::int32_t LibraryAngleOf(std::int32_t x, std::int32_t z) {
  return static_cast<std::int32_t>(std::atan2(static_cast<double>(z), static_cast<double>(x)) *
                                   kAngleScale);
}

std::int32_t AngleOf(std::int32_t x, std::int32_t z) {
  if (x == 0 && z == 0) return 0;  // atan2(+0, +0) is +0
  // The library's scaled result lies well within kGuard of s. Truncation
  // only ever rises with its argument, so where it gives one whole number at
  // both ends of s -+ kGuard it gives that number to everything between.
  const double s = fast_angle::EvaluateAtan2(x, z) * kAngleScale;
  const auto below = static_cast<std::int32_t>(s - fast_angle::kGuard);
  const auto above = static_cast<std::int32_t>(s + fast_angle::kGuard);
  if (below == above) return below;
  return LibraryAngleOf(x, z);
}
