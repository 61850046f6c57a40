// Our stand-in for the display interface: a classic card with its display
// modes, cooperative levels, surfaces held in memory with a padded pitch,
// flips, blits, locks, colour fills, lost surfaces, palettes and a clipper.
// What reaches the screen (a flip, a blit or an unlock of the primary
// surface) is handed to the active backend as one frame.
#pragma once

#include <cstdint>
#include <vector>

#include "host/win32/win32.h"

namespace ddraw {

using HRESULT = std::int32_t;
using DWORD = std::uint32_t;

inline constexpr HRESULT DD_OK = 0;
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005);
inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002);
inline constexpr HRESULT DDERR_GENERIC = E_FAIL;
inline constexpr HRESULT DDERR_INVALIDPARAMS = static_cast<HRESULT>(0x80070057);
inline constexpr HRESULT DDERR_OUTOFMEMORY = static_cast<HRESULT>(0x8007000E);
inline constexpr HRESULT DDERR_SURFACELOST = static_cast<HRESULT>(0x887601C2);
inline constexpr HRESULT DDERR_WASSTILLDRAWING = static_cast<HRESULT>(0x8876021C);
inline constexpr HRESULT DDERR_INVALIDMODE = static_cast<HRESULT>(0x88760078);
inline constexpr HRESULT DDERR_UNSUPPORTEDMODE = static_cast<HRESULT>(0x8876024E);
inline constexpr HRESULT DDERR_NOEXCLUSIVEMODE = static_cast<HRESULT>(0x887600E1);
inline constexpr HRESULT DDERR_NOTLOCKED = static_cast<HRESULT>(0x887601E4);
inline constexpr HRESULT DDERR_SURFACEBUSY = static_cast<HRESULT>(0x887601AE);
inline constexpr HRESULT DDERR_NOCLIPLIST = static_cast<HRESULT>(0x887600CD);
inline constexpr HRESULT DDERR_REGIONTOOSMALL = static_cast<HRESULT>(0x88760184);
inline constexpr HRESULT DDERR_NOTFOUND = static_cast<HRESULT>(0x887600FF);

// Pixel-format flags.
inline constexpr DWORD DDPF_PALETTEINDEXED8 = 0x00000020;
inline constexpr DWORD DDPF_RGB = 0x00000040;

// Surface-description flags.
inline constexpr DWORD DDSD_CAPS = 0x00000001;
inline constexpr DWORD DDSD_HEIGHT = 0x00000002;
inline constexpr DWORD DDSD_WIDTH = 0x00000004;
inline constexpr DWORD DDSD_PITCH = 0x00000008;
inline constexpr DWORD DDSD_BACKBUFFERCOUNT = 0x00000020;
inline constexpr DWORD DDSD_PIXELFORMAT = 0x00001000;

// Surface capabilities.
inline constexpr DWORD DDSCAPS_BACKBUFFER = 0x00000004;
inline constexpr DWORD DDSCAPS_COMPLEX = 0x00000008;
inline constexpr DWORD DDSCAPS_FLIP = 0x00000010;
inline constexpr DWORD DDSCAPS_FRONTBUFFER = 0x00000020;
inline constexpr DWORD DDSCAPS_OFFSCREENPLAIN = 0x00000040;
inline constexpr DWORD DDSCAPS_PALETTE = 0x00000100;
inline constexpr DWORD DDSCAPS_PRIMARYSURFACE = 0x00000200;
inline constexpr DWORD DDSCAPS_SYSTEMMEMORY = 0x00000800;
inline constexpr DWORD DDSCAPS_3DDEVICE = 0x00002000;
inline constexpr DWORD DDSCAPS_VIDEOMEMORY = 0x00004000;
inline constexpr DWORD DDSCAPS_MODEX = 0x00200000;

// Cooperative levels.
inline constexpr DWORD DDSCL_FULLSCREEN = 0x00000001;
inline constexpr DWORD DDSCL_ALLOWREBOOT = 0x00000002;
inline constexpr DWORD DDSCL_NORMAL = 0x00000008;
inline constexpr DWORD DDSCL_EXCLUSIVE = 0x00000010;
inline constexpr DWORD DDSCL_ALLOWMODEX = 0x00000040;

// Blit flags.
inline constexpr DWORD DDBLT_COLORFILL = 0x00000400;
inline constexpr DWORD DDBLT_WAIT = 0x01000000;

inline constexpr DWORD DDFLIP_WAIT = 0x00000001;
inline constexpr DWORD DDWAITVB_BLOCKBEGIN = 0x00000001;

// Palette capabilities.
inline constexpr DWORD DDPCAPS_8BIT = 0x00000004;
inline constexpr DWORD DDPCAPS_ALLOW256 = 0x00000040;

// The size fields the game sets in its records.
inline constexpr DWORD kSurfaceDescSize = 108;
inline constexpr DWORD kCapsSize = 364;
inline constexpr DWORD kPixelFormatSize = 32;
inline constexpr DWORD kRegionHeaderSize = 32;

struct GUID {
  std::uint32_t Data1 = 0;
  std::uint16_t Data2 = 0;
  std::uint16_t Data3 = 0;
  std::uint8_t Data4[8] = {};
};
static_assert(sizeof(GUID) == 16);
bool operator==(const GUID& a, const GUID& b);

// Interfaces that can be asked of the display object.
inline constexpr GUID IID_IDirectDraw = {
    0x6C14DB80, 0xA733, 0x11CE, {0xA5, 0x21, 0x00, 0x20, 0xAF, 0x0B, 0xE5, 0x60}};
inline constexpr GUID IID_IDirectDraw2 = {
    0xB3A6F3E0, 0x2B43, 0x11CF, {0xA2, 0xDE, 0x00, 0xAA, 0x00, 0xB9, 0x33, 0x56}};
inline constexpr GUID IID_IDirect3D2 = {
    0x6AAE1EC1, 0x662A, 0x11D0, {0x88, 0x9D, 0x00, 0xAA, 0x00, 0xBB, 0xB7, 0x6A}};

struct DDPIXELFORMAT {
  std::uint32_t dwSize = kPixelFormatSize;
  std::uint32_t dwFlags = 0;
  std::uint32_t dwFourCC = 0;
  std::uint32_t dwRGBBitCount = 0;
  std::uint32_t dwRBitMask = 0;
  std::uint32_t dwGBitMask = 0;
  std::uint32_t dwBBitMask = 0;
  std::uint32_t dwRGBAlphaBitMask = 0;
};
static_assert(sizeof(DDPIXELFORMAT) == kPixelFormatSize);

struct DDSCAPS {
  std::uint32_t dwCaps = 0;
};

struct DDSURFACEDESC {
  std::uint32_t dwSize = kSurfaceDescSize;
  std::uint32_t dwFlags = 0;
  std::uint32_t dwHeight = 0;
  std::uint32_t dwWidth = 0;
  std::int32_t lPitch = 0;
  std::uint32_t dwBackBufferCount = 0;
  std::uint32_t dwRefreshRate = 0;
  void* lpSurface = nullptr;
  DDPIXELFORMAT ddpfPixelFormat;
  DDSCAPS ddsCaps;
};

struct DDCAPS {
  std::uint32_t dwSize = kCapsSize;
  std::uint32_t dwCaps = 0;
  std::uint32_t dwCaps2 = 0;
  std::uint32_t dwVidMemTotal = 0;
  std::uint32_t dwVidMemFree = 0;
};

struct PALETTEENTRY {
  std::uint8_t peRed = 0;
  std::uint8_t peGreen = 0;
  std::uint8_t peBlue = 0;
  std::uint8_t peFlags = 0;
};

struct DDBLTFX {
  std::uint32_t dwSize = sizeof(DDBLTFX);
  std::uint32_t dwFillColor = 0;
};

// A clip list: the 32-byte header, then nCount rectangles.
struct RGNDATAHEADER {
  std::uint32_t dwSize = kRegionHeaderSize;
  std::uint32_t iType = 1;
  std::uint32_t nCount = 0;
  std::uint32_t nRgnSize = 0;
  win32::RECT rcBound;
};
static_assert(sizeof(RGNDATAHEADER) == kRegionHeaderSize);
struct RGNDATA {
  RGNDATAHEADER rdh;
  win32::RECT Buffer[1];
};

class Surface;
class Palette;
class Clipper;
class Direct3D2;

// Reference-counted objects, released with Release().
class Object {
 public:
  virtual ~Object() = default;
  std::uint32_t AddRef() { return ++references_; }
  std::uint32_t Release();

 private:
  std::uint32_t references_ = 1;
};

using EnumModesCallback = HRESULT (*)(DDSURFACEDESC* mode, void* context);
inline constexpr HRESULT DDENUMRET_CANCEL = 0;
inline constexpr HRESULT DDENUMRET_OK = 1;

// One display device's object; the older and the newer interface are the
// same object here.
class DirectDraw : public Object {
 public:
  explicit DirectDraw(int device) : device_(device) {}
  ~DirectDraw() override;
  HRESULT QueryInterface(const GUID& iid, void** out);
  HRESULT GetCaps(DDCAPS* driver, DDCAPS* emulation);
  HRESULT SetCooperativeLevel(win32::HWND window, DWORD flags);
  HRESULT EnumDisplayModes(DWORD flags, DDSURFACEDESC* filter, void* context,
                           EnumModesCallback callback);
  HRESULT SetDisplayMode(DWORD width, DWORD height, DWORD bpp, DWORD refresh, DWORD flags);
  HRESULT RestoreDisplayMode();
  HRESULT GetDisplayMode(DDSURFACEDESC* out);
  HRESULT CreateSurface(DDSURFACEDESC* desc, Surface** out, void* outer);
  HRESULT CreatePalette(DWORD flags, const PALETTEENTRY* entries, Palette** out, void* outer);
  HRESULT CreateClipper(DWORD flags, Clipper** out, void* outer);
  HRESULT WaitForVerticalBlank(DWORD flags, void* event);

 private:
  int device_;
};

class Palette : public Object {
 public:
  ~Palette() override;
  HRESULT SetEntries(DWORD flags, DWORD start, DWORD count, const PALETTEENTRY* entries);
  HRESULT GetEntries(DWORD flags, DWORD start, DWORD count, PALETTEENTRY* entries);
  PALETTEENTRY entries[256] = {};
};

class Clipper : public Object {
 public:
  ~Clipper() override;
  HRESULT SetHWnd(DWORD flags, win32::HWND window);
  // With `region` null only the size needed is stored through `size`.
  HRESULT GetClipList(const win32::RECT* clip, RGNDATA* region, DWORD* size);
  win32::HWND window = nullptr;
};

class Surface : public Object {
 public:
  ~Surface() override;
  HRESULT GetAttachedSurface(DDSCAPS* caps, Surface** out);
  HRESULT GetSurfaceDesc(DDSURFACEDESC* out);
  HRESULT GetCaps(DDSCAPS* out);
  HRESULT Lock(const win32::RECT* rect, DDSURFACEDESC* out, DWORD flags, void* event);
  HRESULT Unlock(void* pointer);
  HRESULT Flip(Surface* target, DWORD flags);
  HRESULT Blt(const win32::RECT* destination, Surface* source, const win32::RECT* source_rect,
              DWORD flags, DDBLTFX* fx);
  HRESULT IsLost();
  HRESULT Restore();
  HRESULT SetPalette(Palette* palette);
  HRESULT SetClipper(Clipper* clipper);

  // What the stand-in keeps (also read by tests).
  DDSURFACEDESC desc;
  std::vector<std::uint8_t> memory;
  bool locked = false;
  bool lost = false;
  Surface* attached = nullptr;  // the back buffer of a flip chain (owned)
  Surface* owner = nullptr;     // for a back buffer: its primary
  Palette* palette = nullptr;
  Clipper* clipper = nullptr;
};

struct D3DDeviceInfo {
  const char* description;
  const char* name;
};
using EnumD3DDevicesCallback = HRESULT (*)(GUID* guid, const char* description, const char* name,
                                           const D3DDeviceInfo* hardware,
                                           const D3DDeviceInfo* software, void* context);

class Direct3D2 : public Object {
 public:
  explicit Direct3D2(int device) : device_(device) {}
  ~Direct3D2() override;
  HRESULT EnumDevices(EnumD3DDevicesCallback callback, void* context);

 private:
  int device_;
};

using EnumDevicesCallback = win32::BOOL (*)(GUID* guid, const char* description, const char* name,
                                            void* context);
HRESULT DirectDrawEnumerateA(EnumDevicesCallback callback, void* context);
HRESULT DirectDrawCreate(GUID* guid, DirectDraw** out, void* outer);

// The screen as it stands: what the desktop or the full-screen mode shows.
struct ScreenMode {
  int width = 0;
  int height = 0;
  int bpp = 0;
  std::uint32_t red_mask = 0, green_mask = 0, blue_mask = 0;
};

namespace testing {

enum class Operation : std::uint8_t {
  Enumerate,
  Create,
  QueryDirectDraw2,
  QueryDirect3D2,
  GetCaps,
  SetCooperativeLevel,
  EnumDisplayModes,
  SetDisplayMode,
  CreateSurface,
  GetAttachedSurface,
  CreatePalette,
  CreateClipper,
  GetClipList,
  Lock,
  Blt,
  ColourFill,
  Flip,
  Count
};
// The next `count` calls of `op` fail with `code`.
void FailNext(Operation op, int count, HRESULT code = DDERR_GENERIC);
// The next `count` flips, blits or locks first answer "still drawing".
void StillDrawing(int count);
// Every surface now reports that it was lost.
void LoseSurfaces();

struct DeviceSpec {
  bool has_guid = false;
  GUID guid;
  const char* description = "";
  const char* name = "";
  std::vector<ScreenMode> modes;  // in the order the card reports them
  std::vector<D3DDeviceInfo> d3d_devices;
};
// The devices the card reports (default: one primary display driver with
// 512x384, 640x480, 800x600 and 1024x768 at 8 and 16 bits).
void SetDevices(const std::vector<DeviceSpec>& devices);
const std::vector<DeviceSpec>& Devices();
// The desktop: its depth and masks (default 16-bit 5:6:5); the size follows
// the window system's desktop size.
void SetDesktopFormat(int bpp, std::uint32_t red, std::uint32_t green, std::uint32_t blue);
// A clip list the clippers report in place of the window's client area.
void SetClipRects(const std::vector<win32::RECT>& rects);

ScreenMode CurrentScreen();
bool Exclusive();
// The modes set with SetDisplayMode since the last reset, in order.
const std::vector<ScreenMode>& ModesSet();
int VerticalBlankWaits();
// The palette last given to the screen's primary surface (entries set).
const Palette* PrimaryPalette();
int LiveObjects();
void Reset();

}  // namespace testing

}  // namespace ddraw
