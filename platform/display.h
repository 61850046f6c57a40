// Display devices and modes: the device list, full-screen and windowed
// modes, and the game window they live in.
#pragma once

#include <cstdint>

#include "host/win32/win32.h"

struct DisplayMode {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t bits_per_pixel = 0;
  DisplayMode* next = nullptr;
};

struct DisplayDevice {
  char* name = nullptr;
  char* description = nullptr;
  DisplayMode* modes = nullptr;
  DisplayDevice* next = nullptr;
};

struct ExDisplayBlock {
  DisplayDevice* ExDisplayDevices = nullptr;
  DisplayDevice* selected_device = nullptr;
  DisplayMode* start_mode = nullptr;
  DisplayMode* current_mode = nullptr;
  std::int32_t ExFullScreen = 0;
  std::int32_t ExScreenWidth = 0;
  std::int32_t ExScreenHeight = 0;
  win32::RECT window_rect;
  std::int32_t border_x = 0;
  std::int32_t border_y = 0;
  void* ExPrimarySurface = nullptr;
  void* ExBackBuffer = nullptr;
  void* ExDirectDrawPalette = nullptr;
  void* ExDirectDraw2 = nullptr;
};
inline ExDisplayBlock ExDisplay;

std::int32_t ExEnumerateDisplayDevices();
std::int32_t ExSetFullScreenMode(DisplayMode* mode);
std::int32_t ExSetWindowedMode(DisplayMode* mode);
DisplayMode* ExFindModeAtLeast(std::int32_t width, std::int32_t height, std::int32_t bpp);
void ExLeaveFullScreen();
void ExReleaseObjects();
void ExFreeDisplayDevices();
void ExCreateGameWindow();

namespace display_testing {
// The next `count` mode changes fail (each attempt, windowed or full screen).
void FailModeChanges(int count);
void Reset();
}  // namespace display_testing
