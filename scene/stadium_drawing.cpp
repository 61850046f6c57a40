/*
 * Draws the stadium once a frame: it steps the advert clock, multiplies the stands' matrix by the
 * view, draws the parts that can be seen and then the touchline objects. The calls are tied
 * together by VertexBuffers: the box test writes its corners there, DrawModel then transforms the
 * part's own vertices over them, and DrawAdvertPanels must follow at once, while the corners its
 * panels name are still that part's. The state of a roll lives in Stadiums.adverts, which the
 * clock changes and the panel drawing reads.
 */
#include "scene/stadium_drawing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "match/camera_words.h"
#include "match/pitch_dimensions.h"
#include "render/render_globals.h"
#include "render/renderer_drivers.h"
#include "render/renderer_interface.h"
#include "render/vertex_buffers.h"
#include "render/view_setup.h"
#include "scene/match_assets.h"
#include "scene/model_walkers.h"
#include "scene/scene_maths.h"
#include "scene/stadium.h"
#include "scene/stadium_table.h"
#include "scene/transform.h"

namespace {

constexpr float kNearestStandDepth = 15.0f;
constexpr std::int32_t kFrozenCameraMode = 1;
constexpr std::uint32_t kAllOutcodes = 0xffffffffu;

// Which sides of the view a camera-space corner lies beyond: 4 right, 8
// left, 1 below. Behind the eye the sides mirror.
std::uint32_t Outcode(const ViewVertex& v) {
  // The factors scale x and y so that the edge of the view lies where the scaled value equals z.
  // With a horizontal factor of 1.92 a corner at x 800, z 1000 gives 1536, beyond the right edge.
  // No bit stands for above, so a box over the view is kept.
  const float ax = Projection.HorizontalClipFactor, ay = Projection.VerticalClipFactor;
  const float x = v.x * ax, y = v.y * ay;
  std::uint32_t code = 0;
  if (v.z > 0.0f) {
    if (x > v.z) code = 4;
    else if (x < -v.z) code = 8;
    if (y < -v.z) code += 1;
    return code;
  }
  const auto depth = static_cast<float>(static_cast<std::int32_t>(std::fabs(v.z)));
  if (x < -depth) code = 4;
  else if (x > depth) code = 8;
  if (y > depth) code += 1;
  return code;
}

// The advance of the roll clock since the last call: unsigned, so that a
// clock that wraps round still steps forward.
std::uint32_t ElapsedMilliseconds(RollingAdverts& adverts, std::uint32_t now) {
  // The first call only takes the clock as its base; otherwise the whole session so far would
  // count as elapsed and could start a roll at once.
  if (!adverts.clock_started) {
    adverts.clock_started = true;
    adverts.last_clock = now;
    return 0;
  }
  const std::uint32_t elapsed = now - adverts.last_clock;
  adverts.last_clock = now;
  return elapsed;
}

void StartRoll(RollingAdverts& adverts) {
  adverts.rolling = true;
  adverts.t = 0;
  adverts.timer = kAdvertMilliseconds;
  // With one advert present this is position 0 again, so the board rolls onto itself.
  adverts.next = adverts.current + 1 >= adverts.present_count ? 0 : adverts.current + 1;
  SetAdvertPanels(adverts.next, adverts.current);
}

// base + t (to - from), with its w.
ViewVertex Moved(const ViewVertex& base, const ViewVertex& from, const ViewVertex& to, float t) {
  ViewVertex v;
  v.x = base.x + t * (to.x - from.x);
  v.y = base.y + t * (to.y - from.y);
  v.z = base.z + t * (to.z - from.z);
  v.w = 1.0f / v.z;
  return v;
}

// The moving edge of a roll in camera space: from the bottom edge towards
// the top by t.
void PlaceEdgeInCamera(std::uint16_t n, const std::uint16_t c[4], float t) {
  ViewVertex* view = VertexBuffers.ViewVertices;
  // Both ends move by the left side's vector, from corner 3 to corner 0, so the moving edge stays
  // parallel to the bottom one. With z 2000 below and 1000 above, t 0.25 gives 1750.
  view[n] = Moved(view[c[3]], view[c[3]], view[c[0]], t);
  view[n + 1] = Moved(view[c[2]], view[c[3]], view[c[0]], t);
}

// The same on the screen, with camera z, for the software projection.
void PlaceEdgeOnScreen(std::uint16_t n, const std::uint16_t c[4], float t) {
  ViewVertex* view = VertexBuffers.ViewVertices;
  ScreenVertex* screen = VertexBuffers.ScreenVertices;
  const auto place = [&](std::uint16_t slot, std::uint16_t from, std::uint16_t to) {
    screen[slot].x = screen[from].x + t * (screen[to].x - screen[from].x);
    screen[slot].y = screen[from].y + t * (screen[to].y - screen[from].y);
    view[slot].z = view[from].z + t * (view[to].z - view[from].z);
    view[slot].w = 1.0f / view[slot].z;
  };
  place(n, c[3], c[0]);
  place(static_cast<std::uint16_t>(n + 1), c[2], c[1]);
}

std::uint8_t TruncatedTexel(float v) {
  return static_cast<std::uint8_t>(static_cast<std::int32_t>(v));
}

// One panel's corners: the top edge from list B, the bottom from list A.
void PanelCorners(const PrimFST4& incoming, const PrimFST4& outgoing, std::uint16_t c[4]) {
  // The moving edge has taken over corners 0 and 1 of list A and 2 and 3 of list B, so neither
  // record alone still names all four.
  c[0] = outgoing.vertices[0];
  c[1] = outgoing.vertices[1];
  c[2] = incoming.vertices[2];
  c[3] = incoming.vertices[3];
}

void DrawList(const std::vector<PrimFST4>& list) {
  if (list.empty()) return;
  Renderer.hwfpDrawGT4(list.data(), VertexBuffers.ScreenVertices, 0,
                       static_cast<std::int32_t>(list.size()));
}

void DrawStandParts() {
  RenderGlobals.GroupDepthBias = kStandDepthBias;
  bool any_visible = false;
  for (const int k : kStandOrder) {
    const Instance* part = k < Stadiums.part_count ? Stadiums.parts[k] : nullptr;
    if (!part) continue;
    const std::int32_t visible = IsStandPartVisible(*part);
    if (visible) DrawModel(*part->model, part->matrix);
    // Vertex numbers are relative to the part, so this must run before the next part's box test or
    // model refills the buffers.
    DrawAdvertPanels(k, visible);
    any_visible = any_visible || visible;
  }
  // The software back end keeps the additive flag unread and draws the
  // glows opaque.
  const Instance* glows = Stadiums.parts[kStandParts];
  if (Stadiums.has_additive_part && glows && any_visible) {
    Renderer.hwfpSetAdditive(1);
    DrawModel(*glows->model, glows->matrix);
    Renderer.hwfpSetAdditive(0);
  }
}

// The two touchline objects, one model at two places of the stadium's row,
// turned to face the pitch.
void DrawTouchlineObjects() {
  RenderGlobals.GroupDepthBias = kTouchlineDepthBias;
  const std::int32_t count = kStadiumTable[Stadiums.stadium].touchline_objects;
  const Instance* object = MatchAssets.touchline_count > 0 ? MatchAssets.touchline[0] : nullptr;
  if (count <= 0 || !object || !object->model) return;
  const float* place = kTouchlineObjectPlaces[Stadiums.stadium];
  const float centre_x = Pitch.PitchCentreX, centre_z = Pitch.PitchCentreZ;
  Renderer.hwfpSetCulling(1);
  Matrix34 turn;
  MatrixFromAngles(0, centre_z < place[1] ? std::numbers::pi_v<float> : 0.0f, 0, 1.0f, turn);
  Matrix34 m;
  MultiplyMatrix(m, turn, object->matrix);
  for (int i = 0; i < count && i < 2; ++i) {
    // Only x and z are replaced, so the height stays the one the product gave.
    m.m[9] = centre_x + place[2 * i];
    m.m[11] = centre_z + place[2 * i + 1];
    DrawModel(*object->model, m);
  }
  Renderer.hwfpSetCulling(0);
}

}  // namespace

std::int32_t IsStandPartVisible(const Instance& instance) {
  TransformPointsWith(Stadiums.stand_view, kBoxCorners, instance.model->bounds);
  const ViewVertex* corners = VertexBuffers.ViewVertices;
  bool all_near = true;
  for (int i = 0; i < kBoxCorners; ++i) all_near = all_near && corners[i].z < kNearestStandDepth;
  if (all_near) return 0;
  std::uint32_t common = kAllOutcodes;
  // A shared bit means that all corners lie beyond the same side. Once the common code is 0 no
  // later corner can bring a bit back, hence the early return.
  for (int i = 0; i < kBoxCorners; ++i) {
    common &= Outcode(corners[i]);
    if (common == 0) return 1;
  }
  return 0;
}

void UpdateRollingAdverts(std::uint32_t now, bool paused) {
  RollingAdverts& adverts = Stadiums.adverts;
  // Taken even when the timer is frozen, so that paused time is used up here and not charged to
  // the timer on resuming.
  const std::uint32_t elapsed = ElapsedMilliseconds(adverts, now);
  if (!adverts.rolling) {
    const bool frozen = paused || MatchCamera.CurrentCameraMode == kFrozenCameraMode;
    if (!frozen)
      adverts.timer = static_cast<std::int32_t>(
          std::max<std::int64_t>(std::int64_t{adverts.timer} - elapsed,
                                 std::numeric_limits<std::int32_t>::min()));
    // There is no return after the start: the same call's elapsed time goes into t below. If 1 ms
    // empties the timer, the roll begins at t 0.001.
    if (adverts.timer <= 0) StartRoll(adverts);
  }
  if (!adverts.rolling) return;
  adverts.t = static_cast<float>(adverts.t + elapsed * 0.001);
  if (adverts.t < 1.0f) return;
  adverts.rolling = false;
  adverts.current = adverts.next;
  adverts.t = 0;
  // The boards show the whole advert again, not the last frame's slice.
  SetAdvertPanels(adverts.current, adverts.current);
}

void DrawAdvertPanels(std::int32_t part, std::int32_t visible) {
  if (part < 0 || part >= kStandParts) return;
  RollingPanels& panels = Stadiums.panels[part];
  const RollingAdverts& adverts = Stadiums.adverts;
  ViewVertex* view = VertexBuffers.ViewVertices;
  ScreenVertex* screen = VertexBuffers.ScreenVertices;
  const float t = adverts.t;
  const auto h = static_cast<float>(adverts.height);
  for (std::size_t i = 0; i < panels.incoming.size(); ++i) {
    PrimFST4& a = panels.incoming[i];
    PrimFST4& b = panels.outgoing[i];
    std::uint16_t c[4];
    PanelCorners(a, b, c);
    const std::uint16_t n = a.vertices[0];
    if (!adverts.rolling) {
      // At rest the moving edge lies on the top edge, so list A covers the whole board.
      view[n] = view[c[0]];
      view[n + 1] = view[c[1]];
      screen[n] = screen[c[0]];
      screen[n + 1] = screen[c[1]];
      continue;
    }
    if (RenderPath.SoftwareProjectionPath) PlaceEdgeOnScreen(n, c, t);
    else PlaceEdgeInCamera(n, c, t);
    // The incoming advert scrolls in from below, the outgoing one out at
    // the top.
    a.texels[5] = a.texels[7] = TruncatedTexel(a.texels[3] + t * h);
    // The cut is worked out from the bottom row, which a roll leaves alone, so it does not drift
    // from frame to frame. With bottom 31, H 31 and t 0.25 it is 7.75, cut to 7, where list A's
    // slice from 0 also ends.
    b.texels[1] = b.texels[3] = TruncatedTexel(b.texels[5] - (1 - t) * h);
  }
  if (!visible) return;
  DrawList(panels.incoming);
  if (adverts.rolling) DrawList(panels.outgoing);
}

void DrawStadium(std::uint32_t now, bool paused) {
  if (!Stadiums.parts[0] || !Stadiums.parts[0]->model) return;
  if (RenderSwitches.frame.words[kRollingAdvertSwitch]) UpdateRollingAdverts(now, paused);
  MultiplyMatrix(Stadiums.stand_view, Stadiums.parts[0]->matrix, ViewSetup.ViewMatrix);
  DrawStandParts();
  DrawTouchlineObjects();
  RenderGlobals.GroupDepthBias = 0;
}
