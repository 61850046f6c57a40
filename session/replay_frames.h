// The ticks the replay keeps: the words the match engine reads back (the
// restart in force, who had the ball at his feet, who held it) and what the
// figures blend with (every record's place, facing and clip, the ball).
#pragma once

#include <cstdint>

#include "match/presentation_hooks.h"

inline constexpr int kReplayRingFrames = 225;  // nine seconds at 25 ticks a second
// The cameras of the automatic replays, which the replay's control page
// steps through too.
inline constexpr int kAutoReplayCameraCount = 15;
inline constexpr std::int32_t kAutoReplayCameraModes[kAutoReplayCameraCount] = {
    9, 11, 12, 24, 7, 25, 26, 27, 28, 6, 29, 31, 32, 2, 4};

struct ReplayRingBlock {
  ReplayFrameWords Frames[kReplayRingFrames];
  std::int32_t WriteSlot = 0;  // the slot of the newest capture
  std::int32_t Captured = 0;   // frames kept so far, at most the ring's length
  // The newest capture before the latest one: the live figures blend the
  // current tick with it, since the latest capture is the current tick.
  ReplayFrameWords PreviousCapture;
  std::int32_t HasPreviousCapture = 0;
  // The slot a replay shows, -1 while none plays.
  std::int32_t ReadSlot = -1;
};
inline ReplayRingBlock ReplayRing;

// How the action replay plays.
struct ReplayStateBlock {
  std::int32_t ReplayMode = 0;  // 0 normal, 1 paused with steps, 2 automatic, 3 slow motion
  float SpeedFactor = 1.0f;     // of the automatic plays
  std::int32_t StartOffset = 0;
  std::int32_t PlaysLeft = 0;  // a replay runs while it is above 0
  // The mode before an automatic replay was asked for; it comes back after.
  std::int32_t PreviousReplayMode = 0;
};
inline ReplayStateBlock ReplayState;

// True while an action replay has plays left.
inline bool ReplayPlayPending() { return ReplayState.PlaysLeft > 0; }

void ResetReplayRing();
// Keeps the tick just simulated.
void RecordReplayFrame();
// The kept tick `offset` ticks back from the newest (0 newest, negative
// older); null outside what has been kept.
const ReplayFrameWords* GetReplayFrame(std::int32_t offset);
// The tick the figures blend with: the previous capture in live play, the
// slot before the one shown during a replay; null when there is none.
const ReplayFrameWords* FigureBlendFrame();
// One pass of the session's loop while a replay plays, in place of the
// loop's pass.
void PlayReplayFrame();
// Every kept tick may be overwritten again (the team management page
// changes the players the kept ticks show).
void ClearReplayKeepFlags();
// The replay's steps of the paused mode, asked for by its control page.
void RequestReplayStepForward();
void RequestReplayStepBack();
