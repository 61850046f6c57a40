// The display device list and mode changes, in their least form: one device
// with the classic modes, and a windowed game window.
#include <cstring>

#include "platform/display.h"
#include "platform/errors.h"
#include "platform/window.h"

namespace {

struct DisplayTestState {
  int failing_mode_changes = 0;
};
DisplayTestState test_state;

DisplayMode* NewMode(std::int32_t w, std::int32_t h, std::int32_t bpp) {
  auto* mode = static_cast<DisplayMode*>(ExAlloc(sizeof(DisplayMode)));
  if (!mode) ExReportOutOfMemory();
  *mode = DisplayMode{w, h, bpp, nullptr};
  return mode;
}

char* CopyText(const char* text) {
  auto* copy = static_cast<char*>(ExAlloc(std::strlen(text) + 1));
  if (!copy) ExReportOutOfMemory();
  std::strcpy(copy, text);
  return copy;
}

bool TakeFailure() {
  if (test_state.failing_mode_changes <= 0) return false;
  --test_state.failing_mode_changes;
  return true;
}

}  // namespace

std::int32_t ExEnumerateDisplayDevices() {
  auto* device = static_cast<DisplayDevice*>(ExAlloc(sizeof(DisplayDevice)));
  if (!device) ExReportOutOfMemory();
  *device = DisplayDevice{};
  device->name = CopyText("display");
  device->description = CopyText("Primary Display Driver");
  static const std::int32_t kModes[][3] = {{512, 384, 16}, {640, 480, 16}, {800, 600, 16},
                                           {1024, 768, 16}};
  DisplayMode** tail = &device->modes;
  for (const auto& m : kModes) {
    *tail = NewMode(m[0], m[1], m[2]);
    tail = &(*tail)->next;
  }
  ExDisplay.ExDisplayDevices = device;
  return 0;
}

DisplayMode* ExFindModeAtLeast(std::int32_t width, std::int32_t height, std::int32_t bpp) {
  if (!ExDisplay.selected_device) return nullptr;
  for (DisplayMode* m = ExDisplay.selected_device->modes; m; m = m->next)
    if (m->width >= width && m->height >= height && m->bits_per_pixel == bpp) return m;
  return nullptr;
}

void ExCreateGameWindow() {
  if (ExWindow.ExWindowHandle && !ExWindow.ExRecreateWindow) return;
  std::int32_t w = ExDisplay.current_mode ? ExDisplay.current_mode->width : 640;
  std::int32_t h = ExDisplay.current_mode ? ExDisplay.current_mode->height : 480;
  win32::RECT rect{0, 0, w, h};
  win32::AdjustWindowRectEx(&rect, win32::WS_OVERLAPPEDWINDOW, 0, 0);
  int outer_w = rect.right - rect.left, outer_h = rect.bottom - rect.top;
  int x = (win32::GetSystemMetrics(win32::SM_CXSCREEN) - outer_w) / 2;
  int y = (win32::GetSystemMetrics(win32::SM_CYSCREEN) - outer_h) / 2;
  ExWindow.ExWindowHandle =
      win32::CreateWindowExA(0, kProductTitle, kProductTitle, win32::WS_OVERLAPPEDWINDOW, x, y,
                             outer_w, outer_h, nullptr, nullptr, ExWindow.instance, nullptr);
  win32::ShowWindow(ExWindow.ExWindowHandle, win32::SW_SHOWNORMAL);
  ExWindow.ExRecreateWindow = 0;
}

std::int32_t ExSetWindowedMode(DisplayMode* mode) {
  if (!mode) return -1;
  ExWindow.ExModeChangeActive = 1;
  if (TakeFailure()) {
    ExWindow.ExModeChangeActive = 0;
    return -1;
  }
  ExDisplay.current_mode = mode;
  ExDisplay.ExScreenWidth = mode->width;
  ExDisplay.ExScreenHeight = mode->height;
  ExDisplay.ExFullScreen = 0;
  ExCreateGameWindow();
  ExWindow.ExModeChangeActive = 0;
  return 0;
}

std::int32_t ExSetFullScreenMode(DisplayMode* mode) {
  std::int32_t result = ExSetWindowedMode(mode);
  if (result == 0) ExDisplay.ExFullScreen = 1;
  return result;
}

void ExLeaveFullScreen() { ExDisplay.ExFullScreen = 0; }

void ExReleaseObjects() {}

void ExFreeDisplayDevices() {
  DisplayDevice* device = ExDisplay.ExDisplayDevices;
  while (device) {
    DisplayDevice* next = device->next;
    ExFree(device->name);
    ExFree(device->description);
    for (DisplayMode* m = device->modes; m;) {
      DisplayMode* next_mode = m->next;
      ExFree(m);
      m = next_mode;
    }
    ExFree(device);
    device = next;
  }
  ExDisplay.ExDisplayDevices = nullptr;
  ExDisplay.selected_device = nullptr;
  ExDisplay.start_mode = nullptr;
  ExDisplay.current_mode = nullptr;
}

namespace display_testing {
void FailModeChanges(int count) { test_state.failing_mode_changes = count; }
void Reset() {
  test_state = DisplayTestState{};
  ExDisplay = ExDisplayBlock{};
}
}  // namespace display_testing
