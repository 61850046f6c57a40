// The camera file, camera.dat in the working folder: the camera mode, the
// live view and the user's ten views, read at every match set-up and written
// back after the match when the file is there (it is never created).
#pragma once

#include <cstddef>
#include <cstdint>

#include "match/camera_words.h"

inline constexpr const char* kCameraFileName = "camera.dat";

// The file's image: little-endian, no header.
struct CameraFileImage {
  std::int32_t CameraMode = kDefaultCameraMode;
  CameraViewSettings LiveView = kNeutralViewSettings;
  CameraViewSettings UserViews[kUserCameraViews] = {};
};
static_assert(sizeof(CameraFileImage) == 92);
static_assert(offsetof(CameraFileImage, LiveView) == 4);
static_assert(offsetof(CameraFileImage, UserViews) == 12);

// 0 when read, -1 (the views as they were) when the file cannot be opened
// or is shorter than its 92 bytes (a line on the error stream says so). A mode outside the user's views reads
// as the default view.
std::int32_t ReadCameraFile();
// 0 when written, -1 when there is no camera file or it cannot be
// replaced; the old file is then as it was (and the error stream says why
// a write failed).
std::int32_t WriteCameraFile();
