// The match's fixed-step loop: what one logic tick runs around the engine's
// own tick.
#pragma once

#include <cstdint>

// One logic tick is this much of the accumulator.
inline constexpr std::int32_t kTickUnits = 4096;

struct FreeKickMarkerWords {
  float yaw = 0, x = 0, y = 0, z = 0;  // yaw in radians
};

struct MatchLoopBlock {
  std::int32_t CaptionCode = 2;  // what the restart caption shows
  // The tick's input stage, run before everything else of the tick; the
  // match start stores it for every match (none: no input is read).
  void (*TickInputHook)() = nullptr;
  std::int32_t MatchPaused = 0;
  std::uint8_t FreeKickMarkerShown = 0;
  FreeKickMarkerWords FreeKickMarker;
  // Time owed to the simulation in 1/4096 tick.
  std::int32_t MatchTickAccumulator = 0;
  std::int32_t TickMillisecondDivisor = 1000;
  std::uint32_t FrameClock = 0;      // milliseconds, read at the start of a pass
  std::uint32_t LastFrameClock = 0;  // the previous pass's clock value
  // The accumulator's fraction of a tick after the ticks: the frame's
  // interpolation between the previous and the current camera.
  float InterpolationFraction = 0;
  std::int32_t MatchFrameCount = 0;
  std::int32_t KickOffSoundPlayed = 0;
  std::int32_t ReplayRequested = 0;  // the current goal's replay was started
  // Set when the camera cuts: the next frame is not interpolated.
  std::int16_t CameraSnap = 0;
  std::int32_t LastUserView = 0;
  std::int32_t PlayAgainState = 0;  // 1 asked to play again, 8 restarted
  // 1 while a match menu is open; the ticks drive the menus, not the input.
  std::int32_t MatchMenuOpen = 0;
  // 1 hides the 3D view, 2 the menus and panels too.
  std::int32_t MatchViewHidden = 0;
};
inline MatchLoopBlock MatchLoop;

// One logic tick: the keyboard polled and the input stage, the engine's
// tick (not once the match is over), the camera's restart step, the replay's
// capture, a team's new tactics in open play, the period ends, the session's
// end once the match is over, the caption for the restart in force, and
// last a requested substitution at a suitable stoppage.
void RunMatchTick();

// One pass of the match's main loop: the time since the last pass turned
// into whole ticks, then one frame drawn with the leftover fraction.
void RunMatchFrame();
