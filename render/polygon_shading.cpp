#include "render/polygon_shading.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "render/render_globals.h"

namespace {

// Points beyond this cannot be rounded into the edge walk's integers.
constexpr float kPointLimit = 16777216.0f;

// Row `row` of the locked 16-bit frame buffer, or null off screen.
std::uint16_t* FrameRow16(std::int32_t row) {
  const RenderGlobalsBlock& g = RenderGlobals;
  if (g.PixelFormat == PIXEL_FORMAT_8BIT) return nullptr;
  if (row < 0 || row >= g.ScreenHeight || static_cast<std::size_t>(row) >= g.FrameRows.size())
    return nullptr;
  return reinterpret_cast<std::uint16_t*>(g.FrameRows[static_cast<std::size_t>(row)]);
}

struct ShadePoint {
  std::int64_t x, row;
};

// One side of the polygon as the walk steps it: x in 24.8 fixed point
// (64 bits, so that far-off points cannot overflow the step).
struct ShadeEdge {
  std::int32_t end = 0;  // the vertex the edge runs to
  std::int64_t end_row = 0;
  std::int64_t x = 0;
  std::int64_t step = 0;
};

// Moves the edge on to run from its end vertex to the next one in
// `direction` (-1 the previous vertex, +1 the next).
void AdvanceEdge(ShadeEdge& e, const ShadePoint* p, std::int32_t count, std::int32_t direction) {
  const std::int32_t start = e.end;
  e.end = (start + direction + count) % count;
  const ShadePoint& a = p[start];
  const ShadePoint& b = p[e.end];
  const std::int64_t rows = b.row == a.row ? 1 : b.row - a.row;
  e.x = a.x * 256;
  e.step = (b.x - a.x) * 256 / rows;
  e.end_row = b.row;
}

// A span end in 24.8 as a column, kept just outside the screen on either
// side so that the span's order survives.
std::int32_t SpanColumn(std::int64_t x) {
  const std::int64_t column = x >> 8;
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(column, -1, RenderGlobals.ScreenWidth));
}

// Rows replace the y of the points; false when a point cannot be rounded.
bool RoundPoints(float* points, std::int32_t count, ShadePoint* out) {
  const float height = static_cast<float>(RenderGlobals.ScreenHeight);
  bool usable = true;
  for (std::int32_t i = 0; i < count; ++i) {
    float& x = points[2 * i];
    float& y = points[2 * i + 1];
    y = height - y;
    if (!(std::fabs(x) <= kPointLimit) || !(std::fabs(y) <= kPointLimit)) {
      usable = false;
      continue;
    }
    out[i] = ShadePoint{std::llrint(x), std::llrint(y)};
  }
  return usable;
}

}  // namespace

void ShadeSpan(std::int32_t x0, std::int32_t x1, std::int32_t row) {
  const std::uint16_t* table = PolygonShading.ShadeTable;
  std::uint16_t* pixels = FrameRow16(row);
  if (!table || !pixels) return;
  x0 = std::max(x0, 0);
  x1 = std::min(x1, RenderGlobals.ScreenWidth - 1);
  for (std::int32_t x = x0; x <= x1; ++x) pixels[x] = table[pixels[x]];
}

void ShadePolygon(float* points, std::int32_t count) {
  // A shadow outline has at most six corners; the box silhouettes have six.
  constexpr std::int32_t kMaxPoints = 16;
  if (count < 3 || count > kMaxPoints) return;
  ShadePoint p[kMaxPoints];
  if (!RoundPoints(points, count, p)) return;
  std::int32_t top = 0;
  std::int64_t min_x = p[0].x, max_x = p[0].x, max_row = p[0].row;
  for (std::int32_t i = 1; i < count; ++i) {
    if (p[i].row < p[top].row) top = i;
    min_x = std::min(min_x, p[i].x);
    max_x = std::max(max_x, p[i].x);
    max_row = std::max(max_row, p[i].row);
  }
  const std::int64_t min_row = p[top].row;
  const RenderGlobalsBlock& g = RenderGlobals;
  if (max_x < 0 || max_row < 0 || min_x >= g.ScreenWidth || min_row >= g.ScreenHeight) return;
  if (max_row - min_row > kShadePolygonRowLimit) return;
  // Both edges begin at the top vertex: the first row moves each onto its
  // first side.
  ShadeEdge left, right;
  left.end = right.end = top;
  left.end_row = right.end_row = min_row;
  const std::int64_t end = std::min<std::int64_t>(max_row, g.ScreenHeight);
  for (std::int64_t row = min_row; row < end; ++row) {
    if (row >= left.end_row) AdvanceEdge(left, p, count, -1);
    if (row >= right.end_row) AdvanceEdge(right, p, count, +1);
    left.x += left.step;
    right.x += right.step;
    ShadeSpan(SpanColumn(left.x), SpanColumn(right.x), static_cast<std::int32_t>(row));
  }
}

bool IsFrontFacing(const ScreenVertex* points, const std::uint32_t* indices) {
  return IsFrontFacing(points, static_cast<std::uint16_t>(indices[0]),
                       static_cast<std::uint16_t>(indices[0] >> 16),
                       static_cast<std::uint16_t>(indices[1]));
}

bool IsFrontFacing(const ScreenVertex* points, std::uint16_t v0, std::uint16_t v1,
                   std::uint16_t v2) {
  const ScreenVertex& a = points[v0];
  const ScreenVertex& b = points[v1];
  const ScreenVertex& c = points[v2];
  // -0.0 has its sign bit set: a face seen exactly edge-on that way is a
  // back face.
  return !std::signbit((c.x - a.x) * (b.y - a.y) - (b.x - a.x) * (c.y - a.y));
}

bool IsWoundClockwise(const float* p) {
  return (p[4] - p[0]) * (p[3] - p[1]) < (p[5] - p[1]) * (p[2] - p[0]);
}

bool IsWoundClockwiseInt(const RasterVertex* v) {
  // 64 bits: screen coordinates far apart would overflow the products.
  const std::int64_t x0 = v[0].x, y0 = v[0].y;
  return (v[2].x - x0) * (v[1].y - y0) >= (v[2].y - y0) * (v[1].x - x0);
}

void PutPixel16(std::int32_t x, std::int32_t row, std::uint16_t colour) {
  std::uint16_t* pixels = FrameRow16(row);
  if (pixels && x >= 0 && x < RenderGlobals.ScreenWidth) pixels[x] = colour;
}

void StubDrawF3(const void*, const ScreenVertex*, std::int32_t) {}
void StubDrawF4(const void*, const ScreenVertex*, std::int32_t) {}
void StubDrawFT3(const void*, const ScreenVertex*, std::int32_t) {}
void StubDrawFT4(const void*, const ScreenVertex*, std::int32_t) {}
void StubDrawFST3(const void*, const ScreenVertex*, std::int32_t) {}
void StubDrawFST4(const void*, const ScreenVertex*, std::int32_t) {}
void StubDrawPoint(const void*, const ScreenVertex*) {}
