// The stand-in for what players do at the ball and how restarts are taken,
// until those come in: shared by the engine's golden period and its
// benchmark, so both play the same match.
#pragma once

#include <cstdint>

#include "match/ball.h"
#include "match/geometry.h"
#include "match/kick_direction.h"
#include "match/kicks.h"
#include "match/match_codes.h"
#include "match/match_setup.h"
#include "match/match_state.h"
#include "match/pitch_dimensions.h"

inline constexpr int kRestartWait = 25;

inline PlayerRecord* NearestOutfieldPlayerToBall() {
  PlayerRecord* nearest = nullptr;
  std::int32_t best = 0x7FFFFFFF;
  for (int k = 0; k < Match.PlayerCount; ++k) {
    PlayerRecord& p = Match.MatchPlayers[k];
    if (!p.active || k == 0 || k == Match.TeamBStart) continue;
    const std::int32_t d = OctagonalDistance(p.position, Ball.BallState.position);
    if (d < best) {
      best = d;
      nearest = &p;
    }
  }
  return nearest;
}

inline std::int16_t Clamp16(std::int32_t v, std::int32_t low, std::int32_t high) {
  return static_cast<std::int16_t>(v < low ? low : v > high ? high : v);
}

// The ball at the kicker's feet, the kicker facing the goal he attacks, with
// no receiver chosen yet (the choice of a kick is not built).
inline void GiveBallTo(PlayerRecord& kicker) {
  BallStateRecord& ball = Ball.BallState;
  ball.position = {kicker.position.x, 0, kicker.position.z};
  ball.previous_position = ball.position;
  ball.velocity_x = ball.velocity_y = ball.velocity_z = 0;
  Match.BallHolder = &kicker;
  Match.KickFlag = static_cast<std::int16_t>(kicker.team + 1);
  Match.PossessionTeam = static_cast<std::int16_t>(kicker.team);
  kicker.partner = nullptr;
  const std::int16_t goal_x = kicker.team == 0 ? 0 : Pitch.PitchLength;
  FacePoint(kicker, {goal_x, 0, Pitch.PitchCentreZ});
}

// Kick n of the run: the nearest outfield player gets the ball at his feet
// and plays one of seven kicks in turn.
inline void ScriptedExecutorKick(int n) {
  PlayerRecord* kicker = NearestOutfieldPlayerToBall();
  if (!kicker) return;
  GiveBallTo(*kicker);
  switch (n % 7) {
    case 0:
      FindBestTarget(*kicker, 2048, 2048, 12000, 1, 1024);
      PassToTarget(*kicker, 256, 1);
      break;
    case 1: ShootAtGoal(*kicker); break;
    case 2: PlayLongPassForward(*kicker); break;
    case 3: KickToSpot(*kicker, (n / 7) % 4); break;
    case 4: PlayCross(*kicker, 0, 0); break;
    case 5: KickAlongFacing(*kicker, 682); break;
    default: PlayLoftedKick(*kicker, n & 1, (n >> 1) & 1); break;
  }
}

// A restart is taken where it was given; a kick-off from the centre spot.
inline void TakePendingRestart() {
  BallStateRecord& ball = Ball.BallState;
  ball.position = {Clamp16(Match.RestartSpot.x, 256, Pitch.PitchLength - 256), 0,
                   Clamp16(Match.RestartSpot.z, 256, Pitch.PitchWidth - 256)};
  if (IsRestartOfEitherTeam(Match.RestartCode, RESTART_KICK_OFF))
    ball.position = {Pitch.PitchCentreX, 0, Pitch.PitchCentreZ};
  ball.previous_position = ball.position;
  ball.velocity_x = ball.velocity_y = ball.velocity_z = 0;
  Match.RestartCode = RESTART_NONE;
  Match.KickFlag = 0;
  Match.BallHolder = nullptr;
}

// Counts the ticks a restart has been pending outside a stoppage and takes
// it after 25; returns the new count.
inline int TakeRestartLeftPending(int pending) {
  const bool waiting = Match.RestartCode != RESTART_NONE && Match.StoppageTimer == 0 &&
                       Match.RestartCode != kMatchStartRestart;
  pending = waiting ? pending + 1 : 0;
  if (pending <= kRestartWait) return pending;
  TakePendingRestart();
  return 0;
}
