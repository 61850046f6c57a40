// The front end's blitters: glyphs from a 256-pixel-wide font picture and
// sprites, copied with colour 0 transparent into a 16-bit target clipped to
// a window; and a whole-screen copy.
#pragma once

#include <cstdint>

struct BlitTargetBlock {
  std::uint8_t* surface = nullptr;  // row 0, column 0
  std::int32_t pitch = 0;           // bytes
  // First column and row drawn, and one past the last.
  std::int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  std::int32_t last_x = -1, last_y = -1;  // x1 - 1, y1 - 1
};
inline BlitTargetBlock BlitTarget;

void SetBlitTarget(void* surface, std::int32_t pitch, std::int32_t x0, std::int32_t y0,
                   std::int32_t x1, std::int32_t y1);
// The w x h rectangle at (u, v) of a glyph picture (512 bytes a row) to
// (x, y), skipping pixels of 0; nothing when w or h is 0 or less.
void BlitGlyph16(const std::uint16_t* source, std::int32_t x, std::int32_t y, std::int32_t u,
                 std::int32_t v, std::int32_t w, std::int32_t h);
// A sprite's width x height pixels (rows packed) to (x, y), skipping 0;
// nothing when width or height is 0 or less.
void BlitSprite16(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                  const std::uint16_t* pixels);
// A width x height rectangle at (x, y) of one colour, clipped to the
// window; colour 0 (black) is written too.
void FillRect16(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                std::uint16_t colour);
// A 640x480 16-bit picture (rows packed) to a destination `pitch` bytes a
// row.
void CopyScreen640x480(const void* source, void* destination, std::int32_t pitch);
