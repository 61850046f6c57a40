/*
 * Draws a match frame through the global renderer and copies its 16-bit rows into a buffer the
 * caller owns, ready to be hashed or saved. Far frames and frames from a set eye share one
 * draw-then-copy path, while a replay pass presents its own frame and is caught by a temporary
 * swap hook. CloseView derives its eye from the camera in MatchView, so that block must still hold
 * the match camera's view when it is called.
 */
#include "tools/frame_tool/frame_capture.h"

#include <cmath>
#include <cstring>

#include "host/backend/frame_convert.h"
#include "match/pitch_dimensions.h"
#include "render/render_globals.h"
#include "render/renderer_interface.h"
#include "scene/scene_lighting.h"
#include "session/match_frame.h"
#include "session/match_loop.h"
#include "session/replay_frames.h"
#include "tools/frame_tool/frame_match.h"

namespace frame_tool {
namespace {

bool OddPeriod() { return (Match.PeriodCode & 1) != 0; }

FramePixels KeepLockedFrame() {
  FramePixels frame;
  frame.pixels.assign(static_cast<std::size_t>(kFrameWidth) * kFrameHeight, 0);
  // A failed lock leaves a full-size frame of zeros, so hashing and WriteFrameTga still work on
  // it.
  if (Renderer.hwfpBufferLock() == 0) return frame;
  for (int row = 0; row < kFrameHeight; ++row)
    std::memcpy(&frame.pixels[static_cast<std::size_t>(row) * kFrameWidth],
                RenderGlobals.FrameRows[static_cast<std::size_t>(row)], kFrameWidth * 2);
  Renderer.hwfpBufferUnlock();
  return frame;
}

// As the loop's pass draws: the scene's lights of the frame first.
FramePixels DrawAndKeep() {
  MatchLoop.InterpolationFraction = 1.0f;
  SetupSceneLights();
  DrawMatchFrame();
  return KeepLockedFrame();
}

// The swap of the pass being kept, the frame taken just before it.
FramePixels presented;
void (*present)() = nullptr;
void KeepThenPresent() {
  presented = KeepLockedFrame();
  present();
}

}  // namespace

FramePixels PlayReplayPassAndKeep() {
  // The real swap is saved before the hook goes in, because KeepThenPresent calls through
  // `present`.
  present = Renderer.hwfpSwapBuffers;
  Renderer.hwfpSwapBuffers = KeepThenPresent;
  presented = FramePixels{};
  PlayReplayFrame();
  Renderer.hwfpSwapBuffers = present;
  // Still empty here means the pass never swapped; a zeroed frame of the usual size stands in.
  if (presented.pixels.empty())
    presented.pixels.assign(static_cast<std::size_t>(kFrameWidth) * kFrameHeight, 0);
  return presented;
}

FramePixels DrawFarFrame() { return DrawAndKeep(); }

FramePixels DrawFrameFrom(const CameraViewWords& view) {
  const MatchViewBlock camera = MatchView;
  const MatchFrameBlock frame_words = MatchFrame;
  const std::int16_t snap = MatchLoop.CameraSnap;
  MatchView.Current = view;
  // With both views equal, the blend between ticks has no camera movement to show.
  MatchView.PreviousCamera = view;
  MatchLoop.CameraSnap = 1;
  FramePixels frame = DrawAndKeep();
  MatchView = camera;
  MatchFrame = frame_words;
  MatchLoop.CameraSnap = snap;
  return frame;
}

void FigureDrawPoint(const PlayerRecord& figure, std::int32_t (&point)[3]) {
  point[0] = figure.position.x;
  point[1] = figure.position.y;
  point[2] = figure.position.z;
  if (OddPeriod()) {
    point[0] = Pitch.PitchLength - point[0];
    point[2] = Pitch.PitchWidth - point[2];
  }
}

CameraViewWords CloseView(const PlayerRecord& figure) {
  std::int32_t at[3];
  FigureDrawPoint(figure, at);
  // Forward in draw space, and its normal on the far camera's side (toward
  // that camera when the figure has no heading).
  const double turn = OddPeriod() ? -1 : 1;
  const double fx = turn * figure.facing_cos, fz = -turn * figure.facing_sin;
  const double to_eye_x = MatchView.Current.Eye[0] - at[0];
  const double to_eye_z = MatchView.Current.Eye[2] - at[2];
  const bool no_heading = fx == 0 && fz == 0;
  double sx = no_heading ? to_eye_x : -fz, sz = no_heading ? to_eye_z : fx;
  // Worked case in an even period: figure at z 3000, cos 4096, sin 0, camera at z -5500. The
  // normal is (0, 4096), its dot product with (.., -8500) is negative, so it flips and the eye
  // lands at z 1800.
  if (sx * to_eye_x + sz * to_eye_z < 0) {
    sx = -sx;
    sz = -sz;
  }
  const double length = std::sqrt(sx * sx + sz * sz);
  // Zero only without a heading and with the camera straight above or below the figure; a fixed
  // side avoids dividing by zero.
  if (length == 0) {
    sx = 0;
    sz = -1;
  } else {
    sx /= length;
    sz /= length;
  }
  CameraViewWords view;
  view.Eye[0] = at[0] + static_cast<std::int32_t>(std::lround(sx * kCloseDistance));
  view.Eye[1] = kChestHeight;
  view.Eye[2] = at[2] + static_cast<std::int32_t>(std::lround(sz * kCloseDistance));
  view.Target[0] = at[0];
  view.Target[1] = kChestHeight;
  view.Target[2] = at[2];
  return view;
}

std::uint64_t HashFrame(const FramePixels& frame) {
  std::uint64_t h = 0xCBF29CE484222325ull;
  for (const std::uint16_t p : frame.pixels) {
    // Low byte first by arithmetic, so the hash doesn't depend on the machine's byte order: 0x07E0
    // feeds E0, then 07.
    h = (h ^ (p & 0xFF)) * 0x100000001B3ull;
    h = (h ^ (p >> 8)) * 0x100000001B3ull;
  }
  return h;
}

bool WriteFrameTga(const FramePixels& frame, const std::string& path) {
  // The image below borrows a bare pointer, so the size must match the dimensions it claims.
  if (frame.pixels.size() != static_cast<std::size_t>(kFrameWidth) * kFrameHeight) return false;
  host::FrameImage image;
  image.pixels = frame.pixels.data();
  image.width = kFrameWidth;
  image.height = kFrameHeight;
  image.pitch = kFrameWidth * 2;
  image.layout = host::PixelLayout::Rgb565;
  host::RgbFrame rgb;
  return host::ConvertFrame(image, rgb) && host::WriteTga(path, rgb);
}

}  // namespace frame_tool
