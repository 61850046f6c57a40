#include "frontend/front_end_backdrop.h"

#include <cmath>
#include <cstdint>

#include "match/camera_words.h"
#include "match/pitch_dimensions.h"
#include "render/render_globals.h"
#include "render/renderer_interface.h"
#include "render/view_setup.h"
#include "scene/pitch.h"
#include "session/match_globals.h"

namespace {

constexpr std::int32_t kBackdropWidth = 640;
constexpr std::int32_t kBackdropHeight = 480;
constexpr std::int32_t kNormalLens = 4096;
constexpr std::int32_t kEyeHeight = 700;
constexpr std::int32_t kTargetHeight = 400;
constexpr float kTargetRadius = 8192;
constexpr float kTurnPerFrame = 0.003f;
constexpr std::int32_t kHorizonRow = 0;

// The match's projection at 640x480 whatever mode is open, through the
// normal lens.
void SetBackdropProjection() {
  // Every view asks the session for its lens: it must be the normal one.
  MatchCamera.CameraLens = kNormalLens;
  SetScreenProjection(kBackdropWidth, kBackdropHeight);
}

void SetBackdropView() {
  SetBackdropProjection();
  const float angle = FrontEndBackdrop.BackdropAngle;
  const float centre_x = Pitch.PitchCentreX, centre_z = Pitch.PitchCentreZ;
  const std::int32_t eye[3] = {Pitch.PitchCentreX, kEyeHeight, Pitch.PitchCentreZ};
  const std::int32_t target[3] = {
      static_cast<std::int32_t>(centre_x + kTargetRadius * std::sin(angle)), kTargetHeight,
      static_cast<std::int32_t>(centre_z + kTargetRadius * std::cos(angle))};
  SetViewFromEyeTarget(target, eye);
}

}  // namespace

void DrawFrontEndPitch() {
  SetBackdropView();
  SetPitchDimensions();
  RenderGlobals.LightingMode = 0;
  Renderer.hwfpDrawPitch(kHorizonRow);
}

void DrawFrontEndBackdrop(void (*draw_over)()) {
  Renderer.hwfpBufferClear();
  Renderer.hwfpStartFrame();
  // A back buffer that cannot be locked has no rows to draw into: the frame
  // shows what the clear left.
  if (Renderer.hwfpBufferLock()) {
    DrawFrontEndPitch();
    Renderer.hwfpEndFrame();
    if (draw_over) draw_over();
    Renderer.hwfpBufferUnlock();
  }
  Renderer.hwfpSwapBuffers();
  FrontEndBackdrop.BackdropAngle += kTurnPerFrame;
}
