// Mode changes: full screen in any listed mode (an alias shown centred in
// the next larger real mode), a window of any listed size, and leaving full
// screen before an error box.
#include <optional>

#include "platform/display.h"
#include "platform/errors.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/streams.h"
#include "platform/surfaces.h"
#include "platform/window.h"

namespace {

constexpr ddraw::DWORD kFullScreenLevel = ddraw::DDSCL_EXCLUSIVE | ddraw::DDSCL_FULLSCREEN |
                                          ddraw::DDSCL_ALLOWMODEX | ddraw::DDSCL_ALLOWREBOOT;
constexpr win32::DWORD kWindowedStyle =
    win32::WS_CAPTION | win32::WS_SYSMENU | win32::WS_THICKFRAME | win32::WS_MINIMIZEBOX;
static_assert(kFullScreenLevel == 0x53);
static_assert(kWindowedStyle == 0x00CE0000);

void StopSound() {
  if (!ExSound.ExDirectSound.open) return;
  ExStopAllVoices();
  ExStopAllStreams();
}

// Setting the mode that is already set only clears the buffers, when the
// back buffer already lies in the memory asked for.
bool OnlyClear(DisplayMode* mode, std::int32_t full_screen) {
  if (mode != ExDisplay.current_mode || ExDisplay.ExFullScreen != full_screen ||
      !ExSurfaces.exist || !ExDisplay.ExBackBuffer)
    return false;
  ddraw::DDSURFACEDESC desc;
  if (ExDisplay.ExBackBuffer->GetSurfaceDesc(&desc) != 0) return false;
  std::uint32_t caps = desc.ddsCaps.dwCaps;
  bool wanted = ((caps & ddraw::DDSCAPS_SYSTEMMEMORY) && ExWindow.ExSystemMemoryBackBuffer == 1) ||
                ((caps & ddraw::DDSCAPS_VIDEOMEMORY) && ExWindow.ExSystemMemoryBackBuffer == 0);
  if (!wanted) return false;
  ExClearFrontBuffer(0);
  ExClearBackBuffer(0);
  return true;
}

std::int32_t Fail(std::int32_t code) {
  ExWindow.ExModeChangeActive = 0;
  return code;
}

// How both mode changes begin: a change is under way; while the surfaces are
// suspended, or without a mode, it ends at once, and so it does when the mode
// is already set (the buffers are only cleared) unless a reset is pending,
// which the change uses up. The result to return when it ends here; none when
// it goes on, with presentation held back.
std::optional<std::int32_t> StartModeChange(DisplayMode* mode, std::int32_t full_screen) {
  ExWindow.ExModeChangeActive = 1;
  if (ExSurfaces.surfaces_suspended) return Fail(0);
  if (!mode) return Fail(ddraw::E_FAIL);
  if (ExWindow.mode_reset_pending) {
    ExWindow.mode_reset_pending = false;
  } else if (OnlyClear(mode, full_screen)) {
    return Fail(0);
  }
  ++ExSurfaces.suspended;
  return std::nullopt;
}

// How both mode changes end when the mode is set: presentation goes on and
// the desktop is no longer marked restored.
std::int32_t EndModeChange() {
  ExWindow.ExModeChangeActive = 0;
  ExSurfaces.suspended = 0;
  ExDisplay.desktop_restored = 0;
  return 0;
}

void RecordWindowRect() {
  win32::GetWindowRect(ExWindow.ExWindowHandle, &ExDisplay.window_rect);
  ExDisplay.recorded_window_rect = ExDisplay.window_rect;
}

}  // namespace

ddraw::HRESULT ExSetCooperativeLevel(std::int32_t full_screen) {
  if (!ExDisplay.ExDirectDraw2) return ddraw::DDERR_GENERIC;
  return ExDisplay.ExDirectDraw2->SetCooperativeLevel(
      ExWindow.ExWindowHandle, full_screen ? kFullScreenLevel : ddraw::DDSCL_NORMAL);
}

std::int32_t ExSetFullScreenMode(DisplayMode* mode) {
  if (std::optional<std::int32_t> result = StartModeChange(mode, 1)) return *result;
  ExFlushKeys();
  StopSound();
  ExReleaseSurfaces();
  if (!ExWindow.ExRecreateWindow) {
    win32::SetWindowStyle(ExWindow.ExWindowHandle, win32::WS_POPUP);
    win32::ShowWindow(ExWindow.ExWindowHandle, win32::SW_SHOWNORMAL);
  }
  DisplayMode* real = mode;
  while (real->alias && real->next) real = real->next;

  ExDisplay.ExFullScreen = 1;
  if (!ExDisplay.ExDirectDraw2) ExCreateObjects();
  if (ExWindow.ExRecreateWindow) ExCreateGameWindow(ExDisplay.window_rect, 1);
  if (ddraw::HRESULT code = ExSetCooperativeLevel(1); code != 0) return Fail(code);
  if (D3DToolbox.D3DRenderModeOpen) {
    if (real->width == 512)
      ExDisplay.ExDirectDraw2->SetDisplayMode(640, 480, 16, 0, 0);
    else
      ExDisplay.ExDirectDraw2->SetDisplayMode(512, 384, 16, 0, 0);
  }
  if (ddraw::HRESULT code = ExDisplay.ExDirectDraw2->SetDisplayMode(
          static_cast<ddraw::DWORD>(real->width), static_cast<ddraw::DWORD>(real->height),
          static_cast<ddraw::DWORD>(real->bits_per_pixel), 0, 0);
      code != 0)
    return Fail(code);
  if (std::int32_t code = ExCreateSurfaces(real); code != 0) return Fail(code);

  ExDisplay.ExScreenWidth = mode->width;
  ExDisplay.ExScreenHeight = mode->height;
  ExUpdatePalette(0);
  ExDisplay.current_mode = mode;
  ExDisplay.real_mode = real;
  ExDisplay.client_rect = win32::RECT{0, 0, real->width, real->height};
  ExDisplay.frame_rect = ExDisplay.client_rect;

  win32::RECT rect;
  win32::GetWindowRect(ExWindow.ExWindowHandle, &rect);
  win32::AdjustWindowRectEx(&rect, win32::WS_POPUP, 0, win32::WS_EX_TOPMOST);
  ExDisplay.window_rect = rect;
  ExDisplay.recorded_window_rect = rect;
  win32::SetWindowPos(ExWindow.ExWindowHandle, win32::HWND_NOTOPMOST, rect.left, rect.top,
                      rect.right - rect.left, rect.bottom - rect.top, win32::SWP_SHOWWINDOW);
  ExPumpMessages();
  return EndModeChange();
}

std::int32_t ExSetWindowedMode(DisplayMode* mode) {
  if (std::optional<std::int32_t> result = StartModeChange(mode, 0)) return *result;
  StopSound();
  ExReleaseSurfaces();
  ExFlushKeys();
  if (!ExWindow.ExRecreateWindow) {
    win32::SetWindowStyle(ExWindow.ExWindowHandle, kWindowedStyle);
    win32::ShowWindow(ExWindow.ExWindowHandle, win32::SW_SHOWNORMAL);
    win32::GetWindowRect(ExWindow.ExWindowHandle, &ExDisplay.window_rect);
  }
  if (ExDisplay.ExFullScreen) {
    ExDisplay.ExCentreWindowNext = 1;
    ExDisplay.ExFullScreen = 0;
    if (ddraw::HRESULT code = ExSetCooperativeLevel(0); code != 0) return Fail(code);
  }
  if (!ExDisplay.ExDirectDraw2) ExCreateObjects();
  if (ExPlaceWindow(mode) != 0) return Fail(ddraw::E_FAIL);
  if (ddraw::HRESULT code = ExSetCooperativeLevel(0); code != 0) return Fail(code);
  if (std::int32_t code = ExCreateSurfaces(mode); code != 0) return Fail(code);

  ExDisplay.current_mode = mode;
  ExDisplay.real_mode = mode;
  ExDisplay.ExScreenWidth = mode->width;
  ExDisplay.ExScreenHeight = mode->height;
  ExUpdatePalette(0);
  ExPumpMessages();
  ExDisplay.frame_rect = win32::RECT{0, 0, mode->width, mode->height};
  return EndModeChange();
}

std::int32_t ExLeaveFullScreen() {
  if (ExDisplay.desktop_restored) return 0;
  ExWindow.ExModeChangeActive = 1;
  if (ExSurfaces.surfaces_suspended) return Fail(0);
  ExWindow.mode_reset_pending = false;
  if (!ExDisplay.ExFullScreen) return ddraw::E_FAIL;
  ++ExSurfaces.suspended;
  StopSound();
  ExReleaseSurfaces();
  ExFlushKeys();
  if (!ExWindow.ExRecreateWindow) {
    win32::SetWindowStyle(ExWindow.ExWindowHandle, kWindowedStyle);
    win32::GetWindowRect(ExWindow.ExWindowHandle, &ExDisplay.window_rect);
    win32::ShowWindow(ExWindow.ExWindowHandle, win32::SW_SHOWMINIMIZED);
  }
  ExDisplay.ExCentreWindowNext = 1;
  ExDisplay.ExFullScreen = 0;
  if (ddraw::HRESULT code = ExSetCooperativeLevel(0); code != 0) return Fail(code);
  RecordWindowRect();
  ExUpdatePalette(0);
  ExPumpMessages();
  ExDisplay.desktop_restored = 1;
  return 0;
}
