// Keyboard, mouse and joysticks.
#pragma once

#include <cstdint>

struct ExInputBlock {
  std::uint8_t ExKeyState[256] = {};
  std::int32_t held_key = 0;
};
inline ExInputBlock ExInput;

void ExClearControllers();
std::int32_t ExInitialiseInput();
std::int32_t ExEnumerateJoysticks();
void ExShutdownInput();
void ExFlushKeys();
void ExPollKeyboard();
void ExClearHeldKey();
std::int32_t ExKeyWaiting();
std::int32_t ExGetKey();
