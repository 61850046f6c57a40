/*
 * Compares RoundHalfEven with std::nearbyint, on chosen values and then on long runs of
 * neighbouring floats of both signs. The two agree only in the default rounding mode.
 */
#include "render/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

std::int32_t Expected(float v) { return static_cast<std::int32_t>(std::nearbyint(v)); }

TEST(RoundHalfEven, MatchesTheLibraryAtHalvesAndAtTheEdgeOfWholeFloats) {
  // 8388608 is 2^23, where RoundHalfEven changes to a plain cast; 2147483520 is the largest float
  // that still fits a 32-bit integer.
  const float cases[] = {0.0f,        -0.0f,       0.5f,        1.5f,        2.5f,
                         -0.5f,       -1.5f,       -2.5f,       0.49999997f, -0.49999997f,
                         8388607.5f,  -8388607.5f, 8388608.0f,  -8388608.0f, 8388609.0f,
                         16777216.0f, -16777218.0f, 1.0e8f,     -1.0e8f,     2147483520.0f};
  for (float v : cases) EXPECT_EQ(RoundHalfEven(v), Expected(v)) << v;
}

// Every float of a range of bit patterns, so that no fraction between two
// wholes goes the wrong way.
TEST(RoundHalfEven, MatchesTheLibraryAcrossRunsOfConsecutiveFloats) {
  const float starts[] = {0.0f, 0.75f, 639.5f, 4095.5f, 65535.5f, 4194303.5f, 8388600.0f};
  for (float start : starts)
    for (float sign : {1.0f, -1.0f}) {
      std::uint32_t bits;
      const float first = start * sign;
      std::memcpy(&bits, &first, sizeof bits);
      // Adding 1 to the bits gives the next float away from zero, for either sign. From 8388600
      // the steps are 0.5, so 16 of them reach 2^23.
      for (int k = 0; k < 200000; ++k, ++bits) {
        float v;
        std::memcpy(&v, &bits, sizeof v);
        if (RoundHalfEven(v) != Expected(v)) {
          ADD_FAILURE() << "differs at " << v;
          break;
        }
      }
    }
}

}  // namespace
