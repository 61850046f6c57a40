// The network words the match reads.
#pragma once

#include <cstdint>

struct NetworkStateBlock {
  std::int32_t NetworkGame = 0;  // 1 while a network game is set up or played
};
inline NetworkStateBlock NetworkState;
