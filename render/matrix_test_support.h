// A point through a matrix by the row-vector rule, in plain float
// arithmetic: the tests' reference for the matrix code.
#pragma once

#include "render/matrix.h"

struct TestPoint {
  float x, y, z;
};

inline TestPoint ApplyMatrix(const Matrix34& m, TestPoint p) {
  return {p.x * m.m[0] + p.y * m.m[3] + p.z * m.m[6] + m.m[9],
          p.x * m.m[1] + p.y * m.m[4] + p.z * m.m[7] + m.m[10],
          p.x * m.m[2] + p.y * m.m[5] + p.z * m.m[8] + m.m[11]};
}
