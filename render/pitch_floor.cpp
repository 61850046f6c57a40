#include "render/pitch_floor.h"

#include <cmath>
#include <cstddef>
#include <cstring>

#include "render/render_globals.h"
#include "render/software_driver.h"
#include "render/view_setup.h"

namespace {

// ---- The span routines ----

// One pair: texel (u, v) and the texel after it in memory (the first of the
// next row, or the texel after the level, when u is the last column), read
// and written as one 32-bit word, left pixel first.
template <std::uint32_t kShift>
inline void CopyPair(const std::uint16_t* texture, std::uint16_t* pair, std::uint32_t u,
                     std::uint32_t v) {
  constexpr std::uint32_t kMask = (1u << kShift) - 1;
  const std::uint32_t at = ((v >> 16) & kMask) << kShift | ((u >> 16) & kMask);
  std::uint32_t two;
  std::memcpy(&two, texture + at, sizeof two);
  std::memcpy(pair, &two, sizeof two);
}

// Routine k reads the texture of side 256 >> k, so its wrap is a constant
// mask. The row walks left from the rightmost pair, four pairs a step;
// 16.16 sums wrap as unsigned.
template <int kRoutine>
void PitchSpanRoutine(std::uint32_t u, std::uint16_t* destination, std::int32_t count,
                      std::uint32_t v, std::uint32_t du, std::uint32_t dv) {
  constexpr std::uint32_t kShift = 8 - kRoutine;  // log2 of the side
  const std::uint16_t* texture = PitchFloor.span_textures[kRoutine];
  if (!texture || count < 8) return;
  const std::ptrdiff_t pixels = std::ptrdiff_t{count / 8} * 8;
  for (std::ptrdiff_t n = 0; n < pixels; n += 8) {
    std::uint16_t* pair = destination - n;
    CopyPair<kShift>(texture, pair, u, v);
    CopyPair<kShift>(texture, pair - 2, u + du, v + dv);
    CopyPair<kShift>(texture, pair - 4, u + 2 * du, v + 2 * dv);
    CopyPair<kShift>(texture, pair - 6, u + 3 * du, v + 3 * dv);
    u += 4 * du;
    v += 4 * dv;
  }
}

using SpanRoutine = void (*)(std::uint32_t u, std::uint16_t* destination, std::int32_t count,
                             std::uint32_t v, std::uint32_t du, std::uint32_t dv);

constexpr SpanRoutine kSpanRoutines[kPitchSpanRoutines] = {
    PitchSpanRoutine<0>, PitchSpanRoutine<1>, PitchSpanRoutine<2>, PitchSpanRoutine<3>,
    PitchSpanRoutine<4>, PitchSpanRoutine<5>, PitchSpanRoutine<6>, PitchSpanRoutine<7>};

// ---- The floor ----

struct Vector3 {
  float x, y, z;
};

// What every row of one frame shares.
struct FloorFrame {
  Vector3 eye;
  Vector3 forward;  // towards the target, as long as the focal length
  Vector3 up;
  float heading_cos, heading_sin;
  float half_centre;  // the screen centre in pixel pairs
  std::int32_t half_height;
};

// One row's call of its span routine and its marking shade.
struct FloorRow {
  int level;
  std::uint32_t u0, v0, du, dv;
  std::int32_t shade;  // the ramp entry, 0..31
};

// Truncates toward zero into `out`; false when the value is not finite or
// lies outside 32 bits.
bool Truncate32(float value, std::int32_t& out) {
  if (!(value >= -2147483648.0f && value < 2147483648.0f)) return false;
  out = static_cast<std::int32_t>(value);
  return true;
}

bool TruncateBits(float value, std::uint32_t& out) {
  std::int32_t whole;
  if (!Truncate32(value, whole)) return false;
  out = static_cast<std::uint32_t>(whole);
  return true;
}

Vector3 ToVector(const std::int32_t point[3]) {
  return {static_cast<float>(point[0]), static_cast<float>(point[1]),
          static_cast<float>(point[2])};
}

bool FrameOfView(FloorFrame& frame) {
  const ViewSetupBlock& view = ViewSetup;
  std::int32_t centre;
  if (!Truncate32(Projection.CentreX, centre)) return false;
  frame.eye = ToVector(view.Eye);
  const Vector3 target = ToVector(view.Target);
  const Vector3 d = {target.x - frame.eye.x, target.y - frame.eye.y, target.z - frame.eye.z};
  const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  const float f = Projection.FocalFactor;
  frame.forward = {d.x * f / length, d.y * f / length, d.z * f / length};
  frame.heading_cos = view.HeadingCos;
  frame.heading_sin = view.HeadingSin;
  frame.up = {view.PitchSin * view.HeadingSin, view.PitchCos, view.PitchSin * view.HeadingCos};
  frame.half_centre = static_cast<float>(centre >> 1);
  frame.half_height = RenderGlobals.ScreenHeight / 2;
  return true;
}

// World units a texel coordinate of 1.0 spans at each level (16.16).
constexpr float kLevelScale[4] = {8192, 4096, 2048, 1024};

// Coarser pixels take smaller textures. The thresholds are those of the
// square truncated to a whole number, so a square of 256.5 is still level 1.
int LevelOfStep(float s) {
  const float q = s * s;
  if (q < 64) return 0;
  if (q < 257) return 1;
  if (q < 1024) return 2;
  return 3;
}

// The span of a row that meets the ground at `hit` with `s` world units a
// pixel pair; false when a value leaves 32 bits.
bool RowOfStep(const FloorFrame& frame, float s, float hit_x, float hit_z, FloorRow& row) {
  row.level = LevelOfStep(s);
  const float m = kLevelScale[row.level];
  const float c = frame.half_centre, hc = frame.heading_cos, hs = frame.heading_sin;
  std::int32_t w;
  const bool fits = TruncateBits(-m * s * hc, row.du) && TruncateBits(m * s * hs, row.dv) &&
                    TruncateBits(m * (hit_x + c * s * hc), row.u0) &&
                    TruncateBits(m * (hit_z - c * s * hs), row.v0) &&
                    Truncate32(static_cast<float>(RenderGlobals.ScreenWidth) * s * 0.0005f, w);
  if (!fits) return false;
  const std::int64_t distance = w < 0 ? -std::int64_t{w} : w;
  row.shade = static_cast<std::int32_t>(distance < 31 ? distance : 31);
  return true;
}

void DrawRow(std::int32_t r, const FloorRow& row) {
  const std::int32_t width = RenderGlobals.ScreenWidth;
  if (width >= 8) {
    auto* pixels = reinterpret_cast<std::uint16_t*>(RenderGlobals.FrameRows[std::size_t(r)]);
    PitchSpan(row.level, row.u0, pixels + (width - 2), width, row.v0, 0, row.du, row.dv);
  }
  PitchFloor.PitchRowShade[std::size_t(r)] = PitchFloor.PitchShadeRamp[row.shade];
}

// The frame-buffer rows are there and wide enough for 16-bit pixels.
bool FrameReady() {
  const RenderGlobalsBlock& g = RenderGlobals;
  return g.ScreenHeight > 0 && g.FrameRows.size() >= std::size_t(g.ScreenHeight) &&
         g.PixelFormat != PIXEL_FORMAT_8BIT && g.ScreenPitch >= 2 * g.ScreenWidth;
}

}  // namespace

void PitchSpan(int routine, std::uint32_t u0, std::uint16_t* destination, std::int32_t count,
               std::uint32_t v0, std::uint32_t, std::uint32_t du, std::uint32_t dv) {
  if (routine < 0 || routine >= kPitchSpanRoutines) return;
  kSpanRoutines[routine](u0, destination, count, v0, du, dv);
}

void PatchPitchSpanTextures(const std::uint16_t* const textures[kPitchSpanRoutines]) {
  for (int k = 0; k < kPitchSpanRoutines; ++k) PitchFloor.span_textures[k] = textures[k];
}

// One ray a row, from the bottom row up: where it meets the ground gives the
// row's texture step and level. The first ray that misses the ground draws
// its row with twice the step of the row below and ends the floor.
void DrawPitchFloor(std::int32_t horizon_row) {
  const std::int32_t height = RenderGlobals.ScreenHeight;
  if (height > 0 && PitchFloor.PitchRowShade.size() != std::size_t(height))
    PitchFloor.PitchRowShade.assign(std::size_t(height), 0);
  FloorFrame frame;
  if (horizon_row >= height || !FrameReady() || !FrameOfView(frame)) return;
  const std::int32_t top = horizon_row > 0 ? horizon_row : 0;
  const float h2 = static_cast<float>(frame.half_height);
  Vector3 ray = {frame.forward.x - h2 * frame.up.x, frame.forward.y - h2 * frame.up.y,
                 frame.forward.z - h2 * frame.up.z};
  float s = 0, hit_x = 0, hit_z = 0;
  for (std::int32_t r = height - 1; r >= top; --r) {
    ray = {ray.x + frame.up.x, ray.y + frame.up.y, ray.z + frame.up.z};
    const bool meets_ground = ray.y < 0;
    if (meets_ground) {
      const float t = -frame.eye.y / ray.y;
      hit_x = frame.eye.x + t * ray.x;
      hit_z = frame.eye.z + t * ray.z;
      s = 2 * t;
    } else {
      // No row below to take the step from.
      if (r == height - 1) return;
      s = 2 * s;
    }
    FloorRow row;
    if (!RowOfStep(frame, s, hit_x, hit_z, row)) return;
    DrawRow(r, row);
    if (!meets_ground) return;
  }
}

void swDrawPitch(std::int32_t horizon_row) { DrawPitchFloor(horizon_row); }
