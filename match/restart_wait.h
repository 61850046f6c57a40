// The end of the wait before a restart, once a tick on every peer just
// before the camera's step: it clears a finished stoppage scene, runs the
// close-up's turns at 79 and 1 and places the players when the wait ends,
// and keeps the camera shot the wait asks for. Whatever each machine's own
// camera shows, the match words it writes are the same everywhere.
#pragma once

#include <cstdint>

inline constexpr std::int16_t kCloseUpCameraShot = 15;
inline constexpr std::int16_t kRestartCameraShot = 16;

void UpdateRestartWait();
