// The network words the rest of the game reads.
#pragma once

#include <cstdint>

struct NetGameBlock {
  std::int32_t NetworkGame = 0;  // 1 while a network game is set up or played
};
inline NetGameBlock NetGame;
