// The match camera's words that the tick reads and advances.
#pragma once

#include <cstdint>

inline constexpr int kCameraSettingEntries = 34;

struct MatchCameraBlock {
  std::int32_t restart_counter = 0;  // 0..4095 while the restart camera runs
  // Which of the intro's camera sequences the walk-out shows, and whether
  // the intro camera runs.
  std::int16_t intro_sequence = 0;
  std::uint16_t intro_running = 0;
  // 1 while the camera selection page holds the view; a set piece is ready
  // then whatever the restart delay says.
  std::int16_t camera_hold = 0;
  // Four words per camera setting, and the set of the current view.
  std::int16_t camera_settings[kCameraSettingEntries][4] = {};
  std::int16_t current_view[4] = {};
  // The lens of the tick's shot, 4096 normal: the focal length follows it.
  std::int32_t CameraLens = 4096;
  // The player the close-up shots frame.
  std::int16_t CloseUpPlayerIndex = 0;
  // Advances by 256 with every tick the match runs.
  std::int32_t CameraTime = 0;
  // The camera mode in force and the user's own view (0..9); every match
  // starts them at 7.
  std::int32_t CurrentCameraMode = 7;
  std::int32_t UserCameraMode = 7;
};
inline MatchCameraBlock MatchCamera;
