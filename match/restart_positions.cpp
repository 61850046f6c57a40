/*
 * Computes where the players and the ball stand at each kind of restart, from kick-off to period
 * over, and reports when the kick may go ahead. PositionPlayerForRestart chooses one player's
 * target by restart code. The per-tick step lets him walk there, while PlacePlayersForRestart puts
 * the whole field in place at once. The shared Match record carries the code, spot, taker and wall
 * members between the functions. For free kicks BuildDefensiveWall has to run first, because the
 * taker's aim and the other players' distance rule read the wall geometry it stores.
 */
#include "match/restart_positions.h"

#include <cstdlib>

#include "match/ball.h"
#include "match/camera_words.h"
#include "match/clip_choice.h"
#include "match/controls/controllers.h"
#include "match/geometry.h"
#include "match/keeper_positioning.h"
#include "match/keeper_saves.h"
#include "match/match_codes.h"
#include "match/match_random.h"
#include "match/match_tick.h"
#include "match/pitch_dimensions.h"
#include "match/player_animation.h"
#include "match/presentation_hooks.h"
#include "match/restarts.h"
#include "match/set_piece_takers.h"
#include "match/stadium_points.h"
#include "records/match_settings.h"

namespace {

constexpr std::int16_t kWalkClip = 41;
constexpr std::int16_t kThrowHoldClip = 25;
constexpr std::int16_t kStandClip = 154;
constexpr std::int16_t kReadyClip = 155;  // stands ready at the ball
constexpr std::int16_t kCornerRunClip = 163;

constexpr std::int32_t kTouchlineMargin = 1280;  // restart targets stay this far inside
constexpr std::int32_t kKeeperGoalLineGap = 512;
constexpr std::int32_t kGoalKickClearance = 712;  // beyond the own penalty area
constexpr std::int32_t kGoalKickPullBack = 2500;
constexpr std::int32_t kFreeKickDistance = 2300;  // the wall and everybody else
constexpr std::int32_t kMarkerGoalSide = 700;
constexpr std::int32_t kOffsideMargin = 1024;
constexpr std::int32_t kOffsideStepBack = 1536;
constexpr std::int32_t kPenaltyAreaGap = 128;
constexpr std::int32_t kPenaltyArcHalfWidth = 1785;
constexpr std::int32_t kPenaltySpotDistance = 2816;
constexpr std::int32_t kShootOutRingRadius = 768;
constexpr std::int32_t kShootOutRingShift = 1024;
// With 22 records the last index, 21, gives an angle of 21 * 186 = 3906.
constexpr std::int32_t kShootOutRingStep = 186;
constexpr std::int32_t kCornerInset = 128;
constexpr std::int32_t kWallArrival = 456;
constexpr std::int32_t kWallRemark = 14;
constexpr std::int32_t kWallRemarkSize = 3;
constexpr std::int16_t kTakerWait = 50;
constexpr std::int32_t kMatchStartTunnelSteps = 10;
constexpr std::uint8_t kStadiumWithoutTunnel = 10;
// Lies outside the 0 to 4095 range of a drawn phase, so a real draw can never be mistaken for this
// marker.
constexpr std::uint16_t kDrawNewPhase = 0xFFFF;

bool InShootOut() {
  return Match.PeriodCode == PERIOD_SHOOT_OUT || Match.PeriodCode == PERIOD_SHOOT_OUT_OVER;
}

bool IsFreeKickCode(std::int32_t code) {
  return IsRestartOfEitherTeam(code, RESTART_FREE_KICK) ||
         IsRestartOfEitherTeam(code, RESTART_INDIRECT_FREE_KICK);
}
// True for the wall members listed in RestartPlayers; empty slots hold null and match nobody.
bool IsRestartPlayer(const PlayerRecord& player) {
  for (const PlayerRecord* member : Match.RestartPlayers) {
    if (member == &player) return true;
  }
  return false;
}

// The side the restart code names.
std::int32_t CodeTeam() {
  // Codes from kSecondTeamRestart up to just below twice that value belong to team 1; everything
  // else, including codes above that band, counts as team 0.
  const std::int32_t code = Match.RestartCode;
  return code >= kSecondTeamRestart && code < 2 * kSecondTeamRestart ? 1 : 0;
}

// The side taking the restart: the taker's, or the one the code names.
std::int32_t KickingTeam() { return Match.RestartTaker ? Match.RestartTaker->team : CodeTeam(); }
std::int32_t Clamp(std::int32_t value, std::int32_t low, std::int32_t high) {
  return value < low ? low : (value > high ? high : value);
}

// Narrows without a range check, so callers must pass values that fit in 16 bits.
std::int16_t To16(std::int32_t value) { return static_cast<std::int16_t>(value); }

// Changes the walking target alone; formation keeps the position as it was computed before the
// margin was applied.
void ClampTargetZ(PlayerRecord& player) {
  player.target.z =
      To16(Clamp(player.target.z, kTouchlineMargin, Pitch.PitchWidth - kTouchlineMargin));
}

// The restart position becomes the target point.
void SetRestartPosition(PlayerRecord& player, std::int32_t x, std::int32_t z) {
  player.formation.x = To16(x);
  player.formation.z = To16(z);
  player.target.x = player.formation.x;
  player.target.z = player.formation.z;
}

// Moves the player at once instead of letting him walk; origin follows so that it agrees with the
// new position.
void PutOnTarget(PlayerRecord& player) {
  player.position = player.target;
  player.origin = player.position;
}

// Sends the keeper to the middle of his own goal, 512 in front of the line. Team 0's goal is the
// one at x = PitchLength.
void ApplyKeeperRule(PlayerRecord& keeper) {
  keeper.target.x =
      To16(keeper.team == 0 ? Pitch.PitchLength - kKeeperGoalLineGap : kKeeperGoalLineGap);
  keeper.target.z = Pitch.PitchCentreZ;
}

// The wall slot of the player sent to the wall line: the one after the
// members, alternating sides.
void PutOnWallLine(std::int32_t* x, std::int32_t* z) {
  const WallGeometryRecord& wall = RestartPositions.WallGeometry;
  // With three members in slots 0, +1 and -1, next is 4 and k is +2, the first free slot. With two
  // members next is 3, which is odd, so k becomes -1. WallSize does not change here, so all
  // players sent to the line for one restart share this slot.
  const std::int32_t next = RestartPositions.WallSize + 1;
  std::int32_t k = next / 2;
  if (next & 1) k = -k;
  *x = wall.centre_x + k * wall.step_x;
  *z = wall.centre_z + k * wall.step_z;
}

bool OffPitch(std::int32_t x, std::int32_t z) {
  return x < 0 || x > Pitch.PitchLength || z < 0 || z > Pitch.PitchWidth;
}

// Keeps the free-kick distance: pushed out to exactly 2300 from the spot,
// or into the wall line when that would leave the pitch.
void KeepFreeKickDistance(std::int32_t* x, std::int32_t* z) {
  const Point3& spot = Match.RestartSpot;
  const std::int32_t dx = *x - spot.x;
  const std::int32_t dz = *z - spot.z;
  // A player standing right on the spot has d = 0 and no direction to be pushed in, so he skips
  // the division and goes to the wall line.
  const std::int32_t d = OctagonalLength(dx, dz);
  if (d > kFreeKickDistance) return;
  if (d != 0) {
    const std::int32_t px = spot.x + dx * kFreeKickDistance / d;
    const std::int32_t pz = spot.z + dz * kFreeKickDistance / d;
    if (!OffPitch(px, pz)) {
      *x = px;
      *z = pz;
      return;
    }
  }
  PutOnWallLine(x, z);
}

// Penalties: out of the area at the kick's end and clear of the arc's band.
void ClearPenaltyArea(PlayerRecord& player, std::int32_t code) {
  const bool near_end = code == RESTART_PENALTY;
  if (!IsInPenaltyArea(player.target, near_end ? 1 : 0)) return;
  player.target.x = To16(near_end ? Match.PenaltyAreaDepth + kPenaltyAreaGap
                                  : Pitch.PitchLength - Match.PenaltyAreaDepth - kPenaltyAreaGap);
  const std::int32_t centre = Pitch.PitchCentreZ;
  if (std::abs(player.target.z - centre) <= kPenaltyArcHalfWidth) {
    // Spreads the moved players by record index: index 8 gives 8 % 6 = 2, so he stands 2 * 128 =
    // 256 further out than the edge of the band. Without the stagger, players with different
    // indices would line up at the same distance.
    const std::int32_t stagger = kPenaltyAreaGap * (player.index % 6);
    player.target.z = To16(player.target.z <= centre ? centre - kPenaltyArcHalfWidth - stagger
                                                     : centre + kPenaltyArcHalfWidth + stagger);
  }
}

// The shoot-out's ring round the centre spot, each team on its side of it.
void StandOnShootOutRing(PlayerRecord& player) {
  const std::int32_t angle = player.index * kShootOutRingStep;
  const std::int32_t shift = player.team == 1 ? kShootOutRingShift : -kShootOutRingShift;
  player.target.z = To16(Pitch.PitchCentreZ + CosOf(angle, kShootOutRingRadius));
  player.target.x = To16(Pitch.PitchCentreX - SinOf(angle, kShootOutRingRadius) + shift);
  player.target.y = 0;
  player.position.y = 0;
  player.origin.y = 0;
}

// Starts from the home position and changes x alone. The kicking side is kept clear of its own
// penalty area, and opponents who would stand in the kicker's half are pulled back.
void PositionForGoalKick(PlayerRecord& player) {
  player.target = player.home;
  const std::int32_t kicking = KickingTeam();
  const std::int32_t centre = Pitch.PitchCentreX;
  if (player.team != kicking) {
    // The kicker's half is his own: team 0 defends x = PitchLength.
    if (player.team == 1 && player.target.x > centre) {
      // The pull is a fixed distance, not a stop at the halfway line: a home 600 past the centre
      // ends 1900 behind it, and one 3000 past it still stays 500 inside the kicker's half.
      player.target.x = To16(player.target.x - kGoalKickPullBack);
    }
    if (player.team == 0 && player.target.x < centre) {
      player.target.x = To16(player.target.x + kGoalKickPullBack);
    }
  } else if (player.team == 1) {
    const std::int32_t least = Match.PenaltyAreaDepth + kGoalKickClearance;
    if (player.target.x < least) player.target.x = To16(least);
  } else {
    const std::int32_t most = Pitch.PitchLength - Match.PenaltyAreaDepth - kGoalKickClearance;
    if (player.target.x > most) player.target.x = To16(most);
  }
}

// Players off the pitch are led ten tunnel steps ahead of where they are now, so the target keeps
// moving in front of them on each call. Once z lies strictly between the touchlines they head for
// their kick-off places. In the stadium without a tunnel the target is left as it was.
void PositionForMatchStart(PlayerRecord& player) {
  if (player.position.z > 0 && player.position.z < Pitch.PitchWidth) {
    player.target = player.kick_off;
    return;
  }
  if (CurrentSettings().Stadium == kStadiumWithoutTunnel) return;
  const std::int32_t sign = (Match.PeriodCode & 1) ? 1 : -1;
  player.target.x =
      To16(player.position.x + sign * kMatchStartTunnelSteps * Stadium.TunnelStep[0]);
  player.target.z =
      To16(player.position.z + sign * kMatchStartTunnelSteps * Stadium.TunnelStep[1]);
}

void PositionForPeriodOver(PlayerRecord& player) {
  std::int32_t x = Stadium.TunnelPoint[0];
  std::int32_t z = Stadium.TunnelPoint[1];
  // In odd-numbered periods the tunnel point is mirrored through the pitch centre on both axes.
  // PositionPlayerForRestart afterwards limits z to the touchline margin, so the final target
  // stays on the pitch side of the touchline.
  if (Match.PeriodCode & 1) {
    x = Pitch.PitchLength - x;
    z = Pitch.PitchWidth - z;
  }
  player.target.x = To16(x);
  player.target.z = To16(z);
}

// The corner taker's spot in each corner, and his run-up aim from it.
struct CornerSpot {
  bool far_end;    // at x = PitchLength
  bool far_side;   // at z = PitchWidth
};
// Indexed by CornerIndex: 0 and 1 are the corners at x = 0, 2 and 3 those at x = PitchLength, and
// the odd ones lie at z = PitchWidth.
constexpr CornerSpot kCornerSpots[4] = {{false, false}, {false, true}, {true, false}, {true, true}};

// A corner index outside 0 to 3 reads as the near side, so the table is never read out of bounds.
bool CornerAtFarSide() {
  const std::int32_t corner = Match.CornerIndex;
  return corner >= 0 && corner < 4 && kCornerSpots[corner].far_side;
}

bool CornerAtFarEnd() {
  const std::int32_t corner = Match.CornerIndex;
  return corner >= 0 && corner < 4 && kCornerSpots[corner].far_end;
}

bool IsDefenderRole(std::int32_t role) { return role == 2 || role == 3 || role == 4; }

// Draws from the match generator on first use and then returns the stored phase. A player's spot
// therefore holds still between calls until ResetRestartSpread puts the marker back.
std::uint16_t PhaseOf(std::uint16_t& phase) {
  if (phase == kDrawNewPhase) phase = static_cast<std::uint16_t>(NextRandom() & 4095);
  return phase;
}

// A wall member's slot: k steps across from the wall's centre.
struct WallSlot {
  std::int32_t k;
  std::int32_t member;  // index in RestartPlayers
};
// Slot k = 0 is the first of RestartPlayers, +1 the second, -1 the third,
// +2 the fourth, -2 the fifth; the members fill the slots from the outside
// in, so that a wall of n members is always RestartPlayers[0..n - 1].
constexpr WallSlot kWallOrder[5] = {{-2, 4}, {2, 3}, {-1, 2}, {1, 1}, {0, 0}};

// The defending team's active outfield players that may stand in the wall,
// from its last record back towards (but never reaching) its keeper.
template <typename Visit>
void ForWallCandidates(std::int32_t defending, bool skip_fouler, Visit visit) {
  const std::int32_t keeper = defending == 0 ? 0 : Match.TeamBStart;
  std::int32_t last = defending == 0 ? Match.TeamBStart - 1 : Match.PlayerCount - 1;
  // PlayerCount may be larger than the record array, so the walk starts no higher than the last
  // real record.
  if (last >= kMatchRecordCount) last = kMatchRecordCount - 1;
  for (std::int32_t k = last; k > keeper && k >= 0; --k) {
    PlayerRecord& player = Match.MatchPlayers[k];
    if (!player.active) continue;
    if (skip_fouler && &player == Match.FoulingPlayer) continue;
    // The visitor returns false to end the walk early, as the wall builder does once its slots are
    // full.
    if (!visit(player)) return;
  }
}

}  // namespace

// During an incident the fouling player is left out of this step altogether. For the others the
// target is refreshed before the animation step, so the step works with the current one.
void StepPlayerAtRestart(PlayerRecord& player) {
  if (Match.IncidentState != 0 && &player == Match.FoulingPlayer) return;
  PositionPlayerForRestart(player);
  StepPlayerAnimation(player, -1, kNoPrediction);
}

void PlacePlayersForRestart() {
  // The ball goes to the spot before any player is placed, because the kick-off taker and the
  // marking players are positioned relative to it.
  BallStateRecord& ball = Ball.BallState;
  ball.position = Match.RestartSpot;
  ball.position.y = 0;
  StopBall();

  PlayerRecord* taker = Match.RestartTaker;
  const bool team0_takes = KickingTeam() == 0;
  const std::int32_t count =
      Match.PlayerCount < kMatchRecordCount ? Match.PlayerCount : kMatchRecordCount;
  // Team 0's restart visits team 1 first, and the other way round; the side
  // visited second is placed against the offside lines the first now makes.
  const std::int32_t first_team_count = Match.TeamPlayerCount[team0_takes ? 1 : 0];
  const std::int16_t stand_clip = team0_takes ? kReadyClip : kStandClip;
  for (std::int32_t visited = 0; visited < count; ++visited) {
    // Counting down from the last record reaches team 1 first, since its records follow team 0's.
    // With 11 a side and team 0 taking, the visits run over records 21 to 11 and then 10 to 0.
    PlayerRecord& player = Match.MatchPlayers[team0_takes ? count - 1 - visited : visited];
    // Comes before the placing so that the clip PlaceRestartTaker picks for the taker replaces
    // this one.
    SetPlayerAnimation(player, stand_clip);
    // Reached when the first side is completely placed: with 11 players in it, on visit 11, before
    // the first player of the second side gets his position.
    if (visited == first_team_count) FindTeamExtremes();
    if (&player == taker) {
      PlaceRestartTaker(player);
    } else if (player.active) {
      PositionPlayerForRestart(player);
      // Wall members keep the target BuildDefensiveWall gave them, so this puts them straight into
      // their slots.
      PutOnTarget(player);
    }
    if (player.active) {
      player.position.y = 0;
      player.origin.y = 0;
    }
  }

  // Waits until after the loop because the receiver's position is final only then. It replaces the
  // direction PlaceRestartTaker gave the thrower; with no receiver he looks straight across the
  // pitch.
  if (taker && IsRestartOfEitherTeam(Match.RestartCode, RESTART_THROW_IN)) {
    const PlayerRecord* receiver = FindRestartReceiver(*taker, 0);
    if (receiver) {
      FacePoint(*taker, receiver->position);
    } else {
      FacePoint(*taker, Point3{taker->position.x, 0, Pitch.PitchCentreZ});
    }
  }

  // Nobody has to walk after a direct placement, so the wall counts as ready without
  // CheckWallReady.
  Match.WallReady = 1;
  Match.BallPlaced = 1;
  if (taker) {
    // Becomes 1 for team 0 and 2 for team 1, replacing the 0 that several cases of
    // PlaceRestartTaker set during the loop.
    Match.KickFlag = To16(taker->team + 1);
    Match.BallHolder = taker;
  }
  // Shortens a long delay to 2 and leaves smaller values alone; IsSetPieceReady normally waits for
  // it to reach 0.
  if (Match.RestartDelay >= 3) Match.RestartDelay = 2;
}

// Sets the target without moving the player. The taker and the wall members are skipped because
// PlaceRestartTaker and BuildDefensiveWall own their targets.
void PositionPlayerForRestart(PlayerRecord& player) {
  if (&player == Match.RestartTaker || IsRestartPlayer(player)) return;
  const std::int32_t code = Match.RestartCode;
  const bool keeper = IsGoalkeeperRecord(player);
  switch (code) {
    case RESTART_KICK_OFF:
    case RESTART_KICK_OFF + kSecondTeamRestart:
      player.target = player.kick_off;
      break;
    case RESTART_GOAL_KICK:
    case RESTART_GOAL_KICK + kSecondTeamRestart:
    case RESTART_KEEPER_BALL:
    case RESTART_KEEPER_BALL + kSecondTeamRestart:
      PositionForGoalKick(player);
      break;
    case RESTART_CORNER:
    case RESTART_CORNER + kSecondTeamRestart:
      if (keeper) {
        ApplyKeeperRule(player);
      } else {
        PositionBySpread(player);
      }
      break;
    case RESTART_PENALTY:
    case RESTART_PENALTY + kSecondTeamRestart:
    case RESTART_SHOOT_OUT_DECIDED:
      // In the shoot-out the ring replaces whatever the tactics chose, and keepers join it too.
      if (!keeper) PositionByTactics(player);
      if (InShootOut()) {
        StandOnShootOutRing(player);
        break;
      }
      // A keeper outside the shoot-out keeps his target, touchlines or not.
      if (keeper) return;
      ClearPenaltyArea(player, code);
      break;
    case RESTART_AFTER_GOAL:
    case RESTART_AFTER_GOAL + kSecondTeamRestart:
      // The scoring side runs to where the scorer is now, so the target follows him from call to
      // call. The other side, or both when no scorer is recorded, keep their earlier targets.
      if (player.team == Match.LastScoringSide && Match.GoalScorer) {
        player.target.x = Match.GoalScorer->position.x;
        player.target.z = Match.GoalScorer->position.z;
      }
      break;
    case RESTART_MATCH_START:
      // The walk-out: the players come from the tunnel off the pitch.
      PositionForMatchStart(player);
      return;
    case RESTART_PERIOD_OVER:
      PositionForPeriodOver(player);
      break;
    default:  // throw-ins, free kicks and anything else
      if (keeper) {
        ApplyKeeperRule(player);
      } else {
        PositionByTactics(player);
      }
      break;
  }
  ClampTargetZ(player);
}

// Puts the taker in place and sets the aim, camera and flags for his kind of restart. Kick-offs,
// throw-ins, corners and penalties finish inside their case; goal kicks and free kicks share the
// run-up steps at the end.
void PlaceRestartTaker(PlayerRecord& taker) {
  taker.target.y = 0;
  const std::int32_t code = Match.RestartCode;
  const Point3& ball = Ball.BallState.position;
  bool common_end = false;
  switch (code) {
    case RESTART_KICK_OFF:
    case RESTART_KICK_OFF + kSecondTeamRestart: {
      Match.BallPlaced = 1;
      SetPlayerAnimation(taker, kStandClip);
      Match.SetPieceCamera = 0;
      Match.ClockStopped = 1;
      Match.KickFlag = 0;
      // Puts the taker 64 on his own side of the ball: team 0 defends the high x end, so it gets
      // the positive offset.
      const std::int32_t dx = code == RESTART_KICK_OFF ? 64 : -64;
      taker.target.x = To16(ball.x + dx);
      taker.target.z = To16(ball.z - 128);
      PutOnTarget(taker);
      break;
    }
    case RESTART_GOAL_KICK:
    case RESTART_GOAL_KICK + kSecondTeamRestart:
      SetPieceTakers.SetPieceKickKind = 0;
      // Aim 0 goes with a kick towards x = 0, the end team 0 attacks, and 2048 with the opposite
      // direction.
      Restarts.RestartAim = code == RESTART_GOAL_KICK ? 0 : 2048;
      common_end = true;
      break;
    case RESTART_THROW_IN:
    case RESTART_THROW_IN + kSecondTeamRestart:
      taker.target = Match.RestartSpot;
      SetPlayerAnimation(taker, kThrowHoldClip);
      PutOnTarget(taker);
      FacePoint(taker, Point3{To16(code == RESTART_THROW_IN ? 0 : Pitch.PitchLength), 0,
                              Pitch.PitchCentreZ});
      break;
    case RESTART_CORNER:
    case RESTART_CORNER + kSecondTeamRestart:
      // The value is 1 only when a controller is assigned to the taker's team.
      Match.SetPieceCamera = FirstControllerOfTeam(taker.team) >= 0 ? 1 : 0;
      SetPlayerAnimation(taker, kCornerRunClip);
      PlaceCornerTaker(taker);
      PutOnTarget(taker);
      break;
    case RESTART_FREE_KICK:
    case RESTART_INDIRECT_FREE_KICK:
    case RESTART_FREE_KICK + kSecondTeamRestart:
    case RESTART_INDIRECT_FREE_KICK + kSecondTeamRestart: {
      const WallGeometryRecord& wall = RestartPositions.WallGeometry;
      // The stored offset runs from the spot towards the goal, so the aim is taken from the wall
      // geometry and not worked out again. A stale record would aim the kick by an earlier
      // restart.
      Restarts.RestartAim = To16(AngleOf(-wall.offset_x, -wall.offset_z));
      Restarts.RestartWait = kTakerWait;
      common_end = true;
      break;
    }
    case RESTART_PENALTY:
    case RESTART_PENALTY + kSecondTeamRestart: {
      Restarts.RestartWait = kTakerWait;
      Match.BallPlaced = 1;
      if (Match.IncidentState == 0) Match.SetPieceCamera = 2;
      SetPlayerAnimation(taker, kStandClip);
      const bool near_end = code == RESTART_PENALTY;
      Restarts.RestartAim = near_end ? 0 : -2047;
      const Point3 spot{To16(near_end ? kPenaltySpotDistance
                                      : Pitch.PitchLength - kPenaltySpotDistance),
                        0, Pitch.PitchCentreZ};
      taker.target = spot;
      // The restart spot moves with the ball, because IsSetPieceReady uses it to tell which end of
      // the pitch must be clear.
      Match.RestartSpot = spot;
      Ball.BallState.position = spot;
      Match.KickFlag = 0;
      Match.ClockStopped = 1;
      PutOnTarget(taker);
      break;
    }
    default:
      break;
  }
  // From here on only goal kicks and free kicks continue; they get a run-up in place of
  // PutOnTarget.
  if (!common_end) return;
  Match.BallPlaced = 1;
  Match.KickFlag = 0;
  StopBall();
  SetRunThroughPoint(taker);
  PlaceAtRunUp(taker);
  SetPlayerAnimation(taker, kReadyClip);
}

// Shifts the player from his home position according to where the restart is, or has him follow
// the man he marks. The offside line, the free-kick distance and the pitch edges then correct the
// result in that order, so a later rule overrides an earlier one.
void PositionByTactics(PlayerRecord& player) {
  const std::int32_t code = Match.RestartCode;
  if (code == RESTART_NONE) return;
  const Point3& spot = Match.RestartSpot;
  // Maps the spot to -4096 at one end and 4096 at the other, with 0 in the middle: three quarters
  // along the pitch gives 6144 - 4096 = 2048.
  std::int32_t fx = spot.x * 8192 / Pitch.PitchLength - 4096;
  const std::int32_t fz = spot.z * 8192 / Pitch.PitchWidth - 4096;
  const std::int32_t kicking = KickingTeam();
  const bool leans = !IsRestartOfEitherTeam(code, RESTART_THROW_IN) &&
                     !IsRestartOfEitherTeam(code, RESTART_GOAL_KICK) &&
                     !IsRestartOfEitherTeam(code, RESTART_KEEPER_BALL);
  // Moves the kicking side towards the goal it attacks by squeezing the range into that half. With
  // fx = -2048, team 1 gets 1024 and team 0 gets -3072. Throw-ins, goal kicks and keeper balls
  // keep the plain value.
  if (leans && player.team == kicking) fx = player.team == 1 ? (fx + 4096) / 2 : (fx - 4096) / 2;

  std::int32_t x = 0;
  std::int32_t z = 0;
  if (player.team != kicking && player.marks) {
    const Point3& marked = player.marks->target;
    // Pulls the marker an eighth of the ball's offset to the other side of the centre: a ball 1600
    // beyond the centre moves him by -200. In x he stands 700 nearer his own goal than the marked
    // player's target.
    z = marked.z + (Pitch.PitchCentreZ - Ball.BallState.position.z) / 8;
    x = marked.x + (player.team == 1 ? -kMarkerGoalSide : kMarkerGoalSide);
  } else {
    // The zone value is the full reach in that direction: fx = -4096 gives home.x - zone_x_low,
    // and fx = 2048 gives half of zone_x_high. The low and high reaches may differ.
    x = player.home.x + (fx < 0 ? player.zone_x_low : player.zone_x_high) * fx / 4096;
    z = player.home.z + (fz < 1 ? player.zone_z_low : player.zone_z_high) * fz / 4096;
  }

  const PlayerRecord* line0 = Match.OffsideLinePlayer[0];
  const PlayerRecord* line1 = Match.OffsideLinePlayer[1];
  // Needs both line players; if either is missing, neither team is limited. With line0 at x =
  // 10000, a team 1 target of 9500 is beyond 8976 and drops to 8464, while 8900 stays. Team 0 is
  // handled the same way in the other direction.
  if (line0 && line1) {
    if (player.team == 1 && x > line0->position.x - kOffsideMargin) {
      x = line0->position.x - kOffsideStepBack;
    } else if (player.team == 0 && x < line1->position.x + kOffsideMargin) {
      x = line1->position.x + kOffsideStepBack;
    }
  }

  if (IsFreeKickCode(code)) KeepFreeKickDistance(&x, &z);

  SetRestartPosition(player, Clamp(x, 0, Pitch.PitchLength), Clamp(z, 0, Pitch.PitchWidth));
}

// Spreads players round the goal area at corners, using home position, role and two stored random
// phases. Players with a man to mark follow the tactics instead.
void PositionBySpread(PlayerRecord& player) {
  if (player.marks) {
    PositionByTactics(player);
    return;
  }
  const std::int32_t hx = player.home.x * 4096 / Pitch.PitchLength;
  const std::int32_t hz = player.home.z * 4096 / Pitch.PitchWidth;
  std::int32_t ax = hx;
  std::int32_t az = hz;
  const bool attacking = player.team == KickingTeam();
  const std::int32_t role = player.role;
  const std::int32_t depth = Match.PenaltyAreaDepth;
  const std::int32_t width = Match.PenaltyAreaWidth;
  if (!attacking) {
    if (IsDefenderRole(role)) {
      // On the goal line beside the posts.
      player.spread_phase_x = 2048;
      player.spread_phase_z = 2048;
      ax = 35;
      az = player.home.z < Pitch.PitchCentreZ ? 1700 : 2400;
    } else if (role == 13) {
      PositionByTactics(player);
      // Keeps the z the tactics chose and moves the player up to the halfway line.
      player.formation.x = Pitch.PitchCentreX;
      player.target.x = Pitch.PitchCentreX;
      return;
    }
  } else {
    if (IsDefenderRole(role)) {
      // The attacking side's defenders stay back on the halfway line, with their width shrunk to
      // the penalty area's depth: hz = 3072 puts one a quarter of that depth from the middle.
      SetRestartPosition(player, Pitch.PitchCentreX,
                         Pitch.PitchCentreZ + (hz - 2048) * depth / 4096);
      return;
    }
    if (role == 6) ax = hx / 2;
    if (role == 5 || role == 10) ax = 2 * hx;
  }

  // Phases of 0 to 4095 scale the value by a half up to almost one and a half. The x phase is
  // drawn before the z phase; swapping these lines would hand the generator's numbers to the other
  // axis.
  const std::int32_t ox = (PhaseOf(player.spread_phase_x) + 2048) * ax / 4096;
  const std::int32_t oz = (PhaseOf(player.spread_phase_z) + 2048) * az / 4096;
  const std::int32_t depth_part = ox * depth / 4096;
  // Subtracting half the width centres the spread on the goal: oz = 2048 gives 0.
  const std::int32_t width_part = oz * width / 4096 - width / 2;
  // These two roles spread round a point on the corner's own side of the pitch, halfway between
  // touchline and centre, instead of in front of the goal.
  if (attacking && (role == 8 || role == 9)) {
    const std::int32_t x = CornerAtFarEnd() ? Pitch.PitchLength - depth_part : depth_part;
    const std::int32_t base_z =
        CornerAtFarSide() ? Pitch.PitchWidth - Pitch.PitchCentreZ / 2 : Pitch.PitchCentreZ / 2;
    SetRestartPosition(player, x, Clamp(base_z + width_part, 512, Pitch.PitchWidth - 512));
    return;
  }
  // Team 0 takes its corners at x = 0, so depth is measured from that goal line, and from the
  // other one for team 1.
  const std::int32_t x =
      Match.RestartCode == RESTART_CORNER ? depth_part : Pitch.PitchLength - depth_part;
  SetRestartPosition(player, x, Pitch.PitchCentreZ + width_part);
}

// Returns 1 when the kick may be taken. At penalties and in the shoot-out it first demands that no
// active outfield player except the taker stands in the keeper area at the kick's end.
std::int32_t IsSetPieceReady() {
  const std::int32_t code = Match.RestartCode;
  const bool penalty = IsRestartOfEitherTeam(code, RESTART_PENALTY);
  if ((penalty || Match.PeriodCode == PERIOD_SHOOT_OUT) && Match.BallPlaced != 0 &&
      Match.RestartTaker) {
    const bool spot_low = Match.RestartSpot.x < Pitch.PitchCentreX;
    const std::int32_t count =
        Match.PlayerCount < kMatchRecordCount ? Match.PlayerCount : kMatchRecordCount;
    for (std::int32_t k = 0; k < count; ++k) {
      const PlayerRecord& player = Match.MatchPlayers[k];
      if (!player.active || &player == Match.RestartTaker || IsGoalkeeperRecord(player)) continue;
      if ((player.position.x < Pitch.PitchCentreX) == spot_low &&
          IsInKeeperArea(player.position)) {
        return 0;
      }
    }
  }
  // A pending substitution on either side holds up every restart except a penalty.
  if (!penalty && (Match.SubstitutionState[0] != 0 || Match.SubstitutionState[1] != 0)) return 0;
  if (Match.IncidentState != 0) return 0;
  // A held restart skips the delay, but not the checks above it.
  if (MatchCamera.RestartHeld != 0) return 1;
  return Match.RestartDelay == 0 ? 1 : 0;
}

// Chooses the wall's size from the distance to goal, picks its members and sends them walking to
// their slots. The sides come from the restart code, so no taker has to be chosen yet.
void BuildDefensiveWall() {
  Match.WallReady = 0;
  const Point3& spot = Match.RestartSpot;
  const std::int32_t kicking = CodeTeam();
  const std::int32_t defending = kicking == 0 ? 1 : 0;
  const std::int32_t goal_x = kicking == 0 ? 0 : Pitch.PitchLength;
  const std::int32_t to_goal_x = goal_x - spot.x;
  const std::int32_t to_goal_z = Pitch.PitchCentreZ - spot.z;
  const std::int32_t d = OctagonalLength(to_goal_x, to_goal_z);
  const std::int32_t length = Pitch.PitchLength;

  std::int32_t size = 5;
  // The limits scale with the pitch. For a length of 8192 they are 4000, 3000, 2800 and 2000: a
  // distance of 3500 gives two players, 2900 three, 2500 four and 1500 five.
  if (d > 2000 * length / 4096) {
    size = 0;
  } else if (d > 1500 * length / 4096) {
    size = 2;
  } else if (d > 1400 * length / 4096) {
    size = 3;
  } else if (d > 1000 * length / 4096) {
    size = 4;
  }
  // The cap counts every active outfield player, the fouling one too.
  std::int32_t outfield = 0;
  ForWallCandidates(defending, false, [&](PlayerRecord&) {
    ++outfield;
    return true;
  });
  if (size > outfield) size = outfield;
  // While an incident runs the fouling player stays out; the wall is as big
  // as the players left can make it.
  const bool skip_fouler = Match.IncidentState != 0;
  if (skip_fouler) {
    std::int32_t eligible = 0;
    ForWallCandidates(defending, true, [&](PlayerRecord&) {
      ++eligible;
      return true;
    });
    if (size > eligible) size = eligible;
  }
  RestartPositions.WallSize = To16(size);

  for (PlayerRecord*& member : Match.RestartPlayers) member = nullptr;

  std::int32_t offset_x = 0;
  std::int32_t offset_z = 0;
  if (d != 0) {
    // Scales the line to the goal down to 2300, the distance everybody must keep, and that is
    // where the wall's centre goes. With d = 0 the offset stays zero and the division is avoided.
    offset_x = to_goal_x * kFreeKickDistance / d;
    offset_z = to_goal_z * kFreeKickDistance / d;
  }
  // Turns the offset by a right angle and takes an eighth as the gap between neighbours. An offset
  // of (-2300, 0) gives a step of (0, 287), so the wall stands square to the line of the shot.
  const std::int32_t step_x = offset_z / 8;
  const std::int32_t step_z = -offset_x / 8;
  const std::int32_t centre_x = spot.x + offset_x;
  const std::int32_t centre_z = spot.z + offset_z;

  // A wall of three starts at entry 2 and fills slots -1, +1 and 0, which are members 2, 1 and 0.
  std::int32_t next = 5 - size;  // the first slot of kWallOrder this wall uses
  ForWallCandidates(defending, skip_fouler, [&](PlayerRecord& player) {
    if (next >= 5) return false;
    const WallSlot slot = kWallOrder[next++];
    Match.RestartPlayers[slot.member] = &player;
    player.target = {To16(centre_x + slot.k * step_x), 0, To16(centre_z + slot.k * step_z)};
    FaceTarget(player);
    player.queued_clip = kWalkClip;
    return true;
  });

  // Stored even when the wall is empty, because the taker's aim and PutOnWallLine still read it.
  WallGeometryRecord& wall = RestartPositions.WallGeometry;
  wall.centre_x = To16(centre_x);
  wall.centre_y = 0;
  wall.centre_z = To16(centre_z);
  wall.offset_x = offset_x;
  wall.offset_z = offset_z;
  wall.step_x = To16(step_x);
  wall.step_z = To16(step_z);
}

// Marks the wall ready once all five slots are settled. Empty slots count as settled, so a wall of
// size 0 is ready on the first call.
void CheckWallReady() {
  std::int32_t ready = 0;
  for (PlayerRecord*& member : Match.RestartPlayers) {
    // A player sent off leaves the wall.
    if (member && !member->active) member = nullptr;
    if (!member) {
      ++ready;
      continue;
    }
    const bool settled =
        member->action_class == ACTION_IDLE || member->action_class == ACTION_WALL;
    // A member who is close enough is moved the last bit onto his exact slot, so small walking
    // errors do not leave the wall uneven.
    if (settled && OctagonalDistance(member->position, member->target) <= kWallArrival) {
      member->position.x = member->target.x;
      member->position.z = member->target.z;
      member->origin = member->position;
      ++ready;
    }
  }
  if (ready != 5) return;
  // WallReady still being 0 makes this a single remark per wall. If an incident is running, the
  // flag is set below without the remark, which is then not made up for later.
  if (Match.WallReady == 0 && RestartPositions.WallSize >= kWallRemarkSize &&
      Match.IncidentState == 0) {
    MatchPresentation.SayEvent(kWallRemark, 2, 0);
  }
  Match.WallReady = 1;
}

// Starts the wall members' reaction clips at free kicks; with other restarts or no wall it does
// nothing. Slots emptied since the wall was built are passed over.
void BreakWall() {
  if (!IsFreeKickCode(Match.RestartCode) || RestartPositions.WallSize <= 0) return;
  const std::int32_t size = RestartPositions.WallSize < 5 ? RestartPositions.WallSize : 5;
  for (std::int32_t i = 0; i < size; ++i) {
    PlayerRecord* member = Match.RestartPlayers[i];
    if (!member || !member->active) continue;
    SetPlayerAnimation(*member, ChooseWallClip(*member));
    // Starting the clip at a random point from 0 to 511 keeps the members from moving in step.
    member->clip_clock = NextRandom() & 511;
    member->ticks_left = To16(member->ticks_left / 2);
  }
}

// Sets the target and aim without moving the taker. An index outside 0 to 3 leaves both unchanged.
void PlaceCornerTaker(PlayerRecord& taker) {
  const std::int32_t corner = Match.CornerIndex;
  if (corner < 0 || corner >= 4) return;
  const CornerSpot spot = kCornerSpots[corner];
  taker.target.x = To16(spot.far_end ? Pitch.PitchLength - kCornerInset : kCornerInset);
  // The taker stands on the touchline itself; he is exempt from the margin because
  // PositionPlayerForRestart skips him.
  taker.target.z = To16(spot.far_side ? Pitch.PitchWidth : 0);
  Restarts.RestartAim = spot.far_side ? 1024 : -1024;
}

// Makes the next PositionBySpread draw fresh phases, so players do not repeat the spots of an
// earlier corner.
void ResetRestartSpread() {
  const std::int32_t count =
      Match.PlayerCount < kMatchRecordCount ? Match.PlayerCount : kMatchRecordCount;
  for (std::int32_t k = 0; k < count; ++k) {
    Match.MatchPlayers[k].spread_phase_x = kDrawNewPhase;
    Match.MatchPlayers[k].spread_phase_z = kDrawNewPhase;
  }
}

void SkipWalkOut() {
  for (ControllerRecord& controller : ControllerSlots.Controllers) {
    const std::int32_t ring = controller.RingIndex;
    // A controller whose ring index is out of range has no current input entry to clear.
    if (ring < 0 || ring >= kInputRingLength) continue;
    // Clears the current input so that a button used during the walk-out is not read again from
    // this entry at the kick-off.
    controller.Inputs[ring].Held = 0;
    controller.Inputs[ring].Released = 0;
  }
  Match.LastScoringSide = 1;
  MatchCamera.RestartCameraTime = 4096;
  Match.SetPieceCamera = 0;
  MatchPresentation.AdvanceCrowdEffects();
  SetUpKickOff();
}

// End 1 is the area at x = 0, and any other value means the one at x = PitchLength. The edges
// count as inside, and so do points behind the goal line, since x is checked on one side only.
bool IsInPenaltyArea(const Point3& point, std::int32_t end) {
  if (std::abs(point.z - Pitch.PitchCentreZ) > Match.PenaltyAreaWidth / 2) return false;
  if (end == 1) return point.x <= Match.PenaltyAreaDepth;
  return point.x >= Pitch.PitchLength - Match.PenaltyAreaDepth;
}
