// The match camera: once a logic tick it chooses the camera mode (the
// user's view or an automatic shot around restarts, goals and replays),
// computes the mode's wanted eye and target and moves the view towards them.
#pragma once

#include <cstdint>

#include "match/camera_words.h"

// The camera's view in draw space: its eye and target (the fourth words the
// camera's own), and the copy taken before each tick that the frame
// interpolates from.
struct CameraViewWords {
  std::int32_t Eye[4] = {};
  std::int32_t Target[4] = {};
};
struct MatchViewBlock {
  CameraViewWords Current;
  CameraViewWords PreviousCamera;
  std::int32_t PreviousMode = 0;  // the camera mode of the previous frame
  // The mode whose shot is being computed (a remote taker's restart shows
  // the user's view instead of the mode in force): mode 7's mirrored side
  // turns its view settings the other way.
  std::int32_t ShotMode = 0;
  // The half-time and end-of-match circle's angle, in radians.
  float OrbitAngle = 0;
};
inline MatchViewBlock MatchView;

// The ball as each drawn frame shows it: its heading and draw position in
// draw space, and the ball positions of the last two camera steps that the
// frame blends between.
struct BallDrawBlock {
  float HeadingX = 1, HeadingZ = 0;  // the unit direction of travel
  std::int32_t BallDrawPosition[3] = {};
  // Half the ball model's size, measured by the session at set-up.
  float BallRadius = 0;
  std::int16_t PreviousBall[3] = {};
  std::int16_t CurrentBall[3] = {};
};
inline BallDrawBlock BallDraw;

// Draw space: in odd periods the scene is drawn turned half round, a match
// position (x, z) drawn at (L - x, W - z). The camera works in draw space.
struct CameraPoint {
  std::int32_t x = 0, y = 0, z = 0;
};

// Modes 0..9 are the user's views; from 10 on the automatic shots, among
// them the close-up of a player before a restart and the held eye of a long
// restart wait (the restart camera is kRestartCameraMode).
inline constexpr std::int32_t kFirstAutomaticMode = 10;
inline constexpr std::int32_t kCloseUpCameraMode = 15;
inline constexpr std::int32_t kHeldEyeCameraMode = 23;

// One camera step, once per logic tick (after the engine's restart step),
// after a replay picks its camera, after each replay frame is applied and
// when an instant replay ends: chooses the mode, computes its shot and
// moves the eye and target towards it. It writes no match word.
void UpdateMatchCamera();
// The wanted eye and target of a mode, with the shot's divisors and lens.
void ComputeCameraModeView(std::int32_t mode, CameraPoint& eye, CameraPoint& target);
// Turns the eye about the target by the live view settings' angle and
// scales its horizontal distance (16-bit differences, as the game has it).
void ApplyViewSettings(CameraPoint& eye, const CameraPoint& target);
// A match-space point into draw space (nothing in even periods).
void TurnForPeriod(CameraPoint& point);
// The camera of the half-time and end-of-match menus: the view turns
// slowly round on the centre spot.
void OrbitCameraOverCentre();
// The ball of the frame: its rolling turn and its position blended between
// the last two ticks, in draw space, into BallDrawPosition and the ball's
// instance.
void UpdateBallDrawState();
// The mode the camera file keeps at the session's end: the last user view
// (0 when it is none), whose settings become the live ones, so that the
// next match starts in that view with that view's own settings.
void EndSessionCameraMode(std::int32_t last_user_view);
// Adds to the restart camera's clock while it runs a kick-off, the match
// start, a decided shoot-out or a period end (at most 4095).
void AddRestartCameraTime(std::int32_t amount);
// Called with the side that scored; nothing is asked of it.
void OnGoalScoredHook(std::int32_t side);
// The camera's current mode.
std::int32_t CurrentCameraMode();
// The period-end path's control points, from where the eye is now to the
// tunnel.
void StartRestartCameraPath(std::int32_t restart_code);
