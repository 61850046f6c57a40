// Display devices and modes: every display device with its capabilities,
// display modes and 3D drivers; the display objects of the selected device;
// full-screen and windowed modes; and the placement of the game window on
// the desktop.
#pragma once

#include <cstdint>

#include "host/ddraw/ddraw.h"
#include "host/win32/win32.h"

// One texture format of a 3D driver.
struct D3DTextureFormat {
  ddraw::DDSURFACEDESC desc;
  D3DTextureFormat* next = nullptr;
};

// One 3D driver of a display device, as the hardware renderers list it.
struct D3DDriver {
  char* name = nullptr;
  char* description = nullptr;
  D3DTextureFormat* texture_formats = nullptr;
  D3DDriver* next = nullptr;
  D3DDriver* next_in_chain = nullptr;  // the single scored list of every device's drivers
};

struct DisplayMode {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t bits_per_pixel = 0;
  ddraw::DDSURFACEDESC desc;  // as the mode enumeration reported it
  std::uint32_t alias = 0;    // 1: shown centred in the next larger real mode
  DisplayMode* next = nullptr;
};

struct DisplayDevice {
  char* description = nullptr;
  char* name = nullptr;
  std::uint32_t has_guid = 0;  // 0 for the primary display driver
  ddraw::GUID guid;
  ddraw::DDCAPS driver_caps;
  ddraw::DDCAPS emulation_caps;
  D3DDriver* d3d_drivers = nullptr;
  DisplayMode* modes = nullptr;
  DisplayDevice* next = nullptr;
};

// What the hardware renderers' display toolbox keeps that this layer reads.
struct D3DToolboxBlock {
  // Set while a 3D render mode is open: mode changes detour through another
  // mode first and video-memory surfaces are made 3D-capable.
  std::uint32_t D3DRenderModeOpen = 0;
  // Every device's drivers chained into one list once they were scored; then
  // shutdown frees this chain instead of the per-device lists.
  D3DDriver* D3DDriverChain = nullptr;
};
inline D3DToolboxBlock D3DToolbox;

struct ExDisplayBlock {
  // The device list and the modes.
  DisplayDevice* ExDisplayDevices = nullptr;
  DisplayDevice* selected_device = nullptr;
  DisplayMode* current_mode = nullptr;  // the mode last set, perhaps an alias
  DisplayMode* real_mode = nullptr;     // the real mode behind it
  DisplayMode* start_mode = nullptr;

  // The display objects of the selected device.
  ddraw::DirectDraw* ExDirectDraw = nullptr;
  ddraw::DirectDraw* ExDirectDraw2 = nullptr;
  ddraw::Direct3D2* ExDirect3D2 = nullptr;
  // The surfaces and palette objects of the presentation (owned there).
  ddraw::Surface* ExPrimarySurface = nullptr;
  ddraw::Surface* ExBackBuffer = nullptr;
  ddraw::Palette* ExDirectDrawPalette = nullptr;
  ddraw::Clipper* ExClipper = nullptr;

  // Kind of display.
  std::int32_t ExFullScreen = 0;
  std::int32_t desktop_restored = 0;

  // Screen size and the window's rectangles.
  std::int32_t ExScreenWidth = 0;
  std::int32_t ExScreenHeight = 0;
  win32::RECT client_rect;
  win32::RECT window_rect;
  // Client edge minus window edge: left and top positive, right and bottom
  // negative.
  std::int32_t border_x = 0;
  std::int32_t border_y = 0;
  std::int32_t border_right = 0;
  std::int32_t border_bottom = 0;
  win32::RECT frame_rect;
  win32::RECT recorded_window_rect;  // fixes the window's size

  // Window placement.
  std::int32_t ExCentreWindowNext = 1;
  std::int32_t ExWindowGlideSteps = 8;

  // The desktop's bits per pixel as recorded at start (8: a palettised
  // desktop, where the game cannot play in a window).
  std::int32_t ExDesktopBpp = 0;
};
inline ExDisplayBlock ExDisplay;

// Always 0: a failed enumeration shows the DirectX box and ends the program.
std::int32_t ExEnumerateDisplayDevices();
// 1 (go on) when the device was listed whole; 0 (stop) when a step failed.
win32::BOOL ExDeviceEnumCallback(ddraw::GUID* guid, const char* description, const char* name,
                                 void* list_head);
// Always DDENUMRET_OK (1, go on).
ddraw::HRESULT ExModeEnumCallback(ddraw::DDSURFACEDESC* desc, void* list_head);
void ExCreateObjects();
// Always 0.
std::int32_t ExReleaseObjects();
// Both give 0 when the mode is set; also 0 when nothing was done (surfaces
// suspended, or the mode already set and only cleared); else the error code
// (E_FAIL for no mode).
std::int32_t ExSetFullScreenMode(DisplayMode* mode);
std::int32_t ExSetWindowedMode(DisplayMode* mode);
// 0 when the desktop is back (or already was, or surfaces are suspended);
// E_FAIL when not in full screen; else the cooperative level's error code.
std::int32_t ExLeaveFullScreen();
// 0 when placed; E_FAIL when the work area cannot be read or the mode is
// not smaller than the screen.
std::int32_t ExPlaceWindow(DisplayMode* mode);
void ExCreateGameWindow(const win32::RECT& rect, std::int32_t full_screen);
// 1 when the moved rectangle fits inside the area; 0 when it is larger.
std::int32_t ExClampRectToArea(win32::RECT* rect, const win32::RECT& area);
// 0 (DD_OK) when set; else the error code (DDERR_GENERIC without objects).
ddraw::HRESULT ExSetCooperativeLevel(std::int32_t full_screen);
// 1 when the mode is listed (stored in `out` when given); 0 when it is not
// or no device is selected.
std::int32_t ExFindMode(DisplayMode** out, std::int32_t width, std::int32_t height,
                        std::int32_t bpp);
// 1 when a mode of that depth at least that large is listed (stored in
// `out` when given); 0 when none is or no device is selected.
std::int32_t ExFindModeAtLeast(DisplayMode** out, std::int32_t width, std::int32_t height,
                               std::int32_t bpp);
// The same search for callers that want the mode itself (null: none).
DisplayMode* ExFindModeAtLeast(std::int32_t width, std::int32_t height, std::int32_t bpp);
// Both give 1 when `mode` moved to its neighbour; 0 when there is none (or,
// with flag 1, it has another depth) and `mode` stays.
std::int32_t ExNextMode(DisplayMode** mode, std::uint32_t flags);
std::int32_t ExPreviousMode(DisplayMode** mode, std::uint32_t flags);
// 1 when the mode is listed, or now as an alias of a larger real mode; 0 when
// no mode of that depth is large enough or no device is selected.
std::int32_t ExAddAliasMode(std::int32_t width, std::int32_t height, std::int32_t bpp);
// Frees the device list: names, modes and 3D drivers (shutdown).
void ExFreeDisplayDevices();

// The least of the display toolbox's 3D device callback: one driver record
// per 3D device of the display device given as context.
ddraw::HRESULT D3DEnumDevicesCallback(ddraw::GUID* guid, const char* description, const char* name,
                                      const ddraw::D3DDeviceInfo* hardware,
                                      const ddraw::D3DDeviceInfo* software, void* context);

namespace display_testing {
// The next `count` mode changes fail (each attempt, windowed or full screen):
// the display stand-in refuses to make their surfaces.
void FailModeChanges(int count);
// Forgets the device list and the display state (tests).
void Reset();
}  // namespace display_testing
