/*
 * Composes two affine transforms in one pass over a's four rows.
 */
#include "render/matrix.h"

void MultiplyMatrix(Matrix34& out, const Matrix34& a, const Matrix34& b) {
  Matrix34 r;
  for (int row = 0; row < 4; ++row) {
    const float* p = &a.m[row * 3];
    for (int col = 0; col < 3; ++col)
      r.m[row * 3 + col] = p[0] * b.m[col] + p[1] * b.m[3 + col] + p[2] * b.m[6 + col];
  }
  // Row 3 transforms as a point, so it alone takes b's translation.
  for (int col = 0; col < 3; ++col) r.m[9 + col] += b.m[9 + col];
  out = r;
}

void ConcatMatrix(Matrix34& m, const Matrix34& n) { MultiplyMatrix(m, m, n); }
