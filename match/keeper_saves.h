// Where a goalkeeper's save line or hand meets the ball's path, and where a
// path meets a line.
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

// Inside either goal's keeper area: 3152 deep and 3940 to each side of the
// centre line (both strictly).
bool IsInKeeperArea(const Point3& point);

bool BallPathCrosses(PlayerRecord& keeper, const Point3& from, const Point3& to, bool use_hand);

// A direction or normal on the pitch plane, x 4096.
struct PlaneVector {
  std::int32_t x = 0;
  std::int32_t z = 0;
};
// Where the path from `point` along `direction` meets the line through
// `line_point` with `normal`, at the height of `point`; `point` itself when
// the two run parallel. A crossing far off the pitch is held to +-32000.
Point3 IntersectPath(const Point3& point, const Point3& line_point, PlaneVector direction,
                     PlaneVector normal);
