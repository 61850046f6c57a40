// Directions, distances and headings shared by the whole match engine.
// Angles have 4096 units per turn; a facing is (cos, sin) x 4096 with the
// forward direction (cos, -sin) in (x, z). Every peer must compute these
// alike, so the floating-point formulas are kept exactly as they stand.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "match/angles.h"
#include "match/match_state.h"

// cos and sin of an angle times `factor`, truncated towards zero. The two use
// different constants for the turn, as the game always has.
std::int32_t CosOf(std::int32_t angle, double factor);
std::int32_t SinOf(std::int32_t angle, double factor);

// The small measures below run many times a figure each tick, so they are
// written here for the compiler to inline.

// A heading brought into 0..4095: adding whole turns leaves the low twelve
// bits as they are, so they are the answer for a negative heading too.
constexpr std::int32_t NormaliseHeading(std::int32_t heading) { return heading & 0xFFF; }
// (a - b) of two headings, wrapped into -2048..2048.
constexpr std::int32_t HeadingDifference(std::int32_t a, std::int32_t b) {
  std::int32_t diff = NormaliseHeading(a) - NormaliseHeading(b);
  if (diff > 2048) diff -= 4096;
  if (diff < -2048) diff += 4096;
  return diff;
}

// |dx| + |dz| - min(|dx|, |dz|) / 2.
inline std::int32_t OctagonalLength(std::int32_t dx, std::int32_t dz) {
  const std::int32_t a = std::abs(dx);
  const std::int32_t b = std::abs(dz);
  return a + b - ((a < b ? a : b) >> 1);
}
// The true length of (x, z), truncated towards zero.
inline std::int32_t TrueLength(std::int32_t x, std::int32_t z) {
  return static_cast<std::int32_t>(
      std::sqrt(static_cast<double>(x) * x + static_cast<double>(z) * z));
}
inline std::int32_t OctagonalDistance(const Point3& a, const Point3& b) {
  return OctagonalLength(a.x - b.x, a.z - b.z);
}

void GetDirectionTo(const Point3& to, const Point3& from, std::int16_t* out_cos,
                    std::int16_t* out_sin, std::int16_t* out_distance);
void FaceTarget(PlayerRecord& player);
void FacePoint(PlayerRecord& player, const Point3& point);
std::int32_t IsFacingWithin(const PlayerRecord& player, const Point3& point, std::int32_t heading,
                            std::int32_t* out_difference, std::int32_t limit);
std::int32_t ScaleByPitchLength(std::int32_t a, std::int32_t b);

// 32-bit products and sums wrap as the machine's do; written this way the
// wrap is defined behaviour.
constexpr std::int32_t Mul32(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

// -1, 0 or 1.
constexpr std::int32_t Sign(std::int32_t v) { return (v > 0) - (v < 0); }
// A value stored into one of the match's 16-bit words, keeping the low 16
// bits as the machine does.
constexpr std::int16_t Word(std::int32_t v) { return static_cast<std::int16_t>(v); }
