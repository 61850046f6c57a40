/*
 * Takes one primitive from the caller's vertices to the handler of its type. DrawRasterPrimitive
 * splits the flags into fields, then runs a set-up, a clip and an edge stage over one shared work
 * list; the first stage to return false ends the call before the handler runs. The edge stage
 * leaves its result in the global edge lists, and the handler is passed just the pointers, the
 * colour and a row. A polygon the window does not cut skips set-up and clip. The setters fill the
 * global RasterTarget, which needs a surface before drawing and takes up a new mode at the next
 * SetRasterTarget.
 */
#include <cmath>
#include <cstring>

#include "render/raster_internal.h"

namespace {

using SetupStage = bool (*)(const RasterVertex*, std::uint32_t, std::uint32_t, RasterVertex*,
                            std::uint32_t&);
using ClipStage = bool (*)(RasterVertex*, std::uint32_t&, std::uint32_t);
using EdgeStage = bool (*)(RasterVertex*, std::uint32_t, std::uint32_t, std::int32_t&);

// The order of these three tables is part of the flag format: 0x100 selects entry 1, the sprite
// set-up, and 0x200 entry 2, the line set-up.
constexpr SetupStage kSetupStages[] = {RasterSetupPolygon, RasterSetupSprite, RasterSetupLine};
constexpr ClipStage kClipStages[] = {RasterClipWindow, RasterClipNone};
constexpr EdgeStage kEdgeStages[] = {RasterEdgesPolygon, RasterEdgesRect, RasterEdgesLine};

// The clip stage's second buffer.
RasterVertex ClipBuffer[kRasterWorkVertices];

enum class Bound { kRight, kLeft, kTop, kBottom };

// The bounds are inclusive, so a vertex exactly on an edge counts as inside and is not cut.
bool Inside(const RasterVertex& v, Bound bound, std::int32_t edge) {
  switch (bound) {
    case Bound::kRight:
      return v.x <= edge;
    case Bound::kLeft:
      return v.x >= edge;
    case Bound::kTop:
      return v.y <= edge;
    case Bound::kBottom:
      return v.y >= edge;
  }
  return true;
}

// Works in double because the difference of two 32-bit values can overflow 32 bits. nearbyint
// follows the rounding mode, by default ties to even: 2.5 becomes 2.
std::int32_t Lerp(std::int32_t from, std::int32_t to, double t) {
  return static_cast<std::int32_t>(std::nearbyint(
      static_cast<double>(from) + (static_cast<double>(to) - static_cast<double>(from)) * t));
}

RasterVertex LerpRasterVertex(const RasterVertex& prev, const RasterVertex& cur, double t) {
  RasterVertex out;
  out.x = Lerp(prev.x, cur.x, t);
  out.y = Lerp(prev.y, cur.y, t);
  out.z = 0;
  out.u = Lerp(prev.u, cur.u, t);
  out.v = Lerp(prev.v, cur.v, t);
  out.intensity = Lerp(prev.intensity, cur.intensity, t);
  out.r = Lerp(prev.r, cur.r, t);
  out.g = Lerp(prev.g, cur.g, t);
  out.b = Lerp(prev.b, cur.b, t);
  return out;
}

// Walks the closed polygon, emitting the crossing point whenever an edge changes side and then the
// current vertex if it is inside. Needs count of at least 1 and an `out` distinct from `in`. A
// refusal returns 0, which the caller sees as too few vertices.
std::uint32_t ClipPolygonAgainst(const RasterVertex* in, std::uint32_t count, RasterVertex* out,
                                 Bound bound, std::int32_t edge) {
  bool x_bound = bound == Bound::kRight || bound == Bound::kLeft;
  std::uint32_t n = 0;
  const RasterVertex* prev = &in[count - 1];
  bool prev_in = Inside(*prev, bound, edge);
  for (std::uint32_t i = 0; i < count; ++i) {
    const RasterVertex* cur = &in[i];
    bool cur_in = Inside(*cur, bound, edge);
    // A convex polygon gains at most one vertex a pass; one that is not (a
    // projected quad folded over itself) can gain more than the buffers
    // hold, and is refused.
    const std::uint32_t adds = (prev_in != cur_in ? 1u : 0u) + (cur_in ? 1u : 0u);
    if (n + adds > static_cast<std::uint32_t>(kRasterWorkVertices)) return 0;
    if (prev_in != cur_in) {
      double pc = x_bound ? prev->x : prev->y;
      double cc = x_bound ? cur->x : cur->y;
      // The divisor cannot be zero, since one end is inside and the other is not. For prev x 0,
      // cur x 32 and edge 16, t is -16 / -32 = 0.5.
      out[n++] = LerpRasterVertex(*prev, *cur, (pc - edge) / (pc - cc));
    }
    if (cur_in) out[n++] = *cur;
    prev = cur;
    prev_in = cur_in;
  }
  return n;
}

// `out` may be `in`: a vertex is only ever moved down the list.
std::uint32_t DropRepeatedVertices(const RasterVertex* in, std::uint32_t count, RasterVertex* out) {
  std::uint32_t n = 0;
  // Starts from the last vertex so that a repeat across the end of the list goes too. The position
  // is kept in locals because writing in place may overwrite the entry. If all vertices coincide
  // the result is 0.
  std::int32_t prev_x = in[count - 1].x, prev_y = in[count - 1].y;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::int32_t x = in[i].x, y = in[i].y;
    if (!(x == prev_x && y == prev_y)) {
      if (out + n != in + i) out[n] = in[i];
      ++n;
    }
    prev_x = x;
    prev_y = y;
  }
  return n;
}

// True when no vertex lies beyond a bound of the window: the clip stage
// would cut nothing.
bool WhollyInsideWindow(const RasterVertex* v, std::uint32_t count) {
  const RasterTargetBlock& t = RasterTarget;
  bool inside = true;
  for (std::uint32_t i = 0; i < count; ++i)
    inside &= v[i].x <= t.clip_x1 && v[i].x >= t.clip_x0 && v[i].y <= t.clip_y1 &&
              v[i].y >= t.clip_y0;
  return inside;
}

// True when a vertex lies where the one before it (round the list) does.
bool HasRepeatedVertices(const RasterVertex* v, std::uint32_t count) {
  bool repeated = false;
  for (std::uint32_t i = 0, prev = count - 1; i < count; prev = i++)
    repeated |= v[i].x == v[prev].x && v[i].y == v[prev].y;
  return repeated;
}

// `bits` is the flag word already shifted down by 20, so the constant is shifted to match.
std::uint32_t MinimumVertices(std::uint32_t bits) {
  return (bits & (kRasterTwoVertex >> 20)) ? 2 : 3;
}

// The next vertex number a `step` of 1 or count - 1 further round.
std::uint32_t StepRound(std::uint32_t i, std::uint32_t step, std::uint32_t count) {
  // One subtraction is enough while i and step are both below count. With count 4, a step of 3
  // takes 2 to 5 and so to 1, one vertex back.
  const std::uint32_t j = i + step;
  return j >= count ? j - count : j;
}

}  // namespace

bool RasterSetupPolygon(const RasterVertex* in, std::uint32_t count, std::uint32_t,
                        RasterVertex* work, std::uint32_t& working_count) {
  // The work buffers hold ten vertices and each clip pass may add one; larger
  // polygons are refused here and split by their callers.
  if (count < 1 || count > kRasterWorkVertices) return false;
  // A copy is needed because the later stages cut and rescale the vertices in place.
  std::memcpy(work, in, count * sizeof(RasterVertex));
  working_count = count;
  return true;
}

bool RasterSetupSprite(const RasterVertex* in, std::uint32_t count, std::uint32_t bits,
                       RasterVertex* work, std::uint32_t& working_count) {
  if (count < 2) return false;
  const RasterVertex& c0 = in[0];
  const RasterVertex& c1 = in[1];
  bool any_order = (bits & (kRasterSpriteAnyOrder >> 20)) != 0;
  // Unless the flag lifts the test, c0 must be strictly left of and above c1; a sprite of no width
  // or height fails it too.
  if (!any_order && (c0.x >= c1.x || c0.y <= c1.y)) return false;
  work[0] = c0;
  // The two missing corners mix the given ones, x and u from one and y and v from the other, so u
  // follows x alone and v follows y alone.
  work[1] = RasterVertex{c1.x, c0.y, 0, c1.u, c0.v, 0, 0, 0, 0};
  work[2] = c1;
  work[3] = RasterVertex{c0.x, c1.y, 0, c0.u, c1.v, 0, 0, 0, 0};
  working_count = 4;
  return true;
}

bool RasterSetupLine(const RasterVertex* in, std::uint32_t count, std::uint32_t, RasterVertex* work,
                     std::uint32_t& working_count) {
  if (count != 2) return false;
  work[0] = in[0];
  work[1] = in[1];
  working_count = 2;
  return true;
}

// Cuts against the four bounds in turn, swapping between `work` and ClipBuffer after each cut. The
// answer ends up in `work` whatever the number of cuts.
bool RasterClipWindow(RasterVertex* work, std::uint32_t& count, std::uint32_t bits) {
  const std::uint32_t minimum = MinimumVertices(bits);
  const RasterTargetBlock& t = RasterTarget;
  struct {
    Bound bound;
    std::int32_t edge;
  } const bounds[4] = {{Bound::kRight, t.clip_x1},
                       {Bound::kLeft, t.clip_x0},
                       {Bound::kTop, t.clip_y1},
                       {Bound::kBottom, t.clip_y0}};
  RasterVertex* current = work;
  RasterVertex* other = ClipBuffer;
  for (const auto& b : bounds) {
    bool crossed = false;
    for (std::uint32_t i = 0; i < count && !crossed; ++i)
      crossed = !Inside(current[i], b.bound, b.edge);
    // A bound that nothing crosses costs no copy and no swap.
    if (!crossed) continue;
    count = ClipPolygonAgainst(current, count, other, b.bound, b.edge);
    // Leaving here also keeps an empty list from the next pass, which reads in[count - 1].
    if (count < minimum) return false;
    RasterVertex* swap = current;
    current = other;
    other = swap;
  }
  // Cuts can put two vertices on the same pixel, so repeats go after the last pass and the minimum
  // is tested again.
  count = DropRepeatedVertices(current, count, current);
  if (count < minimum) return false;
  // After an odd number of cuts the list is in ClipBuffer, while the edge stage reads `work`.
  if (current != work) std::memcpy(work, current, count * sizeof(RasterVertex));
  return true;
}

bool RasterClipNone(RasterVertex*, std::uint32_t&, std::uint32_t) { return true; }

namespace {

// Positions arrive as whole pixels; u, v and intensity are 16.16 already and are left alone.
RasterVertex Fixed(const RasterVertex& v) {
  RasterVertex out = v;
  out.x = WrapMul(v.x, 65536);
  out.y = WrapMul(v.y, 65536);
  return out;
}

// The polygon stage's work without touching its vertices: the edge lists
// run from the top vertex down each side to the bottom one, x and y made
// 16.16 (the lists compare the 16.16 rows).
bool BuildPolygonEdges(const RasterVertex* v, std::uint32_t count, std::int32_t& result) {
  if (count < 1) return false;
  std::uint32_t top = 0, bottom = 0;
  for (std::uint32_t i = 1; i < count; ++i) {
    // Top here means the smallest y. Ties go to the larger x at both ends, so a flat top starts at
    // its right corner and the left chain has the flat part to skip.
    if (v[i].y < v[top].y || (v[i].y == v[top].y && v[i].x > v[top].x)) top = i;
    if (v[i].y > v[bottom].y || (v[i].y == v[bottom].y && v[i].x > v[bottom].x)) bottom = i;
  }
  // A polygon of one row has no edges to walk, and the flat-top loop below would circle it for
  // ever.
  if (v[top].y == v[bottom].y) return false;

  // Twice the signed area, in 64 bits. The square (0,0) (4,0) (4,4) (0,4) gives 32: positive, so
  // its right side runs forward through the list.
  std::int64_t s = 0;
  for (std::uint32_t k = 0, i = top; k < count; ++k) {
    std::uint32_t next = StepRound(i, 1, count);
    s += (static_cast<std::int64_t>(v[i].x) + v[next].x) *
         (static_cast<std::int64_t>(v[next].y) - v[i].y);
    i = next;
  }
  // The left chain is the one on the side of smaller x, whichever way the
  // vertices were given.
  const std::uint32_t forward = 1, backward = count - 1;
  std::uint32_t left_step = s > 0 ? backward : forward;
  std::uint32_t right_step = s > 0 ? forward : backward;

  std::int32_t fixed_row[kRasterWorkVertices];
  for (std::uint32_t i = 0; i < count; ++i) fixed_row[i] = WrapMul(v[i].y, 65536);
  auto build = [&](RasterVertex* list, std::uint32_t step, bool skip_flat_top) {
    std::uint32_t i = top;
    if (skip_flat_top) {
      while (fixed_row[StepRound(i, step, count)] == fixed_row[i]) i = StepRound(i, step, count);
    }
    std::uint32_t n = 0;
    std::int32_t last_row = fixed_row[i];
    list[n++] = Fixed(v[i]);
    for (i = StepRound(i, step, count); i != bottom; i = StepRound(i, step, count)) {
      // Vertices that do not advance past the last kept row are left out, so rows rise strictly up
      // to the bottom vertex, which is appended in every case and may share the row before it.
      if (fixed_row[i] > last_row) {
        last_row = fixed_row[i];
        list[n++] = Fixed(v[i]);
      }
    }
    list[n++] = Fixed(v[bottom]);
  };
  build(LeftEdgeList, left_step, true);
  build(RightEdgeList, right_step, false);
  // A whole pixel row, unlike the 16.16 rows in the lists.
  result = v[bottom].y;
  return true;
}

}  // namespace

bool RasterEdgesPolygon(RasterVertex* v, std::uint32_t count, std::uint32_t, std::int32_t& result) {
  if (!BuildPolygonEdges(v, count, result)) return false;
  // Must follow BuildPolygonEdges, which does its own scaling from whole pixels.
  for (std::uint32_t i = 0; i < count; ++i) v[i] = Fixed(v[i]);
  return true;
}

bool RasterEdgesRect(RasterVertex* v, std::uint32_t count, std::uint32_t, std::int32_t& result) {
  if (count != 4) return false;
  // Clipping may have rotated or mirrored the four corners, so the upper left and lower right are
  // searched for. They stay in whole pixels, and the row handed on is the upper one.
  RasterVertex l0 = v[0], l1 = v[2];
  for (std::uint32_t i = 0; i < 4; ++i) {
    if (v[i].x <= l0.x && v[i].y >= l0.y) l0 = v[i];
    if (v[i].x >= l1.x && v[i].y <= l1.y) l1 = v[i];
  }
  LeftEdgeList[0] = l0;
  LeftEdgeList[1] = l1;
  result = l0.y;
  return true;
}

bool RasterEdgesLine(RasterVertex* v, std::uint32_t, std::uint32_t, std::int32_t& result) {
  LeftEdgeList[0] = v[0];
  LeftEdgeList[1] = v[1];
  result = 0;
  return true;
}

void DrawRasterPrimitive(const RasterVertex* vertices, std::uint32_t count, const void* texture,
                         const void* table, const void* clut, std::uint32_t colour,
                         std::uint32_t flags) {
  // Static storage shared by successive calls, like ClipBuffer and the edge lists, so two draws
  // must not overlap.
  static RasterVertex work[kRasterWorkVertices];
  const std::uint32_t type = flags & 0xFF;
  const std::uint32_t setup = (flags >> 8) & 0xF;
  const std::uint32_t clip = (flags >> 12) & 0xF;
  const std::uint32_t edges = (flags >> 16) & 0xF;
  const std::uint32_t bits = (flags >> 20) & 0xF;
  // The stage fields are four bits wide and could index past the tables.
  if (type >= kRasterTypeCount || setup > 2 || clip > 1 || edges > 2) return;
  if (!RasterTarget.surface || !vertices) return;
  // Each clip pass can add a vertex: a clipped primitive must leave room.
  if (clip == 0 && setup == 0 && count > kRasterMaxClippedInput) return;
  std::int32_t result = 0;
  // The test for count comes first because an empty list would pass as wholly inside. The limit of
  // six above also guarantees that `work` can hold the list.
  if (setup == 0 && clip == 0 && edges == 0 && count >= 1 && WhollyInsideWindow(vertices, count)) {
    // A polygon the window does not cut: set-up and clip would only drop
    // its repeated vertices, so its edges come straight from the caller's
    // list when it has none.
    const RasterVertex* list = vertices;
    std::uint32_t working = count;
    if (HasRepeatedVertices(vertices, count)) {
      working = DropRepeatedVertices(vertices, count, work);
      list = work;
    }
    if (working < MinimumVertices(bits) || !BuildPolygonEdges(list, working, result)) return;
  } else {
    std::uint32_t working = 0;
    if (!kSetupStages[setup](vertices, count, bits, work, working)) return;
    if (!kClipStages[clip](work, working, bits)) return;
    if (!kEdgeStages[edges](work, working, bits, result)) return;
  }
  // Column t + 1 holds type t, hence the offset.
  RasterTarget.handler_row[type + 1](texture, table, clut, colour, result);
}

void SetRasterTarget(std::int32_t pitch, std::int32_t depth, std::int32_t width,
                     std::int32_t height, std::int32_t x0, std::int32_t x1, std::int32_t y0,
                     std::int32_t y1) {
  RasterTargetBlock& t = RasterTarget;
  t.pitch = pitch;
  t.width = width;
  t.height = height;
  t.height_minus_one = height - 1;
  t.clip_x0 = x0;
  t.clip_x1 = x1;
  t.clip_y0 = y0;
  t.clip_y1 = y1;
  // Rows are paired by mode, so mode 1 at depth 1 gives row 3. Another depth keeps the previous
  // row although the rest of the block has changed.
  if (depth == 0 || depth == 1) t.handler_row = RasterHandlerTable[t.mode * 2 + depth];
}

void SetRasterSurface(void* address) { RasterTarget.surface = static_cast<std::uint8_t*>(address); }

void SetRasterMode(std::int32_t mode) {
  // Leaves handler_row as it is: the new mode takes effect when SetRasterTarget is next called.
  // Values outside 0 to 2 are ignored.
  if (mode >= 0 && mode <= 2) RasterTarget.mode = mode;
}

void SetRasterShortSpanLimit(std::int32_t width) { RasterTarget.short_span_limit = width; }
