// The heading of a direction, as every peer must compute it: the C library's
// atan2 scaled to the game's 4096-unit turn and truncated towards zero. The
// library is slow, so a polynomial answers first and hands over to it only
// where its own error could carry the result across a whole number; the
// answer is the library's in every case.
#pragma once

#include <cstdint>

// The game's own scale from radians to heading units (not 4096 / 2 pi).
inline constexpr double kAngleScale = 651.9414817325996;

// atan2(z, x) x kAngleScale truncated towards zero, as the library gives it.
std::int32_t AngleOf(std::int32_t x, std::int32_t z);
// The same through the library alone: what AngleOf must match bit for bit.
std::int32_t LibraryAngleOf(std::int32_t x, std::int32_t z);

// The fast half, open to the tests that prove it.
namespace fast_angle {

// atan(u) ~ u x q(u^2) on |u| <= kReach, c0 first.
inline constexpr double kCoefficients[] = {
    0.9999999993711187,  -0.33333306889264686, 0.19998182836956852,
    -0.14239528886010897, 0.10569800588520624, -0.06026232410265626};
// The reduction leaves |u| <= tan(pi/8); a little more is covered.
inline constexpr double kReach = 0.41422;
// |u q(u^2) - atan(u)| on |u| <= kReach, with the coefficients as stored:
// 2.27e-10 at its worst (the test proves the bound).
inline constexpr double kPolynomialError = 2.5e-10;
// Beside the polynomial, Atan2 rounds its quotient, the polynomial's steps,
// its octant's base (a sum of pi/4, pi/2 and pi) and the one addition of
// it; each costs an ulp or so of pi, 1e-14 in all at the most.
inline constexpr double kAtan2Error = kPolynomialError + 1e-14;
// A scaled result nearer than this to a whole number other than 0 goes to
// the library. The library's own error (an ulp or two, 1e-15) and the
// roundings of the products by kAngleScale and of the margin's ends (1e-12
// in all) are far inside it.
inline constexpr double kGuard = 1.0 / 4096;
static_assert(kAtan2Error * kAngleScale * 1000 < kGuard, "the guard keeps a thousandfold margin");

// The polynomial alone, u q(u^2).
double Polynomial(double u);
// atan2(z, x) within kAtan2Error of the true angle; (x, z) not both 0.
double Atan2(std::int32_t x, std::int32_t z);

}  // namespace fast_angle
