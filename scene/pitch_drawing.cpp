#include "scene/pitch_drawing.h"

#include <algorithm>
#include <cmath>

#include "match/camera_words.h"
#include "render/render_globals.h"
#include "render/renderer_interface.h"
#include "render/view_setup.h"
#include "scene/pitch.h"
#include "scene/pitch_markings.h"

namespace {

constexpr float kHorizonNearDepth = 15.0f;

// The row a ground corner projects to; a corner behind or beside the eye
// (or one the view cannot place) gives the screen's height.
float CornerRow(const float (&corner)[3], float screen_height) {
  const float* m = ViewSetup.ViewMatrix.m;
  const float x = corner[0], z = corner[2];
  const float depth = x * m[2] + z * m[8] + m[11];
  const float height = x * m[1] + z * m[7] + m[10];
  if (!(depth >= kHorizonNearDepth)) return screen_height;
  const float row = Projection.CentreY - height * Projection.FocalFactor / depth;
  return std::isnan(row) ? screen_height : row;
}

}  // namespace

std::int32_t FindHorizonRow(std::int32_t camera_mode) {
  if (camera_mode == 3 || camera_mode == 5) return 0;
  const std::int32_t height = std::max(RenderGlobals.ScreenHeight, 0);
  const float bottom = static_cast<float>(height);
  float row = bottom;
  for (const auto& corner : PitchScene.HorizonCorners) row = std::min(row, CornerRow(corner, bottom));
  // Clamped before it becomes an integer: a corner far above the screen
  // projects far outside any integer.
  return static_cast<std::int32_t>(std::clamp(row, 0.0f, bottom));
}

void DrawPitchAndHorizon() {
  PitchDrawing.HorizonRow = FindHorizonRow(MatchCamera.CurrentCameraMode);
  Renderer.hwfpDrawPitch(PitchDrawing.HorizonRow);
  DrawPitchMarkings();
}
