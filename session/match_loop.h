// The match's fixed-step loop: the time since the last pass turned into
// whole logic ticks at the match's rate, what each tick runs around the
// engine's own, and one frame drawn with the fraction of a tick left over.
#pragma once

#include <cstdint>

#include "platform/input.h"

// One logic tick is this much of the accumulator.
inline constexpr std::int32_t kTickUnits = 4096;

struct FreeKickMarkerWords {
  float yaw = 0, x = 0, y = 0, z = 0;  // yaw in radians
};

struct MatchLoopBlock {
  std::int32_t CaptionCode = 2;  // what the restart caption shows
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
  // The match's own MatchFlags as the session kept them before the match
  // changed them; a play-again puts them back.
  // 1 while a match menu is open; the ticks drive the menus, not the input.
  std::int32_t MatchMenuOpen = 0;
  // 1 hides the 3D view, 2 the menus and panels too.
  std::int32_t MatchViewHidden = 0;
  // The mouse as the last windowed pass read it.
  MouseState SessionMouse;
};
inline MatchLoopBlock MatchLoop;

// Whether the first reading found a performance counter, and its rate.
struct MillisecondTimerBlock {
  bool Asked = false;
  bool HasCounter = false;
  std::int64_t Frequency = 0;
};
inline MillisecondTimerBlock MillisecondTimer;

// One logic tick: the input stage (or the open menus), the panels, the
// engine's tick with the commentary and the HUD (only the nets settle while
// paused), the camera, the weather, the replay's capture and the crowd, the
// automatic replays, a team's new tactics in open play, the free-kick
// marker, the ends of the periods and of the match, and last a requested
// substitution at a suitable stoppage. False when the tick was spent
// waiting for a network input frame: nothing was simulated then.
bool RunMatchTick();

// One pass of the match's main loop: the time since the last pass turned
// into whole ticks, then one frame drawn with the leftover fraction. A pass
// in which the end code is set returns without drawing.
void RunMatchFrame();

// The tick rate for the game speed of the match's controllers (25 in a
// network match), with the clock's marks, and the clock converted so that
// its seconds stay.
void SetMatchTickRate();
// Starts an automatic action replay: the HUD slides out, one play for free
// kicks and penalties and two otherwise, the replay's mode automatic, the
// camera cut and no time owed.
void StartActionReplay();
// Shows the drawn frame, pumps the messages and answers the window's close
// box with the quit question.
void PresentMatchFrame();
// Runs the crowd's effects on by eight seconds at once.
void AdvanceCrowdEffects();
// A millisecond clock for the frame's timers: the performance counter when
// there is one, else the tick count.
std::uint32_t ReadMillisecondTimer();
