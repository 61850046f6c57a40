// The match's fixed-step loop: what one logic tick runs around the engine's
// own tick.
#pragma once

#include <cstdint>

struct MatchLoopBlock {
  std::int32_t CaptionCode = 2;  // what the restart caption shows
  // The tick's input stage, run before everything else of the tick; the
  // match start stores it for every match (none: no input is read).
  void (*TickInputHook)() = nullptr;
  std::int32_t MatchPaused = 0;
  std::uint8_t FreeKickMarkerShown = 0;
};
inline MatchLoopBlock MatchLoop;

// One logic tick: the keyboard polled and the input stage, the engine's
// tick (not once the match is over), the camera's restart step, the replay's
// capture, a team's new tactics in open play, the period ends, the session's
// end once the match is over, the caption for the restart in force, and
// last a requested substitution at a suitable stoppage.
void RunMatchTick();
