// The frame's camera: the world-to-camera matrix built from an eye and a
// target point, the view's heading and pitch, and the projection every
// transform and back end reads.
#pragma once

#include <cstdint>

#include "render/matrix.h"

// The most shadow-casting lights a scene has.
inline constexpr int kShadowMatrixLimit = 4;

struct ViewSetupBlock {
  // The points the view was last built from (integer world points).
  std::int32_t Eye[3] = {0, 0, 0};
  std::int32_t Target[3] = {0, 0, 1};
  Matrix34 ViewMatrix = kIdentityMatrix34;         // world to camera
  Matrix34 InverseViewMatrix = kIdentityMatrix34;  // camera to world
  float HeadingCos = 1, HeadingSin = 0;
  float PitchCos = 1, PitchSin = 0;
  // The same times 4096, truncated, for the controls: heading cosine x 4096,
  // heading sine x -4096, pitch cosine x 4096, pitch sine x -4096.
  std::int32_t HeadingCos4096 = 4096, HeadingSin4096 = 0;
  std::int32_t PitchCos4096 = 4096, PitchSin4096 = 0;
  // The focal factor over the eye's height (the focal factor itself at
  // height 0).
  float HeightRatio = 0;
  // The scene's shadow matrices and their count (a float; none while it is
  // 0 or less), which the scene's light set-up hands over, and the
  // view-space copies every view makes of them.
  Matrix34 ShadowMatrices[kShadowMatrixLimit] = {};
  float ShadowMatrixCount = 0;
  Matrix34 ViewShadowMatrices[kShadowMatrixLimit] = {};
};
inline ViewSetupBlock ViewSetup;

// The projection of camera space onto the screen. Screen y counts upward
// from the bottom edge: the row from the top is centre y - s Y.
struct ProjectionBlock {
  float CentreX = 320;
  float CentreY = 240;
  float FocalFactor = 614.4f;  // screen units per unit of x / z
  float NearDistance = 1;
  float Scratch = 0;  // the transform's work word
  // Kept beside it for the view tests: focal factor / centre x and / centre y.
  float HorizontalClipFactor = 1.92f;
  float VerticalClipFactor = 2.56f;
};
inline ProjectionBlock Projection;

// Builds ViewMatrix and its inverse from the direction eye to target
// (integer world points x, y, z), with the heading and pitch words. The lens
// is the caller's: it sets the projection's focal factor for the frame first
// (the height ratio is worked from it).
void SetViewFromEyeTarget(const std::int32_t target[3], const std::int32_t eye[3]);
// The scene's shadow matrices, the first `count` of them in use (a float, as
// the scene keeps it), which every view copies into view space from now on.
void SetViewShadowMatrices(const Matrix34 (&matrices)[kShadowMatrixLimit], float count);
// The view-space copies of the scene's shadow matrices.
void CopyShadowMatricesToView();
