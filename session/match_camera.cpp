// Least form until the match camera comes in: the restart camera never runs.
#include "session/match_camera.h"

#include "match/presentation_hooks.h"

void AddRestartCameraTime(std::int32_t) {}
void OnGoalScoredHook(std::int32_t) {}
// The restart view never runs, so the user's view is always in force.
std::int32_t CurrentCameraMode() { return kUserCameraMode; }
