// Where a goalkeeper's save line or hand meets the ball's path.
#pragma once

#include <cstdint>

#include "match/match_state.h"

struct KeeperContactRecord {
  std::int16_t x = 0;
  std::int16_t offset_x = 0;
  std::int16_t z = 0;
  std::int16_t offset_z = 0;
};
inline KeeperContactRecord KeeperContactPoint;

bool BallPathCrosses(PlayerRecord& keeper, const Point3& from, const Point3& to, bool use_hand);
