/*
 * Turns angles into scaled cosines and sines, and pairs of points into a facing and a distance in
 * the x-z plane. GetDirectionTo does the work for FaceTarget and FacePoint, which pass it the
 * player's own facing fields to overwrite. Results are truncated to integers, so rounding in the
 * constants can show.
 */
#include "match/geometry.h"

#include <cmath>
#include <cstdlib>

#include "match/pitch_dimensions.h"
#include "match/player_movement.h"

namespace {

constexpr double kCosTurn = 6.2831854;
constexpr double kCosUnit = 0.000244140625;
constexpr double kSinUnit = 0.0007669904052734375;

}  // namespace

std::int32_t CosOf(std::int32_t angle, double factor) {
  return static_cast<std::int32_t>(std::cos(angle * kCosUnit * kCosTurn) * factor);
}

std::int32_t SinOf(std::int32_t angle, double factor) {
  return static_cast<std::int32_t>(std::sin(2 * angle * kSinUnit) * factor);
}

void GetDirectionTo(const Point3& to, const Point3& from, std::int16_t* out_cos,
                    std::int16_t* out_sin, std::int16_t* out_distance) {
  // The differences are taken in 16 bits, as the positions are.
  const std::int32_t dx = static_cast<std::int16_t>(to.x - from.x);
  const std::int32_t dz = static_cast<std::int16_t>(to.z - from.z);
  // The sum is exact: two differences of -32768 give 2^31, one past what 32
  // bits hold.
  std::int32_t d = static_cast<std::int32_t>(
      std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dz) * dz));
  // The truncated length can make a component too large for a unit direction: dx = dz = 1 gives d
  // = 1, hence 4096 and -4096.
  if (d != 0) {
    *out_cos = static_cast<std::int16_t>((dx * 4096) / d);
    *out_sin = static_cast<std::int16_t>(-((dz * 4096) / d));
  } else {
    // Coincident points report 1, so the distance written lies in 1..32000.
    d = 1;
  }
  *out_distance = static_cast<std::int16_t>(d > 32000 ? 32000 : d);
}

void FaceTarget(PlayerRecord& player) {
  std::int16_t distance = 0;
  GetDirectionTo(player.target, player.position, &player.facing_cos, &player.facing_sin, &distance);
  // Runs after the new facing is stored, and also when the target is already reached.
  UpdatePlayerVelocity(player);
}

void FacePoint(PlayerRecord& player, const Point3& point) {
  std::int16_t distance = 0;
  GetDirectionTo(point, player.position, &player.facing_cos, &player.facing_sin, &distance);
}

std::int32_t IsFacingWithin(const PlayerRecord& player, const Point3& point, std::int32_t heading,
                            std::int32_t* out_difference, std::int32_t limit) {
  const std::int32_t a = AngleOf(point.x - player.position.x, point.z - player.position.z);
  const std::int32_t diff = HeadingDifference(heading, a);
  *out_difference = diff;
  // The limit is exclusive.
  return std::abs(diff) < limit ? 1 : 0;
}

std::int32_t ScaleByPitchLength(std::int32_t a, std::int32_t b) {
  return Mul32(a, b) / Pitch.PitchLength;
}
