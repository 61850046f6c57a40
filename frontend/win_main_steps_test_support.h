// What WinMain does before it calls GameMain, in a test's own process: the
// stand-ins back at their start, the start window, the display devices, the
// game's pre-initialisation, the start mode (set twice, as WinMain does) and
// the input devices. `desktop_bpp` and the masks give the desktop's pixels.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "frontend/game_main.h"
#include "host/ddraw/ddraw.h"
#include "host/dinput/dinput.h"
#include "host/win32/win32.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/window.h"

inline void RunWinMainStepsBeforeGameMain(int desktop_bpp = 16, std::uint32_t red = 0xF800,
                                          std::uint32_t green = 0x07E0,
                                          std::uint32_t blue = 0x001F) {
  win32::testing::Reset();
  display_testing::Reset();
  dinput::testing::Reset();
  ExResetInputState();
  ddraw::testing::SetDesktopFormat(desktop_bpp, red, green, blue);
  ExResetWindowState();
  ASSERT_NE(ExRegisterWindowClass(), 0);
  ExCreateStartWindow();
  ExEnumerateDisplayDevices();
  ExDisplay.selected_device = ExDisplay.ExDisplayDevices;
  GamePreInitialise();
  ExDestroyStartWindow();
  ASSERT_EQ(ExSetStartVideoMode(), 0);
  ASSERT_EQ(ExInitialiseInput(), 0);
  ASSERT_EQ(ExEnumerateJoysticks(), 0);
  ASSERT_EQ(ExSetStartVideoMode(), 0);
  ExWindow.ExModeChangeActive = 0;
}
