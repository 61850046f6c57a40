// The software renderer's 2D slots: rectangles, textured rectangles, 2D
// polygons and lines, drawn at once through the rasteriser (deferred 2D
// polygons and the 2D textured quad through the ordering table). Their rows
// count down from the top; the rasteriser's y counts up from the bottom.
#include <algorithm>
#include <cmath>

#include "render/ordering_table.h"
#include "render/rasteriser.h"
#include "render/render_globals.h"
#include "render/software_driver.h"

#include "render/shading_tables.h"
#include "render/texture_store.h"

namespace {

constexpr std::uint32_t kRasterFlat = 0;
constexpr std::uint32_t kRasterChannelLevels = 4;
constexpr std::uint32_t kRasterHalfBlend = 23;
// The half-blend masks: the lowest bit of every channel cleared.
constexpr std::uint32_t kHalfMask565 = 0xF7DE;
constexpr std::uint32_t kHalfMask555 = 0x7BDE;

// Screen points farther out than this are not drawn: their whole-pixel
// values and the rasteriser's sums of them must stay within 32 bits.
constexpr double kPointLimit = 16777216.0;  // 2^24
// Texel coordinates of a textured rectangle beyond this many texels do not
// fit the rasteriser's 16.16 differences.
constexpr double kTexelLimit = 8192.0;
constexpr double kFixedOne = 65536.0;

constexpr std::int32_t kPoly2DMinimum = 3;
// A 2D textured quad is drawn only beyond this depth.
constexpr float kNearest2DQuadDepth = 256.0f;

// The sprite types' parameter record: no blend mask, no remap, no shear.
const SpriteParams kRectTexParams{0, nullptr, nullptr};

bool InPointRange(double v) { return std::isfinite(v) && std::fabs(v) <= kPointLimit; }

// A float coordinate truncated toward zero; false when it cannot be.
bool TruncatePoint(float v, std::int32_t& out) {
  if (!InPointRange(v)) return false;
  out = static_cast<std::int32_t>(v);
  return true;
}

// A 2D slot's point: column x, row `row` counted down from the top.
bool ScreenPoint(float x, float row, RasterVertex& out) {
  std::int32_t ix = 0, irow = 0;
  if (!TruncatePoint(x, ix) || !TruncatePoint(row, irow)) return false;
  out = RasterVertex{ix, RowToY(irow), 0, 0, 0, 0, 0, 0, 0};
  return true;
}

std::uint32_t HalfBlendMask() {
  return RenderGlobals.PixelFormat == PIXEL_FORMAT_565 ? kHalfMask565 : kHalfMask555;
}

// The converted colour in the low half, the blend mask in the high half.
std::uint32_t HalfBlendWord(std::uint32_t rgb) {
  return ConvertColour(rgb) | (HalfBlendMask() << 16);
}

bool RectInRange(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
  return InPointRange(x0) && InPointRange(y0) && InPointRange(x1) && InPointRange(y1);
}

// The four corners (x0, y0), (x1, y0), (x1, y1), (x0, y1), rows turned into y.
void RectCorners(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                 RasterVertex* out) {
  const std::int32_t top = RowToY(y0), bottom = RowToY(y1);
  out[0] = RasterVertex{x0, top, 0, 0, 0, 0, 0, 0, 0};
  out[1] = RasterVertex{x1, top, 0, 0, 0, 0, 0, 0, 0};
  out[2] = RasterVertex{x1, bottom, 0, 0, 0, 0, 0, 0, 0};
  out[3] = RasterVertex{x0, bottom, 0, 0, 0, 0, 0, 0, 0};
}

// A corner colour's top five bits of red, green and blue as 16.16 levels.
void SetCornerLevels(RasterVertex& v, std::uint32_t rgb) {
  v.r = static_cast<std::int32_t>((rgb >> 19) & 31) << 16;
  v.g = static_cast<std::int32_t>((rgb >> 11) & 31) << 16;
  v.b = static_cast<std::int32_t>((rgb >> 3) & 31) << 16;
}

// A texel coordinate in 16.16, rounded, plus the TIM's place in its page.
bool TexelToFixed(float texel, std::uint8_t offset, std::int32_t& out) {
  if (!std::isfinite(texel) || std::fabs(texel) > kTexelLimit) return false;
  out = static_cast<std::int32_t>(std::nearbyint(static_cast<double>(texel) * kFixedOne)) +
        (static_cast<std::int32_t>(offset) << 16);
  return true;
}

// The one-colour table of the four text colours, else the TIM's palette.
const std::uint16_t* RectTexClut(std::int32_t tim, std::uint32_t colour) {
  switch (colour & 0xFFFFFF) {
    case kTextRed: return SoftwareDriver.TextColourTables[0];
    case kTextYellow: return SoftwareDriver.TextColourTables[1];
    case kTextBlue: return SoftwareDriver.TextColourTables[2];
    case kTextBlack: return SoftwareDriver.TextColourTables[3];
    default: return TextureStore.TimPalettes[tim];
  }
}

// True when every point of a 2D polygon can be drawn.
bool Poly2DInRange(std::int32_t count, const float* points) {
  for (std::int32_t i = 0; i < 2 * count; ++i)
    if (!InPointRange(points[i])) return false;
  return true;
}

// Point i of a 2D polygon whose points are all in range.
RasterVertex Poly2DPoint(const float* points, std::int32_t i) {
  RasterVertex v{};
  ScreenPoint(points[2 * i], points[2 * i + 1], v);
  return v;
}

// Draws a convex polygon of any size as a fan of pieces the rasteriser can
// clip, each sharing its first edge with the one before: a shared edge's
// pixels belong to exactly one piece, so a blend is applied once.
void DrawPolygonPieces(std::int32_t count, const float* points, std::uint32_t colour,
                       std::uint32_t type) {
  constexpr std::int32_t kPiece = static_cast<std::int32_t>(kRasterMaxClippedInput);
  RasterVertex piece[kPiece];
  piece[0] = Poly2DPoint(points, 0);
  for (std::int32_t first = 1; first + 1 < count; first += kPiece - 2) {
    const std::int32_t n = std::min(kPiece - 1, count - first);
    for (std::int32_t k = 0; k < n; ++k) piece[k + 1] = Poly2DPoint(points, first + k);
    DrawRasterPrimitive(piece, static_cast<std::uint32_t>(n + 1), nullptr, nullptr, nullptr,
                        colour, type);
  }
}

// Deferred polygons: a fan of flat triangles sorted with the 3D frame.
void DeferPolygonFan(std::int32_t count, const float* points, std::uint16_t colour) {
  for (std::int32_t i = 1; i + 1 < count; ++i) {
    OrderingPacket* p = AllocateOrderingPacket(OrderingTable);
    if (!p) return;
    p->kind = PACKET_F3;
    p->vertex_count = 3;
    p->vertices[0] = Poly2DPoint(points, 0);
    p->vertices[1] = Poly2DPoint(points, i);
    p->vertices[2] = Poly2DPoint(points, i + 1);
    p->colour = colour;
    InsertOrderingPacket(OrderingTable, kDeferred2DBucket, p);
  }
}

// Not negative: the screen points are wound toward the viewer.
bool FacesViewer(const RasterVertex* v) {
  const std::int64_t cross =
      static_cast<std::int64_t>(v[2].x - v[0].x) * (v[1].y - v[0].y) -
      static_cast<std::int64_t>(v[1].x - v[0].x) * (v[2].y - v[0].y);
  return cross >= 0;
}

}  // namespace

void swDrawRect(float, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                std::uint32_t colour) {
  if (!RectInRange(x0, y0, x1, y1)) return;
  RasterVertex corners[4];
  RectCorners(x0, y0, x1, y1, corners);
  DrawRasterPrimitive(corners, 4, nullptr, nullptr, nullptr, ConvertColour(colour), kRasterFlat);
}

// The corner alphas are not read: the rectangle is a half blend.
void swDrawRectAlpha(float, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                     std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                     std::uint32_t colour) {
  if (!RectInRange(x0, y0, x1, y1)) return;
  RasterVertex corners[4];
  RectCorners(x0, y0, x1, y1, corners);
  DrawRasterPrimitive(corners, 4, nullptr, nullptr, nullptr, HalfBlendWord(colour),
                      kRasterHalfBlend);
}

void swDrawRectGouraud(float, std::int32_t x0, std::int32_t y0, std::int32_t x1,
                       std::int32_t y1, std::uint32_t c0, std::uint32_t c1, std::uint32_t c2,
                       std::uint32_t c3) {
  if (!RectInRange(x0, y0, x1, y1)) return;
  RasterVertex corners[4];
  RectCorners(x0, y0, x1, y1, corners);
  SetCornerLevels(corners[0], c0);
  SetCornerLevels(corners[1], c1);
  SetCornerLevels(corners[2], c2);
  SetCornerLevels(corners[3], c3);
  DrawRasterPrimitive(corners, 4, nullptr, ShadingTables.Gouraud, nullptr, 0,
                      kRasterChannelLevels);
}

void swDrawRectTex(float, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                   float u0, float v0, float u1, float v1, std::int32_t tim,
                   std::uint32_t colour) {
  if (tim < 0 || tim >= kTimLimit || !RectInRange(x0, y0, x1, y1)) return;
  const TimPlacementRecord& place = TextureStore.TimPlacement[tim];
  if (place.page >= kTexturePageCount) return;
  RasterVertex corners[2] = {{x0, RowToY(y0), 0, 0, 0, 0, 0, 0, 0},
                             {x1, RowToY(y1), 0, 0, 0, 0, 0, 0, 0}};
  if (!TexelToFixed(u0, place.x, corners[0].u) || !TexelToFixed(v0, place.y, corners[0].v) ||
      !TexelToFixed(u1, place.x, corners[1].u) || !TexelToFixed(v1, place.y, corners[1].v))
    return;
  // Colour index 0 is the transparent one: the keyed sprite skips it.
  const std::uint32_t flags =
      place.transparent == 0 ? kRasterFlagsSprite : kRasterFlagsSpriteKeyed;
  DrawRasterPrimitive(corners, 2, TexturePage(place.page), &kRectTexParams,
                      RectTexClut(tim, colour), 0, flags);
}

// The translucent argument is not read: the alpha decides.
void swDrawPoly2D(float, std::int32_t count, const float* points, std::uint32_t colour,
                  std::int32_t, std::int32_t deferred) {
  if (count < kPoly2DMinimum || !points || !Poly2DInRange(count, points)) return;
  if (deferred)
    DeferPolygonFan(count, points, ConvertColour(colour));
  else if ((colour >> 24) == 0xFF)
    DrawPolygonPieces(count, points, ConvertColour(colour), kRasterFlat);
  else
    DrawPolygonPieces(count, points, HalfBlendWord(colour), kRasterHalfBlend);
}

// Each point is x, y, z and a spare float.
void swDrawLine(const float* p0, const float* p1, std::uint32_t colour, std::int32_t) {
  if (!p0 || !p1) return;
  RasterVertex ends[2];
  if (!ScreenPoint(p0[0], p0[1], ends[0]) || !ScreenPoint(p1[0], p1[1], ends[1]) ||
      !TruncatePoint(p0[2], ends[0].z) || !TruncatePoint(p1[2], ends[1].z))
    return;
  DrawRasterPrimitive(ends, 2, nullptr, nullptr, nullptr, ConvertColour(colour),
                      kRasterFlagsLine);
}

// The points count y upward already.
void swDraw2DFT4(const ScreenVertex* points, const PrimFT4* record, std::int32_t, float depth) {
  if (!points || !record || !(depth > kNearest2DQuadDepth)) return;
  if (record->texture >= static_cast<std::uint32_t>(kTexturePageCount)) return;
  RasterVertex corners[4];
  for (int i = 0; i < 4; ++i) {
    corners[i] = RasterVertex{0, 0, 0, record->texels[2 * i] << 16,
                              record->texels[2 * i + 1] << 16, 0, 0, 0, 0};
    if (!TruncatePoint(points[i].x, corners[i].x) || !TruncatePoint(points[i].y, corners[i].y))
      return;
  }
  if (!FacesViewer(corners)) return;
  OrderingPacket* p = AllocateOrderingPacket(OrderingTable);
  if (!p) return;
  p->kind = PACKET_FT4;
  p->vertex_count = 4;
  std::copy(corners, corners + 4, p->vertices);
  p->texture = TexturePage(static_cast<int>(record->texture));
  p->clut = record->clut;
  InsertOrderingPacket(OrderingTable, BucketOfDepth(depth), p);
}
