// Least form until the match camera comes in: the restart camera never runs.
#include "session/match_camera.h"

void AddRestartCameraTime(std::int32_t) {}
void OnGoalScoredHook(std::int32_t) {}
