// Records for the builder's prelit and flat models (stands, skies, objects,
// markers): each face is given with the direction it must show its front
// to, in the up frame of model_shapes.h, and is wound so that the renderer's
// back-face test keeps it when seen from there. Prelit FST records carry
// colours in their light words; the builder's are greys, which read the
// same in every colour layout.
#pragma once

#include <array>
#include <cstdint>

#include "tools/data_builder/model_shapes.h"

namespace data_builder {

// The light word of grey level 0..31.
inline constexpr std::uint16_t GreyLight(int level) {
  return static_cast<std::uint16_t>((level < 0 ? 0 : level > 31 ? 31 : level) * 0x421);
}

// Appends an unlit vertex; its index.
std::uint16_t AddPoint(ModelDescription& model, const Point3& p);

using Quad = std::array<std::uint16_t, 4>;
using Triangle3 = std::array<std::uint16_t, 3>;
// Texels per corner: u0, v0, u1, v1, ...
using QuadUv = std::array<std::uint8_t, 8>;
using TriangleUv = std::array<std::uint8_t, 6>;

// The texels of a rectangle (u0, v0)..(u1, v1) for corners given in order
// bottom-left, bottom-right, top-right, top-left of the picture (v grows
// downwards in the picture).
QuadUv RectangleUv(int u0, int v0, int u1, int v1);

// The face's normal in the up frame, by its corners' order (Newell's sum).
Point3 FaceNormal(const ModelDescription& model, const std::uint16_t* corners, int count);

// Prelit textured quad and triangle: `light` in every light word.
void AddPrelitQuad(ModelDescription& model, Quad corners, QuadUv uv, std::uint32_t tim,
                   std::uint16_t light, const Point3& towards, std::uint16_t flags = 0);
void AddPrelitTriangle(ModelDescription& model, Triangle3 corners, TriangleUv uv, std::uint32_t tim,
                       std::uint16_t light, const Point3& towards);
// Flat quad and triangle of one TIM colour.
void AddFlatQuad(ModelDescription& model, Quad corners, std::uint16_t colour,
                 const Point3& towards);
void AddFlatTriangle(ModelDescription& model, Triangle3 corners, std::uint16_t colour,
                     const Point3& towards);
// Gouraud quad: a colour per corner, in the corners' given order.
void AddShadedQuad(ModelDescription& model, Quad corners, std::array<std::uint16_t, 4> colours,
                   const Point3& towards);

}  // namespace data_builder
