// Shadows of the software renderer darken pixels already drawn through a
// shade table; the winding and back-face tests every back end uses; and the
// empty per-primitive hooks the model walkers call.
#pragma once

#include <cstdint>

#include "records/primitives.h"
#include "render/rasteriser.h"

inline constexpr std::int32_t kShadeTableEntries = 65536;
// Taller polygons are refused: no shadow on the pitch is that tall.
inline constexpr std::int32_t kShadePolygonRowLimit = 1000;

struct PolygonShadingBlock {
  // The shadowed colour of every 16-bit pixel; built by the pitch texture
  // loader. No shadow is drawn while it is null.
  const std::uint16_t* ShadeTable = nullptr;
};
inline PolygonShadingBlock PolygonShading;

// Shades pixels x0..x1 of frame-buffer row `row` (x0 raised to 0, the span
// cut at the screen width); nothing off screen or when x1 < x0.
void ShadeSpan(std::int32_t x0, std::int32_t x1, std::int32_t row);
// Shades the inside of a convex polygon of float (x, y) points, y counted
// upward; each y is replaced by its row.
void ShadePolygon(float* points, std::int32_t count);
// True unless (x2 - x0)(y1 - y0) - (x1 - x0)(y2 - y0) has its sign bit set;
// the vertices are the low and high halves of indices[0] and the low half
// of indices[1].
bool IsFrontFacing(const ScreenVertex* points, const std::uint32_t* indices);
// The same test on three vertex numbers.
bool IsFrontFacing(const ScreenVertex* points, std::uint16_t v0, std::uint16_t v1,
                   std::uint16_t v2);
// Six floats x0, y0, x1, y1, x2, y2: (x2 - x0)(y1 - y0) < (y2 - y0)(x1 - x0).
bool IsWoundClockwise(const float* points);
// The same on three raster vertices, true when >=.
bool IsWoundClockwiseInt(const RasterVertex* vertices);
// Stores one 16-bit pixel when the row is on screen.
void PutPixel16(std::int32_t x, std::int32_t row, std::uint16_t colour);

// The walkers' per-primitive hooks: they do nothing.
void StubDrawF3(const void* record, const ScreenVertex* points, std::int32_t word);
void StubDrawF4(const void* record, const ScreenVertex* points, std::int32_t word);
void StubDrawFT3(const void* record, const ScreenVertex* points, std::int32_t word);
void StubDrawFT4(const void* record, const ScreenVertex* points, std::int32_t word);
void StubDrawFST3(const void* record, const ScreenVertex* points, std::int32_t word);
void StubDrawFST4(const void* record, const ScreenVertex* points, std::int32_t word);
void StubDrawPoint(const void* point, const ScreenVertex* points);
