#include "render/blitters.h"

#include <cstddef>
#include <cstring>

namespace {

constexpr std::int32_t kGlyphPictureWidth = 256;  // pixels a row of a glyph picture
constexpr std::int32_t kScreenCopyWidth = 640, kScreenCopyHeight = 480;

// A rectangle to draw: the target position, the first source column and row,
// and the size; clipped to the target's window in place.
struct BlitRect {
  std::int32_t x, y, u, v, w, h;
};

// False when nothing of the rectangle lies in the window; otherwise cuts it
// to the window, moving the source start with the cut rows and columns.
bool ClipToWindow(BlitRect& r) {
  const BlitTargetBlock& t = BlitTarget;
  if (r.y > t.last_y || r.y + r.h <= t.y0 || r.x > t.last_x || r.x + r.w <= t.x0) return false;
  if (r.y < t.y0) {
    r.v += t.y0 - r.y;
    r.h -= t.y0 - r.y;
    r.y = t.y0;
  }
  if (r.y + r.h > t.y1) r.h = t.y1 - r.y;
  if (r.x < t.x0) {
    r.u += t.x0 - r.x;
    r.w -= t.x0 - r.x;
    r.x = t.x0;
  }
  if (r.x + r.w > t.x1) r.w = t.x1 - r.x;
  return r.w > 0 && r.h > 0;
}

std::uint16_t* TargetRow(std::int32_t x, std::int32_t y) {
  const BlitTargetBlock& t = BlitTarget;
  return reinterpret_cast<std::uint16_t*>(t.surface + static_cast<std::ptrdiff_t>(y) * t.pitch) + x;
}

// One sprite row, two pixels at a time: a pair that is all colour is
// written in one move, a pair with one zero writes only its other pixel.
void BlitSpriteRow(const std::uint16_t* source, std::uint16_t* target, std::int32_t count) {
  std::int32_t i = 0;
  for (; i + 1 < count; i += 2) {
    const std::uint16_t a = source[i], b = source[i + 1];
    if ((a | b) == 0) continue;
    if (a != 0 && b != 0) {
      std::memcpy(target + i, source + i, 2 * sizeof(std::uint16_t));
    } else if (a != 0) {
      target[i] = a;
    } else {
      target[i + 1] = b;
    }
  }
  if (i < count && source[i] != 0) target[i] = source[i];
}

}  // namespace

void SetBlitTarget(void* surface, std::int32_t pitch, std::int32_t x0, std::int32_t y0,
                   std::int32_t x1, std::int32_t y1) {
  BlitTarget = {static_cast<std::uint8_t*>(surface), pitch, x0, y0, x1, y1, x1 - 1, y1 - 1};
}

void BlitGlyph16(const std::uint16_t* source, std::int32_t x, std::int32_t y, std::int32_t u,
                 std::int32_t v, std::int32_t w, std::int32_t h) {
  // An empty or negative rectangle would otherwise run a row loop with a
  // count that never ends; no picture means nothing to copy.
  if (source == nullptr || w <= 0 || h <= 0) return;
  BlitRect r{x, y, u, v, w, h};
  if (!ClipToWindow(r)) return;
  const std::uint16_t* from = source + static_cast<std::ptrdiff_t>(r.v) * kGlyphPictureWidth + r.u;
  for (std::int32_t row = 0; row < r.h; ++row, from += kGlyphPictureWidth) {
    std::uint16_t* to = TargetRow(r.x, r.y + row);
    // A select rather than a branch: glyph pixels are 0 at random.
    for (std::int32_t i = 0; i < r.w; ++i) to[i] = from[i] != 0 ? from[i] : to[i];
  }
}

void BlitSprite16(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                  const std::uint16_t* pixels) {
  if (pixels == nullptr || width <= 0 || height <= 0) return;
  BlitRect r{x, y, 0, 0, width, height};
  if (!ClipToWindow(r)) return;
  const std::uint16_t* from = pixels + static_cast<std::ptrdiff_t>(r.v) * width + r.u;
  for (std::int32_t row = 0; row < r.h; ++row, from += width)
    BlitSpriteRow(from, TargetRow(r.x, r.y + row), r.w);
}

void FillRect16(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                std::uint16_t colour) {
  if (BlitTarget.surface == nullptr || width <= 0 || height <= 0) return;
  BlitRect r{x, y, 0, 0, width, height};
  if (!ClipToWindow(r)) return;
  for (std::int32_t row = 0; row < r.h; ++row) {
    std::uint16_t* to = TargetRow(r.x, r.y + row);
    for (std::int32_t i = 0; i < r.w; ++i) to[i] = colour;
  }
}

void CopyScreen640x480(const void* source, void* destination, std::int32_t pitch) {
  constexpr std::size_t kRowBytes = kScreenCopyWidth * sizeof(std::uint16_t);
  const auto* from = static_cast<const std::uint8_t*>(source);
  auto* to = static_cast<std::uint8_t*>(destination);
  // 64-bit words copy any bit pattern exactly; one row is twenty 64-byte runs.
  for (std::int32_t row = 0; row < kScreenCopyHeight; ++row) {
    for (std::size_t word = 0; word < kRowBytes; word += 8) std::memcpy(to + word, from + word, 8);
    from += kRowBytes;
    to += pitch;
  }
}
