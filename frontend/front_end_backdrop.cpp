#include "frontend/front_end_backdrop.h"

#include <cmath>
#include <cstdint>

#include "frontend/front_end_state.h"
#include "match/camera_words.h"
#include "match/pitch_dimensions.h"
#include "records/match_settings.h"
#include "render/ordering_table.h"
#include "render/render_globals.h"
#include "render/renderer_interface.h"
#include "render/view_setup.h"
#include "scene/pitch.h"
#include "scene/pitch_drawing.h"
#include "scene/pitch_markings.h"
#include "scene/stadium.h"
#include "scene/stadium_drawing.h"
#include "session/match_globals.h"
#include "session/match_loop.h"
#include "session/match_projection.h"

namespace {

constexpr std::int32_t kNormalLens = 4096;
constexpr std::int32_t kEyeHeight = 700;
constexpr std::int32_t kHighEyeHeight = 4096;
constexpr std::int32_t kTargetHeight = 400;
constexpr float kTargetRadius = 8192;
constexpr float kTurnPerFrame = 0.003f;
constexpr float kHorizonCornerHeight = 2084.0f;
// Not quite pi: the stadium stands a shade turned from its match place.
constexpr float kStadiumTurn = 3.1459f;
constexpr std::int32_t kSkyRows = 240;

// The match's projection at 640x480 whatever mode is open, through the
// normal lens.
void SetBackdropProjection() {
  // Every view takes the match's lens first: it must be the normal one.
  MatchCamera.CameraLens = kNormalLens;
  SetScreenProjection(kFrontEndWidth, kFrontEndHeight);
}

std::int32_t BackdropEyeHeight() {
  const std::int32_t stadium = FrontEndBackdrop.BackdropStadium;
  const bool high = stadium >= 0 && stadium < kBackdropStadiums &&
                    BackdropViewKinds[static_cast<std::size_t>(stadium)] == 1;
  return high ? kHighEyeHeight : kEyeHeight;
}

void SetBackdropEye(std::int32_t eye_height) {
  const float angle = FrontEndBackdrop.BackdropAngle;
  const float centre_x = Pitch.PitchCentreX, centre_z = Pitch.PitchCentreZ;
  const std::int32_t eye[3] = {Pitch.PitchCentreX, eye_height, Pitch.PitchCentreZ};
  const std::int32_t target[3] = {
      static_cast<std::int32_t>(centre_x + kTargetRadius * std::sin(angle)), kTargetHeight,
      static_cast<std::int32_t>(centre_z + kTargetRadius * std::cos(angle))};
  SetProjectionScale();
  SetViewFromEyeTarget(target, eye);
}

// The frame as a 640x480 one, an empty ordering table, and the eye over
// the pitch centre looking at a point circling it. (The team editor's kit
// preview views come with the editor.)
void SetBackdropView() {
  SetBackdropProjection();
  RenderGlobals.ScreenWidth = kFrontEndWidth;
  RenderGlobals.ScreenHeight = kFrontEndHeight;
  RenderGlobals.ScreenPitch = kFrontEndBufferPitch;
  ClearOrderingTable(OrderingTable, kOrderingBuckets);
  for (float& height : PitchScene.HorizonCornerHeights) height = kHorizonCornerHeight;
  SetBackdropEye(BackdropEyeHeight());
}

// Every stadium object takes one matrix: turned about the upright axis
// (y mirrored, as every scene instance), standing on the pitch centre.
void PlaceStadiumOnCentre() {
  const double s = std::sin(static_cast<double>(kStadiumTurn));
  const double c = std::cos(static_cast<double>(kStadiumTurn));
  Matrix34 m = kIdentityMatrix34;
  const double rows[9] = {c, 0.0, s, 0.0, -1.0, 0.0, -s, 0.0, c};
  for (int i = 0; i < 9; ++i) m.m[i] = static_cast<float>(rows[i]);
  m.m[9] = static_cast<float>(Pitch.PitchCentreX);
  m.m[10] = 0;
  m.m[11] = static_cast<float>(Pitch.PitchCentreZ);
  for (Instance* part : Stadiums.parts)
    if (part) part->matrix = m;
}

std::uint32_t PackSkyColour(std::int32_t red, std::int32_t green, std::int32_t blue) {
  const std::uint32_t r = static_cast<std::uint32_t>(red) & 31u,
                      g = static_cast<std::uint32_t>(green) & 31u,
                      b = static_cast<std::uint32_t>(blue) & 31u;
  if (RenderGlobals.PixelFormat == PIXEL_FORMAT_565) return r << 11 | g << 6 | b;
  return r << 10 | g << 5 | b;
}

// The least main routine's pitch: its grass alone from row 0 down.
void DrawLeastBackdropPitch() {
  SetBackdropProjection();
  SetBackdropEye(kEyeHeight);
  SetPitchDimensions();
  RenderGlobals.LightingMode = 0;
  Renderer.hwfpDrawPitch(0);
}

}  // namespace

void DrawFrontEndPitch() {
  SetBackdropView();
  SetPitchDimensions();
  BuildPitchMarkings();
  RenderGlobals.LightingMode = 0;
  DrawSkyGradient();
  DrawPitchAndHorizon();
}

void DrawFrontEndStadium() {
  SetBackdropView();
  FrontEndBackdrop.BackdropAngle += kTurnPerFrame;
  PlaceStadiumOnCentre();
  RenderGlobals.LightingMode = 0;
  DrawStadium(ReadMillisecondTimer(), MatchLoop.MatchPaused != 0);
  FlushOrderingTable(OrderingTable, kOrderingBuckets);
}

void DrawSkyGradient() {
  auto* pairs = reinterpret_cast<std::uint32_t*>(FrontEndState.FrontEndDrawBuffer);
  if (!pairs) return;
  constexpr std::int32_t kPairsPerRow = kFrontEndWidth / 2;
  for (std::int32_t row = 0; row < kSkyRows; ++row) {
    const std::uint32_t pair = SkyRowColour(row);
    std::uint32_t* at = pairs + static_cast<std::ptrdiff_t>(row) * kPairsPerRow;
    for (std::int32_t i = 0; i < kPairsPerRow; ++i) at[i] = pair;
  }
}

std::uint32_t SkyRowColour(std::int32_t row) {
  const std::int32_t weather = CurrentFrontEndSettings().Weather;
  const std::int32_t below = row + 12;
  std::uint32_t a = 0, b = 0;
  if (weather >= 1 && weather <= 4) {
    a = PackSkyColour(row / 24 + 5, row / 24 + 5, row / 24 + 5);
    b = PackSkyColour(below / 24 + 5, below / 24 + 5, below / 24 + 5);
  } else if (weather == 5) {
    a = PackSkyColour(row / 8, row / 32, 5 - row / 48);
    b = PackSkyColour(below / 8, below / 32, 5 - below / 48);
  } else if (weather >= 6 && weather <= 8) {
    return 0;
  } else {
    a = PackSkyColour(row / 24 + 10, row / 24 + 15, 31 - row / 48);
    b = PackSkyColour(below / 24 + 10, below / 24 + 15, 31 - (row + 24) / 48);
  }
  return row % 2 == 0 ? (a | b << 16) : (b | a << 16);
}

void DrawFrontEndBackdrop(void (*draw_over)()) {
  Renderer.hwfpBufferClear();
  Renderer.hwfpStartFrame();
  // A back buffer that cannot be locked has no rows to draw into: the frame
  // shows what the clear left.
  if (Renderer.hwfpBufferLock()) {
    DrawLeastBackdropPitch();
    Renderer.hwfpEndFrame();
    if (draw_over) draw_over();
    Renderer.hwfpBufferUnlock();
  }
  Renderer.hwfpSwapBuffers();
  FrontEndBackdrop.BackdropAngle += kTurnPerFrame;
}
