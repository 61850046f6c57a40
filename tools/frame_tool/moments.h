// The moments of the match the frame tool stops at, each found from the
// engine's own words as the match is searched forward tick by tick: the
// restart code, a player's clip and action class, the stoppage timer of a
// goal celebration.
#pragma once

#include <cstdint>

#include "match/match_state.h"

namespace frame_tool {

enum class Moment : std::uint8_t {
  kKickOff, kFlatOut, kTackle, kKeeperDive, kCelebration, kThrowIn, kCount
};
inline constexpr int kMomentCount = static_cast<int>(Moment::kCount);

const char* MomentName(Moment moment);

// What the search remembers from one tick to the next.
struct MomentWatch {
  std::int16_t previous_restart = -1;
  std::int32_t previous_taker = -1;  // the restart's taker the tick before
  // Per record, the ticks in a row it has run at full pace.
  std::int32_t flat_out_ticks[kMatchRecordCount] = {};
};

// After each tick: the figure the moment shows this tick, or -1. Call
// NoteTick once after asking about every moment of the tick.
std::int32_t MomentSubject(Moment moment, const MomentWatch& watch);
void NoteTick(MomentWatch& watch);

// The record's full pace: the engine's run clip with its speed word at
// least this (world units a tick: the run clip's top band, which the
// match's runs reach at 88 to 105), held for kFlatOutTicks.
inline constexpr std::int16_t kRunClip = 41;
inline constexpr std::int16_t kFlatOutSpeed = 96;
inline constexpr std::int32_t kFlatOutTicks = 25;
// A tackle or a dive is shown once its clip is this far in (of 4096).
inline constexpr std::int32_t kActionPhase = 1200;
// A throw-in is shown once its taker has held the ball up this far into
// his holding clip (of 4096).
inline constexpr std::int16_t kThrowInHoldClip = 25;
inline constexpr std::int32_t kThrowInHoldPhase = 300;
// The scorer has been moved off and celebrates from tick 121 of the stoppage.
inline constexpr std::uint16_t kCelebrationTick = 140;

// The match camera's own shots, drawn as the camera frames them: the
// fly-by at its start, middle and end, the close-up before a restart, a
// corner and a goal's scene.
enum class CameraMoment : std::uint8_t {
  kFlyByStart,
  kFlyByMiddle,
  kFlyByEnd,
  kCloseUp,
  kCorner,
  kGoalScene,
  kCount
};
inline constexpr int kCameraMomentCount = static_cast<int>(CameraMoment::kCount);

const char* CameraMomentName(CameraMoment moment);
// After each tick: the figure the shot frames (0 when it frames none in
// particular), or -1 when the shot is not on this tick. `ticks_in_shot`
// counts the ticks the camera has held its mode and restart.
std::int32_t CameraMomentSubject(CameraMoment moment, std::int32_t ticks_in_shot);

// The fly-by's clock at the frames kept (of 4096), and how long the other
// shots have run when they are kept.
inline constexpr std::int32_t kFlyByStartTime = 240;
inline constexpr std::int32_t kFlyByMiddleTime = 2048;
inline constexpr std::int32_t kFlyByEndTime = 3840;
inline constexpr std::int32_t kShotSettledTicks = 20;

}  // namespace frame_tool
