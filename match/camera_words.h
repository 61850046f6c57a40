// The match camera's words that the tick reads and advances.
#pragma once

#include <cstdint>

inline constexpr int kCameraSettingEntries = 34;

struct MatchCameraBlock {
  std::int32_t restart_counter = 0;  // 0..4095 while the restart camera runs
  // Four words per camera setting, and the set of the current view.
  std::int16_t camera_settings[kCameraSettingEntries][4] = {};
  std::int16_t current_view[4] = {};
};
inline MatchCameraBlock MatchCamera;
