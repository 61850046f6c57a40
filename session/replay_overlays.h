// The 2D pieces over the match picture that belong to replays and
// orientation: the replay's ball path and texts, the players' name labels,
// the letterbox, the radar and the power meter's panel.
#pragma once

#include <cstdint>

#include "match/match_state.h"

// The texts of the replay's control page, each a short buffer.
inline constexpr int kReplayTextBytes = 32;
// The ball path's points: one a frame of the ring, and the one more frame the
// walk adds once it finds the kick.
inline constexpr int kReplayPathPoints = 226;
inline constexpr int kRadarCorners = 6;  // the pitch as two halves of four points

// One player's mark on the radar, as last drawn.
struct RadarMarker {
  std::uint8_t shown = 0;
  std::int32_t x = 0, y = 0;  // screen
  std::int32_t depth = 0;
  std::uint32_t colour = 0;  // 0xAARRGGBB
  std::uint8_t large = 0;
};

// A point of the ball's path on the screen: x, y and depth (the line slot's
// third word), and a spare word.
struct ReplayPathPoint {
  float xyzw[4] = {};
};

struct ReplayOverlaysBlock {
  // The last shot the replay shows: its speed, distance and duration.
  char ReplaySpeedText[kReplayTextBytes] = {};
  char ReplayDistanceText[kReplayTextBytes] = {};
  char ReplayTimeText[kReplayTextBytes] = {};
  // The path as last walked: the ball's points and their shadows.
  ReplayPathPoint BallPoints[kReplayPathPoints];
  ReplayPathPoint ShadowPoints[kReplayPathPoints];
  std::int32_t PathPointCount = 0;
  // The radar, set up for the opened screen: the corners (x, 0, z) about the
  // radar's middle, the halves' colours, the tilt added to the view's, the
  // middle on the screen, the corners as last projected and the players'
  // marks.
  float RadarCorners[kRadarCorners][3] = {};
  std::uint32_t RadarColours[2] = {};
  float RadarTilt = 0;
  std::int32_t RadarCentreX = 0, RadarCentreY = 0;
  float RadarPoints[kRadarCorners][2] = {};
  RadarMarker RadarMarkers[kMatchRecordCount];
};
inline ReplayOverlaysBlock ReplayOverlays;

// The shot's measure: the distance the ball went and the frames it took.
struct ReplayShotMeasure {
  std::int32_t distance = 0;  // max(|dx|, |dz|) + min / 2, match units
  std::int32_t frames = 0;    // from the kick's frame to the end's, both counted
};
// From the kick's and the end's ball x and z (16-bit differences) and their
// slots in the ring.
ReplayShotMeasure MeasureReplayShot(const std::int16_t kick_ball[3], std::int32_t kick_slot,
                                    const std::int16_t end_ball[3], std::int32_t end_slot);
// The three texts of a shot: zeros for 256 units or less, else metres (256
// units each), seconds (25 frames each) and km/h, each in 32 bytes.
void WriteReplayShotTexts(const ReplayShotMeasure& shot);

// The ball's path from the last kick to the frame shown, with its shadow,
// the shot's texts and the ball holder's name.
// A new replay has measured no shot yet: the replay control page shows no
// speed until its path measures one (a set piece's replay never does).
void ForgetReplayShot();
void DrawReplayInfo();
// The player's second name under him.
void DrawPlayerNameLabel(const PlayerRecord& player);
// Network name text `slot` under the player.
void DrawPlayerTextLabel(const PlayerRecord& player, std::int32_t slot);
// The 3D view between the letterbox's bars, and the whole screen again; both
// nothing while the letterbox is off.
void SetLetterboxClip();
void ResetLetterboxClip();
// The black bars, drawn by the software renderer only (the hardware back
// ends keep to the clip window).
void DrawLetterbox();
// The radar's corners and colours for the opened screen.
void InitialiseRadar();
// The tilted pitch at the lower right with every active player and the ball.
void DrawRadar(float scale);
// Feeds the power meter's panel with the running kick meter, or hides it.
void UpdatePowerMeterPanel();
