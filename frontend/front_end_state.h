// What the front end keeps from frame to frame: the mouse reading and the
// frame counter the sprites' ages are measured in, the screen showing, and
// the pixel layout of its back buffer.
#pragma once

#include <cstdint>

struct FrontEndMouse {
  std::int32_t x = 0, y = 0;
};

struct FrontEndStateBlock {
  FrontEndMouse MouseState;
  // Reset to 0 and advanced by one per front-end frame.
  std::int32_t SpriteFrameCounter = 0;
  // The front-end screen showing; 0 is the main menu.
  std::int32_t CurrentScreen = 0;
  // 1 when the front end's back buffer has 5:6:5 pixels, 0 for 5:5:5; the
  // pictures and sprite banks are loaded in its layout.
  std::int32_t FrontEndPixel565 = 0;
};
inline FrontEndStateBlock FrontEndState;
