// The match camera's block: the words the engine reads and advances (the
// restart camera's clock, the fly-by, the hold, the user's views) and the
// camera's own state from one tick to the next. The camera's eye and target
// in draw space are the session's (MatchView).
#pragma once

#include <cstdint>

inline constexpr int kCameraSettingEntries = 34;  // one per camera mode 0..33
inline constexpr int kUserCameraViews = 10;       // modes 0..9, kept in camera.dat
inline constexpr std::int32_t kDefaultCameraMode = 7;
inline constexpr std::int32_t kNormalCameraLens = 4096;

// A view's fine adjustment, four 16-bit words as camera.dat stores them.
struct CameraViewSettings {
  std::int16_t Reserved = 0;
  std::int16_t Angle = 0;             // 4096 a turn; turns the eye about the target
  std::int16_t DistanceScale = 4096;  // 4096 = 1.0; the eye's horizontal distance
  std::int16_t HeightOffset = 0;      // taken off the eye height of most shots
};
static_assert(sizeof(CameraViewSettings) == 8);
inline constexpr CameraViewSettings kNeutralViewSettings{0, 0, 4096, 0};

// A control point of the period-end path, 16-bit words.
struct CameraPathPoint {
  std::int16_t x = 0, y = 0, z = 0, pad = 0;
};

struct MatchCameraBlock {
  // The mode in use, the mode whose settings are live, and the user's view
  // (0..9) the automatic shots return to; every match starts them at 7.
  std::int32_t CurrentCameraMode = kDefaultCameraMode;
  std::int16_t PreviousCameraMode = kDefaultCameraMode;
  std::int16_t UserCameraMode = kDefaultCameraMode;
  // The lens of the tick's shot, 4096 normal: the focal length follows it.
  std::int32_t CameraLens = kNormalCameraLens;
  // Set at a match start by the restart set-up: the kick-off shots fly the
  // fly-by path. Which path: the variant, advanced at every match start.
  std::int32_t FlyByActive = 0;
  std::int32_t FlyByVariant = 0;
  // Four target control points, then four eye points, for a period's end.
  CameraPathPoint RestartPathPoints[8] = {};
  // The smoothing divisors of the tick's shot (0 cuts).
  std::int16_t EyeDivisor = 0;
  std::int16_t TargetDivisor = 0;
  // The restart code in force when the restart camera (mode 16) came on.
  std::int32_t RestartCameraCode = 0;
  // 0..4095: the clock of the fly-by and restart paths.
  std::int32_t RestartCameraTime = 0;
  // Set at every mode change; the precipitation set-up reads and clears it.
  std::int32_t WeatherCutFlag = 0;
  // The point most shots frame, in draw space.
  std::int16_t FollowPoint[3] = {};
  // 1 while the camera selection page holds the view, or a restart is held
  // for a substitution: no automatic mode change happens, and a set piece is
  // ready whatever the restart delay says.
  std::int16_t RestartHeld = 0;
  // The close-up's player, its heading word when chosen, and the index the
  // pre-restart close-up put aside.
  std::int16_t CloseUpPlayerIndex = 0;
  std::int16_t CloseUpHeading = 0;
  std::int32_t SavedCloseUpIndex = 0;
  // Each mode's view settings, and the settings of the mode in use.
  CameraViewSettings CameraModeSettings[kCameraSettingEntries] = {};
  CameraViewSettings LiveViewSettings = {};
  // Mode 9's lift, 0..16.
  std::int16_t LiftCounter = 0;
  // 1 at the start of every tick; the taker shot clears it so that its moves
  // are always smoothed.
  std::int32_t DistanceTestFlag = 1;
  // The restart camera's shot (1..10) of this tick and of the last.
  std::int32_t CameraShotNumber = 0;
  std::int32_t PreviousShotNumber = 0;
  // Advances by 256 with every tick the match runs.
  std::int32_t CameraTime = 0;
};
inline MatchCameraBlock MatchCamera;
