#include "match/open_play.h"

#include <cmath>

// Least forms until open play comes in.
void DecideOpenPlay(PlayerRecord&) {}
void UpdateBallChasers() {}
std::int16_t ChooseApproachClip(PlayerRecord&, const Point3&) { return 41; }

RelativeDirection GetRelativeDirection(const PlayerRecord& a, const PlayerRecord& b) {
  const std::int32_t dx = b.position.x - a.position.x;
  const std::int32_t dz = b.position.z - a.position.z;
  const auto d = static_cast<std::int32_t>(
      std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dz) * dz));
  if (d == 0) return {};
  // The unit vector is kept in 16 bits, as the facing is.
  const std::int32_t ux = static_cast<std::int16_t>((dx * 4096) / d);
  const std::int32_t uz = static_cast<std::int16_t>((dz * 4096) / d);
  return {.forward = ((a.facing_cos * ux) >> 12) + ((-(uz * a.facing_sin)) >> 12),
          .side = ((uz * a.facing_cos) >> 12) + ((ux * a.facing_sin) >> 12)};
}
