// The software renderer's group slots: each accepted primitive becomes a
// packet in the ordering table, drawn far to near at the end of the frame.
#include <algorithm>
#include <cmath>

#include "render/ordering_table.h"
#include "render/polygon_shading.h"
#include "render/rounding.h"
#include "render/software_driver.h"
#include "render/texture_store.h"
#include "render/vertex_buffers.h"
#include "render/view_setup.h"

namespace {

// Nearer than this a primitive is left out (the tests that use it).
constexpr float kNearLimit = 5.0f;
// Screen coordinates beyond this do not fit the rasteriser's integers; the
// primitive is dropped rather than converted.
constexpr float kScreenLimit = 16777216.0f;
// Light values are 16.16 levels (0-31 in use); wilder ones are clamped so
// that the rasteriser's gradients stay within 32 bits.
constexpr float kLightLimit = 16777216.0f;
// The lit half of a prelit or lit record's colour table: its RGB triplets.
constexpr std::int32_t kLitClutOffset = 256;
// Added to the bucket value of a GT3 unless its flag bit 3 is set.
constexpr std::int32_t kGt3DepthBias = 40;
constexpr std::uint32_t kGt3NoBiasFlag = 8;
constexpr std::uint32_t kGt4BiasFlags = 24;

bool InScreenRange(float v) { return std::fabs(v) <= kScreenLimit; }  // false for NaN

// Halves to even, as everywhere the renderer rounds; `v` is within the
// screen or light limits.
std::int32_t RoundToInt(float v) { return RoundHalfEven(v); }

std::int32_t LightLevel(float v) {
  if (std::isnan(v)) return 0;
  return RoundToInt(std::clamp(v, -kLightLimit, kLightLimit));
}

// A 5-bit channel of an RGB555 word as a 16.16 level.
std::int32_t Channel(std::uint16_t colour, int shift) {
  return static_cast<std::int32_t>((colour >> shift) & 31u) << 16;
}

// The depths and screen points of one record's vertices.
template <int N>
struct Corners {
  float z[N];
  ScreenVertex p[N];

  bool AnyNegative(int first_n = N) const {
    return std::any_of(z, z + first_n, [](float d) { return d < 0; });
  }
  float Nearest() const { return *std::min_element(z, z + N); }
  float Farthest() const { return *std::max_element(z, z + N); }
  // The smallest depth with NearTestAllVertices, else the first vertex's.
  float Near() const { return RenderGlobals.NearTestAllVertices ? Nearest() : z[0]; }
  float Mean() const {
    float sum = z[0];
    for (int k = 1; k < N; ++k) sum += z[k];
    return sum / static_cast<float>(N);
  }
};

// False when a vertex number lies past the transform's buffers, a depth is
// not finite or a screen point is out of the rasteriser's range: such a
// record is dropped.
template <int N>
bool ReadCorners(const std::uint16_t (&index)[N], const ScreenVertex* points, Corners<N>& c) {
  for (int k = 0; k < N; ++k) {
    if (index[k] >= kTransformVertexLimit) return false;
    c.z[k] = VertexBuffers.ViewVertices[index[k]].z;
    c.p[k] = points[index[k]];
    if (!std::isfinite(c.z[k]) || !InScreenRange(c.p[k].x) || !InScreenRange(c.p[k].y))
      return false;
  }
  return true;
}

// From the corners already read: the same points as the record's first
// three vertices.
template <int N>
bool FrontFacing(const Corners<N>& c) {
  return IsFrontFacing(c.p, 0, 1, 2);
}

bool CullingOn() { return SoftwareDriver.BackFaceTestOff == 0; }
bool Lit() { return RenderGlobals.LightingMode != 0; }
bool ThreeChannels() { return RenderGlobals.LightingMode == 2; }

// A packet with each vertex's x and y; the other fields zero.
template <int N>
OrderingPacket* NewPacket(std::uint32_t kind, const Corners<N>& c) {
  OrderingPacket* packet = AllocateOrderingPacket(OrderingTable);
  if (!packet) return nullptr;
  packet->kind = static_cast<std::uint8_t>(kind);
  packet->vertex_count = N;
  for (int k = 0; k < N; ++k)
    packet->vertices[k] = RasterVertex{RoundToInt(c.p[k].x), RoundToInt(c.p[k].y), 0, 0, 0, 0, 0,
                                       0, 0};
  return packet;
}

template <int N>
void SetTexels(OrderingPacket& packet, const std::uint8_t (&texels)[2 * N]) {
  for (int k = 0; k < N; ++k) {
    packet.vertices[k].u = static_cast<std::int32_t>(texels[2 * k]) << 16;
    packet.vertices[k].v = static_cast<std::int32_t>(texels[2 * k + 1]) << 16;
  }
}

// False for a page outside the texture store or a record without colours.
bool TextureUsable(std::uint32_t page, const std::uint16_t* clut) {
  return page < static_cast<std::uint32_t>(kTexturePageCount) && clut != nullptr;
}

void SetTexture(OrderingPacket& packet, std::uint32_t page, const std::uint16_t* clut) {
  packet.texture = TexturePage(static_cast<int>(page));
  packet.clut = clut;
}

// FST and GT records: kind 6 / 8 + flag bit 0, + 20 and the lit half of
// the colour table while lit.
template <class Record>
void SetPrelitKind(OrderingPacket& packet, std::uint32_t base_kind, const Record& r) {
  std::uint32_t kind = base_kind + (r.flags & PRIM_TRANSPARENT);
  const std::uint16_t* clut = r.clut;
  if (Lit()) {
    kind += PACKET_LIT;
    clut += kLitClutOffset;
  }
  packet.kind = static_cast<std::uint8_t>(kind);
  SetTexture(packet, r.texture, clut);
}

// Intensity (and r, g, b with three channels) from the VertexLights entry
// each light word names.
template <int N>
void SetLightIndices(OrderingPacket& packet, const std::uint16_t (&lights)[N]) {
  for (int k = 0; k < N; ++k) {
    const LightEntry& light = VertexBuffers.VertexLights[lights[k]];
    RasterVertex& v = packet.vertices[k];
    v.intensity = LightLevel(light.red);
    if (ThreeChannels()) {
      v.r = LightLevel(light.red);
      v.g = LightLevel(light.green);
      v.b = LightLevel(light.blue);
    }
  }
}

// G records: intensity = blue; with three channels r = red, g = green.
template <int N>
void SetGouraudColours(OrderingPacket& packet, const std::uint16_t (&colours)[N]) {
  for (int k = 0; k < N; ++k) {
    RasterVertex& v = packet.vertices[k];
    v.intensity = Channel(colours[k], 0);
    if (ThreeChannels()) {
      v.r = Channel(colours[k], 10);
      v.g = Channel(colours[k], 5);
      v.b = v.intensity;
    }
  }
}

// GT records: the light words are RGB555 colours; intensity = red; with
// three channels r = red, g = green, b = blue.
template <int N>
void SetPrelitColours(OrderingPacket& packet, const std::uint16_t (&colours)[N]) {
  for (int k = 0; k < N; ++k) {
    RasterVertex& v = packet.vertices[k];
    v.intensity = Channel(colours[k], 10);
    if (ThreeChannels()) {
      v.r = v.intensity;
      v.g = Channel(colours[k], 5);
      v.b = Channel(colours[k], 0);
    }
  }
}

void Insert(std::int32_t bucket, OrderingPacket* packet) {
  InsertOrderingPacket(OrderingTable, bucket, packet);
}

// The depth of an F, G or FT primitive's bucket: the mean with all
// vertices, else the near depth.
template <int N>
float SortDepth(const Corners<N>& c) {
  return RenderGlobals.NearTestAllVertices ? c.Mean() : c.Near();
}

void DrawOneF3(const PrimF3& r, const ScreenVertex* points, std::int32_t mode) {
  Corners<3> c;
  if (!ReadCorners(r.vertices, points, c)) return;
  if (RenderGlobals.RejectNegativeDepth && c.AnyNegative()) return;
  if (!FrontFacing(c)) return;
  OrderingPacket* packet = NewPacket(PACKET_F3, c);
  if (!packet) return;
  packet->colour = r.colour;
  Insert(mode ? kFirstBucket : BucketOfDepth(c.Mean()), packet);
}

void DrawOneF4(const PrimF4& r, const ScreenVertex* points, std::int32_t mode) {
  Corners<4> c;
  if (!ReadCorners(r.vertices, points, c)) return;
  const float near = c.Near();
  if (!(near > kNearLimit)) return;
  if (!FrontFacing(c)) return;
  OrderingPacket* packet = NewPacket(PACKET_F4, c);
  if (!packet) return;
  packet->colour = r.colour;
  const float depth = RenderGlobals.RejectNegativeDepth ? c.Mean() : near;
  Insert(mode ? kFirstBucket : BucketOfDepth(depth), packet);
}

template <class Record, int N>
void DrawOneG(const Record& r, const ScreenVertex* points, std::int32_t mode,
              std::uint32_t kind) {
  Corners<N> c;
  if (!ReadCorners(r.vertices, points, c)) return;
  if (!(c.Near() > kNearLimit)) return;
  if (!FrontFacing(c)) return;
  OrderingPacket* packet = NewPacket(kind, c);
  if (!packet) return;
  SetGouraudColours(*packet, r.colours);
  Insert(mode ? RenderGlobals.ObjectBucket : BucketOfDepth(SortDepth(c)), packet);
}

void DrawOneFT3(const PrimFT3& r, const ScreenVertex* points, std::int32_t) {
  Corners<3> c;
  if (!ReadCorners(r.vertices, points, c) || !TextureUsable(r.texture, r.clut)) return;
  if (!(c.Near() > kNearLimit)) return;
  if (CullingOn() && !FrontFacing(c)) return;
  OrderingPacket* packet = NewPacket(PACKET_FT3, c);
  if (!packet) return;
  SetTexels<3>(*packet, r.texels);
  SetTexture(*packet, r.texture, r.clut);
  Insert(BucketOfDepth(SortDepth(c)), packet);
}

void DrawOneFT4(const PrimFT4& r, const ScreenVertex* points, std::int32_t mode) {
  Corners<4> c;
  if (!ReadCorners(r.vertices, points, c) || !TextureUsable(r.texture, r.clut)) return;
  if (!(c.Near() > kNearLimit)) return;
  if (CullingOn() && !FrontFacing(c)) return;
  OrderingPacket* packet = NewPacket(PACKET_FT4, c);
  if (!packet) return;
  SetTexels<4>(*packet, r.texels);
  SetTexture(*packet, r.texture, r.clut);
  Insert(BucketOfDepth(mode ? c.Farthest() : SortDepth(c)), packet);
}

// FST3 tests all three depths, FST4 only its first three.
template <class Record, int N>
void DrawOneFST(const Record& r, const ScreenVertex* points, std::int32_t mode,
                std::uint32_t kind) {
  Corners<N> c;
  if (!ReadCorners(r.vertices, points, c) || !TextureUsable(r.texture, r.clut)) return;
  if (RenderGlobals.RejectNegativeDepth && c.AnyNegative(3)) return;
  if (!FrontFacing(c)) return;
  OrderingPacket* packet = NewPacket(kind, c);
  if (!packet) return;
  SetTexels<N>(*packet, r.texels);
  SetLightIndices(*packet, r.lights);
  SetPrelitKind(*packet, kind, r);
  Insert(mode ? RenderGlobals.ObjectBucket : BucketOfDepth(c.Mean()), packet);
}

// The bucket value of a GT primitive before its biases.
float PrelitDepth(const Corners<3>& c) {
  return (c.z[0] + c.z[1] + c.z[2] + 2.0f * c.Near()) * 0.2f;
}
float PrelitDepth(const Corners<4>& c) {
  return (c.z[0] + c.z[1] + c.z[2] + c.z[3] + 3.0f * c.Near()) * 0.1428571429f;
}
std::int32_t PrelitBias(const PrimFST3& r) {
  return RenderGlobals.GroupDepthBias + ((r.flags & kGt3NoBiasFlag) ? 0 : kGt3DepthBias);
}
std::int32_t PrelitBias(const PrimFST4& r) {
  const std::int32_t bias_flags = static_cast<std::int32_t>(r.flags & kGt4BiasFlags);
  return RenderGlobals.GroupDepthBias + 5 * (8 - bias_flags);
}

template <class Record, int N>
void DrawOneGT(const Record& r, const ScreenVertex* points, std::int32_t mode,
               std::uint32_t kind) {
  Corners<N> c;
  if (!ReadCorners(r.vertices, points, c) || !TextureUsable(r.texture, r.clut)) return;
  if (RenderGlobals.NearTestAllVertices && c.Nearest() < 0) return;
  if (CullingOn() && !FrontFacing(c)) return;
  OrderingPacket* packet = NewPacket(kind, c);
  if (!packet) return;
  SetTexels<N>(*packet, r.texels);
  SetPrelitColours(*packet, r.lights);
  SetPrelitKind(*packet, kind, r);
  const std::int32_t value = DepthToBucket(PrelitDepth(c)) + PrelitBias(r);
  Insert(mode ? RenderGlobals.BackgroundLayer : kOrderingBuckets - value, packet);
}

template <class Record, class DrawOne, class... Extra>
void ForEachRecord(const Record* records, const ScreenVertex* points, std::int32_t mode,
                   std::int32_t count, DrawOne draw_one, Extra... extra) {
  for (std::int32_t i = 0; i < count; ++i) draw_one(records[i], points, mode, extra...);
}

// The four corners of a glow's square: columns cx - r to cx + r, rows
// cy - 2r to cy, turned into y and truncated; false when one is out of the
// rasteriser's range.
bool GlowSquare(float cx, float cy, float r, RasterVertex (&out)[4]) {
  const float height = static_cast<float>(RenderGlobals.ScreenHeight);
  const float xs[4] = {cx - r, cx + r, cx + r, cx - r};
  const float ys[4] = {height - (cy - 2.0f * r), height - (cy - 2.0f * r), height - cy,
                       height - cy};
  for (int k = 0; k < 4; ++k) {
    if (!InScreenRange(xs[k]) || !InScreenRange(ys[k])) return false;
    out[k] = RasterVertex{static_cast<std::int32_t>(xs[k]), static_cast<std::int32_t>(ys[k]), 0, 0,
                          0, 0, 0, 0, 0};
  }
  return true;
}

void DrawOneGlow(std::int32_t vertex, float size) {
  if (vertex < 0 || vertex >= kTransformVertexLimit) return;
  const ViewVertex& v = VertexBuffers.ViewVertices[vertex];
  const float z = v.z;
  // Behind the eye, or so far or so large a glow that its size would not
  // be positive: nothing to draw.
  const float base = 40.0f - 7.0f * size;
  const float fade = 1.0f - 0.0000375f * z;
  if (!(z > 0) || !(base > 0) || !(fade > 0)) return;
  const float k = Projection.FocalFactor / z;
  const float cx = v.x * k + Projection.CentreX;
  const float cy = Projection.CentreY - v.y * k;
  RasterVertex square[4];
  if (!GlowSquare(cx, cy, base * fade, square)) return;
  OrderingPacket* packet = AllocateOrderingPacket(OrderingTable);
  if (!packet) return;
  packet->kind = PACKET_GLOW;
  packet->vertex_count = 4;
  std::copy(square, square + 4, packet->vertices);
  Insert(BucketOfDepth(z), packet);
}

}  // namespace

void swDrawF3(const PrimF3* records, const ScreenVertex* points, std::int32_t mode,
              std::int32_t count) {
  ForEachRecord(records, points, mode, count, DrawOneF3);
}

void swDrawF4(const PrimF4* records, const ScreenVertex* points, std::int32_t mode,
              std::int32_t count) {
  ForEachRecord(records, points, mode, count, DrawOneF4);
}

void swDrawG3(const PrimG3* records, const ScreenVertex* points, std::int32_t mode,
              std::int32_t count) {
  ForEachRecord(records, points, mode, count, DrawOneG<PrimG3, 3>, std::uint32_t{PACKET_G3});
}

void swDrawG4(const PrimG4* records, const ScreenVertex* points, std::int32_t mode,
              std::int32_t count) {
  ForEachRecord(records, points, mode, count, DrawOneG<PrimG4, 4>, std::uint32_t{PACKET_G4});
}

void swDrawFT3(const PrimFT3* records, const ScreenVertex* points, std::int32_t mode,
               std::int32_t count) {
  ForEachRecord(records, points, mode, count, DrawOneFT3);
}

void swDrawFT4(const PrimFT4* records, const ScreenVertex* points, std::int32_t mode,
               std::int32_t count) {
  ForEachRecord(records, points, mode, count, DrawOneFT4);
}

void swDrawFST3(const PrimFST3* records, const ScreenVertex* points, std::int32_t mode,
                std::int32_t count) {
  ForEachRecord(records, points, mode, count, DrawOneFST<PrimFST3, 3>,
                std::uint32_t{PACKET_FST3});
}

void swDrawFST4(const PrimFST4* records, const ScreenVertex* points, std::int32_t mode,
                std::int32_t count) {
  ForEachRecord(records, points, mode, count, DrawOneFST<PrimFST4, 4>,
                std::uint32_t{PACKET_FST4});
}

void swDrawGT3(const PrimFST3* records, const ScreenVertex* points, std::int32_t mode,
               std::int32_t count) {
  ForEachRecord(records, points, mode, count, DrawOneGT<PrimFST3, 3>,
                std::uint32_t{PACKET_FST3});
}

void swDrawGT4(const PrimFST4* records, const ScreenVertex* points, std::int32_t mode,
               std::int32_t count) {
  ForEachRecord(records, points, mode, count, DrawOneGT<PrimFST4, 4>,
                std::uint32_t{PACKET_FST4});
}

void swDrawGlows(const GlowPoints* points) {
  if (!points) return;
  for (int i = 0; i < kGlowPointCount; ++i) {
    const float size = points->values[i][0];
    if (size > 0) DrawOneGlow(points->vertices[i], size);
  }
}
