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

// The camera's step of every logic tick, as far as it changes match words:
// it clears a finished set-piece scene and ends the wait before a restart,
// placing the players when the ball is not placed yet.
void UpdateMatchCamera();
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
