/*
 * Appends vertices and faces to a ModelDescription, winding each face so that its front shows to a
 * given direction. A face's points must go in first through AddPoint, because Orient reads their
 * coordinates to work out the normal and may reverse the corners before the record is stored.
 * Texels and per-corner colours follow their corners through that reversal.
 */
#include "tools/data_builder/prelit_shapes.h"

#include <utility>

namespace data_builder {
namespace {

Point3 UpFrame(const VertexImage& v) { return {v.x, -v.y, v.z}; }

// A face seen exactly edge-on, or one without area, gives 0 here and counts as showing its front,
// so it keeps its given order.
bool ShowsFrontTo(const ModelDescription& m, const std::uint16_t* corners, int count,
                  const Point3& towards) {
  const Point3 n = FaceNormal(m, corners, count);
  return n.x * towards.x + n.up * towards.up + n.z * towards.z >= 0;
}

// Reverses the corner order after the first corner, with the texels.
template <std::size_t N>
void Reverse(std::array<std::uint16_t, N>& corners, std::array<std::uint8_t, 2 * N>* uv) {
  // Corner 0 stays put: {a, b, c, d} becomes {a, d, c, b}, and a triangle swaps its last two.
  for (std::size_t k = 1; k < N - k; ++k) {
    std::swap(corners[k], corners[N - k]);
    if (uv) {
      std::swap((*uv)[2 * k], (*uv)[2 * (N - k)]);
      std::swap((*uv)[2 * k + 1], (*uv)[2 * (N - k) + 1]);
    }
  }
}

template <std::size_t N>
void Orient(const ModelDescription& m, std::array<std::uint16_t, N>& corners,
            std::array<std::uint8_t, 2 * N>* uv, const Point3& towards) {
  if (!ShowsFrontTo(m, corners.data(), static_cast<int>(N), towards)) Reverse(corners, uv);
}

}  // namespace

std::uint16_t AddPoint(ModelDescription& model, const Point3& p) {
  model.vertices.push_back(ModelVertex(p));
  return static_cast<std::uint16_t>(model.vertices.size() - 1);
}

QuadUv RectangleUv(int u0, int v0, int u1, int v1) {
  // Values are cut to a byte, so 256 would come out as 0.
  const auto b = [](int t) { return static_cast<std::uint8_t>(t); };
  return {b(u0), b(v1), b(u1), b(v1), b(u1), b(v0), b(u0), b(v0)};
}

// Sums over the edges, the last one closing back to corner 0. The result is not of unit length: a
// 1 x 1 square at z = 0, run from (0, 0) to (1, 0), (1, 1) and (0, 1) in x and up, gives z = 2,
// twice its area. ShowsFrontTo needs only the sign against its direction.
Point3 FaceNormal(const ModelDescription& m, const std::uint16_t* corners, int count) {
  Point3 n{0, 0, 0};
  for (int k = 0; k < count; ++k) {
    const Point3 a = UpFrame(m.vertices[corners[k]]);
    const Point3 b = UpFrame(m.vertices[corners[(k + 1) % count]]);
    n.x += (a.up - b.up) * (a.z + b.z);
    n.up += (a.z - b.z) * (a.x + b.x);
    n.z += (a.x - b.x) * (a.up + b.up);
  }
  return n;
}

void AddPrelitQuad(ModelDescription& model, Quad corners, QuadUv uv, std::uint32_t tim,
                   std::uint16_t light, const Point3& towards, std::uint16_t flags) {
  Orient(model, corners, &uv, towards);
  PrimFST4Image r{};
  for (int k = 0; k < 8; ++k) r.texels[k] = uv[k];
  for (int k = 0; k < 4; ++k) {
    r.vertices[k] = corners[k];
    r.lights[k] = light;
  }
  r.texture = tim;
  r.flags = flags;
  model.fst4.push_back(r);
}

void AddPrelitTriangle(ModelDescription& model, Triangle3 corners, TriangleUv uv, std::uint32_t tim,
                       std::uint16_t light, const Point3& towards) {
  Orient(model, corners, &uv, towards);
  PrimFST3Image r{};
  for (int k = 0; k < 6; ++k) r.texels[k] = uv[k];
  for (int k = 0; k < 3; ++k) {
    r.vertices[k] = corners[k];
    r.lights[k] = light;
  }
  r.texture = tim;
  model.fst3.push_back(r);
}

void AddFlatQuad(ModelDescription& model, Quad corners, std::uint16_t colour,
                 const Point3& towards) {
  Orient<4>(model, corners, nullptr, towards);
  model.f4.push_back(PrimF4Image{{corners[0], corners[1], corners[2], corners[3]}, colour, 0});
}

void AddFlatTriangle(ModelDescription& model, Triangle3 corners, std::uint16_t colour,
                     const Point3& towards) {
  Orient<3>(model, corners, nullptr, towards);
  model.f3.push_back(PrimF3Image{{corners[0], corners[1], corners[2]}, colour});
}

void AddShadedQuad(ModelDescription& model, Quad corners, std::array<std::uint16_t, 4> colours,
                   const Point3& towards) {
  const Quad given = corners;
  Orient<4>(model, corners, nullptr, towards);
  PrimG4Image r{};
  for (int k = 0; k < 4; ++k) {
    r.vertices[k] = corners[k];
    // Orient may have reordered the corners, so each colour is found by its vertex index: {5, 6,
    // 7, 8} turned into {5, 8, 7, 6} takes colours 0, 3, 2, 1.
    for (int j = 0; j < 4; ++j)
      if (given[j] == corners[k]) r.colours[k] = colours[j];
  }
  model.g4.push_back(r);
}

}  // namespace data_builder
