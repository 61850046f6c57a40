// Shadows and rain of the software renderer, written straight into the
// frame buffer (the shadow model through the ordering table, drawn first).
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "render/polygon_shading.h"
#include "render/software_driver.h"
#include "render/vertex_buffers.h"
#include "render/view_setup.h"

namespace {

// A shadow is cast only by a polygon whose first vertex is farther than
// this.
constexpr float kShadowNearLimit = 5.0f;
// Rain nearer than this is not drawn.
constexpr float kRainNearLimit = 100.0f;
constexpr std::uint16_t kRainColour565 = 0xA51A;
constexpr std::uint16_t kRainColour555 = 0x529A;
constexpr int kBoxCorners = 8;
constexpr int kSilhouettePoints = 6;

// Shades one FST record's polygon when its first vertex is far enough and
// it is not wound clockwise on screen.
template <class Record, int N>
void ShadeRecord(const Record& r, const ScreenVertex* points) {
  for (std::uint16_t v : r.vertices)
    if (v >= kTransformVertexLimit) return;
  if (!(VertexBuffers.ViewVertices[r.vertices[0]].z > kShadowNearLimit)) return;
  float copy[2 * N];
  for (int k = 0; k < N; ++k) {
    copy[2 * k] = points[r.vertices[k]].x;
    copy[2 * k + 1] = points[r.vertices[k]].y;
  }
  if (!IsWoundClockwise(copy)) ShadePolygon(copy, N);
}

// One streak of n pixels down from (column, top), straight into the frame
// buffer; the caller has checked that it lies on screen.
void DrawStreak(std::int32_t column, std::int32_t top, std::int32_t n, std::uint16_t colour) {
  for (std::int32_t row = top; row < top + n; ++row)
    reinterpret_cast<std::uint16_t*>(RenderGlobals.FrameRows[static_cast<std::size_t>(row)])
        [column] = colour;
}

}  // namespace

void swDrawShadowModel(PrimitiveBlock* groups, std::int32_t colour) {
  if (!groups || colour < 0 || colour >= kMarkerColourCount) return;
  const std::uint16_t pixel = ConvertColour(kMarkerColours[colour]);
  for (PrimF3& r : groups->f3) r.colour = pixel;
  for (PrimF4& r : groups->f4) r.colour = pixel;
  swDrawF3(groups->f3.data(), VertexBuffers.ScreenVertices, 1,
           static_cast<std::int32_t>(groups->f3.size()));
  swDrawF4(groups->f4.data(), VertexBuffers.ScreenVertices, 1,
           static_cast<std::int32_t>(groups->f4.size()));
}

void swSDrawFST3(const PrimFST3* records, const ScreenVertex* points, std::int32_t,
                 std::int32_t count) {
  for (std::int32_t i = 0; i < count; ++i) ShadeRecord<PrimFST3, 3>(records[i], points);
}

void swSDrawFST4(const PrimFST4* records, const ScreenVertex* points, std::int32_t,
                 std::int32_t count) {
  for (std::int32_t i = 0; i < count; ++i) ShadeRecord<PrimFST4, 4>(records[i], points);
}

void swDrawBoxShadow(std::int32_t corner) {
  if (corner < 0 || corner >= kBoxCorners) return;
  const std::uint8_t* row = kBoxSilhouettes[corner];
  float outline[2 * kSilhouettePoints];
  // The stored rows are read from their last entry to their first.
  for (int k = 0; k < kSilhouettePoints; ++k) {
    const std::uint8_t c = row[kSilhouettePoints - 1 - k];
    if (!(VertexBuffers.ViewVertices[c].z >= 0)) return;
    outline[2 * k] = VertexBuffers.ScreenVertices[c].x;
    outline[2 * k + 1] = VertexBuffers.ScreenVertices[c].y;
  }
  ShadePolygon(outline, kSilhouettePoints);
}

void swDrawRain(const void*, std::int32_t count, std::int32_t, float length) {
  const RenderGlobalsBlock& g = RenderGlobals;
  const float streak = std::nearbyint(length + 2.0f);
  // A streak of no pixels, or one longer than the screen, draws nothing.
  if (!(streak >= 1.0f && streak < static_cast<float>(g.ScreenHeight))) return;
  if (g.PixelFormat == PIXEL_FORMAT_8BIT ||
      g.FrameRows.size() < static_cast<std::size_t>(g.ScreenHeight))
    return;
  const auto n = static_cast<std::int32_t>(streak);
  const std::uint16_t colour = g.PixelFormat == PIXEL_FORMAT_565 ? kRainColour565 : kRainColour555;
  const float width = static_cast<float>(g.ScreenWidth);
  const float last_top = static_cast<float>(g.ScreenHeight - n);
  count = std::min(count, kTransformVertexLimit);
  for (std::int32_t i = 0; i < count; ++i) {
    const ViewVertex& v = VertexBuffers.ViewVertices[i];
    if (!(v.z >= kRainNearLimit)) continue;
    const float s = Projection.FocalFactor / v.z;
    const float column = v.x * s + Projection.CentreX;
    const float top = Projection.CentreY - v.y * s;
    // Tested as floats, so that only on-screen values are converted.
    if (!(column >= 0 && column < width && top >= 0 && top < last_top)) continue;
    DrawStreak(static_cast<std::int32_t>(column), static_cast<std::int32_t>(top), n, colour);
  }
}
