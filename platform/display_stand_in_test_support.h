// The display stand-in brought up as the start-up does, for tests and
// benchmarks: the window system, the stand-in and the layer's state back at
// their start, the window class registered, the start window made and the
// devices listed.
#pragma once

#include "host/win32/win32.h"
#include "platform/display.h"
#include "platform/window.h"

// False when the window class cannot be registered.
inline bool ResetDisplayStandIn() {
  win32::testing::Reset();
  display_testing::Reset();
  ExResetWindowState();
  return ExRegisterWindowClass() != 0;
}

// The start-up's part: the start window, the device list, the first device.
inline void ListDisplayDevices() {
  ExCreateStartWindow();
  ExWindow.ExActivationState = 1;
  ExEnumerateDisplayDevices();
  ExDisplay.selected_device = ExDisplay.ExDisplayDevices;
  ExDisplay.start_mode = ExDisplay.selected_device ? ExDisplay.selected_device->modes : nullptr;
  ExDestroyStartWindow();
}
