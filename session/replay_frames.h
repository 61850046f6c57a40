// The action replay's ring and its playback. Every logic tick keeps what it
// takes to show the match again (the records' places, facings and clips,
// the ball, a few match words, the nets' hits, the free-kick marker) in a
// ring of 225 ticks; a tick in which nothing worth showing happens (the
// players being arranged for a restart) is taken again by the next one. A
// replay writes the kept ticks back into the live records one after the
// other, at 25 a second, slowed, stepped or automatically; the instant
// replay around it keeps the live state aside and puts it back.
//
// The engine and the commentary look back through the ring too
// (GetReplayFrame); in open play every tick is kept, so what they read is
// the match as it was played.
#pragma once

#include <cstdint>

#include "match/presentation_hooks.h"

inline constexpr int kReplayRingFrames = 225;  // nine seconds at 25 ticks a second
// The cameras of the automatic replays, which the replay's control page
// steps through too.
inline constexpr int kAutoReplayCameraCount = 15;
inline constexpr std::int32_t kAutoReplayCameraModes[kAutoReplayCameraCount] = {
    9, 11, 12, 24, 7, 25, 26, 27, 28, 6, 29, 31, 32, 2, 4};
// The replay's camera of an incident: the booked player and the one he fouled.
inline constexpr std::int32_t kIncidentReplayCameraMode = 33;

// The replay's modes.
inline constexpr std::int32_t kReplayNormal = 0;
inline constexpr std::int32_t kReplayPaused = 1;  // stepped three ticks at a time
inline constexpr std::int32_t kReplayAutomatic = 2;
inline constexpr std::int32_t kReplaySlow = 3;

// An automatic play shows this many ticks before the present; a penalty's
// replay (asked for at its 25th tick) fewer.
inline constexpr std::int32_t kAutomaticReplayFrames = 95;
inline constexpr std::int32_t kPenaltyReplayFrames = 75;
inline constexpr std::int32_t kReplayStepFrames = 3;

// Slots are indices into Frames; -1 stands for none.
struct ReplayRingBlock {
  ReplayFrameWords Frames[kReplayRingFrames];
  std::int32_t WriteSlot = 0;   // the slot of the newest capture
  std::int32_t OldestSlot = -1; // -1 until the first capture
  // The slot GetReplayFrame counts back from: the write slot in live play;
  // during a replay the slot before the one shown.
  std::int32_t LastCapturedSlot = 0;
  std::int32_t ReadSlot = -1;  // the slot a replay shows, -1 while none plays
  // The newest capture before the latest one: the live figures blend the
  // current tick with it, since the latest capture is the current tick.
  ReplayFrameWords PreviousCapture;
  std::int32_t HasPreviousCapture = 0;
};
inline ReplayRingBlock ReplayRing;

// How the action replay plays. What the instant replay keeps of the live
// match while one plays (the live frame and the saved live values) lives in
// the instant replay's own block.
struct ReplayStateBlock {
  std::int32_t PlaysLeft = 0;  // a replay runs while it is above 0
  std::int32_t ReplayMode = kReplayNormal;
  float SpeedFactor = 1.0f;  // of the automatic plays, 1.0 at each start
  float FrameClock = 0;      // ticks owed to the playback, with a fraction
  std::uint32_t ClockStart = 0;  // the system clock the owed ticks run from (ms)
  std::int32_t PlaybackCount = 0;  // ticks played in the current automatic play
  std::int32_t FramesToPlay = 0;   // of an automatic play
  std::int32_t Stepping = 0;  // the shown tick's nets are not deformed again
  std::int32_t StepForwardRequest = 0;
  std::int32_t StepBackRequest = 0;
  std::uint8_t CameraUsed[kAutoReplayCameraCount] = {};
  // Cleared when a search for a kept tick went once round the ring.
  std::uint8_t SearchOpen = 0;
  // Set while the highlights after the final whistle are shown.
  std::int32_t HighlightsPlaying = 0;
  // How far back the last play started, in slots from the write slot.
  std::int32_t StartOffset = 0;
  // The mode before an automatic replay was asked for; it comes back after.
  std::int32_t PreviousReplayMode = 0;
};
inline ReplayStateBlock ReplayState;

// True while an action replay has plays left.
inline bool ReplayPlayPending() { return ReplayState.PlaysLeft > 0; }

// Empties the ring: no slot kept, nothing read, no replay playing.
void ResetReplayRing();
// Every kept tick may be taken again (the team management page changes the
// players the kept ticks show).
void ClearReplayKeepFlags();

// Fills one frame from the live state, with its keep flag.
void CaptureReplayFrame(ReplayFrameWords& frame);
// Writes a frame back into the live state: the records, the ball's place
// and turn, the period, the free-kick marker, the swinging object and the
// nets' hits (deformed again unless `stepping`); the restart, the ball's
// velocity and the holder stay as they were live.
void ApplyReplayFrame(const ReplayFrameWords& frame, std::int32_t stepping);
// Keeps the state as it stands as the newest tick: the write slot moves on
// past a kept tick, or takes the last one again. Outside the tick the
// camera's pair closes too (the previous camera takes the current one);
// the tick took its pair before its camera moved, so it passes false.
void RecordReplayFrame(bool take_previous_camera = true);
// The end of an instant replay's recording: the write slot keeps the tick
// captured live before the replay, which is the state the replay's end puts
// back (a capture now would also take what the rest of that tick changed
// after its capture), so the ring holds one capture per logic tick and
// reads back alike with or without a replay watched. The reading counts
// from the write slot again and the camera's pair closes.
void RetakeReplayFrame();
// The kept tick `offset` ticks back from the last captured (0 it, negative
// older); null outside what the ring holds, from its oldest slot on.
const ReplayFrameWords* GetReplayFrame(std::int32_t offset);
// The ticks the ring holds, from its oldest slot to the write slot.
std::int32_t ReplayFramesHeld();
// The tick the figures blend with: the previous capture in live play, the
// slot before the one shown during a replay; null when there is none.
const ReplayFrameWords* FigureBlendFrame();
// The tick a replay shows; null while none does.
const ReplayFrameWords* ReplayShownFrame();
// The first tick of a play (never before the oldest slot) and, in the
// automatic mode, its camera; the view snaps to it.
void SetReplayStart();
// Runs the replay's clock on by the system clock and shows the ticks due.
void AdvanceReplayPlayback();
// One pass of the session's loop while a replay plays, in place of the
// loop's pass.
void PlayReplayFrame();
// The replay's steps of the paused mode, asked for by its control page.
void RequestReplayStepForward();
void RequestReplayStepBack();
