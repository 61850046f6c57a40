/*
 * Picks the players to mark in a frame, packs a colour number and a model number into one kind for
 * each, and draws the result on the pitch or as a flat triangle on the screen. DrawPlayerMarkers
 * chooses the players, and DrawPlayerMarker unpacks the kind and decides between a shape at the
 * player's feet, a pointer at the screen's edge and, for a target out of view, nothing. Shapes and
 * aim arrows both take their place from MarkerMatrix. Two screen conventions meet here: Project
 * counts y up from the bottom, while the 2D pointers and FindScreenEdgePoint count it down from
 * the top.
 */
#include "session/player_markers.h"

#include <algorithm>
#include <cmath>

#include "match/animation_clips.h"
#include "match/control_switching.h"
#include "match/controls/controllers.h"
#include "match/human_control.h"
#include "match/match_codes.h"
#include "match/pitch_dimensions.h"
#include "match/player_movement.h"
#include "records/match_settings.h"
#include "records/network_game.h"
#include "records/primitives.h"
#include "render/polygon_shading.h"
#include "render/render_globals.h"
#include "render/renderer_interface.h"
#include "render/vertex_buffers.h"
#include "render/view_setup.h"
#include "scene/figure_drawing.h"
#include "scene/match_assets.h"
#include "scene/model_walkers.h"
#include "scene/scene_maths.h"
#include "scene/transform.h"
#include "session/match_frame.h"
#include "session/match_overlays.h"
#include "session/replay_frames.h"

namespace {

constexpr float kNearDepth = 15.0f;
// Heading units to radians, about 4096 units to a full turn: 1024 units give roughly 1.5707, a
// quarter turn.
constexpr float kYawToRadians = 0.00153388f;
constexpr float kTwoPi = 6.2831854f;
constexpr float kPi = 3.1415927f;
constexpr float kHeadHeight = 512.0f;
constexpr std::int32_t kPointerSizeDivisor = 30;
constexpr float kPointerDepth = 1.0f;
constexpr std::int32_t kAimArrowColour = 3, kButtonArrowColour = 2;
constexpr std::uint32_t kAimLeft = 16, kAimRight = 64;
constexpr std::int32_t kNetworkSlotsBeforeSides = 4;  // more: own, team-mates', opponents' colours

// Shared by the aim arrows: each DrawMarkerArrow call overwrites the block, so it holds just the
// latest arrow.
struct MarkersBlock {
  // The one flat triangle of an aim arrow; the back end writes its colour.
  PrimitiveBlock ArrowBlock;
};
MarkersBlock Markers;

bool OddPeriod() { return (Match.PeriodCode & 1) != 0; }
// The index goes straight into per-figure arrays, so this check has to come before MarkerMatrix or
// a figure's scale is read.
bool ValidFigure(const PlayerRecord& player) {
  return player.index >= 0 && player.index < kFigureCount;
}

// The matrix of the player's figure on the ground, moved by the clip's root
// offset where the clip moves the body within its frame.
Matrix34 MarkerMatrix(const PlayerRecord& player) {
  // Has to run first, as the next line reads the matrix from the figure's slot. The marker then
  // works on a copy, and its changes below don't reach the figure's own matrix.
  BuildFigureMatrix(player);
  Matrix34 m = FigureDrawing.FigureMatrices[player.index];
  const AnimationClip* clip = player.clip_record;
  if (IsMovingClip(player.clip) && clip && clip->frames && clip->frame_count > 0) {
    // The clip clock counts in 4096ths of the clip: with 20 frames, a clock of 2048 gives frame
    // 10. A clock of 4096 would give 20, one past the end, so the clamp holds it at 19.
    const std::int32_t frame =
        std::clamp((clip->frame_count * player.clip_clock) >> 12, 0, clip->frame_count - 1);
    const float rx = static_cast<float>(clip->frames[frame].root_x);
    const float rz = static_cast<float>(clip->frames[frame].root_z);
    const float c = player.facing_cos / 4096.0f, s = player.facing_sin / 4096.0f;
    // The root offset is turned by the player's facing (sine and cosine scaled by 4096) and
    // changes sign in odd periods. With a cosine of 1 and a sine of 0, an even period adds root_x
    // to x and root_z to z, an odd one subtracts them.
    const float sign = OddPeriod() ? -1.0f : 1.0f;
    m.m[9] += sign * (rx * c + rz * s);
    m.m[11] += sign * (rz * c - rx * s);
  }
  // Height is dropped so that the marker stays on the pitch whatever height the figure's matrix
  // has.
  m.m[10] = 0;
  return m;
}

// Test depth before using screen: for a point at or behind the eye, screen stays at 0, 0, which
// would pass for a corner of the picture.
struct ProjectedPoint {
  float screen[2];  // x, and y up from the bottom
  float depth;
};

ProjectedPoint Project(const float point[3]) {
  const float* v = TransformPointToView(point);
  ProjectedPoint p{{0, 0}, v[2]};
  if (v[2] > 0) {
    p.screen[0] = Projection.CentreX + v[0] * Projection.FocalFactor / v[2];
    p.screen[1] = Projection.CentreY + v[1] * Projection.FocalFactor / v[2];
  }
  return p;
}

// Brings an angle into 0 up to but not including a full turn; -pi/2 becomes 3pi/2.
float WrapPositive(float a) {
  while (a < 0) a += kTwoPi;
  while (a >= kTwoPi) a -= kTwoPi;
  return a;
}

// The controlled player's facing against the direction of the goal he
// attacks.
float AimAngle(const PlayerRecord& player) {
  // Both angles are measured with z negated, which is why the heading is negated too. Team 1
  // attacks the goal at x = PitchLength, team 0 the one at x = 0.
  const float x = player.position.x, z = player.position.z, cz = Pitch.PitchCentreZ;
  const float d = WrapPositive(player.team == 1
                                   ? std::atan2(z - cz, static_cast<float>(Pitch.PitchLength) - x)
                                   : std::atan2(cz - z, x));
  const float f = WrapPositive(-(static_cast<float>(player.heading_angle) * kYawToRadians));
  float angle = f - d;
  if (angle > kPi)
    angle -= kTwoPi;
  else if (angle < -kPi)
    angle += kTwoPi;
  // Team 0's direction was taken with x positive, half a turn away from its goal, and this takes
  // the half turn back. On the centre line with heading 2048 the sum ends near -2pi, a whole turn,
  // so the arrow points straight ahead. The result can lie below -pi, which does no harm to the
  // sine and cosine it is used for.
  if (player.team == 0) angle -= kPi;
  return angle;
}

void DrawAimArrows(const PlayerRecord& player, std::int32_t slot) {
  DrawMarkerArrow(player, kAimArrowColour, AimAngle(player), 0);
  if (IsRestartOfEitherTeam(Match.RestartCode, RESTART_PENALTY)) return;
  const std::uint32_t held = CurrentControlInput(slot).Held;
  const bool left = (held & kAimLeft) != 0, right = (held & kAimRight) != 0;
  // Both buttons together turn the arrow right round, its tip going from x = 225 to -225. With
  // neither held there is no second arrow.
  if (left && right)
    DrawMarkerArrow(player, kButtonArrowColour, kPi, 1);
  else if (left)
    DrawMarkerArrow(player, kButtonArrowColour, -kPi / 4, 1);
  else if (right)
    DrawMarkerArrow(player, kButtonArrowColour, kPi / 4, 1);
}

// The points are three x, y pairs with y counted down from the top of the screen.
void DrawPointer(const float (&points)[6], std::int32_t colour) {
  Renderer.hwfpDrawPoly2D(kPointerDepth, 3, points, MarkerPointerColour(colour), 0, 1);
}

float PointerSize() {
  // Whole-number division: a width of 640 gives 21, not 21.33.
  return static_cast<float>(RenderGlobals.ScreenWidth / kPointerSizeDivisor);
}

// The local machine's player in a network game with more than four
// controllers: markers are then coloured by side; null when it has none.
bool SideColouredMarkers(std::int32_t count) {
  return NetGame.NetworkGame && count > kNetworkSlotsBeforeSides;
}
// Null both when the local slot is outside the bound ones and when it steers nobody.
const PlayerRecord* LocalPlayer(std::int32_t count) {
  const std::int32_t local = NetGame.NetLocalController;
  if (local < 0 || local >= count) return nullptr;
  return ControllerSlots.Controllers[local].Player;
}

void DrawControllerMarkers(std::int32_t count) {
  if (!SideColouredMarkers(count)) {
    for (std::int32_t i = 0; i < count; ++i) {
      const PlayerRecord* player = ControllerSlots.Controllers[i].Player;
      if (!player || player->index >= Match.PlayerCount) continue;
      // The state fills the low two bits and the slot the rest: slot 2 with state 1 gives kind 9,
      // colour 2 and model 1. A state of 4 or more would spill into the colour.
      DrawPlayerMarker(*player, GetBallHolderMarkerState(*player) + 4 * i, i);
    }
    return;
  }
  const PlayerRecord* local = LocalPlayer(count);
  if (!local) return;
  for (std::int32_t i = 0; i < count; ++i) {
    const PlayerRecord* player = ControllerSlots.Controllers[i].Player;
    if (!player) continue;
    const std::int32_t state = GetBallHolderMarkerState(*player);
    // Added to the state, these select colour 0 for this machine's player, 1 for his team-mates
    // and 2 for the opponents.
    const std::int32_t side = i == NetGame.NetLocalController ? 0 : player->team == local->team ? 4 : 8;
    DrawPlayerMarker(*player, state + side, i);
  }
}

bool TeamHasHuman(std::int32_t team) { return IsTeam(team) && CountTeamControllers(team) > 0; }

void DrawSetPieceReceiver(std::int32_t count) {
  const PlayerRecord* target = PlayerMovement.MarkedPassTarget;
  if (!target || !Match.RestartTaker) return;
  // The receiver is shown only while a bound controller steers the taker, whose slot gives the
  // colour outside side-coloured games.
  const std::int32_t i = FindPlayerController(Match.RestartTaker);
  if (i < 0 || i >= count) return;
  std::int32_t colour = i, kind = 4 * i + kTargetMarkerModel;
  if (SideColouredMarkers(count)) {
    const PlayerRecord* local = LocalPlayer(count);
    const PlayerRecord* taker = ControllerSlots.Controllers[i].Player;
    if (i == NetGame.NetLocalController) {
      colour = 0, kind = 3;
    } else if (local && taker && taker->team == local->team) {
      colour = 1, kind = 5;
    } else {
      colour = 2, kind = 10;
    }
  }
  if (MarkerBlinkPhase() < 0.5f)
    DrawReceiverPointer(*target, colour);
  else
    DrawPlayerMarker(*target, kind, i);
}

}  // namespace

std::uint32_t MarkerPointerColour(std::int32_t colour) {
  // A negative number also falls to the last entry, white. Colour 0 packs to 0x80FFFF00.
  const MarkerRgb c = colour >= 0 && colour < kPlayerMarkerColourCount
                          ? kPlayerMarkerColours[colour]
                          : kPlayerMarkerColours[kPlayerMarkerColourCount - 1];
  return kPointerAlpha << 24 | static_cast<std::uint32_t>(c.red) << 16 |
         static_cast<std::uint32_t>(c.green) << 8 | c.blue;
}

// Repeats every 1000 units of FrameTime: 1700 gives 0.7.
float MarkerBlinkPhase() { return static_cast<float>(MatchFrame.FrameTime % 1000) / 1000.0f; }

void DrawPlayerMarkers() {
  if (Match.PeriodCode == PERIOD_END_SCENE || Match.PeriodCode == PERIOD_DECIDED) return;
  const std::int32_t count = BoundControllerCount();
  const bool replay = ReplayPlayPending(), menu_mode = MatchOverlays.MatchMenuMode != 0;
  // A replay or the menu mode hides the controllers' and the set piece's markers, but the switch
  // candidates and the pass target below are still handled.
  if (!replay && !menu_mode) DrawControllerMarkers(count);
  for (std::int32_t team = 0; team < 2; ++team) {
    const PlayerRecord* candidate = ControlSwitching.TeamBallChaser[team];
    // A candidate someone already steers has his controller's marker, so he gets no second one.
    if (TeamHasHuman(team) && candidate && FindPlayerController(candidate) < 0)
      DrawPlayerMarker(*candidate, kSwitchCandidateKind, count);
  }
  const PlayerRecord* pass_target = Match.PassReceiver;
  if (pass_target && TeamHasHuman(pass_target->team))
    DrawPlayerMarker(*pass_target, pass_target->team * 4 + kTargetMarkerModel, count);
  if (!replay && !menu_mode) DrawSetPieceReceiver(count);
}

void DrawPlayerMarker(const PlayerRecord& player, std::int32_t kind, std::int32_t slot) {
  if (!ValidFigure(player) || kind < 0) return;
  const Matrix34 m = MarkerMatrix(player);
  const float ground[3] = {m.m[9], 0, m.m[11]};
  const ProjectedPoint p = Project(ground);
  const std::int32_t model = kind & 3;
  // A player closer than the near depth counts as out of view even if his point falls on the
  // screen. A missing icon, by contrast, skips just the shape and not the aim arrows.
  if (p.depth > kNearDepth && IsPointOnScreen(p.screen, p.depth, player)) {
    const Instance* icon = MatchAssets.icons[model];
    if (icon && icon->model) DrawModelTranslucentShadow(*icon->model, m, kind >> 2);
    // The candidate's and the targets' slot is one past the bound ones: no
    // controller, no aim arrows.
    if (slot >= 0 && slot < BoundControllerCount() &&
        ControllerHasOption(slot, CONTROL_OPTION_KEEPER_AT_PENALTY))
      DrawAimArrows(player, slot);
    return;
  }
  // Targets and switch candidates share this model, so neither gets a pointer at the edge.
  if (model == kTargetMarkerModel) return;
  float x = 0, y = 0;
  FindScreenEdgePoint(ground, &x, &y);
  DrawEdgePointer(kind >> 2, kind, x, y);
}

void DrawMarkerArrow(const PlayerRecord& player, std::int32_t colour, float yaw,
                     std::int32_t arrow) {
  if (!ValidFigure(player) || arrow < 0 || arrow >= kMarkerArrowCount) return;
  const Matrix34 m = MarkerMatrix(player);
  const float c = std::cos(yaw), s = std::sin(yaw);
  SceneVertex points[3];
  for (int k = 0; k < 3; ++k) {
    const float* a = kMarkerArrows[arrow][k];
    points[k] = {a[0] * c - a[2] * s, a[1], a[0] * s + a[2] * c, 0};
  }
  // Comes before the facing test, which reads the screen positions of these three corners.
  TransformModel(m, 3, points);
  PrimF3 triangle{{0, 1, 2}, 0};
  // Swapping two corners reverses the winding, so the flat arrow faces the viewer from whichever
  // side it is seen.
  if (!IsFrontFacing(VertexBuffers.ScreenVertices, 0, 1, 2)) triangle = PrimF3{{0, 2, 1}, 0};
  Markers.ArrowBlock.f3.assign(1, triangle);
  Renderer.hwfpDrawShadowModel(&Markers.ArrowBlock, colour);
}

void FindScreenEdgePoint(const float point[3], float* x, float* y) {
  const float* v = TransformPointToView(point);
  // Behind the eye the point is mirrored through the view axis: it is
  // pointed at from the side it lies on.
  const float depth = std::max(std::fabs(v[2]), 1.0f);
  const float cx = Projection.CentreX, cy = Projection.CentreY;
  const float sx = cx + v[0] * Projection.FocalFactor / depth;
  const float row = cy - v[1] * Projection.FocalFactor / depth;
  const float right = static_cast<float>(RenderGlobals.ScreenWidth - 1);
  const float bottom = static_cast<float>(RenderGlobals.ScreenHeight - 1);
  const float dx = sx - cx, dy = row - cy;
  // The side edge is tried first. On a 640 by 480 screen centred at 320, 240, an offset of 400,
  // 100 meets x = 639 at y = 240 + 319 / 400 * 100 = 319.75, which is on the screen.
  if (dx != 0) {
    const float edge = dx > 0 ? right : 0;
    const float ey = cy + (edge - cx) / dx * dy;
    if (ey >= 0 && ey <= bottom) {
      *x = edge, *y = ey;
      return;
    }
  }
  // Here the line leaves through the top or bottom: an offset of 100, 480 would meet the side far
  // below the screen, but meets y = 479 at x of about 369.8. A point exactly at the centre has no
  // direction and gets the bottom centre.
  if (dy != 0) {
    const float edge = dy > 0 ? bottom : 0;
    const float ex = cx + (edge - cy) / dy * dx;
    if (ex >= 0 && ex <= right) {
      *x = ex, *y = edge;
      return;
    }
  }
  *x = cx, *y = bottom;
}

void DrawEdgePointer(std::int32_t colour, std::int32_t, float x, float y) {
  if (ReplayPlayPending()) return;
  const float s = PointerSize();
  float ux = Projection.CentreX - x, uy = Projection.CentreY - y;
  const float length = std::sqrt(ux * ux + uy * uy);
  // A tip lying on the centre has no direction to normalise; the guard avoids dividing by zero and
  // lets the base lie straight above it.
  if (length > 0) {
    ux /= length, uy /= length;
  } else {
    ux = 0, uy = -1;
  }
  // The base's middle lies s from the tip towards the centre, and its corners s to either side.
  // For a tip at 639, 240, a centre at 320, 240 and s = 21, the corners are 618, 219 and 618, 261.
  const float bx = x + ux * s, by = y + uy * s;
  const float points[6] = {x, y, bx - uy * s, by + ux * s, bx + uy * s, by - ux * s};
  DrawPointer(points, colour);
}

void DrawReceiverPointer(const PlayerRecord& player, std::int32_t colour) {
  if (!ValidFigure(player)) return;
  // A height scale of zero or less counts as 1, so the pointer doesn't drop to the player's feet.
  const float scale = Figures.FigureHeightScale[player.index] > 0
                          ? Figures.FigureHeightScale[player.index]
                          : 1.0f;
  const Matrix34 m = MarkerMatrix(player);
  const float head[3] = {m.m[9], kHeadHeight * scale, m.m[11]};
  const ProjectedPoint p = Project(head);
  // A receiver behind the eye gets no pointer at all, not even at the edge.
  if (!(p.depth > 0)) return;
  const float s = PointerSize();
  const float x = p.screen[0];
  // Turns y up from the bottom into a row from the top: 300 on a screen 480 high becomes row 180.
  // The base is s rows less, so it sits above the tip.
  const float row = static_cast<float>(RenderGlobals.ScreenHeight) - p.screen[1];
  const float points[6] = {x, row, x + s, row - s, x - s, row - s};
  DrawPointer(points, colour);
}

bool IsPointOnScreen(const float screen[2], float depth, const PlayerRecord&) {
  // The far limits are excluded: on a screen 640 wide, x = 0 is on it and x = 640 is off.
  return depth > 0 && screen[0] >= 0 && screen[0] < static_cast<float>(RenderGlobals.ScreenWidth) &&
         screen[1] >= 0 && screen[1] < static_cast<float>(RenderGlobals.ScreenHeight);
}
