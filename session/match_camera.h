// The match camera's words the tick reads and advances.
#pragma once

#include <cstdint>

struct MatchCameraBlock {
  std::int32_t restart_counter = 0;  // 0..4095 while the restart camera runs
};
inline MatchCameraBlock MatchCamera;

// Adds to the restart camera's counter while it runs.
void AddRestartCameraTime(std::int32_t amount);
// Called with the side that scored.
void OnGoalScoredHook(std::int32_t side);
