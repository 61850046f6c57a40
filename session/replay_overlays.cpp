/*
 * Draws the overlays from global match state and keeps its working data in the ReplayOverlays
 * block. DrawReplayInfo walks the replay ring backwards from the frame shown to the kick, storing
 * path points on the way, then makes the texts from two of the frames and the lines from the
 * stored points. The radar needs InitialiseRadar first, because DrawRadar projects the corners,
 * colours, tilt and centre set there. Labels and path points share DrawnPoint and the current view
 * transform, so the frame's view has to be in place before either is drawn.
 */
#include "session/replay_overlays.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "match/ball.h"
#include "match/kick_meters.h"
#include "match/match_codes.h"
#include "match/match_tick.h"
#include "match/pitch_dimensions.h"
#include "match/player_movement.h"
#include "records/network_game.h"
#include "render/layout_scaling.h"
#include "render/render_globals.h"
#include "render/renderer_interface.h"
#include "render/view_setup.h"
#include "scene/transform.h"
#include "session/highlights.h"
#include "session/match_camera.h"
#include "session/match_globals.h"
#include "session/match_loop.h"
#include "session/match_overlays.h"
#include "session/match_panels.h"
#include "session/match_text.h"
#include "session/replay_frames.h"

namespace {

// The shot's texts.
constexpr std::int32_t kNoShotDistance = 256;  // a ball that moved no farther went nowhere
// These three turn ring frames and match units into the texts: 7680 units / 256 = 30 m, 30 frames
// * 0.04 = 1.2 s, and 30 * 3.6 / 1.2 = 90 km/h.
constexpr float kUnitsPerMetre = 256.0f;
constexpr float kSecondsPerFrame = 0.04f;
constexpr float kKmhPerMetreSecond = 3.6f;

// The letterbox.
constexpr float kLetterboxDepth = 1.0f;
constexpr std::uint32_t kLetterboxColour = 0;  // black

// The radar.
constexpr std::int32_t kRadarDivisor = 7;  // r and q are the screen's width and height over it
constexpr std::uint32_t kRadarBlue = 0x501111DD, kRadarRed = 0x50DD1111;
constexpr float kRadarTilt = 0.3f;
constexpr std::int32_t kRadarLayoutX = 520, kRadarLayoutY = 400;
constexpr float kRadarPitchDepth = 1.5f, kRadarMarkDepth = 1.0f;
// Team 0 is red and team 1 blue on the radar, the reverse of the path colours below, so the two
// pairs cannot be swapped for each other.
constexpr std::uint32_t kTeam0Mark = 0xFFFF0000, kTeam1Mark = 0xFF0000FF;
constexpr std::uint32_t kKickerMark = 0xFF00FFFF, kTargetMark = 0xFFFFFF00;
constexpr std::uint32_t kBallMark = 0xFFFFFFFF;
constexpr float kMarkSize = 6, kLargeMarkSize = 8, kBallMarkSize = 3;
// The camera modes whose own elevation tilts the radar.
constexpr std::int32_t kOwnTiltModes[] = {3, 5};

// The power meter's panel.
constexpr std::int32_t kShowPowerMeter = 0, kHidePowerMeter = 1;
// An idle meter holds -1, not 0, because 0 is a running meter at its start and has to be shown.
constexpr std::int32_t kNoMeter = -1;
constexpr std::int16_t kLoftShown = 1024;  // the shot's meter shows from here, doubled

// The replay's path.
constexpr float kPathPointDepth = 10;  // the line slot's depth of every path point
// Below this height the shadow takes the ball's own screen point instead of a separate ground
// point.
constexpr std::int16_t kShadowOnBallBelow = 59;
constexpr float kPathRowMargin = 10;
constexpr std::uint32_t kShadowLineColour = 0xEE020202;
constexpr std::uint32_t kTeam0PathColour = 0xFF0000FF, kTeam1PathColour = 0xFFFF0000;

// The name labels stand this far below the player's feet.
constexpr float kLabelDrop = 5;

bool OddPeriod() { return (Match.PeriodCode & 1) != 0; }

// A match point as the scene draws it: turned about the pitch's middle in
// the odd periods.
void DrawnPoint(const Point3& p, std::int16_t (&out)[3]) {
  out[0] = p.x;
  out[1] = p.y;
  out[2] = p.z;
  if (OddPeriod()) {
    // Length and width are both mirrored while the height stays, which is a half turn about the
    // pitch's middle. The result is narrowed back to the 16 bits that the view transform takes.
    out[0] = static_cast<std::int16_t>(Pitch.PitchLength - p.x);
    out[2] = static_cast<std::int16_t>(Pitch.PitchWidth - p.z);
  }
}

// A reference into the match's record array gets its index from its address. Any other record,
// such as a copy, falls back to its stored index, which is unchecked here, so the caller tests the
// range.
std::int32_t RecordIndex(const PlayerRecord& player) {
  const PlayerRecord* first = Match.MatchPlayers;
  if (&player >= first && &player < first + kMatchRecordCount)
    return static_cast<std::int32_t>(&player - first);
  return player.index;
}

// The label's text at the player's feet; `centred` moves it left by half its
// width.
void DrawLabelUnder(const PlayerRecord& player, const char* text, bool centred) {
  if (!text) return;
  // An open match menu hides the labels, except while a replay play is pending.
  if (MatchLoop.MatchMenuOpen && !ReplayPlayPending()) return;
  std::int16_t at[3];
  DrawnPoint(player.position, at);
  const float* v = TransformShortPointToView(at);
  // Rejects points level with or behind the eye before the division by depth. Written as a
  // negation it also rejects a NaN depth, which a plain v[2] <= 0 would let through.
  if (!(v[2] > 0)) return;
  const float f = Projection.FocalFactor;
  // The drop is added after the projection, so the label stands five pixels under the feet at any
  // distance. View y grows upwards and screen y downwards, hence the subtraction.
  const auto y = static_cast<std::int32_t>(Projection.CentreY - v[1] * f / v[2] + kLabelDrop);
  float x = Projection.CentreX + v[0] * f / v[2];
  if (centred) {
    TextFont* font = GameTextFont();
    if (!font) return;
    // The page is selected before measuring, so that the width belongs to the font page chosen for
    // the label.
    font->SelectPage(kScoreTextPage);
    x -= static_cast<float>(font->StringWidth(text) / 2);
  }
  const auto left = static_cast<std::int32_t>(x);
  // Tests just the label's starting point. A text that starts on the screen and runs past the
  // right edge is still passed on.
  if (left < 0 || left >= RenderGlobals.ScreenWidth || y < 0 || y >= RenderGlobals.ScreenHeight)
    return;
  DrawLabelString(left, y, text);
}

bool LetterboxOff() { return MatchOverlays.LetterboxOff != 0; }

// The radar's projection of the frame: the pitch's scale onto the radar and
// the tilted view's six coefficients.
struct RadarView {
  float r = 0, q = 0;
  float sx = 0, sz = 0;
  // a and b give the screen x from a radar point's x and z, d and e give the screen y, and g and k
  // give the depth.
  float a = 0, b = 0, d = 0, e = 0, g = 0, k = 0;
  float scale = 1;
};

// The view's elevation clamped into the arcsine's and arccosine's domain:
// a rounding past 1 must not turn the radar into NaNs.
float Unit(float v) { return std::clamp(v, -1.0f, 1.0f); }

RadarView RadarViewOfFrame(float scale) {
  RadarView view;
  // Divided as integers before the conversion, exactly as in InitialiseRadar, so that player
  // positions and pitch corners share the same half sizes.
  view.r = static_cast<float>(RenderGlobals.ScreenWidth / kRadarDivisor);
  view.q = static_cast<float>(RenderGlobals.ScreenHeight / kRadarDivisor);
  // Maps the full pitch length onto 2r and the width onto 2q; RadarPosition then subtracts r and q
  // to centre the result on zero.
  view.sx = 2 * view.r / static_cast<float>(Pitch.PitchLength);
  view.sz = 2 * view.q / static_cast<float>(Pitch.PitchWidth);
  const std::int32_t mode = CurrentCameraMode();
  float s = ViewSetup.PitchSin, c = ViewSetup.PitchCos;
  // Outside the listed modes the radar's tilt is added to the view's angle, not to its sine. A
  // level view with sine 0 and cosine 1 becomes sin 0.3 = 0.296 and cos 0.3 = 0.955.
  if (std::find(std::begin(kOwnTiltModes), std::end(kOwnTiltModes), mode) ==
      std::end(kOwnTiltModes)) {
    s = std::sin(std::asin(Unit(ViewSetup.PitchSin)) + ReplayOverlays.RadarTilt);
    c = std::cos(std::acos(Unit(ViewSetup.PitchCos)) + ReplayOverlays.RadarTilt);
  }
  const float hs = ViewSetup.HeadingSin, hc = ViewSetup.HeadingCos;
  // With heading cosine 1 and sine 0 this leaves a = -1, e = -s and k = -c: radar x runs leftwards
  // on the screen, and a positive z is drawn higher and farther away.
  view.a = -hc;
  view.b = -hs;
  view.d = s * hs;
  view.e = -hc * s;
  view.g = c * hs;
  view.k = -hc * c;
  view.scale = scale;
  return view;
}

struct RadarPoint {
  float x = 0, y = 0, depth = 0;
};

RadarPoint ProjectRadarPoint(const RadarView& v, float x, float z) {
  const float depth = v.g * x + v.k * z;
  // The perspective factor is 2/3 at depth 0, 1 at depth r and 1/2 at depth -r. The divisor stays
  // positive for points on the pitch: at r = 91 and q = 68 a corner's depth is at most about 114,
  // well under 3r = 273.
  const float w = v.r / ((3 * v.r - depth) * 0.5f);
  return {static_cast<float>(ReplayOverlays.RadarCentreX) + (v.a * x + v.b * z) * w * v.scale,
          static_cast<float>(ReplayOverlays.RadarCentreY) + (v.d * x + v.e * z) * w * v.scale,
          depth};
}

// A match point on the radar, before the projection: the pitch's length
// runs the other way in the even periods.
void RadarPosition(const RadarView& v, const Point3& p, float& x, float& z) {
  const float px = p.x, pz = p.z;
  const float l = Pitch.PitchLength, w = Pitch.PitchWidth;
  if (!OddPeriod()) {
    // In an even period px = 0 lands on +r and px = l on -r, while pz = 0 lands on -q. The odd
    // branch flips both axes, so a position given a half turn keeps its place on the radar.
    x = (l - px) * v.sx - v.r;
    z = pz * v.sz - v.q;
  } else {
    x = px * v.sx - v.r;
    z = (w - pz) * v.sz - v.q;
  }
}

void DrawRadarPitch(const RadarView& v) {
  ReplayOverlaysBlock& o = ReplayOverlays;
  for (int i = 0; i < kRadarCorners; ++i) {
    // The corner's middle coordinate is skipped because the radar pitch is flat, with height 0 at
    // each corner.
    const RadarPoint p = ProjectRadarPoint(v, o.RadarCorners[i][0], o.RadarCorners[i][2]);
    o.RadarPoints[i][0] = p.x;
    o.RadarPoints[i][1] = p.y;
  }
  const int first = OddPeriod() ? 1 : 0;
  // Corners 0 to 3 form one half and corners 2 to 5 the other, sharing the halfway line's two
  // ends. Each group of four already runs round its outline, so changing the corner order would
  // twist the polygons.
  Renderer.hwfpDrawPoly2D(kRadarPitchDepth, 4, &o.RadarPoints[0][0], o.RadarColours[first], 1, 0);
  Renderer.hwfpDrawPoly2D(kRadarPitchDepth, 4, &o.RadarPoints[2][0], o.RadarColours[1 - first], 1,
                          0);
}

void DrawRadarMarker(const RadarMarker& m) {
  const float x = static_cast<float>(m.x), y = static_cast<float>(m.y);
  const float s = m.large ? kLargeMarkSize : kMarkSize;
  // A triangle standing on its tip: the tip marks the player's point and the base lies s pixels
  // above. A large mark at (100, 50) has its base from (96, 42) to (104, 42).
  const float corners[6] = {x, y, x - s / 2, y - s, x + s / 2, y - s};
  Renderer.hwfpDrawPoly2D(kRadarMarkDepth, 3, corners, m.colour, 1, 0);
}

void DrawRadarPlayers(const RadarView& v) {
  const std::int32_t count = std::clamp<std::int32_t>(Match.PlayerCount, 0, kMatchRecordCount);
  // Runs over all the records, not just the players in the match, so that marks left from an
  // earlier draw are cleared as well.
  for (std::int32_t i = 0; i < kMatchRecordCount; ++i) {
    RadarMarker& m = ReplayOverlays.RadarMarkers[i];
    m = RadarMarker{};
    const PlayerRecord& player = Match.MatchPlayers[i];
    if (i >= count || player.active == 0) continue;
    float x = 0, z = 0;
    RadarPosition(v, player.position, x, z);
    const RadarPoint p = ProjectRadarPoint(v, x, z);
    m.shown = 1;
    // Truncated to whole pixels, so a player's mark moves in pixel steps, while the ball keeps its
    // fractional position.
    m.x = static_cast<std::int32_t>(p.x);
    m.y = static_cast<std::int32_t>(p.y);
    m.depth = static_cast<std::int32_t>(p.depth);
    m.colour = i < Match.TeamBStart ? kTeam0Mark : kTeam1Mark;
    // The holder stands out while a kick is flagged and his team has possession; otherwise he
    // keeps his team's colour.
    if (&player == Match.BallHolder && player.team == Match.PossessionTeam && Match.KickFlag != 0) {
      m.colour = kKickerMark;
      m.large = 1;
    }
    // Tested after the kicker, so a player who is both ends up in the target's colour.
    if (&player == PlayerMovement.MarkedPassTarget) {
      m.colour = kTargetMark;
      m.large = 1;
    }
    // Drawn once colour and size are settled, since the marker is drawn from the stored record.
    DrawRadarMarker(m);
  }
}

void DrawRadarBall(const RadarView& v) {
  float x = 0, z = 0;
  RadarPosition(v, Ball.BallState.position, x, z);
  const RadarPoint p = ProjectRadarPoint(v, x, z);
  const float s = kBallMarkSize;
  // The projected point is the square's top left corner. The ball's height plays no part, because
  // RadarPosition reads x and z alone.
  const float square[8] = {p.x, p.y, p.x + s, p.y, p.x + s, p.y + s, p.x, p.y + s};
  Renderer.hwfpDrawPoly2D(kRadarMarkDepth, 4, square, kBallMark, 1, 0);
}

std::int32_t PreviousSlot(std::int32_t slot) {
  return slot == 0 ? kReplayRingFrames - 1 : slot - 1;
}

bool ValidPlayerIndex(std::int32_t index) { return index >= 0 && index < Match.PlayerCount; }

// A point of the ball in camera space onto the screen; the camera depth
// goes into the spare word, for the segments behind the eye.
ReplayPathPoint ScreenPathPoint(const float* v) {
  // The magnitude is used for the division and the signed depth is kept in the fourth word, where
  // InFront reads it. The caller has to exclude a depth of 0.
  const float depth = std::fabs(v[2]);
  const float f = Projection.FocalFactor;
  return {{Projection.CentreX + v[0] * f / depth, Projection.CentreY - v[1] * f / depth,
           kPathPointDepth, v[2]}};
}

struct ReplayWalk {
  std::int32_t kick_slot = -1;
  std::int32_t end_slot = -1;  // the earliest frame with the ball past a goal line
  std::int32_t kicker = -1;
};

// The frame's ball and its shadow on the path; false when the walk must end
// (the shadow's ground point lies level with the eye).
bool AddPathPoints(const ReplayFrameWords& frame) {
  ReplayOverlaysBlock& o = ReplayOverlays;
  // The capacity covers a full walk of the ring plus the extra frame; this check guards the arrays
  // if the walk's limits ever change.
  if (o.PathPointCount >= kReplayPathPoints) return false;
  const Point3 ball{frame.BallPosition[0], frame.BallPosition[1], frame.BallPosition[2]};
  std::int16_t at[3];
  DrawnPoint(ball, at);
  const float* v = TransformShortPointToView(at);
  // A ball level with the eye has no screen point. The frame is skipped but the walk goes on, so
  // the neighbouring points become joined.
  if (v[2] == 0) return true;
  const ReplayPathPoint point = ScreenPathPoint(v);
  ReplayPathPoint shadow = point;
  if (ball.y >= kShadowOnBallBelow) {
    const std::int16_t ground[3] = {at[0], 0, at[2]};
    const float* g = TransformShortPointToView(ground);
    if (g[2] == 0) return false;
    shadow = ScreenPathPoint(g);
  }
  // Both arrays are written at the same index before the count moves, so one index means the same
  // frame in each, as DrawPathLines relies on.
  o.BallPoints[o.PathPointCount] = point;
  o.ShadowPoints[o.PathPointCount] = shadow;
  ++o.PathPointCount;
  return true;
}

bool PastAGoalLine(const ReplayFrameWords& frame) {
  return frame.BallPosition[0] < 1 || frame.BallPosition[0] >= Pitch.PitchLength;
}

// A set piece pending, or the ball with someone else than the kicker.
bool KickedHere(const ReplayFrameWords& frame, std::int32_t kicker) {
  // The lowest bit of KickPossession is shifted out, so a value of 1 does not stop the walk. With
  // a free ball in the frame shown the kicker starts at -1, and the first earlier frame with a
  // holder differs from it and counts as the kick.
  return (frame.KickPossession >> 1) != 0 || frame.KickFlag != 0 || frame.HolderIndex != kicker;
}

// Back from the frame before the one shown to the kick, at most to the
// replay's first frame and never onto the write slot.
ReplayWalk WalkBackToTheKick(std::int32_t shown, std::int32_t first) {
  ReplayOverlays.PathPointCount = 0;
  ReplayWalk walk;
  walk.kicker = ReplayRing.Frames[shown].HolderIndex;
  walk.kick_slot = shown;
  if (shown == first) return walk;
  bool found = false;
  std::int32_t slot = PreviousSlot(shown);
  // The step limit ends the walk after one turn of the ring even if neither the first frame nor
  // the write slot is met.
  for (std::int32_t step = 0; step < kReplayRingFrames && slot != ReplayRing.WriteSlot; ++step) {
    const ReplayFrameWords& frame = ReplayRing.Frames[slot];
    // Once the kick is found the walk adds the points of one more frame.
    if (found) {
      // This extra point is not joined to anything: DrawPathLines leaves out the last point, so
      // with it present the line reaches the kick's own frame.
      AddPathPoints(frame);
      break;
    }
    // Set before the points are added, so a walk that breaks off here still measures from this
    // frame.
    walk.kick_slot = slot;
    if (!AddPathPoints(frame)) break;
    // Overwritten on the way back, which leaves the earliest such frame: with the ball past the
    // line in slots 39 to 44, the result is 39.
    if (PastAGoalLine(frame)) walk.end_slot = slot;
    if (KickedHere(frame, walk.kicker)) {
      // A set piece frame may have no holder; the kicker known so far is then kept.
      if (frame.HolderIndex >= 0) walk.kicker = frame.HolderIndex;
      found = true;
    }
    // Tested after the frame has been used, so the replay's first frame belongs to the path.
    if (slot == first) break;
    slot = PreviousSlot(slot);
  }
  return walk;
}

bool RowOnScreen(const ReplayPathPoint& p) {
  const float row = p.xyzw[1];
  return row > -kPathRowMargin &&
         row < static_cast<float>(RenderGlobals.ScreenHeight) + kPathRowMargin;
}

// A segment with an end behind the eye would be drawn mirrored through it.
bool InFront(const ReplayPathPoint& p) { return p.xyzw[3] > 0; }

void DrawPathLines(const ReplayPathPoint* points, std::uint32_t colour) {
  const ReplayOverlaysBlock& o = ReplayOverlays;
  for (std::int32_t i = 0; i + 2 < o.PathPointCount; ++i) {
    const ReplayPathPoint& a = o.BallPoints[i];
    const ReplayPathPoint& b = o.BallPoints[i + 1];
    // The rows tested are the ball's, even when the shadow is drawn, so both lines lose the same
    // segments at the screen's edges. The eye test below uses the points actually drawn.
    if (!RowOnScreen(a) || !RowOnScreen(b)) continue;
    if (!InFront(points[i]) || !InFront(points[i + 1])) continue;
    DrawOverlayLine(points[i].xyzw, points[i + 1].xyzw, colour);
  }
}

}  // namespace

ReplayShotMeasure MeasureReplayShot(const std::int16_t kick_ball[3], std::int32_t kick_slot,
                                    const std::int16_t end_ball[3], std::int32_t end_slot) {
  // Wraps to 16 bits: from -30000 to 30000 the difference of 60000 becomes -5536.
  const auto dx = static_cast<std::int16_t>(end_ball[0] - kick_ball[0]);
  const auto dz = static_cast<std::int16_t>(end_ball[2] - kick_ball[2]);
  const std::int32_t ax = std::abs(static_cast<std::int32_t>(dx));
  const std::int32_t az = std::abs(static_cast<std::int32_t>(dz));
  ReplayShotMeasure shot;
  // Approximates the length without a square root: sides of 2560 and 1280 give 2560 + 640 = 3200,
  // where the exact value is about 2862.
  shot.distance = std::max(ax, az) + std::min(ax, az) / 2;
  shot.frames = end_slot - kick_slot + 1;
  // The end slot lies before the kick slot when the shot crosses the ring's end: slots 220 to 24
  // give -195, and a ring of 225 frames makes that 30.
  if (shot.frames < 0) shot.frames += kReplayRingFrames;
  return shot;
}

void WriteReplayShotTexts(const ReplayShotMeasure& shot) {
  ReplayOverlaysBlock& o = ReplayOverlays;
  if (shot.distance <= kNoShotDistance) {
    std::snprintf(o.ReplaySpeedText, sizeof o.ReplaySpeedText, "0 km/h");
    std::snprintf(o.ReplayDistanceText, sizeof o.ReplayDistanceText, "0m");
    std::snprintf(o.ReplayTimeText, sizeof o.ReplayTimeText, "0s");
    return;
  }
  const float metres = static_cast<float>(shot.distance) / kUnitsPerMetre;
  const float seconds = static_cast<float>(shot.frames) * kSecondsPerFrame;
  // A count of 0 comes from an end slot just before the kick slot and would divide by zero.
  const float speed = shot.frames == 0 ? 0.0f : metres * kKmhPerMetreSecond / seconds;
  std::snprintf(o.ReplaySpeedText, sizeof o.ReplaySpeedText, "%6.2f km/h",
                static_cast<double>(speed));
  std::snprintf(o.ReplayDistanceText, sizeof o.ReplayDistanceText, "%6.2fm",
                static_cast<double>(metres));
  std::snprintf(o.ReplayTimeText, sizeof o.ReplayTimeText, "%6.2fs", static_cast<double>(seconds));
}

void DrawReplayInfo() {
  const std::int32_t shown = ReplayRing.ReadSlot;
  if (shown < 0 || shown >= kReplayRingFrames) return;
  const ReplayWalk walk = WalkBackToTheKick(shown, Highlights.ReplayFirstSlot);
  // Measures up to the goal line if the ball crossed it, so that its movement in the net adds no
  // distance or time.
  const std::int32_t end = walk.end_slot >= 0 ? walk.end_slot : shown;
  WriteReplayShotTexts(MeasureReplayShot(ReplayRing.Frames[walk.kick_slot].BallPosition,
                                         walk.kick_slot, ReplayRing.Frames[end].BallPosition,
                                         end));
  // Both teams' kicks are traced, whoever has the ball in the frame shown.
  if (ValidPlayerIndex(walk.kicker)) {
    const ReplayOverlaysBlock& o = ReplayOverlays;
    // The shadow goes first. Where the ball is low both lines share their points, and the team's
    // colour is then the one drawn last.
    DrawPathLines(o.ShadowPoints, kShadowLineColour);
    const bool team1 = Match.MatchPlayers[walk.kicker].team == 1;
    DrawPathLines(o.BallPoints, team1 ? kTeam1PathColour : kTeam0PathColour);
  }
  const std::int32_t holder = ReplayRing.Frames[shown].HolderIndex;
  // The holder comes from the ring's frame, but the label is placed at the live player record's
  // position.
  if (ValidPlayerIndex(holder)) DrawPlayerNameLabel(Match.MatchPlayers[holder]);
}

void DrawPlayerNameLabel(const PlayerRecord& player) {
  const std::int32_t index = RecordIndex(player);
  if (index < 0 || index >= kFigureCount) return;
  DrawLabelUnder(player, MatchGlobalWords.FigureNameTable[index], true);
}

void DrawPlayerTextLabel(const PlayerRecord& player, std::int32_t slot) {
  if (slot < 0 || slot >= kNetPlayerNameSlots) return;
  DrawLabelUnder(player, NetGame.NetPlayerNames[slot], false);
}

void SetLetterboxClip() {
  if (LetterboxOff()) return;
  const std::int32_t bar = MatchOverlays.LetterboxBarHeight;
  // With a bar of 60 on a 480 line screen the view keeps rows 60 to 420.
  Renderer.hwfpSetClipWindow(0, bar, RenderGlobals.ScreenWidth, RenderGlobals.ScreenHeight - bar);
}

void ResetLetterboxClip() {
  if (LetterboxOff()) return;
  Renderer.hwfpSetClipWindow(0, 0, RenderGlobals.ScreenWidth, RenderGlobals.ScreenHeight);
}

void ForgetReplayShot() {
  ReplayOverlays.ReplaySpeedText[0] = 0;
  ReplayOverlays.ReplayDistanceText[0] = 0;
  ReplayOverlays.ReplayTimeText[0] = 0;
}

void DrawLetterbox() {
  if (!RenderPath.SoftwareRendererActive || LetterboxOff()) return;
  const std::int32_t w = RenderGlobals.ScreenWidth, h = RenderGlobals.ScreenHeight;
  const std::int32_t bar = MatchOverlays.LetterboxBarHeight;
  Renderer.hwfpDrawRect(kLetterboxDepth, 0, 0, w, bar, kLetterboxColour);
  Renderer.hwfpDrawRect(kLetterboxDepth, 0, h - bar, w, h, kLetterboxColour);
}

void InitialiseRadar() {
  // A new match starts with no shot measured.
  ReplayOverlays = ReplayOverlaysBlock{};
  ReplayOverlaysBlock& o = ReplayOverlays;
  const auto r = static_cast<float>(RenderGlobals.ScreenWidth / kRadarDivisor);
  const auto q = static_cast<float>(RenderGlobals.ScreenHeight / kRadarDivisor);
  const float corners[kRadarCorners][3] = {{-r, 0, q}, {-r, 0, -q}, {0, 0, -q},
                                           {0, 0, q},  {r, 0, q},   {r, 0, -q}};
  for (int i = 0; i < kRadarCorners; ++i)
    for (int k = 0; k < 3; ++k) o.RadarCorners[i][k] = corners[i][k];
  o.RadarColours[0] = kRadarBlue;
  o.RadarColours[1] = kRadarRed;
  o.RadarTilt = kRadarTilt;
  o.RadarCentreX = static_cast<std::int32_t>(ScaleLayoutX(kRadarLayoutX));
  o.RadarCentreY = static_cast<std::int32_t>(ScaleLayoutY(kRadarLayoutY));
}

void DrawRadar(float scale) {
  const RadarView view = RadarViewOfFrame(scale);
  DrawRadarPitch(view);
  DrawRadarPlayers(view);
  DrawRadarBall(view);
}

void UpdatePowerMeterPanel() {
  const bool penalty = IsRestartOfEitherTeam(Match.RestartCode, RESTART_PENALTY);
  if (!penalty && MatchTick.PenaltyKickTicks == 0) {
    // The power meter wins when both meters run. The loft meter is shown from 1024 on, doubled, so
    // its first visible value is 2048.
    if (KickMeters.PowerMeter != kNoMeter) {
      SendMatchPanelEvent(kShowPowerMeter);
      MatchPanels.PowerMeterValue = KickMeters.PowerMeter;
      return;
    }
    if (KickMeters.LoftMeter >= kLoftShown) {
      SendMatchPanelEvent(kShowPowerMeter);
      MatchPanels.PowerMeterValue = 2 * KickMeters.LoftMeter;
      return;
    }
  }
  SendMatchPanelEvent(kHidePowerMeter);
  MatchPanels.PowerMeterValue = kNoMeter;
}
