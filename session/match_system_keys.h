// The keys a match answers whatever the controllers do: Alt+Return between a
// window and full screen, the pause asked for with Escape or a joystick's
// menu button, and the mouse that the camera's look follows.
#pragma once

#include <cstdint>

#include "host/dinput/dinput.h"

struct MatchSystemKeysBlock {
  // 1 once Escape or the menu button asked for the pause menu; the menu
  // clears it when it opens.
  std::uint8_t PauseRequested = 0;
  // The keys as the last tick saw them, for their press edges.
  std::uint8_t EscapeHeld = 0;
  std::uint8_t ReturnHeld = 0;
  // The mouse is taken for the match at its first tick and read every tick.
  std::uint8_t MouseAcquired = 0;
  std::int32_t MouseRead = 0;  // 1 when the last read gave a movement
  dinput::DIMOUSESTATE MouseMovement;
};
inline MatchSystemKeysBlock MatchSystemKeys;

// One tick of the system keys, from the input stage before the readers.
void HandleMatchSystemKeys();
