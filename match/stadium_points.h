// The stadium words the match reads: where the figures come out of the
// tunnel, one step along it, and the assistants' sideways offset.
#pragma once

#include <cstdint>

struct StadiumPointsBlock {
  std::int16_t TunnelPoint[2] = {};  // x, z
  std::int16_t TunnelStep[2] = {};
  std::int16_t TunnelSideOffset[2] = {};
};
inline StadiumPointsBlock Stadium;
