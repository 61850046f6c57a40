// The scene's one matrix type: three rotation rows and a translation.
// Points are row vectors multiplied on the left, p' = p x R + t, so a
// product A x B applies A first, then B.
#pragma once

struct Matrix34 {
  // m[0..2] row 0, m[3..5] row 1, m[6..8] row 2, m[9..11] the translation.
  float m[12];
};
static_assert(sizeof(Matrix34) == 48);

inline constexpr Matrix34 kIdentityMatrix34{{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}};

// The identity turned into a move by (x, y, z).
inline constexpr Matrix34 TranslationMatrix(float x, float y, float z) {
  return {{1, 0, 0, 0, 1, 0, 0, 0, 1, x, y, z}};
}

// out = a x b: rotation a.R x b.R, translation a.t x b.R + b.t. Computed
// through a temporary, so `out` may be either input.
void MultiplyMatrix(Matrix34& out, const Matrix34& a, const Matrix34& b);
// m = m x n.
void ConcatMatrix(Matrix34& m, const Matrix34& n);
