#include "match/keeper_positioning.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "match/animation_clips.h"
#include "match/ball.h"
#include "match/geometry.h"
#include "match/keeper_decisions.h"
#include "match/keeper_saves.h"
#include "match/match_codes.h"
#include "match/open_play.h"
#include "match/pitch_dimensions.h"
#include "match/player_animation.h"
#include "match/restart_positions.h"
#include "match/substitutions.h"
#include "records/match_settings.h"

namespace {

constexpr std::int32_t kFullCycle = 4096;
constexpr std::int32_t kNoShotLine = -32000;
constexpr std::int32_t kFarthestOffset = 32000;

// A dive's root motion may carry the keeper this far behind a goal line.
constexpr std::int32_t kDiveOverrun = 256;
constexpr std::int32_t kRootMotionRunDistance = 26;
// His formation point stays this far in front of his goal line.
constexpr std::int32_t kGoalLineGap = 256;
// From this far out, with the ball held, he just keeps his line.
constexpr std::int32_t kKeepLineDistance = 8668;
// At a corner he stands this far towards the far post.
constexpr std::int32_t kCornerShift = 768;
// The nearest of the ball's corners of the pitch narrow his line.
constexpr std::int32_t kNearPostZone = 3072;
// The deepest a keeper comes off his line towards a far ball.
constexpr std::int32_t kDepthLimit = -2364;
constexpr std::int32_t kHandsReach = 1024;
// Within this of his target a penalty keeper stops.
constexpr std::int32_t kPenaltyArrival = 32;
// Where the two keepers stand once a shoot-out is decided: either side of
// the centre spot.
constexpr std::int32_t kShootOutDecidedGap = 512;
constexpr std::int16_t kBackPedalClip = 67;

bool IsDiveClass(std::int32_t cls) {
  return IsOneOf(cls, ACTION_KICK_FROM_START, ACTION_CLASS_15, ACTION_CLASS_21);
}

bool HoldsBall(const PlayerRecord& keeper) {
  return Match.KickFlag != 0 && Match.BallHolder == &keeper;
}

bool TeamSubstituting(std::int32_t team) {
  return IsTeam(team) && Match.SubstitutionState[team] >= 2;
}

const AnimationClip& RecordOf(const PlayerRecord& player) {
  return player.clip_record ? *player.clip_record : ClipRecordFor(player.clip);
}

PlayerRecord* KeeperRecord(std::int32_t index) {
  if (index < 0 || index >= kMatchRecordCount) return nullptr;
  return &Match.MatchPlayers[index];
}

std::int32_t RecordIndexOf(const PlayerRecord& player) {
  return static_cast<std::int32_t>(&player - Match.MatchPlayers);
}

// The centre of the goal the keeper keeps.
Point3 GoalCentreOf(const PlayerRecord& keeper) {
  return {keeper.team == 0 ? Pitch.PitchLength : std::int16_t{0}, 0, Pitch.PitchCentreZ};
}

Point3 CentreSpot() { return {Pitch.PitchCentreX, 0, Pitch.PitchCentreZ}; }

void StepClock(PlayerRecord& keeper) {
  keeper.clip_clock = (keeper.clip_clock + keeper.clock_step) & (kFullCycle - 1);
}

void ClearSavePlan(std::int32_t team) {
  if (!IsTeam(team)) return;
  for (int w = 0; w < 3; ++w) KeeperDecisions.KeeperSavePlans[team][w] = -1;
}

void MoveBy(Point3& point, const Point3& velocity) {
  point.x = Word(point.x + velocity.x);
  point.y = Word(point.y + velocity.y);
  point.z = Word(point.z + velocity.z);
}

bool IsMoving(const PlayerRecord& keeper) {
  return keeper.velocity.x != 0 || keeper.velocity.y != 0 || keeper.velocity.z != 0;
}

// The keeper with the ball in his hands counts the ticks he holds it: one
// count a tick, however many keepers are stepped.
void CountHoldingTick(const PlayerRecord& keeper) {
  if (HoldsBall(keeper)) ++KeeperDecisions.KeeperHoldTicks;
}

// At a keeper ball the keeper keeps the ball in his hands.
void HoldKeeperBall(PlayerRecord& keeper) {
  if (Match.RestartCode == RESTART_KEEPER_BALL && keeper.team == 0) {
    Match.BallHolder = &keeper;
    Match.KickFlag = 1;
  } else if (Match.RestartCode == RestartForTeam(RESTART_KEEPER_BALL, 1) && keeper.team == 1) {
    Match.BallHolder = &keeper;
    Match.KickFlag = 2;
  }
}

// A dive's root motion must not carry the keeper far behind his goal line:
// the origin and position are shifted back by what the clip's current
// frame would overrun.
void KeepDiveOnPitch(PlayerRecord& keeper) {
  const AnimationClip& clip = RecordOf(keeper);
  if (!(clip.flags & CLIP_ROOT_MOTION) || clip.run_distance <= kRootMotionRunDistance) return;
  if (!clip.frames || clip.frame_count <= 0) return;
  const std::int32_t clock = keeper.clip_clock < 4095 ? keeper.clip_clock : 4095;
  std::int32_t index = (clock * clip.frame_count) >> 12;
  if (index < 0) index = 0;
  if (index >= clip.frame_count) index = clip.frame_count - 1;
  const MotionFrame& frame = clip.frames[index];
  const std::int32_t along = Mul32(frame.root_x, keeper.facing_cos) >> 12;
  const std::int32_t across = Mul32(frame.root_z, keeper.facing_sin) >> 12;
  const std::int32_t x = keeper.origin.x + along + (keeper.mirrored ? -across : across);
  std::int32_t excess = 0;
  if (x < -kDiveOverrun) excess = x + kDiveOverrun;
  if (x > Pitch.PitchLength + kDiveOverrun) excess = x - (Pitch.PitchLength + kDiveOverrun);
  keeper.origin.x = Word(keeper.origin.x - excess);
  keeper.position.x = Word(keeper.position.x - excess);
}

// Team 0 defends the goal at x = PitchLength, team 1 the goal at x = 0: a
// team's deepest player is the one nearest its own goal line.
void FindExtremesOfTeam(std::int32_t team) {
  const std::int32_t keeper_record = team == 0 ? 0 : Match.TeamBStart;
  const std::int32_t first = keeper_record + 1;
  const std::int32_t end = team == 0 ? Match.TeamBStart : Match.PlayerCount;
  if (keeper_record < 0 || keeper_record >= kMatchRecordCount) return;
  PlayerRecord* keeper = &Match.MatchPlayers[keeper_record];
  PlayerRecord* deepest = nullptr;
  PlayerRecord* forwardmost = nullptr;
  // Team 0's depth grows with x, team 1's as x falls.
  const auto depth = [team](const PlayerRecord& player) {
    return team == 0 ? player.position.x : -player.position.x;
  };
  for (std::int32_t k = first; k < end && k < kMatchRecordCount; ++k) {
    if (k < 0) continue;
    PlayerRecord& player = Match.MatchPlayers[k];
    if (player.active != 1) continue;
    if (!deepest || depth(player) > depth(*deepest)) deepest = &player;
    if (!forwardmost || depth(player) < depth(*forwardmost)) forwardmost = &player;
  }
  // With no outfield player on the pitch both name the keeper.
  Match.OffsideLinePlayer[team] = deepest ? deepest : keeper;
  Match.ForwardmostPlayer[team] = forwardmost ? forwardmost : keeper;
}

// The facing at the end of a keeper's step, by the restart in force.
void FaceAtSetPiece(PlayerRecord& keeper) {
  if (IsOneOf(keeper.action_class, ACTION_GET_UP, ACTION_KICK_FROM_START, ACTION_CLASS_15,
              ACTION_HEADER, ACTION_VOLLEY, ACTION_SLIDE, ACTION_CLASS_21)) {
    return;
  }
  if (!TeamSubstituting(keeper.team)) {
    keeper.formation = keeper.position;
    keeper.target = keeper.position;
    FacePoint(keeper, CentreSpot());
  } else {
    FacePoint(keeper, keeper.target);
  }
}

bool BeingSubstituted(const PlayerRecord& keeper) {
  return IsTeam(keeper.team) && Match.SubstitutionState[keeper.team] == SUB_RUNNING &&
         Match.LeavingPlayerIndex[keeper.team] == RecordIndexOf(keeper);
}

void FaceInPlay(PlayerRecord& keeper) {
  const std::int16_t code = Match.RestartCode;
  if (!IsOneOf(keeper.action_class, ACTION_GET_UP, ACTION_KICK_AT_FEET, ACTION_KICK_FROM_START,
               ACTION_CLASS_15, ACTION_HEADER, ACTION_VOLLEY, ACTION_SLIDE, ACTION_CLASS_21)) {
    keeper.target = keeper.formation;
    FacePoint(keeper, keeper.formation);
    SetKeeperVelocity(keeper, keeper.clip);
    if (code == RESTART_MATCH_START) PositionPlayerForRestart(keeper);
  }
  if (BeingSubstituted(keeper) || keeper.clip == kBackPedalClip) return;
  const bool keeper_ball = IsRestartOfEitherTeam(code, RESTART_KEEPER_BALL);
  if (HoldsBall(keeper)) {
    FacePoint(keeper, keeper_ball ? keeper.target : CentreSpot());
  } else if (code == RESTART_NONE || keeper_ball) {
    FacePoint(keeper, Ball.BallState.position);
  } else {
    FacePoint(keeper, Match.RestartSpot);
  }
}

void FaceAfterStep(PlayerRecord& keeper) {
  const std::int16_t code = Match.RestartCode;
  const bool set_piece = (code >= RESTART_FREE_KICK && code <= RESTART_AFTER_GOAL) ||
                         (code >= RestartForTeam(RESTART_FREE_KICK, 1) &&
                          code <= RestartForTeam(RESTART_AFTER_GOAL, 1));
  if (set_piece) {
    FaceAtSetPiece(keeper);
  } else if (IsRestartOfEitherTeam(code, RESTART_KEEPER_BALL)) {
    if (!HoldsBall(keeper)) {
      FaceAtSetPiece(keeper);
    } else if (!keeper.human && !IsOneOf(keeper.action_class, ACTION_GET_UP, ACTION_KICK_FROM_START,
                                         ACTION_CLASS_15, ACTION_CLASS_21)) {
      FacePoint(keeper, CentreSpot());
    }
  } else {
    FaceInPlay(keeper);
  }
}

void StepAtRestart(PlayerRecord& keeper, const Point3& goal) {
  const std::int16_t code = Match.RestartCode;
  const bool substituting = TeamSubstituting(keeper.team);
  switch (code) {
    case RESTART_CORNER:
    case RestartForTeam(RESTART_CORNER, 1):
      // Towards the post away from the corner.
      if (!substituting) {
        keeper.formation.x = goal.x;
        keeper.formation.z = Word(Match.RestartSpot.z < Pitch.PitchCentreZ
                                      ? Pitch.PitchCentreZ + kCornerShift
                                      : Pitch.PitchCentreZ - kCornerShift);
      }
      ChooseGoalkeeperAction(keeper, 0, 0, kNoPrediction, kNoPrediction);
      break;
    case RESTART_FREE_KICK:
    case RESTART_INDIRECT_FREE_KICK:
    case RESTART_PENALTY:
    case RestartForTeam(RESTART_FREE_KICK, 1):
    case RestartForTeam(RESTART_INDIRECT_FREE_KICK, 1):
    case RestartForTeam(RESTART_PENALTY, 1):
      if (!substituting) keeper.formation = goal;
      ChooseGoalkeeperAction(keeper, 0, 0, kNoPrediction, kNoPrediction);
      break;
    case RESTART_AFTER_GOAL:
    case RestartForTeam(RESTART_AFTER_GOAL, 1):
      keeper.position = keeper.origin;
      keeper.formation = keeper.origin;
      ChooseGoalkeeperAction(keeper, 0, 0, kNoPrediction, kNoPrediction);
      break;
    case RESTART_PERIOD_OVER:
      // The keepers walk off at the end of a period before this is asked.
      ChooseGoalkeeperAction(keeper, 0, 0, kNoPrediction, kNoPrediction);
      break;
    default: KeeperPositioning(keeper, goal); break;
  }
}

}  // namespace

void UpdateGoalkeepers() {
  PlayerRecord* keepers[2] = {KeeperRecord(0), KeeperRecord(Match.TeamBStart)};
  for (PlayerRecord* keeper : keepers) {
    if (keeper) keeper->plan_stepped = 0;
  }
  FindTeamExtremes();
  for (PlayerRecord* keeper : keepers) {
    // A keeper not on the pitch is not stepped, as an outfield player is not.
    if (!keeper || !keeper->active) continue;
    // Refreshed each tick as every player's is: his arrival is judged by it.
    keeper->speed = Word(OctagonalLength(keeper->velocity.x, keeper->velocity.z));
    const std::int32_t index = RecordIndexOf(*keeper);
    if (Match.PenaltyTimer > 0) {
      UpdatePenaltyKeeper(index);
    } else if (Match.RestartCode == RESTART_MATCH_START) {
      if (keeper->position.z >= 0 && keeper->position.z <= Pitch.PitchWidth) {
        UpdateGoalkeeper(index);
      } else {
        WalkKeeperOn(*keeper);
      }
    } else if (Match.RestartCode == RESTART_PERIOD_OVER) {
      WalkKeeperOn(*keeper);
    } else if (Match.PeriodCode == PERIOD_SHOOT_OUT || Match.PeriodCode == PERIOD_SHOOT_OUT_OVER) {
      UpdatePenaltyKeeper(index);
    } else {
      UpdateGoalkeeper(index);
    }
  }
}

void FindTeamExtremes() {
  FindExtremesOfTeam(0);
  FindExtremesOfTeam(1);
}

void UpdateGoalkeeper(std::int32_t keeper_index) {
  PlayerRecord* record = KeeperRecord(keeper_index);
  if (!record) return;
  PlayerRecord& keeper = *record;
  const Point3 goal = GoalCentreOf(keeper);

  StepClock(keeper);
  ClearSavePlan(keeper.team);
  if (Match.KickFlag != 0) keeper.plan_clip = 0;
  KeeperDecisions.KeeperLateralGap = ShotLateralOffset(keeper, goal);

  const bool diving = IsDiveClass(keeper.action_class);
  if (OctagonalDistance(keeper.position, keeper.target) <= keeper.speed && !diving &&
      keeper.plan_clip == 0) {
    keeper.position = keeper.target;
    keeper.position.y = 0;
    keeper.origin = keeper.position;
    keeper.velocity.x = 0;
    keeper.velocity.z = 0;
  } else if (IsMoving(keeper)) {
    MoveBy(keeper.position, keeper.velocity);
  }
  if (diving) {
    KeepDiveOnPitch(keeper);
    MoveBy(keeper.origin, keeper.velocity);
  }

  if (keeper.plan_run_ticks > 0) {
    --keeper.plan_run_ticks;
  } else if (keeper.plan_wait_ticks > 0) {
    --keeper.plan_wait_ticks;
  }

  const std::int16_t code = Match.RestartCode;
  if (code != RESTART_NONE) {
    if (Match.RestartTaker == &keeper) {
      // The set-piece taker's own step plays him; a clip queued for him
      // starts when his clip ends.
      if (keeper.queued_clip != 0 && ClipEndsThisTick(keeper)) {
        SetPlayerAnimation(keeper, keeper.queued_clip);
      }
      if (!IsRestartOfEitherTeam(code, RESTART_KEEPER_BALL)) {
        // Walking to fetch the ball, he runs where the taker's step turned
        // him, as an outfield taker does; else he would keep the heading his
        // run started with and walk off the pitch.
        if (keeper.action_class == ACTION_JOG || keeper.action_class == ACTION_RUN_TO_TARGET) {
          SetKeeperVelocity(keeper, keeper.clip);
        }
        return;
      }
    }
    StepAtRestart(keeper, goal);
  } else {
    const bool ball_in_his_half = keeper.team == 0
                                      ? Ball.BallState.position.x > Pitch.PitchCentreX
                                      : Ball.BallState.position.x < Pitch.PitchCentreX;
    if (ball_in_his_half) {
      KeeperPositioning(keeper, goal);
    } else {
      keeper.formation = goal;
      keeper.formation.y = 0;
      ChooseGoalkeeperAction(keeper, 0, 1, kNoPrediction, kNoPrediction);
    }
  }

  CountHoldingTick(keeper);
  HoldKeeperBall(keeper);
  if (IsRestartOfEitherTeam(code, RESTART_PENALTY) && IsDiveClass(keeper.action_class) &&
      IsTeam(keeper.team)) {
    KeeperDecisions.KeeperCommitted[keeper.team] = 1;
  }
  FaceAfterStep(keeper);
}

void UpdatePenaltyKeeper(std::int32_t keeper_index) {
  PlayerRecord* record = KeeperRecord(keeper_index);
  if (!record) return;
  PlayerRecord& keeper = *record;
  const std::int32_t team = keeper.team;
  FindExtremesOfTeam(team == 1 ? 1 : 0);
  StepClock(keeper);
  if (IsTeam(team)) {
    ClearSavePlan(team);
    KeeperDecisions.KeeperSavePlans[team][3] = 0;
  }
  // The goal the ball is nearer.
  const Point3 near_goal = {Ball.BallState.position.x > Pitch.PitchCentreX ? Pitch.PitchLength
                                                                          : std::int16_t{0},
                            0, Pitch.PitchCentreZ};
  KeeperDecisions.KeeperLateralGap = ShotLateralOffset(keeper, near_goal);

  const bool diving =
      keeper.action_class == ACTION_KICK_FROM_START || keeper.action_class == ACTION_CLASS_15;
  if (OctagonalDistance(keeper.position, keeper.target) < kPenaltyArrival && !diving) {
    keeper.velocity.x = 0;
    keeper.velocity.z = 0;
  }
  if (IsMoving(keeper)) MoveBy(keeper.position, keeper.velocity);
  if (diving) MoveBy(keeper.origin, keeper.velocity);

  const bool committed = IsTeam(team) && KeeperDecisions.KeeperCommitted[team] != 0;
  const std::int16_t code = Match.RestartCode;
  if (Match.PeriodCode != PERIOD_SHOOT_OUT && Match.PeriodCode != PERIOD_SHOOT_OUT_OVER) {
    if (committed) {
      keeper.position = keeper.origin;
      keeper.formation = keeper.origin;
    } else {
      keeper.formation = GoalCentreOf(keeper);
    }
  } else if (code == RESTART_PENALTY || code == RestartForTeam(RESTART_PENALTY, 1)) {
    // Every shoot-out kick goes at the goal at x = 0: the defending keeper
    // keeps it, the kicking side's keeper waits on the centre spot.
    const std::int32_t defending = code == RESTART_PENALTY ? 1 : 0;
    if (KeeperDecisions.KeeperCommitted[defending] != 0) {
      keeper.formation = keeper.origin;
    } else if (team == defending) {
      keeper.formation = {0, 0, Pitch.PitchCentreZ};
    } else {
      keeper.formation = CentreSpot();
    }
  } else if (code == RESTART_SHOOT_OUT_DECIDED) {
    keeper.formation = {Word(Pitch.PitchCentreX - team * kShootOutDecidedGap + kShootOutDecidedGap / 2),
                        0, Pitch.PitchCentreZ};
  } else {
    keeper.formation = keeper.origin;
  }

  if (keeper.action_class == ACTION_IDLE || keeper.action_class == ACTION_RUN_TO_TARGET) {
    keeper.position = keeper.formation;
    keeper.position.y = 0;
    keeper.origin = keeper.position;
    keeper.target = keeper.position;
  }

  CountHoldingTick(keeper);
  HoldKeeperBall(keeper);
  ChooseGoalkeeperAction(keeper, 0, 1, kNoPrediction, kNoPrediction);
  if (IsTeam(team) && (keeper.action_class == ACTION_KICK_FROM_START ||
                       keeper.action_class == ACTION_CLASS_15)) {
    KeeperDecisions.KeeperCommitted[team] = 1;
  }
  FacePoint(keeper, CentreSpot());
  const bool computer_holding_keeper_ball =
      !keeper.human && HoldsBall(keeper) && IsRestartOfEitherTeam(code, RESTART_KEEPER_BALL);
  if (!computer_holding_keeper_ball) SetKeeperVelocity(keeper, keeper.clip);
}

void KeeperPositioning(PlayerRecord& keeper, const Point3& goal) {
  std::int32_t delay = 0;
  const bool gathering = IsOneOf(keeper.action_class, ACTION_KICK_FROM_START, ACTION_CLASS_15,
                                 ACTION_HEADER, ACTION_VOLLEY, ACTION_CLASS_21);
  if (!gathering) {
    if (keeper.plan_clip != 0) {
      keeper.queued_clip = KeeperClaimBall(keeper, &delay);
      if (keeper.queued_clip == keeper.clip) {
        keeper.formation.x = Word(keeper.plan_point_x);
        keeper.formation.z = Word(keeper.plan_point_z);
        keeper.queued_clip = 0;
      } else {
        keeper.plan_clip = 0;
      }
    } else {
      const Point3& ball = Ball.BallState.position;
      const std::int32_t dx = ball.x - goal.x;
      const std::int32_t dz = ball.z - goal.z;
      const std::int32_t d = TrueLength(dx, dz);
      KeeperDecisions.BallGoalDistance = d;
      if (d >= kKeepLineDistance && Match.KickFlag != 0) {
        ComputeKeeperFormationPoint(&keeper.formation, goal, dx, dz, d, keeper);
      } else {
        keeper.queued_clip = KeeperClaimBall(keeper, &delay);
        if (keeper.queued_clip == keeper.clip) {
          keeper.queued_clip = 0;
          std::int32_t slot = Ball.prediction_head;
          FindInterceptSlot(keeper, &slot);
          if (slot < 0 || slot >= kPredictionTicks) slot = Ball.prediction_head;
          const Point3 entry = Ball.BallPrediction[slot].position;
          const std::int32_t other = keeper.team == 0 ? 1 : 0;
          const std::int32_t to_entry = OctagonalDistance(keeper.position, entry);
          bool comes_out = false;
          if (Match.KickFlag == 0 || !Match.BallHolder) {
            const PlayerRecord* chaser = Match.BallChasers[other];
            comes_out = IsInKeeperArea(entry) &&
                        (!chaser || to_entry < OctagonalDistance(chaser->position, entry));
          } else if (Match.BallHolder->team == other) {
            const PlayerRecord& holder = *Match.BallHolder;
            const PlayerRecord* forward = Match.ForwardmostPlayer[other];
            comes_out = IsInKeeperArea(entry) && GetRelativeDirection(holder, keeper).forward > 0 &&
                        (!forward || OctagonalDistance(keeper.position, holder.position) <=
                                         OctagonalDistance(keeper.position, forward->position));
          }
          if (comes_out) {
            keeper.formation.x = entry.x;
            keeper.formation.z = entry.z;
          } else {
            ComputeKeeperFormationPoint(&keeper.formation, goal, dx, dz, d, keeper);
          }
        }
      }
    }
  }
  // Never on or behind his goal line.
  if (keeper.formation.x >= Pitch.PitchCentreX) {
    if (keeper.formation.x > Pitch.PitchLength - kGoalLineGap) {
      keeper.formation.x = Word(Pitch.PitchLength - kGoalLineGap);
    }
  } else if (keeper.formation.x < kGoalLineGap) {
    keeper.formation.x = kGoalLineGap;
  }
  ChooseGoalkeeperAction(keeper, delay, 1, kNoPrediction, kNoPrediction);
}

void ComputeKeeperFormationPoint(Point3* out, const Point3& goal, std::int32_t dx,
                                 std::int32_t dz, std::int32_t d, PlayerRecord& keeper) {
  if (!out) return;
  const std::int32_t team = keeper.team == 1 ? 1 : 0;
  // The depth setting rides in the low two bits of the team's file index.
  const std::int32_t k = ((TeamRecordOf(CurrentSettings(), team) & 3) + 4) * 1024;
  const std::int32_t ball_x = Ball.BallState.position.x;
  std::int32_t margin = 0;
  if (ball_x < kNearPostZone) {
    margin = ball_x >> 2;
  } else if (ball_x > Pitch.PitchLength - kNearPostZone) {
    margin = (Pitch.PitchLength - ball_x) / 4;
  }
  if (margin < 0) margin = 0;
  std::int64_t fx = dx;
  std::int64_t fz = dz;
  if (d > k && d != 0) {
    std::int32_t e = k - d;
    if (e < kDepthLimit) e = kDepthLimit;
    fx = static_cast<std::int64_t>(dx) * (e + k) / d;
    fz = static_cast<std::int64_t>(dz) * (e + k) / d;
  }
  std::int64_t z = goal.z + fz / 4;
  const std::int32_t low = Match.GoalPosts[team][1] + margin;
  const std::int32_t high = Match.GoalPosts[team][2] - margin;
  if (z < low) z = low;
  if (z > high) z = high;
  out->x = Word(static_cast<std::int32_t>(goal.x + fx / 4));
  out->z = Word(static_cast<std::int32_t>(z));
}

std::int32_t ShotLateralOffset(PlayerRecord& keeper, const Point3& goal) {
  const Point3& ball = Ball.BallState.position;
  if (ball.x < 0 || ball.x > Pitch.PitchLength) return kNoShotLine;
  std::int32_t vx = 0;
  std::int32_t vz = 0;
  if (Match.KickFlag != 0) {
    if (keeper.ball_distance <= kHandsReach || !Match.BallHolder) return kNoShotLine;
    vx = Match.BallHolder->velocity.x;
    vz = Match.BallHolder->velocity.z;
  } else {
    vx = Ball.BallState.velocity_x >> 8;
    vz = Ball.BallState.velocity_z >> 8;
  }
  const bool towards_line = goal.x >= Pitch.PitchCentreX ? vx >= 0 : vx <= 0;
  if (!towards_line) return kNoShotLine;
  std::int64_t t = 0;
  if (TrueLength(vx, vz) > 8 && vx != 0) {
    t = static_cast<std::int64_t>(goal.x - ball.x) * 4096 / vx;
  }
  // A slow ball far out meets the line far off: 64-bit, then held to what
  // the words that take it keep.
  std::int64_t offset = goal.z - (ball.z + ((t * vz) >> 12));
  if (offset > kFarthestOffset) offset = kFarthestOffset;
  if (offset < -kFarthestOffset) offset = -kFarthestOffset;
  return static_cast<std::int32_t>(offset);
}
