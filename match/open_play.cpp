#include "match/open_play.h"

#include <cmath>

#include "match/ball.h"
#include "match/clip_choice.h"
#include "match/geometry.h"
#include "match/kicks.h"
#include "match/match_codes.h"
#include "match/player_animation.h"
#include "match/player_movement.h"
#include "records/match_settings.h"

namespace {

constexpr std::int16_t kRunClip = 41;
constexpr std::int16_t kJogClip = 64;
constexpr std::int16_t kStandClip = 154;
constexpr std::int16_t kShortRunClip = 173;
constexpr std::int16_t kTurnClip = 68;
constexpr std::int16_t kHalfTurnClip = 66;
constexpr std::int16_t kTurnRoundClip = 67;

std::int32_t TrueDistance(const Point3& a, const Point3& b) {
  const double dx = a.x - b.x;
  const double dz = a.z - b.z;
  return static_cast<std::int32_t>(std::sqrt(dx * dx + dz * dz));
}

bool SamePlace(const Point3& a, const Point3& b) { return a.x == b.x && a.z == b.z; }

// Where `point` lies from a player facing (facing_cos, facing_sin).
RelativeDirection DirectionOf(const PlayerRecord& a, const Point3& point) {
  const std::int32_t dx = point.x - a.position.x;
  const std::int32_t dz = point.z - a.position.z;
  const auto d = static_cast<std::int32_t>(
      std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dz) * dz));
  if (d == 0) return {};
  // The unit vector is kept in 16 bits, as the facing is.
  const std::int32_t ux = static_cast<std::int16_t>((dx * 4096) / d);
  const std::int32_t uz = static_cast<std::int16_t>((dz * 4096) / d);
  return {.forward = ((a.facing_cos * ux) >> 12) + ((-(uz * a.facing_sin)) >> 12),
          .side = ((uz * a.facing_cos) >> 12) + ((ux * a.facing_sin) >> 12)};
}

bool IsChaser(const PlayerRecord* player) {
  return player && (Match.BallChasers[0] == player || Match.BallChasers[1] == player);
}

}  // namespace

// Least form until open play off the ball comes in: the chaser goes for the
// ball and everyone else makes for his home position.
void DecideOpenPlay(PlayerRecord& player) {
  const bool chaser = (player.team == 0 || player.team == 1) &&
                      Match.BallChasers[player.team] == &player;
  if (chaser) {
    SetChaserTarget(player);
  } else {
    player.target = player.home;
  }
  StepPlayerAnimation(player, -1, kNoPrediction);
}

// Least form until the interceptions, the opportunistic tackles and the duel
// come in: the receivers take their step and the chasers run.
void UpdateBallChasers() {
  const PlayerRecord* injured = Match.PlayerToReplace;
  if (injured && injured->active && Match.IncidentState == 2 && IsChaser(injured)) return;
  if (Match.PassReceiver && !IsChaser(Match.PassReceiver)) StepBallChaser(*Match.PassReceiver);
  const std::int32_t teams = (CurrentSettings().MatchFlags & MATCH_PRACTICE) ? 1 : 2;
  for (std::int32_t team = 0; team < teams; ++team) {
    PlayerRecord* chaser = Match.BallChasers[team];
    if (!chaser) continue;
    if (chaser == Match.PassReceiver || chaser == Match.AlternateReceiver) {
      StepBallChaser(*chaser);
    } else if (!chaser->human) {
      RunChaser(*chaser);
    }
  }
}

// Least form until the chaser's challenges come in: he runs at his target
// and his clip is stepped.
void RunChaser(PlayerRecord& chaser) {
  if (IsGoalkeeperRecord(chaser)) return;
  SetChaserTarget(chaser);
  if (chaser.action_class == ACTION_JOG || chaser.action_class == ACTION_RUN_TO_TARGET) {
    FaceTarget(chaser);
  }
  StepPlayerAnimation(chaser, -1, kNoPrediction);
}

// Least forms until the positional rules and the duel come in.
void MoveOffBall(PlayerRecord&) {}
void ChooseFormationPoint(PlayerRecord&) {}
void ChooseLinePoint(PlayerRecord&) {}
void AlignWithOffsideLine(PlayerRecord&) {}
void AnticipateInterception(PlayerRecord&, PlayerRecord&) {}
void TryOpportunisticTackle(PlayerRecord&) {}
void UpdateChaserDuel(PlayerRecord*, PlayerRecord*, std::int32_t) {}
void TryDuelTackle(PlayerRecord&, PlayerRecord&, std::int32_t, std::int32_t, std::int32_t) {}
std::int32_t CompareChallenge(PlayerRecord&, PlayerRecord&, std::int32_t) { return 0; }
void PushPlayersApart(PlayerRecord&, PlayerRecord&, std::int32_t, std::int32_t) {}
void DodgeChallenge(PlayerRecord&, PlayerRecord&, std::int16_t, std::int32_t) {}

std::int16_t ChooseApproachClip(PlayerRecord& player, const Point3& point) {
  if (SamePlace(point, Ball.BallState.position) || SamePlace(point, Kicks.PassTarget) ||
      &player == Match.PassReceiver || &player == Match.AlternateReceiver) {
    return kRunClip;
  }
  if (player.countdown != 0) return kShortRunClip;
  if (player.human && Match.RestartCode == RESTART_NONE) return kRunClip;
  const bool cycle_goes_on = player.clip_clock < 4096 - player.clock_step;
  if (cycle_goes_on && (player.action_class == ACTION_IDLE || player.action_class == ACTION_JOG ||
                        player.action_class == ACTION_RUN_TO_TARGET)) {
    return player.clip;
  }
  if (SamePlace(point, player.position)) return kRunClip;

  const std::int32_t to_target = TrueDistance(player.target, player.position);
  if (to_target < player.speed) return kStandClip;
  player.mirrored = 0;
  const RelativeDirection direction = DirectionOf(player, point);
  if (direction.forward > 0) return to_target < 257 ? kJogClip : kRunClip;
  // Behind him: he turns on the foot of that side.
  player.mirrored = direction.side > 0 ? 1 : 0;
  if (direction.forward > -1914) return kTurnClip;
  if (direction.forward > -3350) {
    player.mirrored ^= 1;
    return kHalfTurnClip;
  }
  return kTurnRoundClip;
}

RelativeDirection GetRelativeDirection(const PlayerRecord& a, const PlayerRecord& b) {
  return DirectionOf(a, b.position);
}
