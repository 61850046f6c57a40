// A small model for the scene's tests: every group but G3 holds records,
// with normals, so that a test sees each walker's slots, the preparation of
// every group and the bounds at work. Its content, which tests may rely on:
// - 9 vertices: vertex 0 the centre (15, -10, 35), vertices 1..8 the box
//   corners, corner c = vertex c + 1 taking x 20 (else 10) when bit 2 of c
//   is set, y -5 (else -15) with bit 1, z 40 (else 30) with bit 0; so x and
//   z are all positive and y all negative;
// - 9 unit normals (matrix 0), normal k pointing from the centre to vertex k
//   (normal 0 along the file's +y);
// - F3 1, F4 1, FT3 2 (the second untextured: kNoTexture), FT4 1, FST3 1,
//   FST4 1, G3 0, G4 1 records (kTestModelGroupCounts);
// - textures name TIMs 0..2 of the model's bank; FST light indices equal
//   their vertex indices; every texel is at most 31.
#pragma once

#include "tools/data_builder/model_writer.h"

namespace data_builder {

inline constexpr int kTestModelVertices = 9;
inline constexpr int kTestModelGroupCounts[8] = {1, 1, 2, 1, 1, 1, 0, 1};

ModelDescription TestModelDescription();

}  // namespace data_builder
