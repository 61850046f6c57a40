// The primary and back surfaces of the mode that is set, presentation of a
// finished frame (flip, blit, or conversion of an 8-bit frame for a deeper
// desktop), direct access to both buffers, and the game palette.
#pragma once

#include <cstdint>

#include "host/ddraw/ddraw.h"

struct DisplayMode;

enum ExPresentKindValue : std::int32_t {
  PRESENT_NONE = 0,
  PRESENT_FLIP = 1,
  PRESENT_BLIT = 2,
  PRESENT_CONVERT_16 = 4,
  PRESENT_CONVERT_24 = 5,
  PRESENT_CONVERT_32 = 6,
};

// One surface the layer owns: its description, the surface, and whether it
// is locked.
class ExSurface {
 public:
  ExSurface();
  ~ExSurface();
  ExSurface(const ExSurface&) = delete;
  ExSurface& operator=(const ExSurface&) = delete;

  // 0 (DD_OK) when made; else the creation's error code.
  ddraw::HRESULT Create();
  // 0 when it released the surface; 1 when there was none.
  std::int32_t Release();
  // 0 (DD_OK) when not lost or restored; else the restore's error code.
  ddraw::HRESULT RestoreIfLost();
  // 0 (DD_OK) when locked (waiting out a busy surface); else the error code.
  ddraw::HRESULT Lock(ddraw::DDSURFACEDESC* out);
  void Unlock();

  ddraw::DDSURFACEDESC desc;
  ddraw::Surface* surface = nullptr;
  std::int32_t locked = 0;
};

struct ExSurfaceBlock {
  // The two objects owning the primary surface and the back buffer.
  ExSurface* primary = nullptr;
  ExSurface* back = nullptr;
  std::int32_t ExPresentKind = PRESENT_NONE;

  bool exist = false;
  bool copy_presentation = false;
  std::int32_t suspended = 0;  // presentation-suspended count: frames shown only while <= 0
  bool surfaces_suspended = false;
  bool palette_update_running = false;
  bool front_locked = false;
  bool back_locked = false;

  std::int32_t front_pitch = 0;
  std::int32_t front_bpp = 0;
  std::int32_t front_bytes = 0;
  std::int32_t back_pitch = 0;
  std::int32_t back_bpp = 0;
  std::int32_t back_bytes = 0;
  ddraw::DDPIXELFORMAT desktop_format;  // in a window: chooses the look-up layout
};
inline ExSurfaceBlock ExSurfaces;

// Entry i is the desktop pixel for palette index i.
struct PaletteLookupBlock {
  std::uint32_t PaletteLookupTable[256] = {};
};
inline PaletteLookupBlock ExPaletteLookup;

// 0 when the surfaces are made (also when surfaces are suspended and none
// are); else the error code of the step that failed, everything made
// released. Surfaces made twice are a fatal error.
std::int32_t ExCreateSurfaces(DisplayMode* real_mode);
// Always 0.
std::int32_t ExReleaseSurfaces();
// 1 when the frame was shown (or dropped: surfaces suspended, a blit to a
// lost surface); 0 while presentation is held (minimised, changing mode),
// without surfaces, or when a conversion cannot clip or lock. An unknown
// kind shows the DirectX box and ends the program.
std::int32_t ExPresent();
// 1 when the rows were copied (or surfaces are suspended); 0 without copy
// presentation, while presentation is held, without surfaces, or when a
// lock fails.
std::int32_t ExPresentByCopy(std::uint32_t fill, std::int32_t first_row, std::int32_t last_row,
                             std::int32_t x0, std::int32_t x1);
// 1 when locked (`out` describes the game's picture); 0 without a back
// buffer or `out`, or when the lock fails.
std::int32_t ExLockBackBuffer(ddraw::DDSURFACEDESC* out);
// 1 when unlocked; 0 without a back buffer or when the unlock fails.
std::int32_t ExUnlockBackBuffer();
// 1 when locked (`out` points at the game's picture); 0 without a primary or
// `out`, or when the lock or the window's place fails.
std::int32_t ExLockFrontBuffer(ddraw::DDSURFACEDESC* out);
// 1 when unlocked; 0 without a primary or when the unlock fails.
std::int32_t ExUnlockFrontBuffer();
// 1 when cleared (or surfaces are suspended); 0 without a back buffer or
// when the fill fails.
std::int32_t ExClearBackBuffer(std::uint32_t colour);
// 1 when cleared (or surfaces are suspended, or a mode-X primary is left as
// it is); 0 without a primary or when the fill fails.
std::int32_t ExClearFrontBuffer(std::uint32_t colour);
// 1 when filled; 0 without a surface or when the fill fails.
std::int32_t ExFillSurface(ddraw::Surface* surface, std::uint32_t colour);
// 0 (DD_OK) when nothing is lost any more (or there are no surfaces); else
// the error code of the restore that failed.
ddraw::HRESULT ExRestoreLostSurfaces();
void ExUpdatePalette(std::int32_t wait);
// Both always give 1.
std::int32_t ExSuspendSurfaces();
std::int32_t ExResumeSurfaces();

// Present but not called by the game.
void ExPresentImage(const ddraw::DDSURFACEDESC& image);
void ExFadePaletteOut(std::int32_t steps);
void ExFadePaletteIn(std::int32_t steps);

// The palette look-up for one desktop layout.
enum class PaletteLayout : std::uint8_t { Rgb565, Rgb555, Rgb, Bgr };
void BuildPaletteLookup(const void* palette, std::uint32_t brightness, PaletteLayout layout);

// The pixel converters and the block copies.
struct ConvertBlock {
  const std::uint8_t* source;
  std::uint8_t* destination;
  std::int32_t rows;
  std::int32_t width;
  std::int32_t source_skip;
  std::int32_t destination_skip;
};
void ExConvertClipRects(const ddraw::DDSURFACEDESC& back, const ddraw::DDSURFACEDESC& front,
                        const ddraw::RGNDATA* region);
void ConvertRect8To8(const ConvertBlock& block);
void ConvertRect8To16(const ConvertBlock& block);
void ConvertRect8To24(const ConvertBlock& block);
void ConvertRect8To32(const ConvertBlock& block);

struct CopyRowsBlock {
  std::uint8_t* source;  // the back buffer (the range is filled there)
  std::uint8_t* destination;
  std::int32_t source_pitch;
  std::int32_t destination_pitch;
  std::int32_t rows;
  std::int32_t blocks_per_row;
  std::int32_t blocks_before;
  std::int32_t blocks_in_range;
  std::int32_t blocks_after;
  std::int32_t first_row;
  std::int32_t last_row;
  std::uint32_t fill;
};
void CopyRowsFpu(const CopyRowsBlock& block);
void CopyRowsMmx(const CopyRowsBlock& block);

// Locks the whole of a surface, asking again while it is still being drawn;
// the lock's result: 0 when locked, else the error that refused it.
ddraw::HRESULT LockRetrying(ddraw::Surface* surface, ddraw::DDSURFACEDESC* desc);

// Back to the state at load (tests); the surfaces must have been released.
void ExResetSurfaceState();
