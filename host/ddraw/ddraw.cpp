/*
 * Stands in for a DirectDraw display card in plain memory: surfaces are byte buffers, and one
 * shared DdrawState holds the screen mode, the exclusive owner and the list of surfaces.
 * DirectDrawCreate gives the display object, which makes surfaces, palettes and clippers, and
 * these free themselves by reference count. Pixels reach the backend through Show, called when the
 * primary surface is unlocked, flipped or the target of a copying blit. Exclusive ownership must
 * come before a mode change or a flip chain, and a mode change marks the surfaces lost until
 * Restore. Tests steer failures, devices and clipping through the same state.
 */
#include "host/ddraw/ddraw.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <utility>

#include "host/backend/backend.h"

namespace ddraw {
namespace {

// A planned failure for one operation: the next `count` calls answer `code`, after which the
// operation works again.
struct Failure {
  int count = 0;
  HRESULT code = DDERR_GENERIC;
};

// Everything the objects share, in one place so that Reset can replace it whole. The object
// pointers here own nothing; the destructors of DirectDraw, Palette and Surface take their own
// entries out.
struct DdrawState {
  bool ready = false;
  std::vector<testing::DeviceSpec> devices;
  int desktop_bpp = 16;
  std::uint32_t desktop_masks[3] = {0xF800, 0x07E0, 0x001F};
  bool mode_set = false;
  ScreenMode mode;
  int saved_desktop_width = 0;
  int saved_desktop_height = 0;
  win32::HWND exclusive_window = nullptr;
  DirectDraw* exclusive_owner = nullptr;
  bool backend_full_screen = false;
  std::array<Failure, static_cast<std::size_t>(testing::Operation::Count)> failures;
  int still_drawing = 0;
  bool clip_override = false;
  std::vector<win32::RECT> clip_rects;
  std::vector<ScreenMode> modes_set;
  int vblank_waits = 0;
  int live_objects = 0;
  std::vector<Surface*> surfaces;
  const Palette* primary_palette = nullptr;
  // Kept between blits so its memory is reused. The next PrepareBlit that needs a map overwrites
  // it, so a BlitCopy must be used up before then.
  std::vector<std::int32_t> column_map;  // a scaled blit's source column offsets
};

DdrawState& State() {
  static DdrawState state;
  return state;
}

ScreenMode Mode(int w, int h, int bpp) {
  ScreenMode m{w, h, bpp, 0, 0, 0};
  if (bpp == 16) {
    m.red_mask = 0xF800;
    m.green_mask = 0x07E0;
    m.blue_mask = 0x001F;
  } else if (bpp == 24 || bpp == 32) {
    m.red_mask = 0xFF0000;
    m.green_mask = 0xFF00;
    m.blue_mask = 0xFF;
  }
  return m;
}

testing::DeviceSpec ClassicCard() {
  testing::DeviceSpec card;
  card.description = "Primary Display Driver";
  card.name = "display";
  // The order a card reports its modes in is its own; the game sorts them.
  static const int kModes[][3] = {{640, 480, 8},  {640, 480, 16},  {800, 600, 8}, {800, 600, 16},
                                  {1024, 768, 8}, {1024, 768, 16}, {512, 384, 8}, {512, 384, 16}};
  for (const auto& m : kModes) card.modes.push_back(Mode(m[0], m[1], m[2]));
  return card;
}

// Puts in the default card once. Whatever reads or sets the device list from outside calls this
// first, so a list given by SetDevices is not overwritten later.
void EnsureReady() {
  DdrawState& s = State();
  if (s.ready) return;
  s.ready = true;
  s.devices = {ClassicCard()};
}

// Uses up one planned failure of the operation and gives its code; `code` is left alone when the
// answer is false. After FailNext(op, 2, code) two calls take this path, 2 to 1 to 0, and the
// third runs normally.
bool TakeFailure(testing::Operation op, HRESULT& code) {
  Failure& f = State().failures[static_cast<std::size_t>(op)];
  if (f.count <= 0) return false;
  --f.count;
  code = f.code;
  return true;
}

bool TakeStillDrawing() {
  DdrawState& s = State();
  if (s.still_drawing <= 0) return false;
  --s.still_drawing;
  return true;
}

DDPIXELFORMAT FormatOf(int bpp, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  DDPIXELFORMAT f;
  f.dwRGBBitCount = static_cast<std::uint32_t>(bpp);
  if (bpp == 8) {
    f.dwFlags = DDPF_PALETTEINDEXED8 | DDPF_RGB;
  } else {
    f.dwFlags = DDPF_RGB;
    f.dwRBitMask = r;
    f.dwGBitMask = g;
    f.dwBBitMask = b;
  }
  return f;
}

ScreenMode Screen() {
  DdrawState& s = State();
  if (s.mode_set) return s.mode;
  ScreenMode m{win32::GetSystemMetrics(win32::SM_CXSCREEN),
               win32::GetSystemMetrics(win32::SM_CYSCREEN),
               s.desktop_bpp,
               s.desktop_masks[0],
               s.desktop_masks[1],
               s.desktop_masks[2]};
  return m;
}

DDPIXELFORMAT ScreenFormat() {
  ScreenMode m = Screen();
  return FormatOf(m.bpp, m.red_mask, m.green_mask, m.blue_mask);
}

// Rows are padded, as a card's memory is: drawing code must use the pitch.
std::int32_t PaddedPitch(std::uint32_t width, std::uint32_t bpp) {
  // Rounds up to 32 bytes and adds 32 more, so the pitch is larger than the row even when the row
  // is a multiple of 32. 640 pixels at 16 bits give 1280 bytes and a pitch of 1312; 10 pixels at
  // 24 bits give 30, then 32, then 64.
  std::uint32_t bytes = width * ((bpp + 7) / 8);
  return static_cast<std::int32_t>(((bytes + 31) & ~31u) + 32);
}

// Null when there is no memory for it: the caller answers DDERR_OUTOFMEMORY,
// as a card without the room does.
Surface* NewSurface(std::uint32_t width, std::uint32_t height, const DDPIXELFORMAT& format,
                    std::uint32_t caps) {
  auto* surface = new (std::nothrow) Surface;
  if (!surface) return nullptr;
  surface->desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT;
  surface->desc.dwWidth = width;
  surface->desc.dwHeight = height;
  surface->desc.ddpfPixelFormat = format;
  surface->desc.lPitch = PaddedPitch(width, format.dwRGBBitCount);
  surface->desc.ddsCaps.dwCaps = caps;
  try {
    // Both the buffer and the list entry can fail for want of memory. The surface is in the list
    // only if both worked, and its destructor copes with being absent from it.
    surface->memory.assign(static_cast<std::size_t>(surface->desc.lPitch) * height, 0);
    State().surfaces.push_back(surface);
  } catch (const std::bad_alloc&) {
    surface->Release();
    return nullptr;
  }
  return surface;
}

// Rectangles are half open, so two that only touch give false: 0..10 and 10..20 meet in 10..10.
// `out` is written in either case, and it may be one of the inputs because the result is built
// before it is assigned.
bool Intersect(const win32::RECT& a, const win32::RECT& b, win32::RECT& out) {
  out = win32::RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                    std::min(a.bottom, b.bottom)};
  return out.left < out.right && out.top < out.bottom;
}

// GetClientRect puts the corner at 0,0, so its right and bottom are the width and height; the
// client area's origin on the screen is added to both corners.
bool ClientOnScreen(win32::HWND window, win32::RECT& out) {
  win32::RECT client;
  win32::POINT origin;
  if (!win32::GetClientRect(window, &client) || !win32::ClientToScreen(window, &origin))
    return false;
  out = win32::RECT{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
  return true;
}

// The parts of the screen a clipper lets through, in screen coordinates: the test's list if one
// was set, else the client area cut to the screen. An empty list means nothing may be drawn, as
// with no window or one wholly off the screen.
std::vector<win32::RECT> VisibleRects(const Clipper& clipper) {
  DdrawState& s = State();
  if (s.clip_override) return s.clip_rects;
  std::vector<win32::RECT> rects;
  win32::RECT client, visible;
  ScreenMode screen = Screen();
  if (clipper.window && ClientOnScreen(clipper.window, client) &&
      Intersect(client, win32::RECT{0, 0, screen.width, screen.height}, visible))
    rects.push_back(visible);
  return rects;
}

host::PixelLayout LayoutOf(const DDPIXELFORMAT& f) {
  switch (f.dwRGBBitCount) {
    case 8:
      return host::PixelLayout::Indexed8;
    case 16:
      // Both 16-bit layouts have the same depth; the green mask tells them apart, five bits for
      // 0x03E0 and six for 0x07E0.
      return f.dwGBitMask == 0x03E0 ? host::PixelLayout::Rgb555 : host::PixelLayout::Rgb565;
    case 24:
      return host::PixelLayout::Rgb888;
    default:
      return host::PixelLayout::Xrgb8888;
  }
}

// What the primary surface holds reaches the screen: the whole surface in
// full screen, the game window's client area on the desktop.
void Show(const Surface& primary) {
  DdrawState& s = State();
  int bytes = static_cast<int>((primary.desc.ddpfPixelFormat.dwRGBBitCount + 7) / 8);
  win32::RECT area{0, 0, static_cast<win32::LONG>(primary.desc.dwWidth),
                   static_cast<win32::LONG>(primary.desc.dwHeight)};
  if (s.exclusive_owner) {
    if (!s.exclusive_window) return;
    if (!s.backend_full_screen) {
      s.backend_full_screen = true;
      win32::SetFullScreenWindow(s.exclusive_window);
    }
  } else {
    // On the desktop the primary stands for the whole screen, so screen coordinates are also
    // positions in its memory; without a clipper window there is no area to show.
    win32::RECT client;
    if (!primary.clipper || !primary.clipper->window ||
        !ClientOnScreen(primary.clipper->window, client) || !Intersect(client, area, area))
      return;
  }
  host::FrameImage frame;
  // The frame points straight into the surface's memory at the area's first pixel. With the area
  // at 10,20, 2 bytes a pixel and a pitch of 1312, that is 20 * 1312 + 20 = 26260 bytes in.
  frame.pixels = primary.memory.data() +
                 static_cast<std::ptrdiff_t>(area.top) * primary.desc.lPitch +
                 static_cast<std::ptrdiff_t>(area.left) * bytes;
  frame.width = area.right - area.left;
  frame.height = area.bottom - area.top;
  frame.pitch = primary.desc.lPitch;
  frame.layout = LayoutOf(primary.desc.ddpfPixelFormat);
  // Handed over for an 8-bit surface with no palette set; its entries are all zero.
  static const std::uint8_t kGrey[256][4] = {};
  if (frame.layout == host::PixelLayout::Indexed8)
    frame.palette = primary.palette
                        ? reinterpret_cast<const std::uint8_t(*)[4]>(primary.palette->entries)
                        : kGrey;
  host::ActiveBackend().present(frame);
}

void LeaveExclusive() {
  DdrawState& s = State();
  s.exclusive_window = nullptr;
  s.exclusive_owner = nullptr;
  if (s.backend_full_screen) {
    s.backend_full_screen = false;
    win32::SetFullScreenWindow(nullptr);
  }
}

// Does nothing unless a mode is set, so a second call changes nothing. Changing the screen back
// loses the surfaces, as setting a mode does.
void RestoreMode() {
  DdrawState& s = State();
  if (!s.mode_set) return;
  s.mode_set = false;
  win32::testing::SetDesktopSize(s.saved_desktop_width, s.saved_desktop_height);
  for (Surface* surface : s.surfaces) surface->lost = true;
}

std::uint32_t BytesPerPixel(const Surface& surface) {
  return (surface.desc.ddpfPixelFormat.dwRGBBitCount + 7) / 8;
}

win32::RECT WholeOf(const Surface& surface) {
  return win32::RECT{0, 0, static_cast<win32::LONG>(surface.desc.dwWidth),
                     static_cast<win32::LONG>(surface.desc.dwHeight)};
}

// The first row of the rectangle is filled pixel by pixel, every other row
// is a copy of it.
void FillRect(Surface& surface, const win32::RECT& rect, std::uint32_t colour) {
  // Cut to the surface first: the caller's rectangle may hang over an edge, and writing it whole
  // would run past the memory.
  win32::RECT r;
  if (!Intersect(rect, WholeOf(surface), r)) return;
  const std::uint32_t bytes = BytesPerPixel(surface);
  const auto row_bytes = static_cast<std::size_t>(r.right - r.left) * bytes;
  auto row = [&](int y) {
    return surface.memory.data() + static_cast<std::ptrdiff_t>(y) * surface.desc.lPitch +
           static_cast<std::ptrdiff_t>(r.left) * bytes;
  };
  std::uint8_t* first = row(r.top);
  // The colour is a raw pixel value, written lowest byte first: 0xF800 at 16 bits becomes 00 then
  // F8.
  for (std::size_t i = 0; i < row_bytes; i += bytes)
    for (std::uint32_t b = 0; b < bytes; ++b)
      first[i + b] = static_cast<std::uint8_t>(colour >> (8 * b));
  for (int y = r.top + 1; y < r.bottom; ++y) std::memcpy(row(y), first, row_bytes);
}

// One row of a scaled blit: each pixel from the source column the map gives
// (as a byte offset into the source row).
template <std::uint32_t kBytes>
void CopyMappedRow(std::uint8_t* destination, const std::uint8_t* source,
                   const std::int32_t* offsets, int count) {
  for (int i = 0; i < count; ++i)
    std::memcpy(destination + static_cast<std::ptrdiff_t>(i) * kBytes, source + offsets[i], kBytes);
}

void CopyMappedRow(std::uint32_t bytes, std::uint8_t* destination, const std::uint8_t* source,
                   const std::int32_t* offsets, int count) {
  switch (bytes) {
    case 1: return CopyMappedRow<1>(destination, source, offsets, count);
    case 2: return CopyMappedRow<2>(destination, source, offsets, count);
    case 3: return CopyMappedRow<3>(destination, source, offsets, count);
    default: return CopyMappedRow<4>(destination, source, offsets, count);
  }
}

// What one blit copies: the source rectangle stretched over the destination
// rectangle, each destination pixel taking the source pixel its offset in
// the rectangle scales to (rounded down).
struct BlitCopy {
  Surface* destination;
  const Surface* source;
  win32::RECT dst, src;
  std::uint32_t bytes;
  bool whole_rows;       // same size, different memory: rows copy as they are
  std::int32_t map_left;  // the first destination column the map holds
};

// Sets up the copy, and the column map for a scaled (or self-overlapping)
// blit over the destination columns that lie on the surface.
BlitCopy PrepareBlit(Surface& destination, const Surface& source, const win32::RECT& dst,
                     const win32::RECT& src) {
  BlitCopy copy{&destination, &source, dst, src, BytesPerPixel(destination), false, 0};
  const int dw = dst.right - dst.left, sw = src.right - src.left;
  // A surface blitted onto itself goes pixel by pixel, in the order of the
  // plain copy, so overlapping rectangles give what they always gave.
  copy.whole_rows = dw == sw && dst.bottom - dst.top == src.bottom - src.top &&
                    &source != &destination;
  if (copy.whole_rows) return copy;
  const int left = std::max<int>(dst.left, 0);
  const int right = std::min<int>(dst.right, static_cast<int>(destination.desc.dwWidth));
  copy.map_left = left;
  std::vector<std::int32_t>& map = State().column_map;
  map.resize(static_cast<std::size_t>(std::max(right - left, 0)));
  for (int x = left; x < right; ++x) {
    // The offset counts from dst.left, not from the clipped edge, so clipping does not shift the
    // picture. Stretching columns 10..12 over 0..4 at 2 bytes gives source columns 10, 10, 11, 11
    // and offsets 20, 20, 22, 22. The product is taken in 64 bits, since it can outgrow an int.
    const int sx = src.left + static_cast<int>(static_cast<std::int64_t>(x - dst.left) * sw / dw);
    map[static_cast<std::size_t>(x - left)] = sx * static_cast<std::int32_t>(copy.bytes);
  }
  return copy;
}

// Copies the part `inside` of the destination rectangle.
void CopyBlitPart(const BlitCopy& c, const win32::RECT& inside) {
  const int dh = c.dst.bottom - c.dst.top, sh = c.src.bottom - c.src.top;
  const int count = inside.right - inside.left;
  // The map starts at map_left, so a clip part starting at column 100 with map_left 0 begins at
  // entry 100. `inside` must lie on the surface and in the destination rectangle, or this reads
  // outside the map.
  const std::int32_t* offsets =
      c.whole_rows ? nullptr : State().column_map.data() + (inside.left - c.map_left);
  for (int y = inside.top; y < inside.bottom; ++y) {
    // Rows scale as columns do, but are worked out as they come. With dst.top -2 and heights 4 and
    // 2, row 0 takes source row 2 * 2 / 4 = 1, so the part cut off above is skipped.
    const int sy = c.src.top + static_cast<int>(static_cast<std::int64_t>(y - c.dst.top) * sh / dh);
    const std::uint8_t* srow =
        c.source->memory.data() + static_cast<std::ptrdiff_t>(sy) * c.source->desc.lPitch;
    std::uint8_t* drow = c.destination->memory.data() +
                         static_cast<std::ptrdiff_t>(y) * c.destination->desc.lPitch +
                         static_cast<std::ptrdiff_t>(inside.left) * c.bytes;
    if (c.whole_rows) {
      // Clipping on the left moves the source start by the same amount: a destination from -5, cut
      // at 0, and a source from 10 start copying at source column 15.
      const int sx = c.src.left + (inside.left - c.dst.left);
      std::memcpy(drow, srow + static_cast<std::ptrdiff_t>(sx) * c.bytes,
                  static_cast<std::size_t>(count) * c.bytes);
    } else {
      CopyMappedRow(c.bytes, drow, srow, offsets, count);
    }
  }
}

// The back buffer lacks this flag, so drawing on it stays unseen until Flip.
bool IsScreenSurface(const Surface* surface) {
  return surface && (surface->desc.ddsCaps.dwCaps & DDSCAPS_PRIMARYSURFACE);
}

}  // namespace

bool operator==(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

std::uint32_t Object::Release() {
  std::uint32_t left = --references_;
  if (left == 0) delete this;
  return left;
}

// ---- the display object ----

HRESULT DirectDrawEnumerateA(EnumDevicesCallback callback, void* context) {
  EnsureReady();
  HRESULT code;
  if (TakeFailure(testing::Operation::Enumerate, code)) return code;
  if (!callback) return DDERR_INVALIDPARAMS;
  // The list is copied: a callback may not change what is being walked.
  std::vector<testing::DeviceSpec> devices = State().devices;
  for (testing::DeviceSpec& d : devices) {
    // The device without a GUID is passed as null, the value DirectDrawCreate matches it by. The
    // GUID pointer goes into the local copy and is good only during the callback.
    GUID* guid = d.has_guid ? &d.guid : nullptr;
    if (!callback(guid, d.description, d.name, context)) break;
  }
  return DD_OK;
}

HRESULT DirectDrawCreate(GUID* guid, DirectDraw** out, void*) {
  EnsureReady();
  if (!out) return DDERR_INVALIDPARAMS;
  *out = nullptr;
  HRESULT code;
  if (TakeFailure(testing::Operation::Create, code)) return code;
  const auto& devices = State().devices;
  for (std::size_t i = 0; i < devices.size(); ++i) {
    bool match = guid ? devices[i].has_guid && devices[i].guid == *guid : !devices[i].has_guid;
    if (match) {
      *out = new DirectDraw(static_cast<int>(i));
      ++State().live_objects;
      return DD_OK;
    }
  }
  return DDERR_INVALIDPARAMS;
}

// Letting go of the display object gives the desktop back if this one owned the screen. Surfaces
// it made live on, marked lost if a mode was set.
DirectDraw::~DirectDraw() {
  DdrawState& s = State();
  --s.live_objects;
  if (s.exclusive_owner == this) {
    RestoreMode();
    LeaveExclusive();
  }
}

HRESULT DirectDraw::QueryInterface(const GUID& iid, void** out) {
  if (!out) return DDERR_INVALIDPARAMS;
  *out = nullptr;
  HRESULT code;
  if (iid == IID_IDirectDraw || iid == IID_IDirectDraw2) {
    if (iid == IID_IDirectDraw2 && TakeFailure(testing::Operation::QueryDirectDraw2, code))
      return code;
    AddRef();
    *out = this;
    return DD_OK;
  }
  if (iid == IID_IDirect3D2) {
    if (TakeFailure(testing::Operation::QueryDirect3D2, code)) return code;
    // A separate object with its own count. It is given just the device number, so it may outlive
    // this one.
    auto* d3d = new Direct3D2(device_);
    ++State().live_objects;
    *out = d3d;
    return DD_OK;
  }
  return E_NOINTERFACE;
}

HRESULT DirectDraw::GetCaps(DDCAPS* driver, DDCAPS* emulation) {
  HRESULT code;
  if (TakeFailure(testing::Operation::GetCaps, code)) return code;
  if (driver) {
    *driver = DDCAPS{};
    driver->dwVidMemTotal = driver->dwVidMemFree = 4u << 20;
  }
  if (emulation) *emulation = DDCAPS{};
  return DD_OK;
}

HRESULT DirectDraw::SetCooperativeLevel(win32::HWND window, DWORD flags) {
  HRESULT code;
  if (TakeFailure(testing::Operation::SetCooperativeLevel, code)) return code;
  DdrawState& s = State();
  if (flags & DDSCL_EXCLUSIVE) {
    // Without a window the screen is still owned; there is just nothing of
    // it to show.
    if (!(flags & DDSCL_FULLSCREEN) || (window && !win32::IsWindow(window)))
      return DDERR_INVALIDPARAMS;
    if (s.exclusive_owner && s.exclusive_owner != this) return DDERR_NOEXCLUSIVEMODE;
    // A new window drops the full-screen state, so the next Show hands over the new one; the same
    // window again keeps it. The display mode stays in either case.
    if (s.exclusive_window != window) LeaveExclusive();
    s.exclusive_window = window;
    s.exclusive_owner = this;
    return DD_OK;
  }
  if (!(flags & DDSCL_NORMAL)) return DDERR_INVALIDPARAMS;
  if (s.exclusive_owner == this) {
    RestoreMode();
    LeaveExclusive();
  }
  return DD_OK;
}

HRESULT DirectDraw::EnumDisplayModes(DWORD, DDSURFACEDESC*, void* context,
                                     EnumModesCallback callback) {
  HRESULT code;
  if (TakeFailure(testing::Operation::EnumDisplayModes, code)) return code;
  if (!callback) return DDERR_INVALIDPARAMS;
  std::vector<ScreenMode> modes = State().devices[static_cast<std::size_t>(device_)].modes;
  for (const ScreenMode& m : modes) {
    DDSURFACEDESC desc;
    desc.dwFlags = DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT;
    desc.dwWidth = static_cast<std::uint32_t>(m.width);
    desc.dwHeight = static_cast<std::uint32_t>(m.height);
    desc.lPitch = PaddedPitch(desc.dwWidth, static_cast<std::uint32_t>(m.bpp));
    desc.ddpfPixelFormat = FormatOf(m.bpp, m.red_mask, m.green_mask, m.blue_mask);
    if (callback(&desc, context) == DDENUMRET_CANCEL) break;
  }
  return DD_OK;
}

// Needs exclusive ownership and a mode the device lists exactly; there is no nearest match, and
// the refresh rate and flags are ignored.
HRESULT DirectDraw::SetDisplayMode(DWORD width, DWORD height, DWORD bpp, DWORD, DWORD) {
  HRESULT code;
  if (TakeFailure(testing::Operation::SetDisplayMode, code)) return code;
  DdrawState& s = State();
  if (s.exclusive_owner != this) return DDERR_NOEXCLUSIVEMODE;
  for (const ScreenMode& m : s.devices[static_cast<std::size_t>(device_)].modes) {
    if (m.width != static_cast<int>(width) || m.height != static_cast<int>(height) ||
        m.bpp != static_cast<int>(bpp))
      continue;
    // Only the first change saves the desktop: later on the metrics already report the mode, and
    // saving them would lose the real size.
    if (!s.mode_set) {
      s.saved_desktop_width = win32::GetSystemMetrics(win32::SM_CXSCREEN);
      s.saved_desktop_height = win32::GetSystemMetrics(win32::SM_CYSCREEN);
    }
    s.mode_set = true;
    s.mode = m;
    s.modes_set.push_back(m);
    // The screen's metrics follow the mode, and the window that owns the
    // screen is made to cover it.
    win32::testing::SetDesktopSize(m.width, m.height);
    for (Surface* surface : s.surfaces) surface->lost = true;
    if (s.exclusive_window)
      win32::SetWindowPos(s.exclusive_window, nullptr, 0, 0, m.width, m.height,
                          win32::SWP_NOZORDER | win32::SWP_NOACTIVATE);
    return DD_OK;
  }
  return DDERR_INVALIDMODE;
}

HRESULT DirectDraw::RestoreDisplayMode() {
  RestoreMode();
  return DD_OK;
}

HRESULT DirectDraw::GetDisplayMode(DDSURFACEDESC* out) {
  if (!out) return DDERR_INVALIDPARAMS;
  ScreenMode m = Screen();
  *out = DDSURFACEDESC{};
  out->dwFlags = DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT;
  out->dwWidth = static_cast<std::uint32_t>(m.width);
  out->dwHeight = static_cast<std::uint32_t>(m.height);
  out->lPitch = PaddedPitch(out->dwWidth, static_cast<std::uint32_t>(m.bpp));
  out->ddpfPixelFormat = ScreenFormat();
  return DD_OK;
}

HRESULT DirectDraw::CreateSurface(DDSURFACEDESC* desc, Surface** out, void*) {
  if (!desc || !out) return DDERR_INVALIDPARAMS;
  *out = nullptr;
  HRESULT code;
  if (TakeFailure(testing::Operation::CreateSurface, code)) return code;
  DdrawState& s = State();
  DWORD caps = (desc->dwFlags & DDSD_CAPS) ? desc->ddsCaps.dwCaps : 0;
  DWORD memory = caps & (DDSCAPS_SYSTEMMEMORY | DDSCAPS_VIDEOMEMORY);
  // A caller that names neither kind of memory gets video memory. The choice is only recorded in
  // the caps, as both kinds live in the same sort of buffer here.
  if (!memory) memory = DDSCAPS_VIDEOMEMORY;
  if (caps & DDSCAPS_PRIMARYSURFACE) {
    ScreenMode screen = Screen();
    bool chain = (caps & DDSCAPS_FLIP) != 0;
    if (chain) {
      if (s.exclusive_owner != this) return DDERR_NOEXCLUSIVEMODE;
      if (!(desc->dwFlags & DDSD_BACKBUFFERCOUNT) || desc->dwBackBufferCount != 1 ||
          !(caps & DDSCAPS_COMPLEX))
        return DDERR_INVALIDPARAMS;
    }
    DWORD primary_caps =
        DDSCAPS_PRIMARYSURFACE | DDSCAPS_VIDEOMEMORY | (caps & (DDSCAPS_3DDEVICE | DDSCAPS_MODEX));
    if (chain) primary_caps |= DDSCAPS_FLIP | DDSCAPS_COMPLEX | DDSCAPS_FRONTBUFFER;
    Surface* primary =
        NewSurface(static_cast<std::uint32_t>(screen.width),
                   static_cast<std::uint32_t>(screen.height), ScreenFormat(), primary_caps);
    if (!primary) return DDERR_OUTOFMEMORY;
    if (chain) {
      Surface* back = NewSurface(
          primary->desc.dwWidth, primary->desc.dwHeight, primary->desc.ddpfPixelFormat,
          DDSCAPS_BACKBUFFER | DDSCAPS_FLIP | DDSCAPS_COMPLEX | memory | (caps & DDSCAPS_3DDEVICE));
      // Half a chain is not handed out: the front goes too, and the caller's pointer is still
      // null.
      if (!back) {
        primary->Release();
        return DDERR_OUTOFMEMORY;
      }
      // The back's first reference belongs to the primary, whose destructor releases it; `owner`
      // is a plain back link that counts nothing.
      back->owner = primary;
      primary->attached = back;
    }
    *out = primary;
    return DD_OK;
  }
  // The limit of 4096 bounds the buffer: at 32 bits the pitch is at most 4096 * 4 + 32 = 16416 and
  // the whole 67239936 bytes.
  if (!(desc->dwFlags & DDSD_WIDTH) || !(desc->dwFlags & DDSD_HEIGHT) || desc->dwWidth == 0 ||
      desc->dwHeight == 0 || desc->dwWidth > 4096 || desc->dwHeight > 4096)
    return DDERR_INVALIDPARAMS;
  DDPIXELFORMAT format =
      (desc->dwFlags & DDSD_PIXELFORMAT) ? desc->ddpfPixelFormat : ScreenFormat();
  std::uint32_t bits = format.dwRGBBitCount;
  if (bits != 8 && bits != 16 && bits != 24 && bits != 32) return DDERR_INVALIDPARAMS;
  *out = NewSurface(desc->dwWidth, desc->dwHeight, format,
                    (caps & ~(DDSCAPS_SYSTEMMEMORY | DDSCAPS_VIDEOMEMORY)) | memory);
  return *out ? DD_OK : DDERR_OUTOFMEMORY;
}

HRESULT DirectDraw::CreatePalette(DWORD, const PALETTEENTRY* entries, Palette** out, void*) {
  if (!out) return DDERR_INVALIDPARAMS;
  *out = nullptr;
  HRESULT code;
  if (TakeFailure(testing::Operation::CreatePalette, code)) return code;
  auto* palette = new Palette;
  // Copies the whole table, so `entries` must point to a full one; null keeps the palette's
  // initial contents.
  if (entries) std::memcpy(palette->entries, entries, sizeof palette->entries);
  ++State().live_objects;
  *out = palette;
  return DD_OK;
}

HRESULT DirectDraw::CreateClipper(DWORD, Clipper** out, void*) {
  if (!out) return DDERR_INVALIDPARAMS;
  *out = nullptr;
  HRESULT code;
  if (TakeFailure(testing::Operation::CreateClipper, code)) return code;
  *out = new Clipper;
  ++State().live_objects;
  return DD_OK;
}

HRESULT DirectDraw::WaitForVerticalBlank(DWORD, void*) {
  ++State().vblank_waits;
  return DD_OK;
}

// ---- Direct3D ----

HRESULT Direct3D2::EnumDevices(EnumD3DDevicesCallback callback, void* context) {
  if (!callback) return DDERR_INVALIDPARAMS;
  const auto& devices = State().devices;
  // The device list can have been replaced by SetDevices since this object was made, so the number
  // is checked again; with no such device nothing is enumerated and the call succeeds.
  if (device_ < 0 || static_cast<std::size_t>(device_) >= devices.size()) return DD_OK;
  std::vector<D3DDeviceInfo> list = devices[static_cast<std::size_t>(device_)].d3d_devices;
  for (const D3DDeviceInfo& d : list) {
    GUID guid;
    // Data1 is the place in the list counted from 1, worked out from the element's address; this
    // needs `d` to refer into `list` and not be a copy.
    guid.Data1 = static_cast<std::uint32_t>(&d - list.data()) + 1;
    if (callback(&guid, d.description, d.name, &d, &d, context) == 0) break;
  }
  return DD_OK;
}

Direct3D2::~Direct3D2() { --State().live_objects; }

// ---- palettes and clippers ----

HRESULT Palette::SetEntries(DWORD, DWORD start, DWORD count, const PALETTEENTRY* list) {
  // Written as a subtraction because start + count could wrap round in 32 bits. Start 250 allows 6
  // entries and refuses 7; start 256 allows only a count of 0, which copies nothing.
  if (!list || start > 256 || count > 256 - start) return DDERR_INVALIDPARAMS;
  std::memcpy(entries + start, list, count * sizeof(PALETTEENTRY));
  return DD_OK;
}

HRESULT Palette::GetEntries(DWORD, DWORD start, DWORD count, PALETTEENTRY* list) {
  if (!list || start > 256 || count > 256 - start) return DDERR_INVALIDPARAMS;
  std::memcpy(list, entries + start, count * sizeof(PALETTEENTRY));
  return DD_OK;
}

Palette::~Palette() {
  DdrawState& s = State();
  --s.live_objects;
  if (s.primary_palette == this) s.primary_palette = nullptr;
}

HRESULT Clipper::SetHWnd(DWORD, win32::HWND w) {
  window = w;
  return DD_OK;
}

HRESULT Clipper::GetClipList(const win32::RECT*, RGNDATA* region, DWORD* size) {
  if (!size) return DDERR_INVALIDPARAMS;
  HRESULT code;
  if (TakeFailure(testing::Operation::GetClipList, code)) return code;
  std::vector<win32::RECT> rects = VisibleRects(*this);
  DWORD needed = kRegionHeaderSize + static_cast<DWORD>(rects.size() * sizeof(win32::RECT));
  // A first call without a buffer asks how much room is needed; the second passes that size back.
  // Each of the two counts as a call for FailNext.
  if (!region) {
    *size = needed;
    return DD_OK;
  }
  if (*size < needed) return DDERR_REGIONTOOSMALL;
  RGNDATAHEADER header;
  header.nCount = static_cast<std::uint32_t>(rects.size());
  header.nRgnSize = static_cast<std::uint32_t>(rects.size() * sizeof(win32::RECT));
  if (!rects.empty()) {
    header.rcBound = rects[0];
    for (const win32::RECT& r : rects) {
      header.rcBound.left = std::min(header.rcBound.left, r.left);
      header.rcBound.top = std::min(header.rcBound.top, r.top);
      header.rcBound.right = std::max(header.rcBound.right, r.right);
      header.rcBound.bottom = std::max(header.rcBound.bottom, r.bottom);
    }
  }
  auto* bytes = reinterpret_cast<std::uint8_t*>(region);
  std::memcpy(bytes, &header, sizeof header);
  if (!rects.empty())
    std::memcpy(bytes + kRegionHeaderSize, rects.data(), rects.size() * sizeof(win32::RECT));
  return DD_OK;
}

Clipper::~Clipper() { --State().live_objects; }

// ---- surfaces ----

Surface::~Surface() {
  DdrawState& s = State();
  s.surfaces.erase(std::remove(s.surfaces.begin(), s.surfaces.end(), this), s.surfaces.end());
  if (owner) owner->attached = nullptr;
  if (attached) {
    // The link is cut before the release, so that the back's destructor does not write into this
    // half-destroyed surface. If the game still holds the back, it lives on without an owner.
    attached->owner = nullptr;
    attached->Release();
  }
  if (palette) palette->Release();
  if (clipper) clipper->Release();
}

HRESULT Surface::GetAttachedSurface(DDSCAPS* caps, Surface** out) {
  if (!caps || !out) return DDERR_INVALIDPARAMS;
  *out = nullptr;
  HRESULT code;
  if (TakeFailure(testing::Operation::GetAttachedSurface, code)) return code;
  if (!attached || !(caps->dwCaps & DDSCAPS_BACKBUFFER)) return DDERR_NOTFOUND;
  attached->AddRef();
  *out = attached;
  return DD_OK;
}

HRESULT Surface::GetSurfaceDesc(DDSURFACEDESC* out) {
  if (!out) return DDERR_INVALIDPARAMS;
  *out = desc;
  out->lpSurface = nullptr;
  return DD_OK;
}

HRESULT Surface::GetCaps(DDSCAPS* out) {
  if (!out) return DDERR_INVALIDPARAMS;
  *out = desc.ddsCaps;
  return DD_OK;
}

HRESULT Surface::Lock(const win32::RECT*, DDSURFACEDESC* out, DWORD, void*) {
  if (!out) return DDERR_INVALIDPARAMS;
  HRESULT code;
  if (TakeFailure(testing::Operation::Lock, code)) return code;
  if (lost) return DDERR_SURFACELOST;
  if (TakeStillDrawing()) return DDERR_WASSTILLDRAWING;
  if (locked) return DDERR_SURFACEBUSY;
  locked = true;
  *out = desc;
  // The pointer holds until Unlock: while `locked` is set, Flip and Blt refuse and the buffer is
  // not swapped.
  out->lpSurface = memory.data();
  return DD_OK;
}

HRESULT Surface::Unlock(void*) {
  if (!locked) return DDERR_NOTLOCKED;
  locked = false;
  // Direct drawing on the primary becomes visible here, not as the bytes are written.
  if (IsScreenSurface(this)) Show(*this);
  return DD_OK;
}

HRESULT Surface::Flip(Surface*, DWORD) {
  HRESULT code;
  if (TakeFailure(testing::Operation::Flip, code)) return code;
  if (!attached) return DDERR_INVALIDPARAMS;
  if (lost || attached->lost) return DDERR_SURFACELOST;
  if (TakeStillDrawing()) return DDERR_WASSTILLDRAWING;
  if (locked || attached->locked) return DDERR_SURFACEBUSY;
  // Swapping the two buffers copies no pixels, and it is valid because CreateSurface gave front
  // and back the same size and format. The descriptions, palettes and clippers stay where they
  // are.
  std::swap(memory, attached->memory);
  Show(*this);
  return DD_OK;
}

HRESULT Surface::Blt(const win32::RECT* destination, Surface* source,
                     const win32::RECT* source_rect, DWORD flags, DDBLTFX* fx) {
  HRESULT code;
  if (flags & DDBLT_COLORFILL) {
    if (TakeFailure(testing::Operation::ColourFill, code)) return code;
    if (!fx) return DDERR_INVALIDPARAMS;
    if (lost) return DDERR_SURFACELOST;
    if (locked) return DDERR_SURFACEBUSY;
    FillRect(*this, destination ? *destination : WholeOf(*this), fx->dwFillColor);
    return DD_OK;
  }
  if (TakeFailure(testing::Operation::Blt, code)) return code;
  if (!source) return DDERR_INVALIDPARAMS;
  if (lost || source->lost) return DDERR_SURFACELOST;
  // With DDBLT_WAIT the caller asked to wait, so the busy answer is not given and stays for a
  // later call.
  if (!(flags & DDBLT_WAIT) && TakeStillDrawing()) return DDERR_WASSTILLDRAWING;
  if (locked || source->locked) return DDERR_SURFACEBUSY;
  // Pixels are copied as raw bytes with no conversion, so the depths must match.
  if (source->desc.ddpfPixelFormat.dwRGBBitCount != desc.ddpfPixelFormat.dwRGBBitCount)
    return DDERR_INVALIDPARAMS;
  win32::RECT dst = destination ? *destination : WholeOf(*this);
  win32::RECT src = source_rect ? *source_rect : WholeOf(*source);
  int dw = dst.right - dst.left, dh = dst.bottom - dst.top;
  int sw = src.right - src.left, sh = src.bottom - src.top;
  if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return DDERR_INVALIDPARAMS;
  win32::RECT checked;
  // The source must lie wholly on its surface, for the copy reads it unclipped; the destination
  // may hang over and is cut later.
  if (!Intersect(src, WholeOf(*source), checked) || checked.left != src.left ||
      checked.top != src.top || checked.right != src.right || checked.bottom != src.bottom)
    return DDERR_INVALIDPARAMS;
  // Prepared once for all clip parts, with the full rectangles, so the parts join without a seam.
  const BlitCopy copy = PrepareBlit(*this, *source, dst, src);
  auto copy_within = [&](const win32::RECT& c) {
    win32::RECT part, inside;
    if (Intersect(dst, c, part) && Intersect(part, WholeOf(*this), inside))
      CopyBlitPart(copy, inside);
  };
  if (clipper) {
    for (const win32::RECT& c : VisibleRects(*clipper)) copy_within(c);
  } else {
    copy_within(WholeOf(*this));
  }
  if (IsScreenSurface(this)) Show(*this);
  return DD_OK;
}

HRESULT Surface::IsLost() { return lost ? DDERR_SURFACELOST : DD_OK; }

// Brings a lost surface back with zeroed pixels, for the game to draw again; size and format stay
// as they were. One not lost keeps its picture. The back buffer comes back with its front.
HRESULT Surface::Restore() {
  if (!lost) return DD_OK;
  lost = false;
  std::fill(memory.begin(), memory.end(), std::uint8_t{0});
  if (attached) attached->Restore();
  return DD_OK;
}

HRESULT Surface::SetPalette(Palette* p) {
  // The new one is counted before the old is released: setting the same palette again could
  // otherwise free it in between.
  if (p) p->AddRef();
  if (palette) palette->Release();
  palette = p;
  if (IsScreenSurface(this)) State().primary_palette = p;
  return DD_OK;
}

HRESULT Surface::SetClipper(Clipper* c) {
  if (c) c->AddRef();
  if (clipper) clipper->Release();
  clipper = c;
  return DD_OK;
}

namespace testing {

// Replaces what was planned for the operation rather than adding to it; a count of 0 cancels.
void FailNext(Operation op, int count, HRESULT code) {
  State().failures[static_cast<std::size_t>(op)] = Failure{count, code};
}

void StillDrawing(int count) { State().still_drawing = count; }

void LoseSurfaces() {
  for (Surface* surface : State().surfaces) surface->lost = true;
}

void SetDevices(const std::vector<DeviceSpec>& devices) {
  EnsureReady();
  State().devices = devices;
}

const std::vector<DeviceSpec>& Devices() {
  EnsureReady();
  return State().devices;
}

void SetDesktopFormat(int bpp, std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
  DdrawState& s = State();
  s.desktop_bpp = bpp;
  s.desktop_masks[0] = red;
  s.desktop_masks[1] = green;
  s.desktop_masks[2] = blue;
}

// Stays in force until Reset; an empty list means nothing is visible, not that the override ends.
void SetClipRects(const std::vector<win32::RECT>& rects) {
  State().clip_override = true;
  State().clip_rects = rects;
}

ScreenMode CurrentScreen() { return Screen(); }
bool Exclusive() { return State().exclusive_owner != nullptr; }
const std::vector<ScreenMode>& ModesSet() { return State().modes_set; }
int VerticalBlankWaits() { return State().vblank_waits; }
const Palette* PrimaryPalette() { return State().primary_palette; }
// Surfaces are counted by the list, the other kinds by live_objects, which their creators raise
// and their destructors lower.
int LiveObjects() { return State().live_objects + static_cast<int>(State().surfaces.size()); }

void Reset() {
  DdrawState& s = State();
  if (s.mode_set) win32::testing::SetDesktopSize(s.saved_desktop_width, s.saved_desktop_height);
  // Objects still alive belong to whoever made them; they are only forgotten.
  std::vector<Surface*> surfaces = std::move(s.surfaces);
  // Clears `ready` too, so the next EnsureReady brings back the default card.
  s = DdrawState{};
  s.surfaces = std::move(surfaces);
  s.mode_set = false;
}

}  // namespace testing

}  // namespace ddraw
