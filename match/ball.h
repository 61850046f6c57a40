// The ball: its position and velocity, spin and aftertouch, the physics step,
// the step that keeps a held ball on its holder, the kick velocity formula,
// and the 25-tick prediction ring that computer players plan their runs by.
// Integer arithmetic throughout; the few square roots, logarithms and angles
// are taken in double precision and truncated, as every peer must.
#pragma once

#include <cstdint>

#include "match/match_state.h"

struct BallStateRecord {
  Point3 position;
  std::int16_t position_pad = 0;
  std::int32_t velocity_x = 0;  // units per tick with 8 fraction bits
  std::int32_t velocity_y = 0;
  std::int32_t velocity_z = 0;
  std::int32_t fourth_word = 0;  // travels with the velocity
  Point3 previous_position;
  std::int16_t previous_pad = 0;
};

inline constexpr int kPredictionTicks = 25;
inline constexpr std::int16_t kNoAftertouch = 26;

struct BallPredictionEntry {
  Point3 position;
  std::int16_t pad = 0;
  std::int32_t unused[2] = {};
  std::int32_t velocity_x = 0;
  std::int32_t velocity_y = 0;
  std::int32_t velocity_z = 0;
  std::int32_t fourth_word = 0;
};

// What the prediction saves and restores around its steps.
struct SavedBallState {
  std::int16_t KickFlag = 0;
  PlayerRecord* BallHolder = nullptr;
  Point3 position;
  std::int16_t position_pad = 0;
  std::int32_t velocity[4] = {};
  std::int32_t spin[3] = {};
  std::int32_t friction_impulse[3] = {};
  std::int32_t roll_impulse = 0;
  std::int32_t roll_rate = 0;
  std::int32_t roll_angle = 0;
  std::int16_t aftertouch_tick = 0;
};

struct BallBlock {
  BallStateRecord BallState;

  // Spin.
  std::int32_t roll_rate = 0;
  std::int32_t roll_impulse = 0;
  std::int32_t roll_angle = 0;
  std::int32_t spin[3] = {};
  std::int32_t friction_impulse[3] = {};
  std::int32_t ball_speed = 0;  // horizontal, 8 fraction bits

  // Aftertouch.
  std::int16_t aftertouch_tick = kNoAftertouch;
  PlayerRecord* LastStriker = nullptr;
  std::int16_t bend_sign = 0;
  std::int32_t last_steer_x = 0;
  std::int32_t last_steer_z = 0;
  std::int16_t steer_count = 0;
  std::int32_t curl = 0;  // an angle; 0 = none

  // Flight tuning, set by the match and period set-up.
  std::int32_t BallRadius = 10;
  std::int32_t SpinTransfer = 2048;
  std::int32_t AirDrag = 120;
  std::int32_t GroundDrag = 210;
  std::int32_t Lift = 64;
  std::int32_t Gravity = 2048;
  std::int32_t Restitution = 2580;
  std::int32_t BounceFriction = 4000;
  std::int32_t RestHeight = 32;
  std::int32_t RestVerticalSpeed = 100;
  std::int32_t BallLiftConstant = 40;
  std::int16_t Wind[2] = {};  // x, z

  // The touch counters a kick clears.
  std::int16_t touch_counters[3] = {};
  std::uint16_t touch_flag = 0;

  // Prediction.
  BallPredictionEntry BallPrediction[kPredictionTicks];
  std::int32_t prediction_head = 0;
  std::uint16_t prediction_mode = 0;
  SavedBallState saved;
};
inline BallBlock Ball;

// out[0] the horizontal speed, out[1] the vertical; out[2], out[3] no value.
void ComputeKickVelocity(std::int32_t out[4], std::int32_t power, std::int32_t angle,
                         std::int32_t spread);
void StepBall(std::int32_t aftertouch);
void StepBallPhysics(std::int32_t aftertouch);
void ApplyBallDragAndSpin();
void ApplyAftertouch();
void IntegrateBallPosition();
void ClearBallSpin();
void StopBall();
void ResetBallTouchState(std::int32_t sound, std::int32_t effect);
void SetPitchConditionConstants();
void SaveBallState();
void RestoreBallState();
void PredictBallPath();
inline const BallPredictionEntry& GetPredictedBall(std::int32_t n) {
  std::int32_t slot = (Ball.prediction_head + n) % kPredictionTicks;
  if (slot < 0) slot += kPredictionTicks;
  return Ball.BallPrediction[slot];
}
std::int32_t FindInterceptSlot(const PlayerRecord& player, std::int32_t* out_slot);
