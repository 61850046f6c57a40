// The keys a match answers whatever the controllers do: the pause menu (or,
// in a network match, the quit question) on Escape or a pad's menu button,
// the window's close box, Alt+Return between a window and full screen, P's
// pause, the camera's user views, the neutral view, mouse look while
// paused, and the screenshot.
#pragma once

#include <cstdint>

#include "host/dinput/dinput.h"

struct MatchSystemKeysBlock {
  // 1 while the mouse turns the paused match's view (C held).
  std::uint8_t MouseLookActive = 0;
  // The mouse device is read every tick, so that a look starts from no
  // movement; 1 when the last read gave one.
  std::int32_t MouseRead = 0;
  dinput::DIMOUSESTATE MouseMovement;
};
inline MatchSystemKeysBlock MatchSystemKeys;

// One tick of the system keys, from the input stage before the readers. A
// key is new when it is down now and was up in the key state the last
// tick's input stage (or the menus) kept.
void HandleMatchSystemKeys();
