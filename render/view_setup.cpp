#include "render/view_setup.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// target - eye, worked out wide so that no pair of world points overflows.
float Difference(std::int32_t target, std::int32_t eye) {
  return static_cast<float>(static_cast<std::int64_t>(target) - eye);
}

// Rows (cos, 0, sin), (0, 1, 0), (-sin, 0, cos): the turn about the
// vertical axis.
Matrix34 HeadingRotation(float c, float s) {
  return Matrix34{{c, 0, s, 0, 1, 0, -s, 0, c, 0, 0, 0}};
}

// Rows (1, 0, 0), (0, cos, -sin), (0, sin, cos): the tilt up or down.
Matrix34 PitchRotation(float c, float s) {
  return Matrix34{{1, 0, 0, 0, c, -s, 0, s, c, 0, 0, 0}};
}

void SetHeadingAndPitch(float dx, float dy, float dz) {
  const float h = std::sqrt(dx * dx + dz * dz);
  ViewSetup.HeadingCos = h == 0 ? 1.0f : dz / h;
  ViewSetup.HeadingSin = h == 0 ? 0.0f : dx / h;
  const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
  ViewSetup.PitchCos = d == 0 ? 1.0f : h / d;
  ViewSetup.PitchSin = d == 0 ? 0.0f : -dy / d;
  // The controls read them as whole 4096ths; both are within -1..1, so the
  // truncation is always in range.
  ViewSetup.HeadingCos4096 = static_cast<std::int32_t>(ViewSetup.HeadingCos * 4096);
  ViewSetup.HeadingSin4096 = static_cast<std::int32_t>(ViewSetup.HeadingSin * -4096);
  ViewSetup.PitchCos4096 = static_cast<std::int32_t>(ViewSetup.PitchCos * 4096);
  ViewSetup.PitchSin4096 = static_cast<std::int32_t>(ViewSetup.PitchSin * -4096);
}

void BuildViewMatrices(const std::int32_t eye[3]) {
  const float ex = static_cast<float>(eye[0]), ey = static_cast<float>(eye[1]);
  const float ez = static_cast<float>(eye[2]);
  const float hc = ViewSetup.HeadingCos, hs = ViewSetup.HeadingSin;
  const float pc = ViewSetup.PitchCos, ps = ViewSetup.PitchSin;

  // Move the eye to the origin, turn the target onto +z, tilt it level.
  Matrix34& view = ViewSetup.ViewMatrix;
  view = TranslationMatrix(-ex, -ey, -ez);
  ConcatMatrix(view, HeadingRotation(hc, hs));
  ConcatMatrix(view, PitchRotation(pc, ps));

  // The same steps undone, last first.
  Matrix34 unturned = HeadingRotation(hc, -hs);
  ConcatMatrix(unturned, TranslationMatrix(ex, ey, ez));
  MultiplyMatrix(ViewSetup.InverseViewMatrix, PitchRotation(pc, -ps), unturned);
}

}  // namespace

void SetViewFromEyeTarget(const std::int32_t target[3], const std::int32_t eye[3]) {
  for (int i = 0; i < 3; ++i) {
    ViewSetup.Eye[i] = eye[i];
    ViewSetup.Target[i] = target[i];
  }
  SetHeadingAndPitch(Difference(target[0], eye[0]), Difference(target[1], eye[1]),
                     Difference(target[2], eye[2]));
  BuildViewMatrices(eye);
  CopyShadowMatricesToView();
  ViewSetup.HeightRatio =
      eye[1] == 0 ? Projection.FocalFactor : Projection.FocalFactor / static_cast<float>(eye[1]);
}

void SetViewShadowMatrices(const Matrix34 (&matrices)[kShadowMatrixLimit], float count) {
  std::copy(std::begin(matrices), std::end(matrices), ViewSetup.ShadowMatrices);
  ViewSetup.ShadowMatrixCount = count;
}

void CopyShadowMatricesToView() {
  ViewSetupBlock& v = ViewSetup;
  const float count = v.ShadowMatrixCount;
  for (int i = 0; i < kShadowMatrixLimit && static_cast<float>(i) < count; ++i) {
    Matrix34 work;
    MultiplyMatrix(work, v.InverseViewMatrix, v.ShadowMatrices[i]);
    MultiplyMatrix(v.ViewShadowMatrices[i], work, v.ViewMatrix);
  }
}
