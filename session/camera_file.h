// The camera file, camera.dat in the working folder: the camera mode, the
// live view and the user's ten views, read at every match set-up and written
// back after the match when the file is there.
#pragma once

#include <cstdint>

// 0 when read (or written), -1 when the file cannot be opened.
std::int32_t ReadCameraFile();
std::int32_t WriteCameraFile();
