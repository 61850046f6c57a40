// The end of the wait before a restart, once a tick on every peer just
// before the camera's step: it clears a finished stoppage scene, runs the
// close-up's turns at 79 and 1, places the players when the wait ends,
// closes a card scene once the card is shown, and keeps the camera shot the
// wait asks for. Whatever each machine's own camera shows (its view, a hold,
// a hidden view), the match words it writes are the same everywhere.
#pragma once

#include <cstdint>

// Match.RestartCameraShot: what the wait asks of the camera.
inline constexpr std::int16_t kNoCameraShot = 0;
inline constexpr std::int16_t kCloseUpCameraShot = 15;  // a player's close-up, 79 down to 1
inline constexpr std::int16_t kRestartCameraShot = 16;  // the restart's own shots

// The ticks of the wait the camera marks.
inline constexpr std::int32_t kHeldEyeWait = 80;  // from here up the camera holds its eye
inline constexpr std::int32_t kCloseUpWait = 79;
// The panel notices at the close-up's start and end.
inline constexpr std::uint32_t kCloseUpStartNotice = 8;
inline constexpr std::uint32_t kCloseUpEndNotice = 16;

void UpdateRestartWait();
