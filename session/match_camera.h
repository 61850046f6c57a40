// The match camera as the match engine asks for it.
#pragma once

#include <cstdint>

#include "match/camera_words.h"

// Adds to the restart camera's counter while it runs.
void AddRestartCameraTime(std::int32_t amount);
// Called with the side that scored.
void OnGoalScoredHook(std::int32_t side);
// The camera's current mode.
std::int32_t CurrentCameraMode();
