#include "session/camera_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "host/crt/crt.h"
#include "host/fs/paths.h"
#include "platform/data_files.h"

namespace {

constexpr std::int32_t kCameraFileFailed = -1;

CameraFileImage CurrentImage() {
  CameraFileImage image;
  image.CameraMode = MatchCamera.CurrentCameraMode;
  image.LiveView = MatchCamera.LiveViewSettings;
  std::copy_n(MatchCamera.CameraModeSettings, kUserCameraViews, image.UserViews);
  return image;
}

void TakeImage(const CameraFileImage& image) {
  const bool user_view = image.CameraMode >= 0 && image.CameraMode < kUserCameraViews;
  const std::int32_t mode = user_view ? image.CameraMode : kDefaultCameraMode;
  MatchCamera.CurrentCameraMode = mode;
  MatchCamera.PreviousCameraMode = MatchCamera.UserCameraMode = static_cast<std::int16_t>(mode);
  MatchCamera.LiveViewSettings = image.LiveView;
  std::copy_n(image.UserViews, kUserCameraViews, MatchCamera.CameraModeSettings);
}

// Only a camera file already there is rewritten: none is ever made.
bool CameraFileExists() {
  std::FILE* file = crt::fopen(kCameraFileName, "rb");
  if (!file) return false;
  std::fclose(file);
  return true;
}

}  // namespace

std::int32_t ReadCameraFile() {
  std::FILE* file = crt::fopen(kCameraFileName, "rb");
  if (!file) return kCameraFileFailed;
  unsigned char bytes[sizeof(CameraFileImage)];
  const bool whole = std::fread(bytes, 1, sizeof bytes, file) == sizeof bytes;
  const int closed = std::fclose(file);
  // A short file is not a camera file: the views stay as the match set them,
  // as they do without one, and the player is told.
  if (!whole) {
    ReportDamagedFileLeftOut(kCameraFileName, "shorter than its 92 bytes");
    return kCameraFileFailed;
  }
  CameraFileImage image;
  std::memcpy(&image, bytes, sizeof image);
  TakeImage(image);
  return closed == 0 ? 0 : kCameraFileFailed;
}

std::int32_t WriteCameraFile() {
  if (!CameraFileExists()) return kCameraFileFailed;
  const std::string path = fs::ResolvePath(kCameraFileName);
  std::FILE* file = crt::fopen_replacing(path.c_str());
  // A write that fails (a full disk, a file-size limit) leaves the old file.
  if (!file) {
    ReportUnwrittenFile(path);
    return kCameraFileFailed;
  }
  const CameraFileImage image = CurrentImage();
  const bool written = std::fwrite(&image, sizeof image, 1, file) == 1;
  if (!crt::fclose_replacing(file) || !written) {
    ReportUnwrittenFile(path);
    return kCameraFileFailed;
  }
  return 0;
}
