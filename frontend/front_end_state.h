// What the front-end loop keeps from frame to frame for the sprites: the
// mouse reading and the frame counter their ages are measured in.
#pragma once

#include <cstdint>

struct FrontEndMouse {
  std::int32_t x = 0, y = 0;
};

struct FrontEndStateBlock {
  FrontEndMouse MouseState;
  // Reset to 0 and advanced by one per front-end frame.
  std::int32_t SpriteFrameCounter = 0;
};
inline FrontEndStateBlock FrontEndState;
