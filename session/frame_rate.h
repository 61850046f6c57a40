// The frame-rate display: measured over every 19 calls from the match
// clock into the session's frame-rate words, and drawn with the debug text
// while the session's display flag is on. Nothing in the game calls it.
#pragma once

#include <cstdint>

inline constexpr std::int32_t kFrameRateCalls = 19;  // calls a measurement spans

// Called once a frame: every 19th call measures the rate; while the display
// is on draws "FPS:" and the rate at the top right.
void DrawFrameRate();
