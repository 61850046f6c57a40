#include "match/open_play.h"

#include <cstdlib>
#include <initializer_list>

#include "match/ball.h"
#include "match/geometry.h"
#include "match/human_control.h"
#include "match/kicks.h"
#include "match/match_codes.h"
#include "match/pitch_dimensions.h"
#include "match/player_animation.h"
#include "match/player_movement.h"
#include "match/restart_positions.h"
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
  return TrueLength(a.x - b.x, a.z - b.z);
}

bool SamePlace(const Point3& a, const Point3& b) { return a.x == b.x && a.z == b.z; }

// Where `point` lies from a player facing (facing_cos, facing_sin).
RelativeDirection DirectionOf(const PlayerRecord& a, const Point3& point) {
  const std::int32_t dx = point.x - a.position.x;
  const std::int32_t dz = point.z - a.position.z;
  const std::int32_t d = TrueLength(dx, dz);
  if (d == 0) return {};
  // The unit vector is kept in 16 bits, as the facing is.
  const std::int32_t ux = static_cast<std::int16_t>((dx * 4096) / d);
  const std::int32_t uz = static_cast<std::int16_t>((dz * 4096) / d);
  return {.forward = ((a.facing_cos * ux) >> 12) + ((-(uz * a.facing_sin)) >> 12),
          .side = ((uz * a.facing_cos) >> 12) + ((ux * a.facing_sin) >> 12)};
}

bool IsTeamChaser(const PlayerRecord& player) {
  return IsTeam(player.team) && Match.BallChasers[player.team] == &player;
}

bool RunsTowardsTarget(const PlayerRecord& player) {
  return player.action_class == ACTION_JOG || player.action_class == ACTION_RUN_TO_TARGET;
}

// The classes in which a marker down the chain decides with the man he marks.
bool IsFreeToFollow(const PlayerRecord& player) {
  return player.action_class == ACTION_IDLE || RunsTowardsTarget(player);
}

// The forwards: they hold a line, spread across and are the men picked up.
bool IsForwardRole(std::int32_t role) { return IsOneOf(role, 9, 11, 13, 14); }
// The players who pick up a forward near them when the other side has the ball.
bool IsCoveringRole(std::int32_t role) { return (role >= 1 && role <= 7) || role == 10; }

constexpr std::int16_t kLinePlayerRole = 13;
constexpr std::int16_t kLineDefenderRole = 5;
constexpr std::int16_t kCentreCoverRole = 7;

// The prediction the formation follows: where the ball will be in a second.
constexpr std::int32_t kFormationLookAhead = 23;
constexpr std::int32_t kMarkingGap = 768;
constexpr std::int32_t kAttackingShift = 1280;
constexpr std::int32_t kDefensiveLine = 4925;
constexpr std::int32_t kGoalSideBall = 6304;
constexpr std::int32_t kGoalSideFloor = 3152;
constexpr std::int32_t kSpreadReach = 4096;
constexpr std::int32_t kSpreadWidth = 8192;
constexpr std::int32_t kSupportRadius = 6144;
constexpr std::int32_t kTouchMargin = 256;
constexpr std::int32_t kLineAhead = 7680;
constexpr std::int32_t kLineEndMargin = 2560;
constexpr std::int32_t kLineSideOffset = 1024;

// The tactic choice: forward-minded, normal, or sitting deep.
constexpr std::int16_t kTacticAttacking = 1;
constexpr std::int16_t kTacticDefensive = -1;
// The marking word: how near a forward must come to be picked up.
struct MarkingReach {
  std::uint16_t word;
  std::int32_t reach;
};
constexpr MarkingReach kMarkingReaches[] = {{0, 2048}, {1, 1024}};

// A pitch coordinate as -4096..4096 from one end to the other. A pitch of no
// size gives 0, its centre.
std::int32_t AcrossPitch(std::int32_t coordinate, std::int32_t size) {
  if (size == 0) return 0;
  return coordinate * 8192 / size - 4096;
}

std::int32_t Clamp(std::int32_t v, std::int32_t low, std::int32_t high) {
  if (v < low) return low;
  if (v > high) return high;
  return v;
}

const PlayerRecord* LinePlayerOf(std::int32_t team) {
  return IsTeam(team) ? Match.OffsideLinePlayer[team] : nullptr;
}

// Where a marker stands: a step goal-side of his man, drawn towards the
// middle as the ball goes wide.
void StandByMan(PlayerRecord& player, const PlayerRecord& man, const Point3& predicted) {
  const std::int32_t goal_side = player.team == 1 ? -kMarkingGap : kMarkingGap;
  player.formation.x = Word(man.position.x + goal_side);
  player.formation.z = Word(man.position.z + ((Pitch.PitchCentreZ - predicted.z) >> 3));
}

void ReleaseMark(PlayerRecord& player) {
  PlayerRecord* man = player.marks;
  if (!man || man == player.assigned_mark) return;
  if (man->marked_by == &player) man->marked_by = nullptr;
  player.marks = nullptr;
}

// The nearest opponent a covering player may pick up, or null.
PlayerRecord* ManToPickUp(PlayerRecord& player) {
  UpdateNearestPlayers(player, 2);
  // Team 1's opponents are the records of the first half, team 0's those of
  // the second.
  const std::int32_t index = player.team == 1 ? player.nearest_team0 : player.nearest_team1;
  const std::int32_t distance =
      player.team == 1 ? player.nearest_team0_distance : player.nearest_team1_distance;
  if (index < 0 || index >= kMatchRecordCount) return nullptr;
  const std::uint16_t word = TeamManMarking(CurrentSettings(), player.team);
  bool near_enough = false;
  for (const MarkingReach& row : kMarkingReaches) {
    if (row.word == word && distance <= row.reach) near_enough = true;
  }
  if (!near_enough) return nullptr;
  PlayerRecord& man = Match.MatchPlayers[index];
  if (man.team == player.team || !IsForwardRole(man.role)) return nullptr;
  if (man.assigned_marker || player.assigned_mark) return nullptr;
  if (man.marked_by && man.marked_by != &player) return nullptr;
  return &man;
}

// Without a man to pick up the covering player keeps between the ball and
// his goal.
void StayGoalSide(PlayerRecord& player) {
  const std::int32_t ball_x = Ball.BallState.position.x;
  std::int16_t& x = player.formation.x;
  if (player.team == 1) {
    if (x <= ball_x) return;
    if (ball_x >= kGoalSideBall) {
      x = Word(ball_x >> 1);
    } else if (ball_x >= kGoalSideFloor) {
      x = Word(kGoalSideFloor);
    } else {
      x = Word(ball_x);
    }
  } else {
    if (x >= ball_x) return;
    // Team 0 takes one and a half times the ball's x, as the game always has,
    // though its goal is at the far end.
    const std::int32_t deep = ball_x * 3 / 2;
    const std::int32_t limit = Pitch.PitchLength - kGoalSideFloor;
    x = Word(deep <= limit ? deep : limit);
  }
}

void PickUpOrCover(PlayerRecord& player, const Point3& predicted) {
  PlayerRecord* man = ManToPickUp(player);
  if (man) {
    if (player.marks != man) ReleaseMark(player);
    player.marks = man;
    man->marked_by = &player;
    StandByMan(player, *man, predicted);
    return;
  }
  ReleaseMark(player);
  StayGoalSide(player);
}

// A forward stays level with or ahead of the ball while his side has it, and
// spreads across when the holder is out wide near him.
void SupportAttack(PlayerRecord& player) {
  const std::int32_t ball_x = Ball.BallState.position.x;
  if (Match.PossessionTeam == player.team) {
    if (player.team == 1 && player.formation.x < ball_x) player.formation.x = Word(ball_x);
    if (player.team == 0 && player.formation.x > ball_x) player.formation.x = Word(ball_x);
  }
  const PlayerRecord* holder = Match.BallHolder;
  if (!holder || holder == &player || holder->team != player.team || !IsWideOfGoal(*holder)) return;
  const std::int32_t d = OctagonalDistance(player.formation, holder->position);
  if (d > kSpreadReach) return;
  const std::int32_t dz = player.formation.z - holder->position.z;
  player.formation.x = holder->position.x;
  // On the holder's own spot the forward keeps his z: there is no direction
  // to spread along.
  if (d != 0) player.formation.z = Word(holder->position.z + dz * kSpreadWidth / d);
}

// With the ball at a team-mate's feet the player gets out of his way, up the
// pitch and across.
void MakeRoomForHolder(PlayerRecord& player) {
  const PlayerRecord* holder = Match.BallHolder;
  if (!holder || holder == &player) return;
  const std::int32_t dx = player.formation.x - holder->position.x;
  std::int32_t dz = player.formation.z - holder->position.z;
  if (TrueLength(dx, dz) >= kSupportRadius) return;
  const std::int32_t o =
      player.team == 1 ? kSupportRadius - std::abs(dx) : std::abs(dx) - kSupportRadius;
  player.formation.x = Word(player.formation.x + o);
  // Raised to o, whichever way o points, as the game does.
  if (dz < o) dz = o;
  const std::int32_t across = std::abs(dz >> 2);
  if (holder->position.z >= Pitch.PitchCentreZ) {
    player.formation.z = Word(player.formation.z - across);
  } else {
    player.formation.z = Word(player.formation.z + across);
  }
}

}  // namespace

void DecideOpenPlay(PlayerRecord& player) {
  if (player.human) {
    MoveOffBall(player);
    StepPlayerAnimation(player, -1, kNoPrediction);
    return;
  }
  // The player, then the man who marks him, then his marker and so on, so a
  // marker answers his man's move in the same tick. The chain is cut after
  // as many links as there are records, should the marks ever close a ring.
  PlayerRecord* p = &player;
  for (std::int32_t link = 0; link < kMatchRecordCount; ++link) {
    if (IsTeamChaser(*p) && Match.BallHolder != p) return;
    MoveOffBall(*p);
    StepPlayerAnimation(*p, -1, kNoPrediction);
    PlayerRecord* marker = p->marked_by;
    if (!marker) return;
    if (marker->human) {
      MoveOffBall(*marker);
      StepPlayerAnimation(*marker, -1, kNoPrediction);
      return;
    }
    if (!IsFreeToFollow(*marker)) return;
    p = marker;
  }
}

void MoveOffBall(PlayerRecord& player) {
  if (Match.RestartCode != RESTART_NONE) {
    PositionPlayerForRestart(player);
    return;
  }
  if (player.plan_clip != 0) {
    const auto bits = static_cast<std::uint32_t>(player.plan_point_x);
    const Point3 point{Word(static_cast<std::int32_t>(bits & 0xFFFF)),
                       Word(static_cast<std::int32_t>(bits >> 16)), Word(player.plan_point_z)};
    player.formation = point;
    player.target = point;
    return;
  }
  if (IsTeamChaser(player)) {
    SetChaserTarget(player);
    if (RunsTowardsTarget(player)) FaceTarget(player);
    return;
  }
  ChooseFormationPoint(player);
}

void ChooseFormationPoint(PlayerRecord& player) {
  if (player.role == kLinePlayerRole) {
    ChooseLinePoint(player);
    return;
  }
  if (!IsTeam(player.team)) return;
  const Point3 predicted = GetPredictedBall(kFormationLookAhead).position;
  const std::int32_t px = AcrossPitch(predicted.x, Pitch.PitchLength);
  const std::int32_t pz = AcrossPitch(predicted.z, Pitch.PitchWidth);
  const Point3& ball = Ball.BallState.position;
  const std::int32_t team = player.team;
  const bool defending = Match.PossessionTeam != team;
  const MatchSettings& settings = CurrentSettings();

  player.target.x = 0;
  if (Match.StoppageTimer != 0 && team == Match.LastScoringSide && Match.GoalScorer) {
    // The scoring side runs to the scorer.
    player.target.x = Match.GoalScorer->position.x;
    player.target.z = Match.GoalScorer->position.z;
    return;
  }

  if (player.marks) {
    StandByMan(player, *player.marks, predicted);
  } else {
    // The zone extents are amplitudes; the ball's offset from the centre
    // gives them their sign. Mul32: tactics data may hold any 16-bit extent.
    const std::int32_t zone_x = px < 0 ? player.zone_x_low : player.zone_x_high;
    const std::int32_t zone_z = pz < 1 ? player.zone_z_low : player.zone_z_high;
    player.formation.x = Word(player.home.x + (Mul32(zone_x, px) >> 12));
    player.formation.z = Word(player.home.z + (Mul32(zone_z, pz) >> 12));
  }

  const std::int16_t tactic = settings.TacticChoice[team];
  if (tactic == kTacticAttacking && !player.marks) {
    player.formation.x = Word(player.formation.x + (team == 1 ? kAttackingShift : -kAttackingShift));
  } else if (tactic == kTacticDefensive) {
    // Sitting deep: a point beyond the line is pulled half-way back to it.
    if (team == 1 && player.formation.x < kDefensiveLine) {
      player.formation.x = Word(player.formation.x + ((kDefensiveLine - player.formation.x) >> 1));
    }
    const std::int32_t line = Pitch.PitchLength - kDefensiveLine;
    if (team == 0 && player.formation.x > line) {
      player.formation.x = Word(player.formation.x - ((player.formation.x - line) >> 1));
    }
  }

  // Never beyond the other side's last defender.
  if (const PlayerRecord* line = LinePlayerOf(1 - team)) {
    if (team == 1 && player.formation.x > line->position.x) player.formation.x = line->position.x;
    if (team == 0 && player.formation.x < line->position.x) player.formation.x = line->position.x;
  }

  if (IsCoveringRole(player.role) && defending && !player.assigned_mark) {
    PickUpOrCover(player, predicted);
  } else {
    // Out of cover, or with his side on the ball: an open-play mark is let go.
    ReleaseMark(player);
  }

  if (IsForwardRole(player.role)) SupportAttack(player);
  if (player.role == kLineDefenderRole && defending) AlignWithOffsideLine(player);
  if (player.role == kCentreCoverRole && defending) {
    player.formation.z =
        Word(Pitch.PitchCentreZ + (((ball.z - Pitch.PitchCentreZ) * 7) >> 3));
  }
  if (Match.KickFlag == team + 1) MakeRoomForHolder(player);

  player.formation.x =
      Word(Clamp(player.formation.x, kTouchMargin, Pitch.PitchLength - kTouchMargin));
  player.formation.z =
      Word(Clamp(player.formation.z, kTouchMargin, Pitch.PitchWidth - kTouchMargin));
  // Half-way there: the point moves on at every decision.
  player.target.x = Word(player.position.x + ((player.formation.x - player.position.x) >> 1));
  player.target.z = Word(player.position.z + ((player.formation.z - player.position.z) >> 1));
}

void ChooseLinePoint(PlayerRecord& player) {
  if (!IsTeam(player.team)) return;
  const Point3& ball = Ball.BallState.position;
  const std::int32_t length = Pitch.PitchLength;
  const std::int32_t centre_x = Pitch.PitchCentreX;
  const PlayerRecord* other_line = LinePlayerOf(1 - player.team);
  std::int32_t x = 0;
  if (player.team == 1) {
    if (Match.PossessionTeam == player.team) {
      x = ball.x + kLineAhead;
    } else {
      // Drawn from the centre towards the far end as the ball goes forward.
      const std::int32_t share = length != 0 ? ball.x * 4096 / length : 0;
      x = ((share * centre_x) >> 12) + centre_x;
    }
    if (other_line && x > other_line->position.x) x = other_line->position.x;
    if (x > length - kLineEndMargin) x = length - kLineEndMargin;
  } else {
    if (Match.PossessionTeam == player.team) {
      x = ball.x - kLineAhead;
    } else {
      const std::int32_t share = length != 0 ? (length - ball.x) * 4096 / length : 0;
      x = centre_x - ((share * centre_x) >> 12);
    }
    if (other_line && x < other_line->position.x) x = other_line->position.x;
    if (x < kLineEndMargin) x = kLineEndMargin;
  }
  player.target.x = Word(x);
  // The far side of the centre from the ball.
  player.target.z = Word(ball.z - Pitch.PitchCentreZ < 1 ? Pitch.PitchCentreZ + kLineSideOffset
                                                          : Pitch.PitchCentreZ - kLineSideOffset);
}

void AlignWithOffsideLine(PlayerRecord& player) {
  const PlayerRecord* line = LinePlayerOf(player.team);
  if (line && line != &player) player.formation.x = line->position.x;
}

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
