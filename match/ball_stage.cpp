#include "match/ball_stage.h"

#include <cmath>
#include <cstdlib>

#include "match/ball.h"
#include "match/geometry.h"
#include "match/goals.h"
#include "match/keeper_saves.h"
#include "match/kicks.h"
#include "match/match_codes.h"
#include "match/match_random.h"
#include "match/officials.h"
#include "match/pitch_dimensions.h"
#include "match/player_animation.h"
#include "match/player_movement.h"
#include "match/presentation_hooks.h"
#include "match/restart_positions.h"
#include "match/restarts.h"
#include "match/shoot_out.h"
#include "records/match_settings.h"

namespace {

// Commentary.
constexpr std::int32_t kRemarkPostHit = 54;
constexpr std::int32_t kRemarkCrossbarHit = 55;
constexpr std::int32_t kRemarkAdvantage = 11;
constexpr std::int32_t kRemarkOffenderDown = 27;
constexpr std::int32_t kRemarkFreeKickGiven = 12;

// The practice target: a ball lower than this, passing within this distance
// of its centre, hits it.
constexpr std::int32_t kTargetReach = 350;
constexpr std::int32_t kTargetHeight = 550;
// The target swings harder the faster the ball is beyond this speed.
constexpr std::int32_t kTargetSwingSpeed = 95744;
constexpr float kTargetSwingPerSpeed = 1.0f / 70000.0f;
constexpr float kTargetSwingLimit = 0.2f;

// A wall player turns away a ball this close (octagonal distance).
constexpr std::int32_t kWallReach = 128;
// Velocity per unit of the ball's offset from the wall player.
constexpr std::int32_t kWallRebound = 128;

// The touch-line throw-in spot stays this far from the corner flags.
constexpr std::int32_t kThrowInCornerGap = 256;

// Beyond this distance past a line the ball comes back.
constexpr std::int32_t kOuterBound = 1536;

// The fall judgement: while the fall player's clock is in this window, and
// with an opponent nearer than kFallWitnessReach.
constexpr std::int32_t kFallClockFrom = 512;
constexpr std::int32_t kFallClockTo = 1536;
constexpr std::int32_t kFallWitnessReach = 1536;

// A practice free kick in a penalty area is taken this far from the goal.
constexpr std::int32_t kPracticeKickDistance = 5000;

std::int32_t SignOf(std::int64_t v) { return (v > 0) - (v < 0); }

// The side a foul kind gives the free kick to: kinds 1 and 3 team 0, 2 and 4
// team 1; -1 for any other kind.
std::int32_t FouledTeam(std::int32_t kind) {
  if (kind == 1 || kind == 3) return 0;
  if (kind == 2 || kind == 4) return 1;
  return -1;
}

// The ball crossed the practice target's plane this tick: a hit sends it back
// mirrored about the target and swings the target.
void StrikePracticeTarget() {
  BallStateRecord& ball = Ball.BallState;
  const PracticeTargetBlock& target = PracticeTarget;
  const Point3 centre{target.centre_x, 0, target.centre_z};
  const std::int32_t nx = target.facing_x;
  const std::int32_t nz = target.facing_z;
  // 64-bit sums: only their signs are read, and they are exact.
  const auto side_of = [&](const Point3& p) {
    return SignOf(static_cast<std::int64_t>(p.x - centre.x) * nx +
                  static_cast<std::int64_t>(p.z - centre.z) * nz);
  };
  if (side_of(ball.position) == side_of(ball.previous_position)) return;

  const std::int32_t dx = ball.position.x - ball.previous_position.x;
  const std::int32_t dz = ball.position.z - ball.previous_position.z;
  const std::int32_t moved = TrueLength(dx, dz);
  if (moved == 0) return;
  const PlaneVector u{(dx * 4096) / moved, (dz * 4096) / moved};
  const std::int32_t facing_length = TrueLength(nx, nz);
  if (facing_length == 0) return;
  const PlaneVector e{(-nx * 4096) / facing_length, (-nz * 4096) / facing_length};
  const Point3 crossing = IntersectPath(ball.previous_position, centre, u, e);
  if (OctagonalDistance(crossing, centre) >= kTargetReach || ball.position.y >= kTargetHeight)
    return;

  ball.position.x = crossing.x;
  ball.position.z = crossing.z;
  // Mirror the direction about the target's line.
  const PlaneVector along{-e.z, e.x};
  const std::int32_t p = (Mul32(u.x, along.x) + Mul32(u.z, along.z)) >> 12;
  const PlaneVector r{(Mul32(2 * p, along.x) >> 12) - u.x, (Mul32(2 * p, along.z) >> 12) - u.z};
  const std::int32_t speed = TrueLength(ball.velocity_x >> 8, ball.velocity_z >> 8);
  if (speed == 0) {
    ball.velocity_x = -ball.velocity_x;
    ball.velocity_z = -ball.velocity_z;
  } else {
    ball.velocity_x = (Mul32(r.x, speed) >> 4) & ~0xFF;
    ball.velocity_z = (Mul32(r.z, speed) >> 4) & ~0xFF;
  }
  IntegrateBallPosition();

  float strength =
      static_cast<float>(static_cast<std::int64_t>(Ball.ball_speed) - kTargetSwingSpeed) *
      kTargetSwingPerSpeed;
  if (strength < 0.0f) strength = 0.0f;
  if (strength > kTargetSwingLimit) strength = kTargetSwingLimit;
  MatchPresentation.KickSwingingObject(strength);
}

// The first defensive-wall player of the side without the ball that the ball
// runs into turns it straight away from himself.
void DeflectOffWall() {
  BallStateRecord& ball = Ball.BallState;
  const std::int32_t dx = ball.position.x - ball.previous_position.x;
  const std::int32_t dz = ball.position.z - ball.previous_position.z;
  const std::int32_t moved = OctagonalLength(dx, dz);
  for (std::int32_t i = 0; i < Match.PlayerCount && i < kMatchRecordCount; ++i) {
    PlayerRecord& player = Match.MatchPlayers[i];
    if (!player.active || player.action_class != ACTION_WALL) continue;
    if (player.team == Match.PossessionTeam) continue;
    if (OctagonalDistance(ball.position, player.position) >= kWallReach) continue;
    if (ball.position.y >= player.height_scale / 8) continue;
    if (moved == 0) continue;
    const std::int32_t px = player.position.x - ball.previous_position.x;
    const std::int32_t pz = player.position.z - ball.previous_position.z;
    // Which wall player the ball meets is decided by this value exactly as
    // the game has always computed it, read as an unsigned 16-bit number; a
    // truer geometric test would turn other shots away. The product wraps at
    // 32 bits as the machine's does.
    const auto closeness = static_cast<std::uint16_t>((Mul32(pz - px, dx) >> 12) / moved);
    if (closeness >= 256) continue;
    ball.velocity_x = -px * kWallRebound;
    ball.velocity_z = -pz * kWallRebound;
    ball.position = ball.previous_position;
    Match.PossessionTeam = static_cast<std::int16_t>(player.team);
    return;
  }
}

bool StrictlyOnPitch(const Point3& p) {
  return p.x > 0 && p.x < Pitch.PitchLength && p.z > 0 && p.z < Pitch.PitchWidth;
}

// The thrown ball: open play once it is on the pitch; a throw that stops
// outside goes to the other side.
void WatchReleasedThrow() {
  const BallStateRecord& ball = Ball.BallState;
  if (StrictlyOnPitch(ball.position)) {
    Match.RestartCode = RESTART_NONE;
    return;
  }
  if (ball.velocity_x != 0 || ball.velocity_z != 0) return;
  std::int32_t code = Match.GivenRestartCode;
  if (code == RESTART_THROW_IN) {
    code = RestartForTeam(RESTART_THROW_IN, 1);
  } else if (code == RestartForTeam(RESTART_THROW_IN, 1)) {
    code = RESTART_THROW_IN;
  }
  SetUpRestart(code);
}

// A player who went down near an opponent: the referee gives the opponent
// the foul, or judges the fall a dive.
void JudgeFall(PlayerRecord& fallen) {
  UpdateNearestPlayers(fallen, 2);
  if (fallen.team != 0 && fallen.team != 1) return;
  const std::int32_t index = fallen.team == 0 ? fallen.nearest_team1 : fallen.nearest_team0;
  const std::int32_t distance =
      fallen.team == 0 ? fallen.nearest_team1_distance : fallen.nearest_team0_distance;
  if (index < 0 || index >= kMatchRecordCount) return;
  Match.FoulingPlayer = &Match.MatchPlayers[index];
  FoulState.FoulPlacePlayer = &fallen;
  if (distance < kFallWitnessReach) {
    const std::int32_t r = NextRandom();
    const std::int32_t threshold = CurrentSettings().RefereeFoulRate * 16 +
                                   2 * ((((kFallWitnessReach - distance) * 4096) / 6) >> 8);
    if (r < threshold) Match.FoulingPlayer = &fallen;
  }
  FoulState.FoulKind = Match.FoulingPlayer->team == 1 ? 1 : 2;
  Match.RestartSpot = Match.FoulingPlayer->position;
}

void RefereeLooksAtFall() {
  PlayerRecord* fallen = Match.ForcedCardPlayer;
  if (!CurrentSettings().MatchOption0 || Match.RestartCode != RESTART_NONE || !fallen) return;
  if (fallen->clip_clock <= kFallClockFrom || fallen->clip_clock >= kFallClockTo) return;
  if (FoulState.FoulKind == FOUL_NONE) {
    JudgeFall(*fallen);
  } else {
    ProcessFoul();
  }
}

void GiveThrowIn() {
  const Point3& ball = Ball.BallState.position;
  std::int32_t x = ball.x;
  if (x < kThrowInCornerGap) x = kThrowInCornerGap;
  if (x > Pitch.PitchLength - kThrowInCornerGap) x = Pitch.PitchLength - kThrowInCornerGap;
  Match.RestartSpot = {static_cast<std::int16_t>(x), 0, ball.z};
  const std::int32_t team = Match.PossessionTeam == 1 ? 0 : 1;
  ++Match.TeamThrowIns[team];
  SetUpRestart(RestartForTeam(RESTART_THROW_IN, team));
  Match.KickFlag = 0;
}

// A ball far beyond a line comes back at half its speed.
void KeepWithinBounds(std::int16_t& position, std::int32_t& velocity, std::int32_t line) {
  if (position >= -kOuterBound && position <= line + kOuterBound) return;
  position = static_cast<std::int16_t>(position - velocity / 256);
  velocity = (-velocity) >> 1;
}

// A practice free kick from where the ball lies; from inside a penalty area
// it is moved back out along the line from the goal.
void SetUpPracticeFreeKick() {
  const Point3 ball = Ball.BallState.position;
  Match.RestartSpot = ball;
  std::int32_t goal_x = -1;
  if (IsInPenaltyArea(ball, 1)) {
    goal_x = 0;
  } else if (IsInPenaltyArea(ball, 0)) {
    goal_x = Pitch.PitchLength;
  }
  if (goal_x >= 0) {
    const std::int32_t dx = ball.x - goal_x;
    const std::int32_t dz = ball.z - Pitch.PitchCentreZ;
    const std::int32_t d = OctagonalLength(dx, dz);
    if (d != 0) {
      const std::int32_t along = (std::abs(dx) * kPracticeKickDistance) / d;
      Match.RestartSpot.x = static_cast<std::int16_t>(goal_x == 0 ? along : goal_x - along);
      Match.RestartSpot.z =
          static_cast<std::int16_t>(Pitch.PitchCentreZ + (dz * kPracticeKickDistance) / d);
    }
  }
  SetUpRestart(RESTART_FREE_KICK);
}

void AdvantagePlayed() {
  MatchPresentation.SayEvent(kRemarkAdvantage, 2, 0);
  if (Match.FoulingPlayer && Match.FoulingPlayer->action_class == ACTION_FALL)
    MatchPresentation.SayEvent(kRemarkOffenderDown, 2, 0);
  FoulState.FoulKind = FOUL_NONE;
}

void CountFoul(PlayerRecord& offender) {
  if (PlayerMatchStatsRow* row = StatsRowOf(offender)) ++row->fouls;
}

// A direct free kick, or inside the area a penalty, for `team`.
void AwardDirectFoul(PlayerRecord& offender, std::int32_t team, bool in_area) {
  if (in_area) {
    if (RefereeDecidesCard(offender, 1)) BookPlayer(offender);
    AwardPenalty(team);
    return;
  }
  if (RefereeDecidesCard(offender, 0)) BookPlayer(offender);
  SetUpRestart(RestartForTeam(RESTART_FREE_KICK, team));
  CountFoul(offender);
  ++Match.TeamMatchStats[team][TEAM_STAT_FREE_KICK_FOULS];
}

void AwardIndirectFoul(PlayerRecord& offender, std::int32_t team) {
  SetUpRestart(RestartForTeam(RESTART_INDIRECT_FREE_KICK, team));
  ++Match.TeamMatchStats[team][TEAM_STAT_FREE_KICK_FOULS];
  CountFoul(offender);
}

}  // namespace

void UpdateBall() {
  const MatchSettings& settings = CurrentSettings();
  BallStateRecord& ball = Ball.BallState;
  if (Match.KickFlag != 0) {
    Ball.steer_count = 0;
    Kicks.PassToPoint = 0;
  }
  if (Goals.PostHit) {
    MatchPresentation.SayEvent(kRemarkPostHit, 2, 0);
    Goals.PostHit = 0;
  }
  if (Goals.CrossbarHit) {
    MatchPresentation.SayEvent(kRemarkCrossbarHit, 2, 0);
    Goals.CrossbarHit = 0;
  }

  StepBall(1);

  if (Match.KickFlag == 0) {
    if ((settings.MatchFlags & MATCH_PRACTICE) &&
        (Match.RestartCode == RESTART_FREE_KICK || Match.EndSceneTimer > 0))
      StrikePracticeTarget();
    DeflectOffWall();
  }

  if (Match.PeriodCode != PERIOD_SHOOT_OUT) {
    if (Match.RestartCode == RESTART_THROW_RELEASED) WatchReleasedThrow();
    if (FoulState.FoulKind != FOUL_NONE) UpdateFoulAdvantage();
    RefereeLooksAtFall();
    if (ball.position.x < 0 || ball.position.x > Pitch.PitchLength) {
      CheckGoalScored();
    } else {
      Goals.GoalMouthState = 0;
    }
    if ((ball.position.z < 0 || ball.position.z > Pitch.PitchWidth) &&
        Match.RestartCode == RESTART_NONE)
      GiveThrowIn();
  } else {
    CheckShootOutGoal();
  }

  KeepWithinBounds(ball.position.x, ball.velocity_x, Pitch.PitchLength);
  KeepWithinBounds(ball.position.z, ball.velocity_z, Pitch.PitchWidth);
}

void UpdateFoulAdvantage() {
  const std::int32_t kind = FoulState.FoulKind;
  if (kind == FOUL_PRACTICE_FREE_KICK && (CurrentSettings().MatchFlags & MATCH_PRACTICE_FREE_KICKS)) {
    SetUpPracticeFreeKick();
    return;
  }
  if (FoulState.AdvantageTimer != 0) {
    --FoulState.AdvantageTimer;
    if (AdvantageHolds(kind)) {
      AdvantagePlayed();
      return;
    }
    if (FoulState.AdvantageTimer != 0) {
      ProcessFoul();
      return;
    }
  }
  if (AdvantageHolds(kind)) {
    AdvantagePlayed();
  } else {
    MatchPresentation.SayEvent(kRemarkFreeKickGiven, 2, 0);
    ProcessFoul();
  }
}

void ProcessFoul() {
  PlayerRecord* offender = Match.FoulingPlayer;
  PlayerRecord* place = FoulState.FoulPlacePlayer;
  if (!offender || !place) return;
  const std::int32_t kind = FoulState.FoulKind;
  // The area the fouled side attacks: team 0 attacks the goal at x = 0.
  const bool in_area = IsInPenaltyArea(place->position, FouledTeam(kind) == 0 ? 1 : 0);
  CheckAdvantageEnd(kind, in_area ? 1 : 0);
  if (FoulState.AdvantageTimer != 0) return;
  switch (kind) {
    case 1:
      AwardDirectFoul(*offender, 0, in_area);
      break;
    case 2:
      AwardDirectFoul(*offender, 1, in_area);
      break;
    case 3:
      AwardIndirectFoul(*offender, 0);
      break;
    case 4:
      AwardIndirectFoul(*offender, 1);
      break;
    default:
      break;
  }
  FoulState.FoulKind = FOUL_NONE;
}

std::int32_t AdvantageHolds(std::int32_t kind) {
  const std::int32_t fouled_team = FouledTeam(kind);
  if (fouled_team < 0) return 0;
  if (Match.KickFlag == fouled_team + 1) return 1;
  if (Match.KickFlag == (1 - fouled_team) + 1) {
    // The other side has the ball: the referee may stop waiting.
    if ((NextRandom() & 511) > CurrentSettings().RefereeStrictness + 128)
      FoulState.AdvantageTimer = 0;
  }
  return 0;
}

void CheckAdvantageEnd(std::int32_t kind, std::int32_t in_area) {
  if (!Match.FoulingPlayer) return;
  if (Match.FoulingPlayer == Match.ForcedCardPlayer) {
    // The foul is the fall itself: there is no advantage to wait for.
    FoulState.AdvantageTimer = 0;
  } else if (in_area) {
    // In the area the referee decides at even odds each time he looks. The
    // strictness bound is the game's own and holds for every strictness the
    // settings offer; kept so, with the draw taken only under it.
    if (256 - CurrentSettings().RefereeStrictness < 511 && (NextRandom() & 1) != 0)
      FoulState.AdvantageTimer = 0;
  } else {
    // The other side has won the ball.
    const std::int32_t fouled_team = FouledTeam(kind);
    if (fouled_team >= 0 && Match.KickFlag == (1 - fouled_team) + 1) FoulState.AdvantageTimer = 0;
  }
}
