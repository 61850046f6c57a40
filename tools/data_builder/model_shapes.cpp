#include "tools/data_builder/model_shapes.h"

#include <array>

namespace data_builder {
namespace {

using Axes = std::array<float, 3>;  // x, up, z

Point3 FromAxes(const Axes& a) { return {a[0], a[1], a[2]}; }

// One face of a box: the side `high` of axis `axis`. The corners run so
// that (c1 - c0) x (c2 - c0) points out of the box in the up frame, which
// the turn-over of the data makes the front side on screen.
void AddBoxFace(ModelDescription& model, const Axes& low, const Axes& high, int axis, bool top,
                std::uint32_t tim, const QuadTexels& t) {
  const int u = (axis + 1) % 3, v = (axis + 2) % 3;
  Axes normal{};
  normal[axis] = top ? 1.0f : -1.0f;
  const float uv[4][2] = {{low[u], low[v]}, {high[u], low[v]}, {high[u], high[v]},
                          {low[u], high[v]}};
  const int order_out[4] = {0, 1, 2, 3}, order_in[4] = {0, 3, 2, 1};
  const int* order = top ? order_out : order_in;
  PrimFST4Image face{};
  const std::uint8_t texels[8] = {t.u0, t.v0, t.u1, t.v0, t.u1, t.v1, t.u0, t.v1};
  for (int k = 0; k < 4; ++k) {
    Axes corner{};
    corner[axis] = top ? high[axis] : low[axis];
    corner[u] = uv[order[k]][0];
    corner[v] = uv[order[k]][1];
    const std::uint16_t index = AddLitVertex(model, FromAxes(corner), FromAxes(normal));
    face.vertices[k] = index;
    face.lights[k] = index;
    face.texels[2 * k] = texels[2 * k];
    face.texels[2 * k + 1] = texels[2 * k + 1];
  }
  face.texture = tim;
  model.fst4.push_back(face);
}

}  // namespace

VertexImage ModelVertex(const Point3& p) { return {p.x, -p.up, p.z, 0.0f}; }

NormalImage ModelNormal(const Point3& d) { return {d.x, -d.up, d.z, 0.0f}; }

std::uint16_t AddLitVertex(ModelDescription& model, const Point3& p, const Point3& normal) {
  model.vertices.push_back(ModelVertex(p));
  model.normals.push_back(ModelNormal(normal));
  return static_cast<std::uint16_t>(model.vertices.size() - 1);
}

void AddLitBox(ModelDescription& model, const Point3& low, const Point3& high, std::uint32_t tim,
               const QuadTexels& texels) {
  const Axes lo{low.x, low.up, low.z}, hi{high.x, high.up, high.z};
  for (int axis = 0; axis < 3; ++axis) {
    AddBoxFace(model, lo, hi, axis, false, tim, texels);
    AddBoxFace(model, lo, hi, axis, true, tim, texels);
  }
}

void AddTwoSidedQuad(ModelDescription& model, const std::uint16_t c[4], std::uint16_t colour) {
  model.f4.push_back(PrimF4Image{{c[0], c[1], c[2], c[3]}, colour, 0});
  model.f4.push_back(PrimF4Image{{c[0], c[3], c[2], c[1]}, colour, 0});
}

}  // namespace data_builder
