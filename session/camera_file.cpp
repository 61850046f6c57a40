// Least forms until the camera file comes in: as if there were no file, so
// the views stay as the match set them and nothing is written.
#include "session/camera_file.h"

namespace {
constexpr std::int32_t kNoCameraFile = -1;
}  // namespace

std::int32_t ReadCameraFile() { return kNoCameraFile; }
std::int32_t WriteCameraFile() { return kNoCameraFile; }
