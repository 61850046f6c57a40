// Input as at program start for a test: the backend chosen, the input
// stand-in and the game's input state fresh, and the window active so that
// the devices can be acquired.
#pragma once

#include "host/backend/backend.h"
#include "host/dinput/dinput.h"
#include "platform/input.h"
#include "platform/window.h"

inline void StartFreshInput() {
  host::ActiveBackend();
  dinput::testing::Reset();
  ExResetInputState();
  ExWindow.ExActivationState = 1;
}
