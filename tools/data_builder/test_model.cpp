/*
 * Builds a fixed box model with its centre as an extra vertex, and one or two records in every
 * primitive group it fills. Corner() and Towards() supply the vertices and normals, which go in
 * together so that both lists share their indices.
 */
#include "tools/data_builder/test_model.h"

#include <cmath>

#include "records/tim_files.h"

namespace data_builder {
namespace {

VertexImage Corner(int c) {
  // Corner 5, binary 101, is (20, -15, 40).
  return {c & 4 ? 20.0f : 10.0f, c & 2 ? -5.0f : -15.0f, c & 1 ? 40.0f : 30.0f, 0.0f};
}

NormalImage Towards(const VertexImage& centre, const VertexImage& p) {
  const float dx = p.x - centre.x, dy = p.y - centre.y, dz = p.z - centre.z;
  // Must not be zero, so p may not be the centre itself; for each corner it is the square root of
  // 75.
  const float n = std::sqrt(dx * dx + dy * dy + dz * dz);
  return {dx / n, dy / n, dz / n, 0.0f};
}

}  // namespace

ModelDescription TestModelDescription() {
  ModelDescription m;
  const VertexImage centre{15.0f, -10.0f, 35.0f, 0.0f};
  m.vertices.push_back(centre);
  // Set by hand, as the centre has no direction to itself.
  m.normals.push_back({0.0f, 1.0f, 0.0f, 0.0f});
  for (int c = 0; c < 8; ++c) {
    m.vertices.push_back(Corner(c));
    m.normals.push_back(Towards(centre, Corner(c)));
  }
  m.f3 = {PrimF3Image{{1, 2, 3}, TimColour(31, 0, 0)}};
  // Four-point records list corners around a face's edge: here corners 0, 1, 3, 2, the face at x =
  // 10.
  m.f4 = {PrimF4Image{{1, 2, 4, 3}, TimColour(0, 31, 0), 0}};
  m.ft3 = {PrimFT3Image{{1, 2, 30, 2, 1, 31}, {5, 6, 7}, 1, 0, 0},
           PrimFT3Image{{0, 0, 8, 0, 0, 8}, {6, 7, 8}, kNoTexture, 0, 0}};
  m.ft4 = {PrimFT4Image{{0, 0, 15, 0, 15, 15, 0, 15}, {5, 6, 8, 7}, 0, 0, 0}};
  m.fst3 = {PrimFST3Image{{3, 4, 20, 4, 3, 25}, {0, 1, 2}, {0, 1, 2}, 0, 2, 0, 0, 0}};
  m.fst4 = {PrimFST4Image{{0, 0, 31, 0, 31, 31, 0, 31}, {1, 3, 7, 5}, {1, 3, 7, 5}, 0, 0, 0, 0}};
  m.g4 = {PrimG4Image{{2, 4, 8, 6}, {TimColour(31, 0, 0), TimColour(0, 31, 0), TimColour(0, 0, 31),
                                     TimColour(31, 31, 31)},
                      0,
                      {0, 0, 0}}};
  return m;
}

}  // namespace data_builder
