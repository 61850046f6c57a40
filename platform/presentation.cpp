// Showing a finished frame: a flip in full screen, a blit into the window,
// or the conversion of an 8-bit frame for a deeper desktop; and the copy of
// a system-memory back buffer into the primary surface.
#include <algorithm>
#include <cstring>

#include "platform/cpu.h"
#include "platform/display.h"
#include "platform/errors.h"
#include "platform/surfaces.h"
#include "platform/window.h"

namespace {

using ddraw::HRESULT;

// The window's visible region: a new buffer (freed with ExFree), or null.
ddraw::RGNDATA* ReadClipList() {
  // The clip list is asked for twice: without a buffer to learn its size, then with one to fill
  // it.
  ddraw::DWORD size = 0;
  if (!ExDisplay.ExClipper || ExDisplay.ExClipper->GetClipList(nullptr, nullptr, &size) != 0)
    return nullptr;
  void* memory = ExAlloc(size + ddraw::kRegionHeaderSize);
  if (!memory) ExReportOutOfMemory();
  auto* region = static_cast<ddraw::RGNDATA*>(memory);
  region->rdh = ddraw::RGNDATAHEADER{};
  region->rdh.dwSize = ddraw::kRegionHeaderSize;
  // The visible region can change between the two calls, so the second may fail even though the
  // first succeeded. The buffer is freed here because a caller that gets null has nothing to free.
  if (ExDisplay.ExClipper->GetClipList(nullptr, region, &size) != 0) {
    ExFree(region);
    return nullptr;
  }
  return region;
}

// Returns 1 once the frame is converted, and 0 if the clip list or either lock can't be had. Each
// early exit gives back just what was taken before it, so a new step needs its release in every
// exit after it.
std::int32_t PresentConverted() {
  ddraw::RGNDATA* region = ReadClipList();
  if (!region) return 0;
  ddraw::DDSURFACEDESC front, back;
  if (LockRetrying(ExDisplay.ExPrimarySurface, &front) != 0) {
    ExFree(region);
    return 0;
  }
  if (LockRetrying(ExDisplay.ExBackBuffer, &back) != 0) {
    ExDisplay.ExPrimarySurface->Unlock(nullptr);
    ExFree(region);
    return 0;
  }
  ExConvertClipRects(back, front, region);
  ExDisplay.ExBackBuffer->Unlock(nullptr);
  ExDisplay.ExPrimarySurface->Unlock(nullptr);
  ExFree(region);
  return 1;
}

// Copies rows in blocks of 16 bytes. In the rows from first_row to last_row, both included, it
// also overwrites the middle blocks of the source with the fill value, so the back buffer is
// changed as well as read.
void CopyRows(const CopyRowsBlock& b) {
  std::uint8_t* source = b.source;
  std::uint8_t* destination = b.destination;
  std::uint8_t fill[16];
  // Four copies of the 4-byte fill value make up one block.
  for (int i = 0; i < 16; i += 4) std::memcpy(fill + i, &b.fill, 4);
  for (std::int32_t r = 0; r < b.rows; ++r) {
    if (b.first_row <= r && r <= b.last_row) {
      std::size_t offset = 0;
      std::memcpy(destination, source, static_cast<std::size_t>(b.blocks_before) * 16);
      offset += static_cast<std::size_t>(b.blocks_before) * 16;
      for (std::int32_t i = 0; i < b.blocks_in_range; ++i, offset += 16) {
        // The block must reach the destination before the source is filled; the other way round
        // the screen would show the fill value instead of the picture.
        std::memcpy(destination + offset, source + offset, 16);
        std::memcpy(source + offset, fill, 16);
      }
      std::memcpy(destination + offset, source + offset,
                  static_cast<std::size_t>(b.blocks_after) * 16);
    } else {
      std::memcpy(destination, source, static_cast<std::size_t>(b.blocks_per_row) * 16);
    }
    // Rows are a pitch apart, which can be more than the bytes copied, so the pointers move by the
    // pitch and not by the block count.
    source += b.source_pitch;
    destination += b.destination_pitch;
  }
}

// Within one row: pixels one at a time until the destination reaches its
// alignment, then whole groups, then the rest one at a time; a row that lies
// within one block of the destination goes one pixel at a time.
template <int kBytes, int kAlign, int kGroup, typename Pixel>
void ConvertRows(const ConvertBlock& b, Pixel pixel) {
  const std::uint8_t* source = b.source;
  std::uint8_t* destination = b.destination;
  const int block = kBytes == 4 ? 32 : 16;
  for (std::int32_t row = 0; row < b.rows; ++row) {
    std::int32_t x = 0;
    auto address = reinterpret_cast<std::uintptr_t>(destination);
    // This is the address of the row's last byte, not one past it. With 2-byte pixels at 0x1000, 8
    // pixels end at 0x100F and lie within one 16-byte block; a ninth ends at 0x1011 and takes the
    // row into the next.
    std::uintptr_t last = address + static_cast<std::uintptr_t>(b.width) * kBytes - 1;
    bool one_block = b.width <= 0 || (address / block) == (last / block);
    if (!one_block) {
      // The width check is needed as well as the alignment: 2-byte pixels that start at an odd
      // address never reach a multiple of 16, and the whole row is then done here.
      while (x < b.width && (reinterpret_cast<std::uintptr_t>(destination + x * kBytes) % kAlign))
        pixel(destination + x * kBytes, source[x]), ++x;
      // Only groups that fit whole are taken: with groups of 8 and 20 pixels left, two groups run
      // and 4 pixels remain.
      for (; x + kGroup <= b.width; x += kGroup)
        for (int k = 0; k < kGroup; ++k) pixel(destination + (x + k) * kBytes, source[x + k]);
    }
    // Finishes the pixels left over from the groups, or does the entire row when it lies within
    // one block.
    for (; x < b.width; ++x) pixel(destination + x * kBytes, source[x]);
    // The source has one byte per pixel, so its width counts as bytes; both skips are bytes from
    // the end of one rectangle row to the start of the next.
    source += b.width + b.source_skip;
    destination += b.width * kBytes + b.destination_skip;
  }
}

}  // namespace

// Returns 0 when there is nothing to present to or the conversion failed. Suspended surfaces give
// 1 although nothing is drawn, so the result 1 doesn't prove that a frame was shown.
std::int32_t ExPresent() {
  if (ExSurfaces.suspended > 0) return 0;
  if (ExSurfaces.surfaces_suspended) return 1;
  if (!ExSurfaces.exist || !ExDisplay.ExPrimarySurface) return 0;
  switch (ExSurfaces.ExPresentKind) {
    case PRESENT_FLIP: {
      HRESULT result;
      // Tries again while the surface is still busy drawing. Any other error ends the loop too,
      // and the frame counts as presented.
      do result = ExDisplay.ExPrimarySurface->Flip(nullptr, 0);
      while (result == ddraw::DDERR_WASSTILLDRAWING);
      return 1;
    }
    case PRESENT_BLIT: {
      // A lost surface is restored and this frame dropped.
      if (ExDisplay.ExPrimarySurface->Blt(&ExDisplay.client_rect, ExDisplay.ExBackBuffer,
                                          &ExDisplay.frame_rect, 0,
                                          nullptr) == ddraw::DDERR_SURFACELOST)
        ExRestoreLostSurfaces();
      return 1;
    }
    case PRESENT_CONVERT_16:
    case PRESENT_CONVERT_24:
    case PRESENT_CONVERT_32:
      return PresentConverted();
    default:
      ExReportDirectXMissing();
  }
}

// Copies the back buffer to the primary surface and leaves the fill value in the back buffer over
// the given rows and columns. The columns are rounded down to multiples of 16 pixels.
std::int32_t ExPresentByCopy(std::uint32_t fill, std::int32_t first_row, std::int32_t last_row,
                             std::int32_t x0, std::int32_t x1) {
  if (!ExSurfaces.copy_presentation || ExSurfaces.suspended > 0) return 0;
  if (ExSurfaces.surfaces_suspended) return 1;
  if (!ExDisplay.ExPrimarySurface || !ExDisplay.ExBackBuffer) return 0;
  ddraw::DDSURFACEDESC front, back;
  if (LockRetrying(ExDisplay.ExPrimarySurface, &front) != 0) return 0;
  if (LockRetrying(ExDisplay.ExBackBuffer, &back) != 0) {
    ExDisplay.ExPrimarySurface->Unlock(nullptr);
    return 0;
  }
  std::int32_t b = ExSurfaces.back_bytes;
  std::int32_t w = static_cast<std::int32_t>(back.dwWidth);
  std::int32_t start = x0 > 0 ? x0 : 0;
  // The end column compares without sign: a negative one counts as past the
  // width.
  std::int32_t end = static_cast<std::uint32_t>(x1) < static_cast<std::uint32_t>(w) ? x1 : w;
  // A range that starts past the width or past its end is empty: the blocks
  // before and after it still make up one row, no more.
  if (start > w) start = w;
  if (end < start) end = start;
  CopyRowsBlock block;
  block.source = static_cast<std::uint8_t*>(back.lpSurface);
  block.destination = static_cast<std::uint8_t*>(front.lpSurface);
  block.source_pitch = back.lPitch;
  block.destination_pitch = front.lPitch;
  block.rows = static_cast<std::int32_t>(back.dwHeight);
  block.blocks_per_row = (b * w) / 16;
  // 16 pixels of b bytes make exactly b blocks. With b = 2, a width of 640 and columns 100 to 300,
  // the parts are 12, 24 and 44 blocks, together the 80 of a full row, and pixels 96 to 287 are
  // filled.
  block.blocks_before = b * (start / 16);
  block.blocks_in_range = b * (end / 16 - start / 16);
  block.blocks_after = b * (w / 16 - end / 16);
  block.first_row = first_row;
  block.last_row = last_row;
  block.fill = fill;
  if (block.blocks_in_range < 0) block.blocks_in_range = 0;
  if (block.blocks_before > block.blocks_per_row) block.blocks_before = block.blocks_per_row;
  if (ExCpu.CpuFeatureFlags & CPU_MMX)
    CopyRowsMmx(block);
  else
    CopyRowsFpu(block);
  ExDisplay.ExBackBuffer->Unlock(nullptr);
  ExDisplay.ExPrimarySurface->Unlock(nullptr);
  return 1;
}

// This and CopyRowsMmx run the same CopyRows, so the CPU test in ExPresentByCopy doesn't alter the
// result.
void CopyRowsFpu(const CopyRowsBlock& block) { CopyRows(block); }
void CopyRowsMmx(const CopyRowsBlock& block) { CopyRows(block); }

// Converts the visible parts of an 8-bit frame. The caller holds the lock on the primary surface
// and keeps the region; the rectangles follow the region's header and are in screen coordinates,
// as client_rect is.
void ExConvertClipRects(const ddraw::DDSURFACEDESC& back, const ddraw::DDSURFACEDESC& front,
                        const ddraw::RGNDATA* region) {
  // Bytes per destination pixel, indexed by the present kind; 0 marks a kind with nothing to
  // convert. The range check on the kind must come before the table is read.
  static const std::int32_t kBytes[7] = {0, 0, 1, 0, 2, 3, 4};
  std::int32_t kind = ExSurfaces.ExPresentKind;
  if (kind < 2 || kind > 6 || kBytes[kind] == 0) return;
  std::int32_t p = kBytes[kind];
  const auto* rects = reinterpret_cast<const win32::RECT*>(
      reinterpret_cast<const std::uint8_t*>(region) + ddraw::kRegionHeaderSize);
  const win32::RECT& client = ExDisplay.client_rect;
  for (std::uint32_t i = 0; i < region->rdh.nCount; ++i) {
    win32::RECT r;
    std::memcpy(&r, rects + i, sizeof r);
    // Only what lies over the game's client area has pixels behind it.
    r.left = std::max(r.left, client.left);
    r.top = std::max(r.top, client.top);
    // The frame's own size is a limit too, so a client area larger than the frame doesn't lead to
    // reads past its rows.
    r.right =
        std::min({r.right, client.right, client.left + static_cast<win32::LONG>(back.dwWidth)});
    r.bottom =
        std::min({r.bottom, client.bottom, client.top + static_cast<win32::LONG>(back.dwHeight)});
    ConvertBlock block;
    block.width = r.right - r.left;
    block.rows = r.bottom - r.top;
    if (block.width <= 0 || block.rows <= 0) continue;
    // The source is counted from the client area's corner, the destination from the screen's. With
    // the client at 100, 50 and a rectangle at 120, 60, the source starts at row 10, column 20,
    // the destination at row 60, column 120.
    block.source = static_cast<const std::uint8_t*>(back.lpSurface) +
                   static_cast<std::ptrdiff_t>(r.top - client.top) * back.lPitch +
                   (r.left - client.left);
    block.source_skip = back.lPitch - block.width;
    block.destination = static_cast<std::uint8_t*>(front.lpSurface) +
                        static_cast<std::ptrdiff_t>(r.top) * front.lPitch +
                        static_cast<std::ptrdiff_t>(r.left) * p;
    block.destination_skip = front.lPitch - block.width * p;
    switch (kind) {
      case 2:
        ConvertRect8To8(block);
        break;
      case 4:
        ConvertRect8To16(block);
        break;
      case 5:
        ConvertRect8To24(block);
        break;
      default:
        ConvertRect8To32(block);
        break;
    }
  }
}

// Copies the palette indices as they are, without the look-up table.
void ConvertRect8To8(const ConvertBlock& block) {
  ConvertRows<1, 16, 16>(block, [](std::uint8_t* d, std::uint8_t s) { *d = s; });
}

// Like the 24-bit and 32-bit versions, this relies on ExUpdatePalette having filled the look-up
// table for the present kind and the desktop's masks.
void ConvertRect8To16(const ConvertBlock& block) {
  ConvertRows<2, 16, 8>(block, [](std::uint8_t* d, std::uint8_t s) {
    auto v = static_cast<std::uint16_t>(ExPaletteLookup.PaletteLookupTable[s]);
    std::memcpy(d, &v, 2);
  });
}

void ConvertRect8To24(const ConvertBlock& block) {
  ConvertRows<3, 4, 4>(block, [](std::uint8_t* d, std::uint8_t s) {
    std::uint32_t v = ExPaletteLookup.PaletteLookupTable[s];
    // The lowest byte goes first: 0x112233 is stored as 33 22 11.
    d[0] = static_cast<std::uint8_t>(v);
    d[1] = static_cast<std::uint8_t>(v >> 8);
    d[2] = static_cast<std::uint8_t>(v >> 16);
  });
}

void ConvertRect8To32(const ConvertBlock& block) {
  ConvertRows<4, 32, 8>(block, [](std::uint8_t* d, std::uint8_t s) {
    std::memcpy(d, &ExPaletteLookup.PaletteLookupTable[s], 4);
  });
}

// Shows an image of the caller's instead of the back buffer. A flipped primary gets its rows
// copied unconverted, from the top left corner; the converting kinds treat the image as an 8-bit
// frame.
void ExPresentImage(const ddraw::DDSURFACEDESC& image) {
  if (ExSurfaces.suspended > 0 || ExSurfaces.surfaces_suspended || !ExSurfaces.exist) return;
  std::int32_t kind = ExSurfaces.ExPresentKind;
  if (kind == PRESENT_FLIP) {
    ddraw::DDSURFACEDESC front;
    if (LockRetrying(ExDisplay.ExPrimarySurface, &front) != 0) return;
    // Each row goes to its own row of the primary: the primary's rows are
    // its pitch apart, not the image's width.
    std::uint32_t bytes = image.dwWidth * ((image.ddpfPixelFormat.dwRGBBitCount + 7) / 8);
    // An image whose format gives no bit count is taken to have the primary's depth.
    if (bytes == 0) bytes = image.dwWidth * static_cast<std::uint32_t>(ExSurfaces.front_bytes);
    // A pitch of 0 means rows packed without gaps. This must be worked out before bytes is cut to
    // the primary's width below, or the rows of a wider image would be read from the wrong places.
    std::int32_t source_pitch = image.lPitch ? image.lPitch : static_cast<std::int32_t>(bytes);
    std::uint32_t rows = image.dwHeight < front.dwHeight ? image.dwHeight : front.dwHeight;
    std::uint32_t front_row = front.dwWidth * static_cast<std::uint32_t>(ExSurfaces.front_bytes);
    if (bytes > front_row) bytes = front_row;
    for (std::uint32_t y = 0; y < rows; ++y)
      std::memcpy(static_cast<std::uint8_t*>(front.lpSurface) +
                      static_cast<std::ptrdiff_t>(y) * front.lPitch,
                  static_cast<const std::uint8_t*>(image.lpSurface) +
                      static_cast<std::ptrdiff_t>(y) * source_pitch,
                  bytes);
    ExDisplay.ExPrimarySurface->Unlock(nullptr);
    return;
  }
  if (kind < 2 || kind > 6) ExFatalError("Fatal Error", "Too confused to continue...");
  ddraw::RGNDATA* region = ReadClipList();
  if (!region) return;
  ddraw::DDSURFACEDESC front;
  if (LockRetrying(ExDisplay.ExPrimarySurface, &front) == 0) {
    // The image stands in for the back buffer, so its width and height limit the rectangles. If
    // the lock fails the image is dropped, but the region is still freed below.
    ExConvertClipRects(image, front, region);
    ExDisplay.ExPrimarySurface->Unlock(nullptr);
  }
  ExFree(region);
}
