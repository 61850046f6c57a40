// The goalkeepers: what each decides to do next, holding and releasing the
// ball, walking on, and the smother; and the goalkeepers' shared words.
#pragma once

#include <cstdint>

#include "match/match_state.h"

// The goalkeepers' words of one match, cleared at match set-up.
struct KeeperDecisionsBlock {
  // Per team: the keeper has committed to a save for the current shot; while
  // set he does not start another.
  std::int32_t KeeperCommitted[2] = {};
  std::int32_t KeeperHoldTicks = 0;  // ticks the keeper has held the ball
  // 1 once a keeper's touch was counted for the current shot.
  std::int32_t ParryRegistered = 0;
  // A one-off velocity (x, z) for the keeper's next step.
  std::int16_t KeeperVelocityOverride[2] = {};
  // The ball where the last successful contact test met it.
  Point3 KeeperSavePoint;
  // Per team: the prediction index of the crossing (then the ticks to it),
  // two further words, and the step-out flag.
  std::int16_t KeeperSavePlans[2][4] = {};
  // The keeper's sideways distance from the ball's path.
  std::int32_t KeeperLateralGap = 0;
  // The ball's distance from the goal of the keeper being stepped.
  std::int32_t BallGoalDistance = 0;
};
inline KeeperDecisionsBlock KeeperDecisions;

// Decides and starts the keeper's next clip: `skip_frames` > 0 starts it
// that many frames in; with `may_intercept` and a prediction index (-1 none)
// he may go for the predicted ball.
void ChooseGoalkeeperAction(PlayerRecord& keeper, std::int32_t skip_frames,
                            std::int32_t may_intercept, std::int32_t ticks_ahead,
                            std::int32_t prediction_index);
// The keeper's clip at restarts and idle moments.
std::int16_t ChooseKeeperRestartClip(PlayerRecord& keeper);
// Run, back-pedal, side-step or stance toward his target.
std::int16_t ChooseKeeperMoveClip(PlayerRecord& keeper, const Point3& look_point);
// The fallback when nothing else was chosen.
void ChooseKeeperNextClip(PlayerRecord& keeper, std::int32_t allow_move, std::int16_t* clip_out);
// The clip after a dive or a gathering clip ends, and its foot flag.
std::int16_t ChooseReleaseClip(PlayerRecord& keeper, std::uint16_t* foot_out);
// Throw, roll or kick by the distance to the target.
std::int16_t ChooseKickOutClip(PlayerRecord& keeper, const Point3& target, std::int32_t* delay_out,
                               std::int32_t forced);
// The keeper holds the ball: the keeper-ball restart.
void StartKeeperBall(PlayerRecord& keeper);
// The keeper's velocity for his clip (a pending override first).
void SetKeeperVelocity(PlayerRecord& keeper, std::int16_t clip);
// The keeper's step while the teams walk out and at a period's end.
void WalkKeeperOn(PlayerRecord& keeper);
// The sliding smother.
void SmotherStep(PlayerRecord& keeper, std::int32_t range);
void KnockOverNearby(PlayerRecord& keeper);
