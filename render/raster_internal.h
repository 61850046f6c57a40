// What the rasteriser's stages, walkers and span routines share: the edge
// lists, the running edge values, the per-primitive parameters the span
// routines read, and the families of edge arithmetic.
#pragma once

#include <cstdint>

#include "render/rasteriser.h"

// The running values of one edge at its current row (x 16.16, row whole).
struct EdgeState {
  std::int32_t x, row, z, u, v, intensity, r, g, b;
};

// Per-row increments of one edge; `end_row` is where the edge hands over.
struct EdgeGradient {
  std::int32_t dx, end_row, z, du, dv, dintensity, dr, dg, db;
};

// Per-pixel increments across the current span (x and row unused).
using SpanGradient = EdgeGradient;

// The attribute sets the edge arithmetic carries.
enum : unsigned {
  kAttrX = 1,
  kAttrIntensity = 2,
  kAttrUV = 4,
  kAttrRGB = 8,
  kAttrZ = 16,
  kAttrAll = kAttrX | kAttrIntensity | kAttrUV | kAttrRGB | kAttrZ,
};

struct EdgeFunctionSlots {
  void (*load)(const RasterVertex* vertex, EdgeState& state);
  void (*delta)(const RasterVertex* current, EdgeGradient& gradient);
  void (*span_delta)(const EdgeState& left, const EdgeState& right, SpanGradient& gradient);
  void (*scale)(EdgeGradient& gradient, std::uint32_t multiplier);
  std::int32_t (*step)(EdgeState& state, const EdgeGradient& gradient);
};

// Differences and sums wrap like the 32-bit registers they model.
inline std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
inline std::int32_t WrapSub(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
inline std::int32_t WrapMul(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

// High word of the signed 64-bit product, one nearer zero when negative: the
// scaled value is symmetric about zero.
inline std::int32_t ScaleByReciprocal(std::int32_t value, std::uint32_t multiplier) {
  std::int64_t product = static_cast<std::int64_t>(value) * static_cast<std::int64_t>(multiplier);
  std::int32_t high = static_cast<std::int32_t>(product >> 32);
  return high < 0 ? high + 1 : high;
}
inline std::int32_t HighWord(std::int32_t value, std::uint32_t multiplier) {
  std::int64_t product = static_cast<std::int64_t>(value) * static_cast<std::int64_t>(multiplier);
  return static_cast<std::int32_t>(product >> 32);
}

// ReciprocalInt with its common case, a count of 0 to 255, inline.
inline std::uint32_t Reciprocal(std::int32_t n) {
  return static_cast<std::uint32_t>(n) <= 255 ? ReciprocalTable[n] : ReciprocalInt(n);
}

template <unsigned Set>
inline void LoadEdge(const RasterVertex* vertex, EdgeState& s) {
  s.x = vertex->x;
  s.row = vertex->y >> 16;
  if constexpr ((Set & kAttrZ) != 0) s.z = vertex->z;
  if constexpr ((Set & kAttrUV) != 0) {
    s.u = vertex->u;
    s.v = vertex->v;
  }
  if constexpr ((Set & kAttrIntensity) != 0) s.intensity = vertex->intensity;
  if constexpr ((Set & kAttrRGB) != 0) {
    s.r = vertex->r;
    s.g = vertex->g;
    s.b = vertex->b;
  }
}

template <unsigned Set>
inline void DeltaEdge(const RasterVertex* c, EdgeGradient& d) {
  const RasterVertex* n = c + 1;
  d.dx = WrapSub(n->x, c->x);
  if constexpr ((Set & kAttrUV) != 0) {
    d.du = WrapSub(n->u, c->u);
    d.dv = WrapSub(n->v, c->v);
  }
  if constexpr ((Set & kAttrIntensity) != 0) d.dintensity = WrapSub(n->intensity, c->intensity);
  if constexpr ((Set & kAttrRGB) != 0) {
    d.dr = WrapSub(n->r, c->r);
    d.dg = WrapSub(n->g, c->g);
    d.db = WrapSub(n->b, c->b);
  }
}

template <unsigned Set>
inline void DeltaSpan(const EdgeState& l, const EdgeState& r, SpanGradient& d) {
  if constexpr ((Set & kAttrX) != 0) d.dx = WrapSub(r.x, l.x);
  if constexpr ((Set & kAttrUV) != 0) {
    d.du = WrapSub(r.u, l.u);
    d.dv = WrapSub(r.v, l.v);
  }
  if constexpr ((Set & kAttrIntensity) != 0) d.dintensity = WrapSub(r.intensity, l.intensity);
  if constexpr ((Set & kAttrRGB) != 0) {
    d.dr = WrapSub(r.r, l.r);
    d.dg = WrapSub(r.g, l.g);
    d.db = WrapSub(r.b, l.b);
  }
}

template <unsigned Set>
inline void ScaleGradient(EdgeGradient& d, std::uint32_t m) {
  if constexpr ((Set & kAttrX) != 0) d.dx = ScaleByReciprocal(d.dx, m);
  if constexpr ((Set & kAttrUV) != 0) {
    d.du = ScaleByReciprocal(d.du, m);
    d.dv = ScaleByReciprocal(d.dv, m);
  }
  if constexpr ((Set & kAttrIntensity) != 0) d.dintensity = ScaleByReciprocal(d.dintensity, m);
  if constexpr ((Set & kAttrRGB) != 0) {
    d.dr = ScaleByReciprocal(d.dr, m);
    d.dg = ScaleByReciprocal(d.dg, m);
    d.db = ScaleByReciprocal(d.db, m);
  }
}

// Vertical edges: each edge keeps the x of its start vertex; u and v take the
// plain high word.
inline void ScaleGradientVertical(EdgeGradient& d, std::uint32_t m) {
  d.dx = 0;
  d.du = HighWord(d.du, m);
  d.dv = HighWord(d.dv, m);
}

template <unsigned Set>
inline std::int32_t StepEdge(EdgeState& s, const EdgeGradient& d) {
  s.x = WrapAdd(s.x, d.dx);
  if constexpr ((Set & kAttrUV) != 0) {
    s.u = WrapAdd(s.u, d.du);
    s.v = WrapAdd(s.v, d.dv);
  }
  if constexpr ((Set & kAttrIntensity) != 0) s.intensity = WrapAdd(s.intensity, d.dintensity);
  if constexpr ((Set & kAttrRGB) != 0) {
    s.r = WrapAdd(s.r, d.dr);
    s.g = WrapAdd(s.g, d.dg);
    s.b = WrapAdd(s.b, d.db);
  }
  return ++s.row;
}

template <unsigned LoadSet, unsigned Set, bool Vertical = false>
constexpr EdgeFunctionSlots MakeEdgeSlots() {
  return EdgeFunctionSlots{
      .load = &LoadEdge<LoadSet>,
      .delta = &DeltaEdge<Set>,
      .span_delta = &DeltaSpan<Set>,
      .scale = Vertical ? &ScaleGradientVertical : &ScaleGradient<Set>,
      .step = &StepEdge<Set>,
  };
}

using SpanRoutine = void (*)(std::uint8_t* start, std::int32_t width);

// The walkers' state: single instances, as the rasteriser draws one
// primitive at a time.
struct RasterWalkerBlock {
  EdgeState left{};
  EdgeState right{};
  EdgeGradient left_gradient{};
  EdgeGradient right_gradient{};
  SpanGradient span{};
  const RasterVertex* left_cursor = nullptr;
  const RasterVertex* right_cursor = nullptr;
  std::uint8_t* row_address = nullptr;
  std::int32_t span_left = 0;  // xl of the current span
  std::int32_t bottom = 0;
  EdgeFunctionSlots slots{};
  SpanRoutine short_span = nullptr;
  SpanRoutine long_span = nullptr;
};
inline RasterWalkerBlock RasterWalker;

// The parameters of the current primitive, bound by its handler once and
// read by its span routines.
struct SpanParamsBlock {
  const std::uint8_t* texture8 = nullptr;
  const std::uint16_t* texture16 = nullptr;
  const std::uint16_t* clut16 = nullptr;   // 16-bit colour table
  const std::uint8_t* clut8 = nullptr;     // RGB components, or 8-bit tables
  const std::uint16_t* table16 = nullptr;  // level, filter or shade table
  const std::uint8_t* table8 = nullptr;    // 8-bit shade, remap or blend table
  const SpriteParams* sprite = nullptr;
  std::uint32_t colour = 0;
  std::uint32_t key = 0;    // 8-bit texel key
  std::uint32_t key16 = 0;  // 16-bit texel key
  std::uint32_t mask = 0;   // blend mask
  std::uint32_t flat = 0;   // flat colour or source colour
  std::int32_t shift0 = 0, shift1 = 0, shift2 = 0;
  std::int32_t comp_r = 0, comp_g = 0, comp_b = 0;
};
inline SpanParamsBlock SpanParams;

extern RasterVertex LeftEdgeList[kRasterWorkVertices];
extern RasterVertex RightEdgeList[kRasterWorkVertices];

void StartEdge(const RasterVertex*& cursor, EdgeState& state, EdgeGradient& gradient);
void StartEdgeTexShade(const RasterVertex*& cursor, EdgeState& state, EdgeGradient& gradient);

void WalkPolygon8();
void WalkSprite16(const void* texture, const void* clut, std::uint32_t colour);
void WalkSprite8(const void* texture, const void* clut, std::uint32_t colour);
void DrawRasterLine16(std::uint32_t colour);
void DrawRasterLine8(std::uint32_t colour);

// The stages, for tests: each returns false when it rejects the primitive.
bool RasterSetupPolygon(const RasterVertex* in, std::uint32_t count, std::uint32_t bits,
                        RasterVertex* work, std::uint32_t& working_count);
bool RasterSetupSprite(const RasterVertex* in, std::uint32_t count, std::uint32_t bits,
                       RasterVertex* work, std::uint32_t& working_count);
bool RasterSetupLine(const RasterVertex* in, std::uint32_t count, std::uint32_t bits,
                     RasterVertex* work, std::uint32_t& working_count);
bool RasterClipWindow(RasterVertex* work, std::uint32_t& count, std::uint32_t bits);
bool RasterClipNone(RasterVertex* work, std::uint32_t& count, std::uint32_t bits);
bool RasterEdgesPolygon(RasterVertex* work, std::uint32_t count, std::uint32_t bits,
                        std::int32_t& result);
bool RasterEdgesRect(RasterVertex* work, std::uint32_t count, std::uint32_t bits,
                     std::int32_t& result);
bool RasterEdgesLine(RasterVertex* work, std::uint32_t count, std::uint32_t bits,
                     std::int32_t& result);

// A type without a routine at a depth: nothing is drawn.
void NoRasterRoutine(const void*, const void*, const void*, std::uint32_t, std::int32_t);

// The sprite and line handlers, by type and depth.
#define VELTO3_RASTER_HANDLER(name)                                                         \
  void name(const void* texture, const void* table, const void* clut, std::uint32_t colour, \
            std::int32_t bottom)
VELTO3_RASTER_HANDLER(SpriteHandler16Type26);
VELTO3_RASTER_HANDLER(SpriteHandler16Type27);
VELTO3_RASTER_HANDLER(SpriteHandler16Type30);
VELTO3_RASTER_HANDLER(SpriteHandler16Type31);
VELTO3_RASTER_HANDLER(SpriteHandler16Type32);
VELTO3_RASTER_HANDLER(SpriteHandler8Type26);
VELTO3_RASTER_HANDLER(SpriteHandler8Type27);
VELTO3_RASTER_HANDLER(SpriteHandler8Type28);
VELTO3_RASTER_HANDLER(SpriteHandler8Type29);
VELTO3_RASTER_HANDLER(SpriteHandler8Type31);
VELTO3_RASTER_HANDLER(LineHandler16);
VELTO3_RASTER_HANDLER(LineHandler8);
#undef VELTO3_RASTER_HANDLER
