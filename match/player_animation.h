// Playing clips on players: starting a clip (its action class, clock step,
// start phase and velocity), reading a clip's frames (root motion, the ball
// point, ticks to the target) and the end-of-cycle step that picks the next
// clip.
#pragma once

#include <cstdint>

#include "match/match_state.h"

// Action classes that other code tests by number.
enum ActionClassValue : std::int16_t {
  ACTION_IDLE = 0,
  ACTION_DOUBLE_STEP_RUN = 1,
  ACTION_JOG = 2,
  ACTION_RUN_TO_TARGET = 3,
  ACTION_DRIBBLE = 4,
  ACTION_BALL_ON_FOOT = 5,
  ACTION_IN_PLACE = 6,
  ACTION_CELEBRATION = 7,
  ACTION_FALL = 9,
  ACTION_GET_UP = 10,
  ACTION_TACKLE = 11,
  ACTION_KICK_AT_FEET = 12,
  ACTION_KICK_AT_CONTACT = 13,
  ACTION_KICK_FROM_START = 14,
  ACTION_CLASS_15 = 15,
  ACTION_HEADER = 16,
  ACTION_VOLLEY = 17,
  ACTION_SLIDE = 18,
  ACTION_HURDLE = 19,
  ACTION_WALL = 20,
  ACTION_CLASS_21 = 21,
  ACTION_CLASS_22 = 22,
  ACTION_INJURED = 23,
  ACTION_OTHER = 24,
};

inline constexpr std::int32_t kNoPrediction = -1;

// A clip is at its end in the tick whose step would finish its cycle.
inline bool ClipEndsThisTick(const PlayerRecord& player) {
  return player.clip_clock + player.clock_step >= 4096;
}

void SetPlayerAnimation(PlayerRecord& player, std::int32_t clip);
void StepPlayerAnimation(PlayerRecord& player, std::int32_t first_tick,
                         std::int32_t prediction_index);
void ApplyRootMotion(PlayerRecord& player);
// 1 when the ball was placed on the frame's ball point. Mode 0 lets the ball
// go once the clip's contact time is reached.
std::int32_t GetBallOffsetFromFoot(PlayerRecord& player, std::int32_t mode);
std::int16_t TicksToTarget(const PlayerRecord& player);
void UpdateKickingFootMirror(PlayerRecord& player);
