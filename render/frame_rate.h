// The frame-rate display: measured over every 19 calls from the match
// clock and drawn with the debug text while the session shows it.
#pragma once

#include <cstdint>

inline constexpr std::int32_t kFrameRateCalls = 19;  // calls a measurement spans

// The measured rate, the calls since the last measurement and the clock
// then; the session resets its own at every match start.
struct FrameRateWordsBlock {
  float Rate = 20.0f;
  std::int32_t Frames = 0;
  std::int32_t Time = 0;
};
inline FrameRateWordsBlock FrameRateWords;

inline std::int32_t FrameRateHidden() { return 0; }
inline std::uint32_t NoMatchClock() { return 0; }

// What the display reads of the session: its on flag, the match clock in
// milliseconds and the words it counts in. The program points them at the
// session's at start; until then the display is off, the clock stands at 0
// and the words are FrameRateWords'.
struct FrameRateHooksBlock {
  std::int32_t (*DisplayOn)() = FrameRateHidden;
  std::uint32_t (*MatchClock)() = NoMatchClock;
  float* Rate = &FrameRateWords.Rate;
  std::int32_t* Frames = &FrameRateWords.Frames;
  std::int32_t* Time = &FrameRateWords.Time;
};
inline FrameRateHooksBlock FrameRateHooks;

// Called once a frame: every 19th call measures the rate; while the display
// is on draws "FPS:" and the rate at the top right.
void DrawFrameRate();
