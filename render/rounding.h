// Rounding a float to the nearest integer with halves to even, as
// std::nearbyint does in the default rounding mode, without its library
// call: the packet set-up rounds every vertex of every primitive.
#pragma once

#include <cmath>
#include <cstdint>

// `v` must be a number within the 32-bit integer range.
inline std::int32_t RoundHalfEven(float v) {
  // From 2^23 on every float is whole; below it, adding 2^23 leaves no
  // fraction bits, so the sum is rounded to the nearest whole, halves to
  // even (2^23 is even), and taking 2^23 away again is exact.
  constexpr float kWhole = 8388608.0f;
  if (!(std::fabs(v) < kWhole)) return static_cast<std::int32_t>(v);
  const float rounded = v >= 0 ? (v + kWhole) - kWhole : (v - kWhole) + kWhole;
  return static_cast<std::int32_t>(rounded);
}
