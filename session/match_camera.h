// The match camera as the match engine asks for it, and its tick.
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

// The camera's step of every logic tick. Of the match words it changes, it
// clears a finished set-piece scene and ends the wait before a restart,
// placing the players when the ball is not placed yet. Least form of its
// view until the match camera comes in: an eye high above the near
// touchline that follows the ball along the pitch with the whole width in
// view, easing towards it and cutting when it is far off.
void UpdateMatchCamera();
// The ball of the frame: its rolling turn and its position blended between
// the last two camera steps, in draw space (turned half round in odd
// periods), into BallDrawPosition and the ball's instance.
void UpdateBallDrawState();
// Adds to the restart camera's counter while it runs a kick-off, the match
// start, a decided shoot-out or a period end.
void AddRestartCameraTime(std::int32_t amount);
// Called with the side that scored.
void OnGoalScoredHook(std::int32_t side);
// The camera's current mode.
std::int32_t CurrentCameraMode();
// The restart camera's path from where the eye is now (to the tunnel at a
// period's end).
void StartRestartCameraPath(std::int32_t restart_code);
