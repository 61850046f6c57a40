// The match's fixed-step loop: what one logic tick runs around the engine's
// own tick.
#pragma once

#include <cstdint>

struct MatchLoopBlock {
  std::int32_t CaptionCode = 2;  // what the restart caption shows
};
inline MatchLoopBlock MatchLoop;

// One logic tick: the engine's tick (not once the match is over), the
// camera's restart step, the replay's capture, a team's new tactics in open
// play, the period ends, and the caption for the restart in force.
void RunMatchTick();
