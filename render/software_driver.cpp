/*
 * Puts the software renderer's functions into the shared Renderer table and manages its display
 * mode, back buffer and frames. swProbe lists the usable modes, swSelect binds the slots, and
 * swOpen sets a mode and learns the surface's size and pixel format from a first lock. Each later
 * lock refreshes the row table through AdoptSurface, so drawing belongs between swBufferLock and
 * swBufferUnlock. swStartFrame empties the ordering table and swEndFrame draws what was sorted
 * into it, which needs the buffer locked.
 */
#include "render/software_driver.h"

#include <cstring>

#include "platform/display.h"
#include "platform/surfaces.h"
#include "platform/window.h"
#include "render/ordering_table.h"
#include "render/rasteriser.h"
#include "render/renderer_interface.h"

namespace {

constexpr std::int32_t kMinimumWidth = 512;
constexpr std::int32_t kMinimumHeight = 384;
constexpr std::int32_t kShutdownWidth = 640;
constexpr std::int32_t kShutdownHeight = 480;

// Each table one colour: red, yellow, blue, black.
constexpr std::uint16_t kTextColours565[kTextColourCount] = {0xFA08, 0xFFE0, 0x421F, 0};
// These are the values ConvertColour gives for the text colours: red 0xFF4040 becomes 31, 8, 8
// here, that is 0x7C00 + 0x100 + 8 = 0x7D08.
constexpr std::uint16_t kTextColours555[kTextColourCount] = {0x7D08, 0x7FE0, 0x211F, 0};

bool Is565(const ddraw::DDPIXELFORMAT& f) {
  return f.dwRBitMask == 0xF800 && f.dwGBitMask == 0x07E0 && f.dwBBitMask == 0x001F;
}

// The frame-buffer words of the lock that just described the back buffer.
void AdoptSurface(const ddraw::DDSURFACEDESC& desc) {
  // Repeated at each lock, because DirectDraw may hand out a different address or pitch every
  // time.
  SoftwareDriver.surface = desc;
  RenderGlobals.ScreenWidth = static_cast<std::int32_t>(desc.dwWidth);
  RenderGlobals.ScreenHeight = static_cast<std::int32_t>(desc.dwHeight);
  UpdateFrameRowTable(static_cast<std::uint8_t*>(desc.lpSurface), desc.lPitch,
                      static_cast<std::int32_t>(desc.dwHeight));
}

// Reads PixelFormat, so swOpen must set that first. All 256 entries of a table are alike, so a
// texel's index does not affect its colour.
void FillTextColourTables() {
  const std::uint16_t* colours =
      RenderGlobals.PixelFormat == PIXEL_FORMAT_565 ? kTextColours565 : kTextColours555;
  for (int t = 0; t < kTextColourCount; ++t)
    for (std::uint16_t& entry : SoftwareDriver.TextColourTables[t]) entry = colours[t];
}

// The clip window as the rasteriser takes it: rows turned into y.
void ApplyClipWindow(const ClipWindowRect& w) {
  const std::int32_t height = RenderGlobals.ScreenHeight;
  // Turning the axis over also swaps the edges: on a 480-row screen, rows 20 to 120 become y 360
  // to 460, so y1 supplies the lower bound.
  SetRasterTarget(RenderGlobals.ScreenPitch, 1, RenderGlobals.ScreenWidth, height, w.x0, w.x1,
                  height - w.y1, height - w.y0);
}

std::int32_t Clamp(std::int32_t v, std::int32_t lo, std::int32_t hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}

}  // namespace

void swReset() {}

std::int32_t swProbe(RendererDescriptor* descriptor, std::int32_t descriptors_left,
                     std::int32_t modes_left) {
  if (descriptors_left < 1) return 0;
  std::memset(descriptor->name, 0, sizeof descriptor->name);
  // The copy stops one byte short of the cleared field, so the name always ends in a zero.
  std::strncpy(descriptor->name, "Software", sizeof descriptor->name - 1);
  descriptor->device = 0;
  descriptor->flag = 0;
  descriptor->mode_count = 0;
  // The device lists its modes by depth, then size: from the first 16-bit
  // mode of at least 512x384 every following mode is a larger 16-bit one
  // until the depth changes.
  DisplayMode* mode = ExFindModeAtLeast(kMinimumWidth, kMinimumHeight, 16);
  for (; mode && mode->bits_per_pixel == 16 && descriptor->mode_count < modes_left;
       mode = mode->next) {
    descriptor->modes[descriptor->mode_count++] =
        RendererMode{mode->width, mode->height, mode->bits_per_pixel};
  }
  SoftwareDriver.SoftwareProbeFound = descriptor->mode_count > 0 ? 1 : 0;
  // One descriptor, whatever the number of its modes: the enumeration counts
  // descriptors by this result.
  return SoftwareDriver.SoftwareProbeFound;
}

// The device number is not read, since swProbe reports a single descriptor with device 0.
std::int32_t swSelect(std::int32_t) {
  // Every slot but hwfpSetTranslucencyMode, which only the display
  // toolbox's renderer has: a binder assigns only its own slots.
  RendererInterface& r = Renderer;
  r.hwfpInitialise = swInitialise;
  r.hwfpShutdown = swShutdown;
  r.hwfpOpen = swOpen;
  r.hwfpClose = swClose;
  r.hwfpEmergencyClose = swEmergencyClose;
  r.hwfpTaskSwitch = swTaskSwitch;
  r.hwfpSwapBuffers = swSwapBuffers;
  r.hwfpStartFrame = swStartFrame;
  r.hwfpEndFrame = swEndFrame;
  r.hwfpBufferClear = swBufferClear;
  r.hwfpBufferLock = swBufferLock;
  r.hwfpBufferUnlock = swBufferUnlock;
  r.hwfpSetClipWindow = swSetClipWindow;
  r.hwfpLoadTextures = swLoadTextures;
  r.hwfpReloadTexturePage = swReloadTexturePage;
  r.hwfpUpdateBigScreen = swUpdateBigScreen;
  r.hwfpLoadingScreen = swLoadingScreen;
  r.hwfpLoadingBarStart = swLoadingBarStart;
  r.hwfpLoadingBarStep = swLoadingBarStep;
  r.hwfpDrawF3 = swDrawF3;
  r.hwfpDrawF4 = swDrawF4;
  r.hwfpDrawFT3 = swDrawFT3;
  r.hwfpDrawFT4 = swDrawFT4;
  r.hwfpDrawFST3 = swDrawFST3;
  r.hwfpDrawFST4 = swDrawFST4;
  r.hwfpDrawG3 = swDrawG3;
  r.hwfpDrawG4 = swDrawG4;
  r.hwfpDrawGT3 = swDrawGT3;
  r.hwfpDrawGT4 = swDrawGT4;
  r.hwfpSDrawFST3 = swSDrawFST3;
  r.hwfpSDrawFST4 = swSDrawFST4;
  r.hwfpDraw2DFT4 = swDraw2DFT4;
  r.hwfpDrawShadowModel = swDrawShadowModel;
  r.hwfpDrawBoxShadow = swDrawBoxShadow;
  r.hwfpDrawGlows = swDrawGlows;
  r.hwfpDrawRain = swDrawRain;
  r.hwfpLPoly = swLPoly;
  r.hwfpDrawPitch = swDrawPitch;
  r.hwfpDrawRect = swDrawRect;
  r.hwfpDrawRectAlpha = swDrawRectAlpha;
  r.hwfpDrawRectGouraud = swDrawRectGouraud;
  r.hwfpDrawRectTex = swDrawRectTex;
  r.hwfpDrawPoly2D = swDrawPoly2D;
  r.hwfpDrawLine = swDrawLine;
  r.hwfpSetAdditive = swSetAdditive;
  r.hwfpSetCulling = swSetCulling;
  r.hwfpSetDepthAlways = swSetDepthAlways;
  RenderPath.SoftwareTexturePath = 1;
  RenderPath.TextureByHandle = 0;
  RenderPath.SoftwareProjectionPath = 1;
  RenderPath.SoftwareRendererActive = 1;
  return 1;
}

std::int32_t swDeselect() { return SoftwareDriver.SoftwareProbeFound ? 1 : 0; }

std::int32_t swInitialise() {
  // Another renderer owned the display and let the surfaces go.
  if (ExSurfaces.surfaces_suspended) {
    ExCreateObjects();
    ExResumeSurfaces();
    // Remembered so that swShutdown releases only the objects created here.
    SoftwareDriver.recreated_objects = 1;
  }
  SoftwareDriver.initialised = 1;
  return 1;
}

std::int32_t swShutdown() {
  // Gives back a lock still held before the display mode changes.
  if (SoftwareDriver.locked) swBufferUnlock();
  DisplayMode* mode = nullptr;
  if (ExFindMode(&mode, kShutdownWidth, kShutdownHeight, 16)) ExSetWindowedMode(mode);
  if (SoftwareDriver.recreated_objects) {
    // Undoes swInitialise in reverse order: surfaces first, then the objects.
    ExSuspendSurfaces();
    ExReleaseObjects();
    SoftwareDriver.recreated_objects = 0;
  }
  SoftwareDriver.initialised = 0;
  return 1;
}

std::int32_t swOpen(std::int32_t width, std::int32_t height, std::int32_t bpp) {
  DisplayMode* mode = nullptr;
  if (!ExFindMode(&mode, width, height, bpp)) return 0;
  ExWindow.ExSystemMemoryBackBuffer = 1;
  // Both calls return 0 on success. Full screen is tried only when the windowed mode fails, and
  // opening fails only when both do.
  if (ExSetWindowedMode(mode) != 0 && ExSetFullScreenMode(mode) != 0) return 0;
  ddraw::DDSURFACEDESC desc;
  // Locked just to read the size, pitch and pixel format; drawing takes its own lock later.
  if (!ExLockBackBuffer(&desc)) return 0;
  ExUnlockBackBuffer();
  AdoptSurface(desc);
  // Any layout other than 5:6:5 is treated as 5:5:5. This has to precede FillTextColourTables,
  // which picks its colours by the format.
  RenderGlobals.PixelFormat = Is565(desc.ddpfPixelFormat) ? PIXEL_FORMAT_565 : PIXEL_FORMAT_555;
  const std::int32_t w = RenderGlobals.ScreenWidth, h = RenderGlobals.ScreenHeight;
  SetRasterTarget(RenderGlobals.ScreenPitch, bpp != 8, w, h, 0, w, 0, h);
  // Needs the screen size from AdoptSurface, because the window is clamped to it.
  swSetClipWindow(0, 0, w, h);
  SetRasterSurface(desc.lpSurface);
  FillTextColourTables();
  // Records the size the surface really has, which is not taken from the arguments.
  RendererSelection.OpenedMode = RendererMode{w, h, 16};
  SoftwareDriver.opened = 1;
  return 1;
}

// Only clears the flag; the display mode is changed back in swShutdown.
std::int32_t swClose() {
  SoftwareDriver.opened = 0;
  return 1;
}

void swEmergencyClose() {}
void swTaskSwitch(std::int32_t) {}
void swUpdateBigScreen() {}
void swSetDepthAlways(std::int32_t) {}
// There is nothing to upload, as the rasteriser's packets point straight at the texture pages in
// memory.
std::int32_t swLoadTextures() { return 1; }
std::int32_t swReloadTexturePage(std::int32_t) { return 1; }

// A negative argument keeps that edge as it was, so a caller can move one edge alone.
std::int32_t swSetClipWindow(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
  ClipWindowRect& w = RendererSelection.ClipWindow;
  ClipWindowRect next{x0 < 0 ? w.x0 : x0, x1 < 0 ? w.x1 : x1, y0 < 0 ? w.y0 : y0,
                      y1 < 0 ? w.y1 : y1};
  // The rasteriser trusts its window: keep it on the screen, edges in order.
  const std::int32_t width = RenderGlobals.ScreenWidth, height = RenderGlobals.ScreenHeight;
  // Each far edge is clamped against its already clamped near edge. On a 640-wide screen, x0 = 700
  // and x1 = 100 both become 640: an empty window, never a reversed one.
  next.x0 = Clamp(next.x0, 0, width);
  next.x1 = Clamp(next.x1, next.x0, width);
  next.y0 = Clamp(next.y0, 0, height);
  next.y1 = Clamp(next.y1, next.y0, height);
  w = next;
  ApplyClipWindow(w);
  return 1;
}

void swSwapBuffers() {
  if (ExSurfaces.copy_presentation) ExPresentByCopy(0, -1, -1, 0, 0x7FFFFFFF);
  else ExPresent();
}

// On failure it returns 0 and leaves the row table and the locked flag as they were.
std::int32_t swBufferLock() {
  ddraw::DDSURFACEDESC desc;
  if (!ExLockBackBuffer(&desc)) return 0;
  AdoptSurface(desc);
  SoftwareDriver.locked = 1;
  return 1;
}

std::int32_t swBufferUnlock() {
  ExUnlockBackBuffer();
  SoftwareDriver.locked = 0;
  return 1;
}

void swBufferClear() {
  // Leaves the lock as it found it: a caller's lock stays, one taken here is released at the end.
  const bool was_locked = SoftwareDriver.locked != 0;
  if (!was_locked && !swBufferLock()) return;
  // Counts the visible pixels only, not the pitch: 640 pixels of 16 bits are 1280 bytes, and any
  // padding after them is left alone.
  const std::size_t bytes = static_cast<std::size_t>(RenderGlobals.ScreenWidth) *
                            (RenderGlobals.PixelFormat == PIXEL_FORMAT_8BIT ? 1 : 2);
  for (std::uint8_t* row : RenderGlobals.FrameRows) std::memset(row, 0, bytes);
  if (!was_locked) swBufferUnlock();
}

void swStartFrame() { ClearOrderingTable(OrderingTable, kOrderingBuckets); }
void swEndFrame() { FlushOrderingTable(OrderingTable, kOrderingBuckets); }

// The stored value is inverted: culling on stores 0, which keeps the back-face test running.
void swSetCulling(std::int32_t on) { SoftwareDriver.BackFaceTestOff = on ? 0 : kBackFaceTestOff; }
void swSetAdditive(std::int32_t on) { SoftwareDriver.additive = on; }

// Keeps the top bits of each channel and ignores everything above bit 23, so an alpha byte does no
// harm. 0xC08040 gives 24, 32, 8 in 5:6:5, which is 0xC408, and 24, 16, 8 in 5:5:5, which is
// 0x6208.
std::uint16_t ConvertColour(std::uint32_t rgb) {
  const std::uint32_t red = (rgb >> 19) & 31, blue = (rgb >> 3) & 31;
  if (RenderGlobals.PixelFormat == PIXEL_FORMAT_565)
    return static_cast<std::uint16_t>((red << 11) | (((rgb >> 10) & 63) << 5) | blue);
  return static_cast<std::uint16_t>((red << 10) | (((rgb >> 11) & 31) << 5) | blue);
}
