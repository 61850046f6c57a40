#include "render/marking_polygons.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "render/render_globals.h"
#include "render/software_driver.h"
#include "render/view_setup.h"

namespace {

// Screen points farther out than this are refused before they become
// integers: a float this large no longer holds whole pixels.
constexpr float kScreenCoordinateLimit = 16777216.0f;
// The 8-bit frame buffer's first marking-ramp palette entry.
constexpr std::int32_t kMarkingPaletteBase = 61;

// Collects one clipping stage's points; a stage that would write more than
// its polygon holds, or a point that is not finite, refuses the polygon.
struct ClipWriter {
  ScreenPoint2D* out;
  std::int32_t count = 0;
  bool refused = false;

  void Add(ScreenPoint2D p) {
    if (!std::isfinite(p.x) || !std::isfinite(p.row) || count >= kClippedPolygonLimit) {
      refused = true;
      return;
    }
    out[count++] = p;
  }
  std::int32_t Result() const { return refused ? 0 : count; }
};

bool IsFinite(const ViewVertex& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool IsFinite(const ScreenPoint2D& p) { return std::isfinite(p.x) && std::isfinite(p.row); }
bool FitsScreenInteger(float v) {
  return std::isfinite(v) && v <= kScreenCoordinateLimit && v >= -kScreenCoordinateLimit;
}

ScreenPoint2D Project(float x, float y, float z) {
  return {x * Projection.FocalFactor / z + Projection.CentreX,
          Projection.CentreY - y * Projection.FocalFactor / z};
}

// Where the edge from `inside` (z above the plane) to `outside` meets the
// near plane, projected onto it.
ScreenPoint2D NearCrossing(const ViewVertex& inside, const ViewVertex& outside) {
  const float dz = outside.z == inside.z ? 1.0f : outside.z - inside.z;
  const float t = (inside.z - kMarkingNearPlane) / dz;
  const float x = inside.x - (outside.x - inside.x) * t;
  const float y = inside.y - (outside.y - inside.y) * t;
  return Project(x, y, kMarkingNearPlane);
}

// Where the line through p and q meets row r (p the point on the inside
// of that row); p itself when the two lie on one row.
ScreenPoint2D CrossRow(ScreenPoint2D p, ScreenPoint2D q, float r) {
  if (q.row == p.row) return {p.x, r};
  return {p.x - (q.x - p.x) * (p.row - r) / (q.row - p.row), r};
}
ScreenPoint2D CrossColumn(ScreenPoint2D p, ScreenPoint2D q, float c) {
  if (q.x == p.x) return {c, p.row};
  return {c, p.row - (q.row - p.row) * (p.x - c) / (q.x - p.x)};
}

bool AllFinite(const ScreenPoint2D* points, std::int32_t count) {
  return std::all_of(points, points + count + 1,
                     [](const ScreenPoint2D& p) { return IsFinite(p); });
}

// The frame-buffer row, or null when it is off the screen or not mapped.
std::uint8_t* MarkingRow(std::int32_t row) {
  if (row < 0 || row >= RenderGlobals.ScreenHeight ||
      static_cast<std::size_t>(row) >= RenderGlobals.FrameRows.size())
    return nullptr;
  return RenderGlobals.FrameRows[static_cast<std::size_t>(row)];
}

// One pixel of a row, dropped off the sides of the screen; 8-bit frame
// buffers take the colour's low byte.
void PutMarkingPixel(std::uint8_t* row, std::int32_t x, std::uint16_t colour) {
  if (x < 0 || x >= RenderGlobals.ScreenWidth) return;
  if (RenderGlobals.PixelFormat != PIXEL_FORMAT_8BIT)
    reinterpret_cast<std::uint16_t*>(row)[x] = colour;
  else
    row[x] = static_cast<std::uint8_t>(colour);
}

std::int32_t RampIndex(float i) { return static_cast<std::int32_t>(std::clamp(i, 0.0f, 11.0f)); }
std::uint16_t RampEntry(float i) { return MarkingRamps.MarkingRamp[RampIndex(i)]; }

// `width` ramp pixels from column x, the index starting at the full colour
// and moving by `step` a pixel.
void DrawRamp(std::uint8_t* row, std::int32_t x, std::int32_t width, float step) {
  float i = static_cast<float>(kMarkingRampFull);
  for (std::int32_t k = 0; k < width; ++k) {
    PutMarkingPixel(row, x + k, RampEntry(i));
    i += step;
  }
}

// Reverses the order of the points, keeping point 2 first and point 0
// third so that three or four points come out as a swap of 0 and 2.
void ReversePoints(ScreenPoint2D* points, std::int32_t count) {
  std::reverse(points, points + 3);
  std::reverse(points + 3, points + count);
}

// A polygon less than one row high: one span whose colour fades with the
// height.
void FillThinPolygon(const ScreenPoint2D* points, std::int32_t count, float top, float height) {
  if (top < 0 || top >= static_cast<float>(RenderGlobals.ScreenHeight)) return;
  float left = points[0].x, right = points[0].x;
  for (std::int32_t i = 1; i < count; ++i) {
    left = std::min(left, points[i].x);
    right = std::max(right, points[i].x);
  }
  const std::int32_t index = RampIndex(static_cast<float>(MarkingRamps.MarkingRampScale) * height);
  const std::uint16_t colour = RenderGlobals.PixelFormat != PIXEL_FORMAT_8BIT
                                   ? MarkingRamps.MarkingRamp[index]
                                   : static_cast<std::uint16_t>(index + kMarkingPaletteBase);
  FillSpan(static_cast<std::int32_t>(left), static_cast<std::int32_t>(right),
           static_cast<std::int32_t>(top), colour);
}

// One side of the fill: the edge it is on, ending at `vertex`.
struct MarkingEdge {
  std::int32_t vertex = 0;
  std::int32_t end_row = 0;
  float x = 0;
  float step = 0;
};

// Moves the edge on toward `direction` (-1 or +1), past edges less than one
// row high; false once the two edges have used up the polygon's edges
// between them (the walks met).
bool MoveEdgeOn(const ScreenPoint2D* points, std::int32_t count, std::int32_t direction,
                MarkingEdge& edge, std::int32_t& edges_left) {
  while (edges_left > 0) {
    --edges_left;
    const std::int32_t start = edge.vertex;
    const std::int32_t end = (start + direction + count) % count;
    edge.vertex = end;
    const float height = points[end].row - points[start].row;
    if (height >= 1.0f) {
      edge.x = points[start].x;
      edge.step = (points[end].x - points[start].x) / height;
      edge.end_row = static_cast<std::int32_t>(points[end].row);
      return true;
    }
  }
  return false;
}

}  // namespace

std::int32_t ClipPolygonNear(const ViewVertex* points, ScreenPoint2D* out, std::int32_t count) {
  if (count <= 0 ||
      !std::all_of(points, points + count + 1, [](const ViewVertex& v) { return IsFinite(v); }))
    return 0;
  ClipWriter writer{out};
  for (std::int32_t i = 0; i < count; ++i) {
    const ViewVertex& a = points[i];
    const ViewVertex& b = points[i + 1];
    if (a.z == kMarkingNearPlane) {
      writer.Add(Project(a.x, a.y, a.z));
    } else if (a.z < kMarkingNearPlane) {
      if (b.z > kMarkingNearPlane) writer.Add(NearCrossing(b, a));
    } else {
      writer.Add(Project(a.x, a.y, a.z));
      if (b.z < kMarkingNearPlane) writer.Add(NearCrossing(a, b));
    }
  }
  return writer.Result();
}

std::int32_t ClipPolygonY(const ScreenPoint2D* points, ScreenPoint2D* out, std::int32_t count) {
  if (count <= 0 || !AllFinite(points, count)) return 0;
  const float bottom = static_cast<float>(RenderGlobals.ScreenHeight);
  ClipWriter writer{out};
  for (std::int32_t i = 0; i < count; ++i) {
    const ScreenPoint2D a = points[i];
    const ScreenPoint2D b = points[i + 1];
    if (a.row >= 0 && a.row <= bottom) {
      writer.Add(a);
      if (b.row < 0)
        writer.Add(CrossRow(a, b, 0));
      else if (b.row > bottom)
        writer.Add(CrossRow(a, b, bottom));
    } else if (a.row < 0) {
      if (b.row > 0) writer.Add(CrossRow(b, a, 0));
      if (b.row > bottom) writer.Add(CrossRow(a, b, bottom));
    } else {
      if (b.row < bottom) writer.Add(CrossRow(b, a, bottom));
      if (b.row < 0) writer.Add(CrossRow(a, b, 0));
    }
  }
  return writer.Result();
}

// A point at exactly the width counts as reaching the right edge, so its
// crossing is added too.
std::int32_t ClipPolygonX(const ScreenPoint2D* points, ScreenPoint2D* out, std::int32_t count) {
  if (count <= 0 || !AllFinite(points, count)) return 0;
  const float right = static_cast<float>(RenderGlobals.ScreenWidth);
  ClipWriter writer{out};
  for (std::int32_t i = 0; i < count; ++i) {
    const ScreenPoint2D a = points[i];
    const ScreenPoint2D b = points[i + 1];
    if (a.x >= 0 && a.x <= right) {
      writer.Add(a);
      if (b.x < 0)
        writer.Add(CrossColumn(a, b, 0));
      else if (b.x >= right)
        writer.Add(CrossColumn(a, b, right));
    } else if (a.x < 0) {
      if (b.x > 0) writer.Add(CrossColumn(b, a, 0));
      if (b.x >= right) writer.Add(CrossColumn(a, b, right));
    } else {
      if (b.x < right) writer.Add(CrossColumn(b, a, right));
      if (b.x < 0) writer.Add(CrossColumn(a, b, 0));
    }
  }
  return writer.Result();
}

// The caller's points are copied first: the stage reads one point behind
// the last, and the caller's array (the shared view vertices) need not
// have room for it.
std::int32_t ClipPolygon2D(const ViewVertex* points, ScreenPoint2D* out, std::int32_t count) {
  if (points == nullptr || out == nullptr || count < 3 || count > kMarkingPolygonInputLimit)
    return 0;
  ViewVertex* input = MarkingScratch.input;
  std::copy(points, points + count, input);
  input[count] = input[0];
  ScreenPoint2D* rows = out == MarkingScratch.second ? MarkingScratch.first : MarkingScratch.second;

  std::int32_t n = ClipPolygonNear(input, out, count);
  if (n < 3) return 0;
  out[n] = out[0];
  n = ClipPolygonY(out, rows, n);
  if (n < 3) return 0;
  rows[n] = rows[0];
  n = ClipPolygonX(rows, out, n);
  out[n] = out[0];
  return n;
}

bool FixPolygonWinding(const ScreenPoint2D* points) {
  const ScreenPoint2D& p0 = points[0];
  const ScreenPoint2D& p1 = points[1];
  const ScreenPoint2D& p2 = points[2];
  return (p2.x - p0.x) * (p1.row - p0.row) <= (p2.row - p0.row) * (p1.x - p0.x);
}

// The left edge walks from the top vertex toward the previous points, the
// right edge toward the next, so the points must run clockwise on screen.
void FillPolygon2D(ScreenPoint2D* points, std::int32_t count, std::uint16_t colour) {
  if (points == nullptr || count < 3) return;
  if (!std::all_of(points, points + count, [](const ScreenPoint2D& p) {
        return FitsScreenInteger(p.x) && FitsScreenInteger(p.row);
      }))
    return;
  if (!FixPolygonWinding(points)) ReversePoints(points, count);

  std::int32_t top = 0;
  float highest = points[0].row, lowest = points[0].row;
  for (std::int32_t i = 1; i < count; ++i) {
    if (points[i].row < highest) {
      highest = points[i].row;
      top = i;
    }
    lowest = std::max(lowest, points[i].row);
  }
  const float height = lowest - highest;
  if (height < 1.0f) {
    FillThinPolygon(points, count, highest, height);
    return;
  }

  for (std::int32_t i = 0; i < count; ++i) points[i].row = std::trunc(points[i].row);
  std::int32_t last = static_cast<std::int32_t>(lowest);
  if (last >= RenderGlobals.ScreenHeight) last = RenderGlobals.ScreenHeight - 1;
  const std::int32_t first = static_cast<std::int32_t>(points[top].row);
  const float right_limit = static_cast<float>(RenderGlobals.ScreenWidth);

  // The walks meet on the bottom vertex's row, which is left to the rows
  // below; a polygon reaching past the screen's bottom fills its last row.
  MarkingEdge left{top, first}, right{top, first};
  std::int32_t edges_left = count;
  for (std::int32_t row = first; row <= last; ++row) {
    if (row >= left.end_row && !MoveEdgeOn(points, count, -1, left, edges_left)) return;
    if (row >= right.end_row && !MoveEdgeOn(points, count, +1, right, edges_left)) return;
    if (row >= 0)
      FeatherSpan(std::max(left.x, 0.0f), right.x >= right_limit ? right_limit - 1 : right.x, row,
                  colour, left.step, right.step);
    left.x += left.step;
    right.x += right.step;
  }
}

void FillSpan(std::int32_t x0, std::int32_t x1, std::int32_t row, std::uint16_t colour) {
  std::uint8_t* pixels = MarkingRow(row);
  if (pixels == nullptr) return;
  x0 = std::max(x0, 0);
  x1 = std::min(x1, RenderGlobals.ScreenWidth - 1);
  for (std::int32_t x = x0; x <= x1; ++x) PutMarkingPixel(pixels, x, colour);
}

// A row is filled solid where its edges leave room; where the edges have
// crossed over (a line thinner than their movement) one of two ramps fades
// away from the full colour instead.
void FeatherSpan(float xl, float xr, std::int32_t row, std::uint16_t, float left_step,
                 float right_step) {
  std::uint8_t* pixels = MarkingRow(row);
  const float low = std::min(xl, xl + left_step);
  const float high = std::max(xr, xr + right_step);
  const float middle = xr + right_step / 2;
  if (pixels == nullptr || !FitsScreenInteger(low) || !FitsScreenInteger(high) ||
      !FitsScreenInteger(middle))
    return;
  const std::int32_t a = static_cast<std::int32_t>(low);
  const std::int32_t b = static_cast<std::int32_t>(high);
  if (b > a) {
    const std::int32_t end = std::min(b, RenderGlobals.ScreenWidth);
    const std::uint16_t full = MarkingRamps.MarkingRamp[kMarkingRampFull];
    for (std::int32_t x = std::max(a, 0); x < end; ++x) PutMarkingPixel(pixels, x, full);
    return;
  }
  const std::int32_t k = MarkingRamps.MarkingRampScale;
  const std::int32_t m = static_cast<std::int32_t>(middle);
  const std::int32_t right_width = b - m + 1;
  if (right_width > 1) DrawRamp(pixels, m, right_width, -static_cast<float>(k / right_width));
  const std::int32_t left_start = std::max(a - 1, 0);
  const std::int32_t left_width = m + 1 - left_start;
  if (left_width > 1) DrawRamp(pixels, left_start, left_width, static_cast<float>(k / left_width));
}

// The scratch argument is not needed: the clipping keeps its own polygons.
void swLPoly(const void* vertices, void*, std::int32_t count) {
  const std::int32_t n =
      ClipPolygon2D(static_cast<const ViewVertex*>(vertices), MarkingScratch.first, count);
  if (n >= 3) FillPolygon2D(MarkingScratch.first, n, MarkingRamps.MarkingRamp[kMarkingRampFull]);
}
