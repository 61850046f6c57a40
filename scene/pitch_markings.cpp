#include "scene/pitch_markings.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>

#include "match/goals.h"
#include "match/pitch_dimensions.h"
#include "render/pitch_floor.h"
#include "render/render_globals.h"
#include "render/renderer_interface.h"
#include "render/vertex_buffers.h"
#include "render/view_setup.h"
#include "scene/transform.h"

namespace {

constexpr std::int32_t kPenaltyAreaDepth = 4224, kPenaltyAreaHalfWidth = 5145;
constexpr std::int32_t kGoalAreaDepth = 1408;
constexpr float kCentreCircleRadius = 2329;
constexpr float kPenaltyArcCentre = 2730, kPenaltyArcRadius = 2329;
constexpr float kGoalAreaRadius = 2730;
constexpr float kDegree = 3.14159265358979f / 180.0f;
constexpr int kArcStepDegrees = 10;

// Point pairs of the straight lines: the touchlines, the goal lines beside
// the goal mouth and the halfway line; the penalty areas; the goal areas.
constexpr int kStraightLines[kStraightMarkingQuads][2] = {
    {0, 1},   {1, 2},   {2, 5},   {10, 8},  {8, 7},   {7, 6},   {6, 9},   {3, 0},
    {1, 4},   {4, 7},   {11, 13}, {12, 14}, {13, 14}, {15, 17}, {16, 18}, {17, 18},
    {19, 21}, {20, 22}, {21, 22}, {23, 25}, {25, 26}, {24, 26}};
constexpr int kGoalMouthLines[2][2] = {{5, 10}, {3, 9}};

constexpr MarkingQuadRange kFullSizeRanges[] = {
    {0, 22, 4}, {88, 36, 2}, {162, 10, 2}, {184, 10, 2}, {208, 2, 4}};
constexpr MarkingQuadRange kFiveASideRanges[] = {
    {0, 10, 4}, {88, 18, 2}, {126, 18, 2}, {208, 2, 4}};

bool SmallPitch() { return Pitch.FiveASideMatch != 0; }

// ---- Building ----

void SetPoint(int k, std::int32_t x, std::int32_t z) {
  PitchMarkings.Points[k] = {static_cast<std::int16_t>(x), 0, static_cast<std::int16_t>(z), 0};
}

void BuildPointTable() {
  const std::int32_t l = Pitch.PitchLength, w = Pitch.PitchWidth;
  const std::int32_t cx = Pitch.PitchCentreX, cz = Pitch.PitchCentreZ, g = kGoalHalfWidth;
  const std::int32_t pz = kPenaltyAreaHalfWidth, px = kPenaltyAreaDepth;
  const std::int32_t gz = g + kGoalAreaDepth, gx = kGoalAreaDepth;
  const std::int32_t table[kMarkingPointCount][2] = {
      {0, 0},         {cx, 0},        {l, 0},         {0, cz - g},    {cx, cz},
      {l, cz - g},    {0, w},         {cx, w},        {l, w},         {0, cz + g},
      {l, cz + g},    {0, cz - pz},   {0, cz + pz},   {px, cz - pz},  {px, cz + pz},
      {l, cz - pz},   {l, cz + pz},   {l - px, cz - pz}, {l - px, cz + pz}, {l, cz - gz},
      {l, cz + gz},   {l - gx, cz - gz}, {l - gx, cz + gz}, {0, cz - gz}, {0, cz + gz},
      {gx, cz - gz},  {gx, cz + gz}};
  for (int k = 0; k < kMarkingPointCount; ++k) SetPoint(k, table[k][0], table[k][1]);
}

void SetQuadPoint(int at, float x, float z) { PitchMarkings.Quads[at] = {x, 0, z, 0}; }

// The quad of a line between two table points, 32 units wide, from `at`:
// along x when the points share their z, else along z.
void BuildLineQuad(int at, int from, int to) {
  const MarkingPoint& a = PitchMarkings.Points[from];
  const MarkingPoint& b = PitchMarkings.Points[to];
  const float h = kMarkingHalfWidth;
  if (a.z == b.z) {
    const float lo = std::min(a.x, b.x) - h, hi = std::max(a.x, b.x) + h, z = a.z;
    SetQuadPoint(at, hi, z + h);
    SetQuadPoint(at + 1, hi, z - h);
    SetQuadPoint(at + 2, lo, z - h);
    SetQuadPoint(at + 3, lo, z + h);
  } else {
    const float lo = std::min(a.z, b.z) - h, hi = std::max(a.z, b.z) + h, x = a.x;
    SetQuadPoint(at, x + h, lo);
    SetQuadPoint(at + 1, x - h, lo);
    SetQuadPoint(at + 2, x - h, hi);
    SetQuadPoint(at + 3, x + h, hi);
  }
}

// One arc strip of 10-degree steps from `first` degrees to `last`: two
// points an angle, at radius r + h and r - h (the inner first with
// `inner_first`), x = centre + sign x radius cos a, z = cz + radius sin a.
// The first two of every four points are then exchanged, so that the four
// points from any even offset are one convex quad.
void BuildArc(int at, float centre_x, float sign, float radius, int first, int last,
              bool inner_first) {
  const float cz = Pitch.PitchCentreZ;
  for (int degrees = first, k = 0; degrees <= last; degrees += kArcStepDegrees, ++k) {
    const float a = static_cast<float>(degrees) * kDegree;
    const float c = std::cos(a), s = std::sin(a);
    const float outer = radius + kMarkingHalfWidth, inner = radius - kMarkingHalfWidth;
    const bool inner_at_first = inner_first != (k % 2 == 0);
    const int o = at + 2 * k + (inner_at_first ? 1 : 0);
    const int i = at + 2 * k + (inner_at_first ? 0 : 1);
    SetQuadPoint(o, centre_x + sign * outer * c, cz + outer * s);
    SetQuadPoint(i, centre_x + sign * inner * c, cz + inner * s);
  }
}

void BuildArcs() {
  const float l = Pitch.PitchLength;
  if (SmallPitch()) {
    BuildArc(88, 0, 1, kGoalAreaRadius, -90, 90, false);
    BuildArc(126, l, -1, kGoalAreaRadius, -90, 90, true);
    return;
  }
  BuildArc(88, Pitch.PitchCentreX, 1, kCentreCircleRadius, 0, 360, false);
  BuildArc(162, kPenaltyArcCentre, 1, kPenaltyArcRadius, -50, 50, false);
  BuildArc(184, l - kPenaltyArcCentre, -1, kPenaltyArcRadius, -50, 50, false);
}

// ---- The software path ----

struct ScreenRect {
  std::int32_t width, height;
};

// The frame buffer's rows are there, 16 bits a pixel.
bool FrameReady() {
  const RenderGlobalsBlock& g = RenderGlobals;
  return g.ScreenWidth > 0 && g.ScreenHeight > 0 && g.PixelFormat != PIXEL_FORMAT_8BIT &&
         g.FrameRows.size() >= static_cast<std::size_t>(g.ScreenHeight) &&
         g.ScreenPitch >= 2 * g.ScreenWidth;
}

void ProjectOnto(float x, float y, float z, float* out) {
  out[0] = Projection.CentreX + x * Projection.FocalFactor / z;
  out[1] = Projection.CentreY - y * Projection.FocalFactor / z;
}

// Where the segment a-b meets the near plane, in camera space.
ViewVertex NearCrossing(const ViewVertex& a, const ViewVertex& b) {
  const float t = (kMarkingNearDepth - a.z) / (b.z - a.z);
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, kMarkingNearDepth, 0};
}

// The row's marking colour, false for a row the floor has no colour for.
bool RowColour(std::int32_t row, std::uint16_t& colour) {
  if (static_cast<std::size_t>(row) >= PitchFloor.PitchRowShade.size()) return false;
  colour = PitchFloor.PitchRowShade[static_cast<std::size_t>(row)];
  return true;
}

std::uint16_t* FrameRow(std::int32_t row) {
  return reinterpret_cast<std::uint16_t*>(RenderGlobals.FrameRows[static_cast<std::size_t>(row)]);
}

bool AllFinite(const MarkingOutline& outline) {
  for (std::int32_t k = 0; k < outline.count; ++k)
    if (!std::isfinite(outline.points[k][0]) || !std::isfinite(outline.points[k][1])) return false;
  return true;
}

// A pixel or row number kept to -1..limit before it becomes an integer:
// far off the screen a float holds no integer (and a NaN none at all).
std::int32_t PixelIndex(float v, std::int32_t limit) {
  if (!(v >= -1.0f)) return -1;
  return static_cast<std::int32_t>(std::min(v, static_cast<float>(limit)));
}

// The pixels whose centres lie inside the convex outline, row by row; each
// row takes its own marking colour.
void FillOutline(const MarkingOutline& outline, ScreenRect screen) {
  const std::int32_t n = outline.count;
  if (n < 2 || !AllFinite(outline)) return;
  float top = outline.points[0][1], bottom = top;
  for (std::int32_t k = 1; k < n; ++k) {
    top = std::min(top, outline.points[k][1]);
    bottom = std::max(bottom, outline.points[k][1]);
  }
  const std::int32_t first = PixelIndex(std::ceil(top - 0.5f), screen.height);
  const std::int32_t last = PixelIndex(std::ceil(bottom - 0.5f) - 1, screen.height);
  for (std::int32_t row = std::max(first, 0); row <= last && row < screen.height; ++row) {
    const float y = static_cast<float>(row) + 0.5f;
    float left = 0, right = 0;
    bool crossed = false;
    for (std::int32_t k = 0; k < n; ++k) {
      const float* a = outline.points[k];
      const float* b = outline.points[(k + 1) % n];
      if ((a[1] <= y) == (b[1] <= y)) continue;
      const float x = a[0] + (b[0] - a[0]) * (y - a[1]) / (b[1] - a[1]);
      left = crossed ? std::min(left, x) : x;
      right = crossed ? std::max(right, x) : x;
      crossed = true;
    }
    std::uint16_t colour;
    if (!crossed || !RowColour(row, colour)) continue;
    const std::int32_t from = std::max(PixelIndex(std::ceil(left - 0.5f), screen.width), 0);
    const std::int32_t to = std::min(PixelIndex(std::ceil(right - 0.5f) - 1, screen.width),
                                     screen.width - 1);
    std::uint16_t* pixels = FrameRow(row);
    for (std::int32_t x = from; x <= to; ++x) pixels[x] = colour;
  }
}

// Cuts the segment p-q (screen points) to the screen: false when none of it
// is on the screen.
bool ClipToScreen(float* p, float* q, ScreenRect screen) {
  const float d[2] = {q[0] - p[0], q[1] - p[1]};
  const float limit[2] = {static_cast<float>(screen.width), static_cast<float>(screen.height)};
  float t0 = 0, t1 = 1;
  for (int axis = 0; axis < 2; ++axis) {
    if (d[axis] == 0) {
      if (p[axis] < 0 || p[axis] >= limit[axis]) return false;
      continue;
    }
    float ta = (0 - p[axis]) / d[axis], tb = (limit[axis] - p[axis]) / d[axis];
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
  }
  if (t0 > t1) return false;
  const float start[2] = {p[0] + d[0] * t0, p[1] + d[1] * t0};
  q[0] = p[0] + d[0] * t1;
  q[1] = p[1] + d[1] * t1;
  p[0] = start[0];
  p[1] = start[1];
  return true;
}

// One pixel a step along the longer of the line's two extents.
void DrawLine(float* p, float* q, ScreenRect screen) {
  if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(q[0]) ||
      !std::isfinite(q[1]) || !ClipToScreen(p, q, screen))
    return;
  const float dx = q[0] - p[0], dy = q[1] - p[1];
  const std::int32_t steps =
      PixelIndex(std::ceil(std::max(std::fabs(dx), std::fabs(dy))), screen.width + screen.height);
  for (std::int32_t k = 0; k <= steps; ++k) {
    const float t = steps > 0 ? static_cast<float>(k) / static_cast<float>(steps) : 0.0f;
    const std::int32_t x = PixelIndex(std::floor(p[0] + dx * t), screen.width);
    const std::int32_t row = PixelIndex(std::floor(p[1] + dy * t), screen.height);
    std::uint16_t colour;
    if (x < 0 || x >= screen.width || row < 0 || row >= screen.height || !RowColour(row, colour))
      continue;
    FrameRow(row)[x] = colour;
  }
}

// The line between the midpoints of edges 0-1 and 2-3, cut at the near
// plane: it keeps a line too thin to fill in sight far away.
void DrawCentreLine(const ViewVertex* c, ScreenRect screen) {
  ViewVertex a = {(c[0].x + c[1].x) / 2, (c[0].y + c[1].y) / 2, (c[0].z + c[1].z) / 2, 0};
  ViewVertex b = {(c[2].x + c[3].x) / 2, (c[2].y + c[3].y) / 2, (c[2].z + c[3].z) / 2, 0};
  const bool a_in = a.z >= kMarkingNearDepth, b_in = b.z >= kMarkingNearDepth;
  if (!a_in && !b_in) return;
  if (!a_in) a = NearCrossing(b, a);
  if (!b_in) b = NearCrossing(a, b);
  float p[2], q[2];
  ProjectOnto(a.x, a.y, a.z, p);
  ProjectOnto(b.x, b.y, b.z, q);
  DrawLine(p, q, screen);
}

void DrawQuadInSoftware(const ViewVertex* corners, bool reverse, ScreenRect screen) {
  const MarkingOutline outline = ClipMarkingQuad(corners, reverse);
  FillOutline(outline, screen);
  if (outline.count == 4) DrawCentreLine(corners, screen);
}

void DrawInSoftware() {
  if (!FrameReady()) return;
  TransformPointsWith(ViewSetup.ViewMatrix, kMarkingQuadPoints, PitchMarkings.Quads);
  const ScreenRect screen{RenderGlobals.ScreenWidth, RenderGlobals.ScreenHeight};
  const MarkingQuadRange* ranges;
  const std::int32_t runs = MarkingQuadRanges(ranges);
  for (std::int32_t r = 0; r < runs; ++r) {
    const MarkingQuadRange& run = ranges[r];
    // A strip's quads alternate their winding: every other one is turned.
    for (std::int32_t k = 0; k < run.count; ++k)
      DrawQuadInSoftware(VertexBuffers.ViewVertices + run.first + k * run.step,
                         run.step == 2 && k % 2 == 1, screen);
  }
}

void DrawThroughSlot() {
  const MarkingQuadRange* ranges;
  const std::int32_t runs = MarkingQuadRanges(ranges);
  for (std::int32_t r = 0; r < runs; ++r) {
    const MarkingQuadRange& run = ranges[r];
    for (std::int32_t k = 0; k < run.count; ++k) {
      TransformPointsWith(ViewSetup.ViewMatrix, 4, PitchMarkings.Quads + run.first + k * run.step);
      Renderer.hwfpLPoly(VertexBuffers.ViewVertices, PitchMarkings.Projected, 4);
    }
  }
}

}  // namespace

std::int32_t MarkingQuadRanges(const MarkingQuadRange*& ranges) {
  if (SmallPitch()) {
    ranges = kFiveASideRanges;
    return static_cast<std::int32_t>(std::size(kFiveASideRanges));
  }
  ranges = kFullSizeRanges;
  return static_cast<std::int32_t>(std::size(kFullSizeRanges));
}

void BuildPitchMarkings() {
  PitchMarkings = PitchMarkingsBlock{};
  BuildPointTable();
  for (int k = 0; k < kStraightMarkingQuads; ++k)
    BuildLineQuad(4 * k, kStraightLines[k][0], kStraightLines[k][1]);
  BuildArcs();
  for (int k = 0; k < 2; ++k)
    BuildLineQuad(kGoalMouthPointsStart + 4 * k, kGoalMouthLines[k][0], kGoalMouthLines[k][1]);
}

MarkingOutline ClipMarkingQuad(const ViewVertex* corners, bool reverse) {
  MarkingOutline out;
  const auto add = [&out](const ViewVertex& v) {
    ProjectOnto(v.x, v.y, v.z, out.points[out.count]);
    ++out.count;
  };
  for (int k = 0; k < 4; ++k) {
    const ViewVertex& a = corners[k];
    const ViewVertex& b = corners[(k + 1) % 4];
    const bool a_in = a.z >= kMarkingNearDepth, b_in = b.z >= kMarkingNearDepth;
    if (a_in) add(a);
    if (a_in != b_in) add(NearCrossing(a, b));
  }
  if (reverse && out.count > 2) std::reverse(out.points + 1, out.points + out.count);
  return out;
}

void DrawPitchMarkings() {
  if (RenderPath.SoftwareRendererActive)
    DrawInSoftware();
  else
    DrawThroughSlot();
}
