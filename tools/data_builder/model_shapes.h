// Small shapes for the builder's models. Model data keep y opposite to the
// world's (every instance turns it over), so shapes are made here with the
// height `up` pointing up and turned over as their vertices are written.
// Faces are wound so that the renderer's back-face test keeps them when
// they are seen from outside after that turn.
#pragma once

#include <cstdint>

#include "tools/data_builder/model_writer.h"

namespace data_builder {

struct Point3 {
  float x = 0, up = 0, z = 0;
};

VertexImage ModelVertex(const Point3& p);
// A rigid model's normal (matrix 0), turned over like the vertices.
NormalImage ModelNormal(const Point3& direction);

// Appends a vertex with its normal; its index, which is also its light index.
std::uint16_t AddLitVertex(ModelDescription& model, const Point3& p, const Point3& normal);

// The texels of a quad's corners, in corner order.
struct QuadTexels {
  std::uint8_t u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // the rectangle (u0, v0) .. (u1, v1)
};

// A lit box of six FST4 faces, four vertices each (a normal per vertex and
// the light index of each corner its vertex), textured with `texels` of TIM
// `tim`.
void AddLitBox(ModelDescription& model, const Point3& low, const Point3& high, std::uint32_t tim,
               const QuadTexels& texels);
// An F4 quad of one colour seen from both sides: two records over the same
// four corners (given in order around the quad).
void AddTwoSidedQuad(ModelDescription& model, const std::uint16_t corners[4],
                     std::uint16_t colour);

}  // namespace data_builder
