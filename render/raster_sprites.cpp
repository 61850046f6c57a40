// Upright textured rectangles (sprites) and lines.
#include <cmath>
#include <cstdlib>

#include "render/raster_internal.h"

namespace {

// Fills axis-aligned textured rectangles row by row, and draws one-pixel lines, into the global
// 8-bit or 16-bit target. For a sprite, a handler stores its parameters and picks a span function,
// then WalkSprite turns the two corners in LeftEdgeList into origin, size and 16.16 texture steps.
// The span function takes no arguments: it reads SpriteWalk and SpanParams and runs SpriteRows
// with its own pixel rule. All of this state is global, so one sprite must finish before the next
// is set up. Lines skip the sprite state and work straight from the same two vertices.
struct SpriteWalkBlock {
  std::int32_t x0 = 0;
  std::int32_t width = 0;
  std::int32_t rows = 0;
  std::int32_t u0 = 0;
  std::int32_t du = 0;
  std::int32_t v0 = 0;
  std::int32_t dv = 0;
  std::uint8_t* first_row = nullptr;
  const std::uint8_t* colour_table = nullptr;
  const std::int32_t* row_offsets = nullptr;
};
SpriteWalkBlock SpriteWalk;

using SpriteSpan = void (*)();
// Starts null and is set by SpriteHandler; WalkSprite calls it unchecked, so a handler must have
// run first.
SpriteSpan CurrentSpriteSpan = nullptr;

// Subtracts in double so that distant endpoints cannot overflow, then rounds to the nearest
// integer. Count must be positive, which WalkSprite checks beforehand.
std::int32_t StepPerPixel(std::int32_t from, std::int32_t to, std::int32_t count) {
  double d = (static_cast<double>(to) - static_cast<double>(from)) *
             static_cast<double>(ReciprocalFloat(count));
  return static_cast<std::int32_t>(std::nearbyint(d));
}

// Does no clipping, so the rectangle must already lie inside the target. Vertex 0 holds the left x
// and the larger y, vertex 1 the right x and the smaller y.
void WalkSprite(const void* texture, const void* clut, std::uint32_t colour) {
  SpriteWalkBlock& s = SpriteWalk;
  const RasterTargetBlock& t = RasterTarget;
  const SpriteParams* params = SpanParams.sprite;
  s.colour_table = params ? params->colour_table : nullptr;
  s.row_offsets = params ? params->row_offsets : nullptr;
  const RasterVertex& a0 = LeftEdgeList[0];
  const RasterVertex& a1 = LeftEdgeList[1];
  s.width = a1.x - a0.x;
  s.rows = a0.y - a1.y;
  // An empty or reversed rectangle draws nothing; leaving here also keeps zero counts out of
  // StepPerPixel.
  if (s.width <= 0 || s.rows <= 0) return;
  s.x0 = a0.x;
  s.u0 = a0.u;
  s.v0 = a0.v;
  s.du = StepPerPixel(a0.u, a1.u, s.width);
  s.dv = StepPerPixel(a0.v, a1.v, s.rows);
  // y grows upwards while rows run down in memory. With height 480, a0.y 480 and a1.y 470, the
  // sprite covers rows 0 to 9.
  s.first_row = t.surface + static_cast<std::intptr_t>(t.height - a0.y) * t.pitch;
  SpanParams.texture8 = static_cast<const std::uint8_t*>(texture);
  SpanParams.texture16 = static_cast<const std::uint16_t*>(texture);
  SpanParams.clut16 = static_cast<const std::uint16_t*>(clut);
  // The key is compared with raw texel values, before any table lookup.
  SpanParams.key = colour & 0xFF;
  CurrentSpriteSpan();
}

// The texture row of screen row j; the row offset is added to u. Neither is
// wrapped for the plain sprite types, but every read stays inside the page.
struct SpriteRow {
  std::int32_t texture_row;
  std::int32_t offset;
};
inline SpriteRow RowOf(std::int32_t j) {
  const SpriteWalkBlock& s = SpriteWalk;
  std::int32_t v = WrapAdd(s.v0, WrapMul(j, s.dv));
  std::int32_t r = v >> 16;
  // Masking lets rows beyond 255, or negative ones, reuse the 256 offsets; without a table no row
  // is shifted.
  std::int32_t offset = s.row_offsets ? s.row_offsets[r & 0xFF] : 0;
  return {r, offset};
}

// Columns of types 26 to 30: the whole texel part of u plus the carries out of
// its 16-bit fraction (row offset included), not wrapped at the page edge.
struct SpriteColumns {
  // Kept in 64 bits so that adding the offset and many steps cannot overflow; a negative sum
  // shifts down to a negative carry.
  std::int64_t fraction;
  std::int64_t step;
  std::int32_t base;
  SpriteColumns(std::int32_t offset)
      : fraction((SpriteWalk.u0 & 0xFFFF) + static_cast<std::int64_t>(offset)),
        step(SpriteWalk.du),
        base((SpriteWalk.u0 >> 16) & 0xFF) {}
  // A column past 255 runs into the next texture row. With u0 0x00FF8000 and step 0x8000, the
  // second pixel has column 255 + 1 = 256, which is column 0 of row + 1. The final mask keeps the
  // index within 65536 texels.
  std::uint32_t Index(std::int32_t row) const {
    std::int64_t column = base + (fraction >> 16);
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(row) * 256 + column) & 0xFFFF;
  }
  void Step() { fraction += step; }
};

// Columns of types 31 and 32: u wraps at the page edge.
struct WrappedColumns {
  // Unsigned, so stepping wraps modulo 2^32 and a negative du still moves backwards. Column 256
  // becomes column 0 of the same row.
  std::uint32_t u;
  std::uint32_t du;
  WrappedColumns(std::int32_t offset)
      : u(static_cast<std::uint32_t>(WrapAdd(SpriteWalk.u0, offset))),
        du(static_cast<std::uint32_t>(SpriteWalk.du)) {}
  std::uint32_t Index(std::int32_t row) const {
    return (static_cast<std::uint32_t>(row) * 256 + ((u >> 16) & 0xFF)) & 0xFFFF;
  }
  void Step() { u += du; }
};

template <class Pixel, class Columns, class Plot>
void SpriteRows(Plot plot) {
  const SpriteWalkBlock& s = SpriteWalk;
  for (std::int32_t j = 0; j < s.rows; ++j) {
    // Pitch counts bytes but x0 counts pixels, so the cast must come before x0 is added.
    Pixel* p =
        reinterpret_cast<Pixel*>(s.first_row + static_cast<std::intptr_t>(j) * RasterTarget.pitch) +
        s.x0;
    SpriteRow row = RowOf(j);
    // Rebuilt for each row, so u restarts at u0 plus that row's own offset.
    Columns c(row.offset);
    for (std::int32_t k = 0; k < s.width; ++k, c.Step()) plot(p[k], c.Index(row.texture_row));
  }
}

template <bool Keyed>
void Sprite16Clut() {
  const std::uint8_t* tex = SpanParams.texture8;
  const std::uint16_t* clut = SpanParams.clut16;
  const std::uint32_t key = SpanParams.key;
  SpriteRows<std::uint16_t, SpriteColumns>([&](std::uint16_t& d, std::uint32_t i) {
    std::uint32_t t = tex[i];
    if (!Keyed || t != key) d = clut[t];
  });
}

// Averages the palette colour with the destination. The mask must clear the lowest bit of each
// channel, or the shift would push it into the channel below. With m 0xF7DE, 0xFFFF over 0 gives
// 0x7BEF, and over 0xFFFF gives 0xF7DE.
void Sprite16Half() {
  const std::uint8_t* tex = SpanParams.texture8;
  const std::uint16_t* clut = SpanParams.clut16;
  const std::uint32_t key = SpanParams.key;
  const std::uint32_t m = SpanParams.mask;
  SpriteRows<std::uint16_t, SpriteColumns>([&](std::uint16_t& d, std::uint32_t i) {
    std::uint32_t t = tex[i];
    if (t != key) d = static_cast<std::uint16_t>(((clut[t] & m) >> 1) + ((d >> 1) & (m >> 1)));
  });
}

// Texels are 16 bits wide but just the low byte selects a palette entry; no key is tested.
void Sprite16WrappedClut() {
  const std::uint16_t* tex = SpanParams.texture16;
  const std::uint16_t* clut = SpanParams.clut16;
  SpriteRows<std::uint16_t, WrappedColumns>(
      [&](std::uint16_t& d, std::uint32_t i) { d = clut[tex[i] & 0xFF]; });
}

void Sprite16WrappedTexel16() {
  const std::uint16_t* tex = SpanParams.texture16;
  SpriteRows<std::uint16_t, WrappedColumns>([&](std::uint16_t& d, std::uint32_t i) { d = tex[i]; });
}

template <bool Keyed>
void Sprite8Texel() {
  const std::uint8_t* tex = SpanParams.texture8;
  const std::uint32_t key = SpanParams.key;
  SpriteRows<std::uint8_t, SpriteColumns>([&](std::uint8_t& d, std::uint32_t i) {
    std::uint8_t t = tex[i];
    if (!Keyed || t != key) d = t;
  });
}

// Needs a colour table of 256 entries, so the handler must be given sprite parameters.
void Sprite8Remap() {
  const std::uint8_t* tex = SpanParams.texture8;
  const std::uint8_t* remap = SpriteWalk.colour_table;
  const std::uint32_t key = SpanParams.key;
  SpriteRows<std::uint8_t, SpriteColumns>([&](std::uint8_t& d, std::uint32_t i) {
    std::uint8_t t = tex[i];
    if (t != key) d = remap[t];
  });
}

void Sprite8Blend() {
  const std::uint8_t* tex = SpanParams.texture8;
  const std::uint8_t* blend = SpriteWalk.colour_table;
  const std::uint32_t key = SpanParams.key;
  SpriteRows<std::uint8_t, SpriteColumns>([&](std::uint8_t& d, std::uint32_t i) {
    std::uint8_t t = tex[i];
    // The destination picks the table row and the texel the column: d 2 and t 5 read entry 517.
    // The table therefore needs 65536 entries.
    if (t != key) d = blend[d * 256u + t];
  });
}

void Sprite8Wrapped() {
  const std::uint8_t* tex = SpanParams.texture8;
  SpriteRows<std::uint8_t, WrappedColumns>([&](std::uint8_t& d, std::uint32_t i) { d = tex[i]; });
}

// Parameters, mask and span must be stored before the walk, which reads them. Sixteen merely
// chooses the entry point; the pixel size is fixed by Span.
template <SpriteSpan Span, bool Sixteen>
void SpriteHandler(const void* texture, const void* table, const void* clut, std::uint32_t colour) {
  SpanParams.sprite = static_cast<const SpriteParams*>(table);
  SpanParams.mask = SpanParams.sprite ? (SpanParams.sprite->blend_mask & 0xFFFF) : 0;
  CurrentSpriteSpan = Span;
  if (Sixteen)
    WalkSprite16(texture, clut, colour);
  else
    WalkSprite8(texture, clut, colour);
}

// Steps one pixel at a time along the longer axis and by a 16.16 fraction along the other. The end
// point p1 is left out: x from 0 to 4 plots columns 0 to 3.
template <class Pixel>
void DrawLine(std::uint32_t colour) {
  const RasterTargetBlock& t = RasterTarget;
  const RasterVertex& p0 = LeftEdgeList[0];
  const RasterVertex& p1 = LeftEdgeList[1];
  const std::int64_t m0 = static_cast<std::int64_t>(t.height_minus_one) - p0.y;
  const std::int64_t m1 = static_cast<std::int64_t>(t.height_minus_one) - p1.y;
  const std::int64_t dx = static_cast<std::int64_t>(p1.x) - p0.x;
  const std::int64_t dm = m1 - m0;
  // Equal points would make steps zero and the division below fail.
  if (dx == 0 && dm == 0) return;
  std::int64_t steps, x_step, m_step;
  if (std::llabs(dx) > std::llabs(dm)) {
    steps = std::llabs(dx);
    x_step = dx > 0 ? 65536 : -65536;
    m_step = dm * 65536 / steps;  // truncated towards zero
  } else {
    steps = std::llabs(dm);
    m_step = dm > 0 ? 65536 : -65536;
    x_step = dx * 65536 / steps;
  }
  std::int64_t x = static_cast<std::int64_t>(p0.x) * 65536, m = m0 * 65536;
  const Pixel c = static_cast<Pixel>(colour);
  for (std::int64_t i = 0; i < steps; ++i, x += x_step, m += m_step) {
    std::int64_t column = x >> 16, row = m >> 16;
    // Clips per pixel, so endpoints may lie outside the target. The shift rounds down, so a
    // position just below zero becomes -1 and is skipped instead of landing in column or row 0.
    if (column < 0 || column >= t.width || row < 0 || row >= t.height) continue;
    reinterpret_cast<Pixel*>(t.surface + row * t.pitch)[column] = c;
  }
}

}  // namespace

// Same walk as WalkSprite8: the span set last decides the pixel width written.
void WalkSprite16(const void* texture, const void* clut, std::uint32_t colour) {
  WalkSprite(texture, clut, colour);
}
void WalkSprite8(const void* texture, const void* clut, std::uint32_t colour) {
  WalkSprite(texture, clut, colour);
}

void DrawRasterLine16(std::uint32_t colour) { DrawLine<std::uint16_t>(colour); }
void DrawRasterLine8(std::uint32_t colour) { DrawLine<std::uint8_t>(colour); }

// Gives each span a function with the shared handler signature; the last argument is ignored.
#define SPRITE_HANDLER(name, span, sixteen)                                                 \
  void name(const void* texture, const void* table, const void* clut, std::uint32_t colour, \
            std::int32_t) {                                                                 \
    SpriteHandler<span, sixteen>(texture, table, clut, colour);                             \
  }
// The flag should match the pixel type of the span beside it. Types 26 and 27 share a span
// template and differ in whether key texels are skipped.
SPRITE_HANDLER(SpriteHandler16Type26, Sprite16Clut<false>, true)
SPRITE_HANDLER(SpriteHandler16Type27, Sprite16Clut<true>, true)
SPRITE_HANDLER(SpriteHandler16Type30, Sprite16Half, true)
SPRITE_HANDLER(SpriteHandler16Type31, Sprite16WrappedClut, true)
SPRITE_HANDLER(SpriteHandler16Type32, Sprite16WrappedTexel16, true)
SPRITE_HANDLER(SpriteHandler8Type26, Sprite8Texel<false>, false)
SPRITE_HANDLER(SpriteHandler8Type27, Sprite8Texel<true>, false)
SPRITE_HANDLER(SpriteHandler8Type28, Sprite8Remap, false)
SPRITE_HANDLER(SpriteHandler8Type29, Sprite8Blend, false)
SPRITE_HANDLER(SpriteHandler8Type31, Sprite8Wrapped, false)
#undef SPRITE_HANDLER

void LineHandler16(const void*, const void*, const void*, std::uint32_t colour, std::int32_t) {
  DrawRasterLine16(colour & 0xFFFF);
}
void LineHandler8(const void*, const void*, const void*, std::uint32_t colour, std::int32_t) {
  DrawRasterLine8(colour & 0xFF);
}
