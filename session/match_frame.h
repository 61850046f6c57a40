// One frame of the match: the interpolated view, the 3D scene through the
// renderer's slots and the scene's drawing, then the 2D layer.
#pragma once

#include <cstdint>

#include "session/match_camera.h"

struct MatchFrameBlock {
  // The millisecond times of this frame and of the one before, and the
  // frame's length between them.
  std::uint32_t FrameTime = 0;
  std::uint32_t PreviousFrameTime = 0;
  std::uint32_t FrameMilliseconds = 0;
  // The view this frame was drawn from.
  CameraViewWords FrameView;
  float SkyAngle = 0;  // the turn of the second sky layer, radians
  // The swinging object's angle as last drawn live; replays draw it back.
  float SwingingObjectAngle = 0;
};
inline MatchFrameBlock MatchFrame;

// The match set-up starts the frame timers at `now`.
void ResetMatchFrameTimers(std::uint32_t now);

void DrawMatchFrame();
// What the figures are drawn by, handed to them before they are: the kept
// tick they blend with, the loop's fraction between ticks and the replay's
// view mode. The frame hands it over, and so does keeping a posed tick.
void HandFrameToFigures();
// The frame's view from the previous and the current camera: blended by
// `fraction`, or the current one whole after a cut.
CameraViewWords InterpolateView(const CameraViewWords& previous, const CameraViewWords& current,
                                float fraction, bool cut);
// The eye moved too far for a blend: dx + dz - min / 2 above 2048.
bool EyeJumped(const CameraViewWords& previous, const CameraViewWords& current);

// The ball, the stadium and the pitch's objects: the three stages below in
// turn.
void DrawBallAndObjects();
// The lit ball with its shadow, darkened by the pitch's shade under it.
void DrawMatchBall();
void DrawStadiumOfFrame();
// The flag posts, the goal-line objects and the pitch-side objects.
void DrawPitchObjects();
// The sky behind the scene; the software renderer draws it at once.
void DrawSky();
// The decals on the pitch: the three spots, the slide marks, the corner arcs
// and the footprints in snow.
void DrawPitchSpots();
void DrawSlideMarks();
void DrawCornerArcsAndFootprints();
// The 2D overlay over the scene: the power meter's panel, the name labels
// and the captions.
void DrawMatchOverlay();
void DrawPausedCaption();
void DrawAttractCaption();
