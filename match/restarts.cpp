/*
 * Setting up a restart turns one code into a full match state: where the ball goes, who takes it,
 * how long everybody waits and which caption is shown. SetUpRestart drives it in a fixed order: it
 * clears the play before, stores the code, settles the spot, picks the players by that spot, and
 * then does the work particular to the code. Nearly everything passes through the shared Match
 * record, so the helpers read what earlier steps left there, above all RestartSpot, RestartCode
 * and RestartTaker. Goal kicks and corners finish in a common tail that sets a delay, which
 * UpdateRestartWait ends by placing the players. The caption query stands apart and only reads the
 * state.
 */
#include "match/restarts.h"

#include <cassert>

#include "match/ball.h"
#include "match/ball_stage.h"
#include "match/camera_words.h"
#include "match/control_switching.h"
#include "match/controls/controllers.h"
#include "match/geometry.h"
#include "match/keeper_decisions.h"
#include "match/kicks.h"
#include "match/match_codes.h"
#include "match/officials.h"
#include "match/pitch_dimensions.h"
#include "match/player_animation.h"
#include "match/player_movement.h"
#include "match/presentation_hooks.h"
#include "match/restart_positions.h"
#include "match/session_words.h"
#include "match/set_piece_takers.h"
#include "match/shoot_out.h"
#include "match/stadium_points.h"
#include "match/tactics.h"
#include "records/match_settings.h"
#include "render/renderer_interface.h"

namespace {

constexpr std::int32_t kWalkClip = 41;
constexpr std::int32_t kStandClip = 154;
constexpr std::int32_t kInjuredClip = 138;
// The throw is taken 128 outside the touchline, never nearer than 768 to a
// goal line.
constexpr std::int32_t kThrowInGoalLineClearance = 768;
// Added outside either line, so the throw-in spot lies at z = -128 or at PitchWidth + 128.
constexpr std::int32_t kThrowInOutside = 128;
// A corner is taken 128 in from the touchline.
constexpr std::int32_t kCornerInset = 128;
// Goal kicks from 1408 in front of the goal line, 1970 off the centre line.
constexpr std::int32_t kGoalKickDepth = 1408;
// Subtracted from the centre for both teams, so goal kicks are taken on the low-z side wherever
// the ball went out.
constexpr std::int32_t kGoalKickSideways = 1970;
// The penalty spot, 2816 from the goal line.
constexpr std::int32_t kPenaltySpotDepth = 2816;
// The keeper's ball is held this many ticks before it may be released.
constexpr std::int32_t kKeeperBallHoldTicks = 25;
constexpr std::uint16_t kNewSpreadPhase = 0xFFFF;
constexpr std::int32_t kIntroSequences = 16;
constexpr std::int32_t kSoftwareIntroSequences = 8;

// True during the kicks themselves, not in PERIOD_SHOOT_OUT_OVER; code that must cover both
// periods tests both, as GetRestartCaptionCode does.
bool InShootOut() { return Match.PeriodCode == PERIOD_SHOOT_OUT; }

// The side a code is for: the codes of team 1 have the value 16 in them.
std::int32_t SideOf(std::int32_t code) { return (code & kSecondTeamRestart) != 0 ? 1 : 0; }

// Null for an index outside the table, -1 included, so callers can keep the taker they already
// have.
PlayerRecord* RecordAt(std::int32_t index) {
  if (index < 0 || index >= kMatchRecordCount) return nullptr;
  return &Match.MatchPlayers[index];
}

std::int32_t PlayerRecordCount() {
  return Match.PlayerCount < kMatchRecordCount ? Match.PlayerCount : kMatchRecordCount;
}
// A bound controller steers a player of the team.
bool IsCandidateFor(const PlayerRecord& player) {
  // Active must be exactly 1 here, and the player waiting to be replaced is passed over although
  // he is still on the pitch.
  return player.active == 1 && &player != Match.PlayerToReplace;
}

// The kick-off player of the side, or the nearest available one to the spot.
PlayerRecord* KickOffPlayerOrNearest(std::int32_t side) {
  if (PlayerRecord* player = FindKickOffPlayer(side)) return player;
  // The fallback measures from RestartSpot, so SetRestartSpot has to run before any kick-off
  // player is chosen.
  return FindNearestAvailablePlayer(Match.RestartSpot.x, Match.RestartSpot.z, side);
}

// The offsets count from the ball, not from RestartSpot, so the ball must be put down first. A
// missing player is ignored, which lets the kick-off pass a partner that may be null.
void SetTakerTarget(PlayerRecord* player, std::int32_t dx, std::int32_t dz) {
  if (!player) return;
  const Point3& ball = Ball.BallState.position;
  player->target.x = static_cast<std::int16_t>(ball.x + dx);
  player->target.y = ball.y;
  player->target.z = static_cast<std::int16_t>(ball.z + dz);
}

void PutBallOnCentreSpot() {
  Ball.BallState.position = {Pitch.PitchCentreX, 0, Pitch.PitchCentreZ};
}

// The throw is taken from outside the touchline the ball crossed, away from
// the corners.
void MoveSpotToThrowLine() {
  // Any z above 0 counts as the far touchline, so the spot must still hold the point where the
  // ball went out. With x = 300 and z = -20 it becomes x = 768, z = -128.
  Point3& spot = Match.RestartSpot;
  std::int32_t x = spot.x;
  if (x < kThrowInGoalLineClearance) x = kThrowInGoalLineClearance;
  if (x > Pitch.PitchLength - kThrowInGoalLineClearance) {
    x = Pitch.PitchLength - kThrowInGoalLineClearance;
  }
  spot.x = static_cast<std::int16_t>(x);
  spot.z = static_cast<std::int16_t>(spot.z <= 0 ? -kThrowInOutside
                                                 : Pitch.PitchWidth + kThrowInOutside);
}

// A direct free kick for a foul that left a player injured starts the
// injury scene, while his team may still have one.
void StartInjurySceneIfDue() {
  PlayerRecord* injured = Match.PlayerToReplace;
  // An incident already in state 2 is left alone, so one injury cannot use up the allowance twice.
  if (Match.IncidentState == 2 || !injured || injured->clip != kInjuredClip) return;
  if (injured->team != 0 && injured->team != 1) return;
  // The team was checked to be 0 or 1 just above because it indexes this array. The allowance is a
  // reference: the decrement below is kept for the rest of the match state.
  std::int16_t& allowance = Match.InjuryAllowance[injured->team];
  if (allowance <= 0) return;
  --allowance;
  Match.IncidentState = 2;
  CardScene.IncidentStage = 0;
}

// Shared by direct and indirect free kicks. The wall is built here, after SetUpRestart has settled
// the spot and the taker.
void SetUpFreeKick() {
  Restarts.RestartWait = kTakerWaitTicks;
  Match.PenaltyTimer = 0;
  BuildDefensiveWall();
  MatchPresentation.QueueSoundEffect(1, 25);
}

// What the restart code itself asks for; true when the common tail follows.
bool SetUpByCode(std::int32_t code) {
  // Returning false leaves the waiting to the case itself: RestartWait and RestartDelay were
  // zeroed by SetUpRestart and stay so unless the case sets them. Returning true asks for the
  // taker's target, the wait and the delay of the common tail.
  PlayerRecord* taker = Match.RestartTaker;
  const std::int32_t side = SideOf(code);
  switch (code) {
    case RESTART_KICK_OFF:
    case RestartForTeam(RESTART_KICK_OFF, 1): {
      PlayerRecord* partner = Match.RestartPlayers[0];
      // The partner's index is kept only if no controller is bound to the side; otherwise, or
      // without a partner, it is 0.
      Match.KickOffPartnerIndex =
          partner && FirstControllerOfTeam(side) < 0 ? partner->index : static_cast<std::int16_t>(0);
      // The ball goes to the centre before the two targets are worked out, since SetTakerTarget
      // reads its position.
      PutBallOnCentreSpot();
      Match.PenaltyTimer = 0;
      // Team 0 defends the end at PitchLength, so its players stand at higher x than the ball and
      // team 1's at lower x. The taker goes to x + 64 for team 0 and x - 64 for team 1; the z
      // offsets are not mirrored.
      const std::int32_t sign = side == 0 ? 1 : -1;
      SetTakerTarget(taker, 64 * sign, -128);
      SetTakerTarget(partner, 256 * sign, 512);
      Restarts.RestartWait = kTakerWaitTicks;
      Match.StoppageTimer = 0;
      return false;
    }
    case RESTART_GOAL_KICK:
    case RESTART_CORNER:
    case RestartForTeam(RESTART_GOAL_KICK, 1):
    case RestartForTeam(RESTART_CORNER, 1):
      // The ball is not moved here. BallPlaced is 0, so the last tick of the delay makes
      // UpdateRestartWait call PlacePlayersForRestart, which puts it on the spot.
      Match.PenaltyTimer = 0;
      return true;
    case RESTART_THROW_IN:
    case RestartForTeam(RESTART_THROW_IN, 1):
      Match.PenaltyTimer = 0;
      MatchPresentation.SayEvent(3, 1, 0);
      // The taker was already chosen by the unshifted spot. His target below is the ball's present
      // position, not the shifted spot.
      MoveSpotToThrowLine();
      if (taker) taker->target = Ball.BallState.position;
      MatchPresentation.QueueSoundEffect(1, 25);
      return false;
    case RESTART_FREE_KICK:
    case RestartForTeam(RESTART_FREE_KICK, 1):
      Restarts.RestartWait = kTakerWaitTicks;
      Match.PenaltyTimer = 0;
      StartInjurySceneIfDue();
      MatchPresentation.CommentOnRestart();
      MatchPresentation.PlayCrowdReaction(12, 0, 0, 3);
      SetUpFreeKick();
      return false;
    case RESTART_INDIRECT_FREE_KICK:
    case RestartForTeam(RESTART_INDIRECT_FREE_KICK, 1):
      SetUpFreeKick();
      return false;
    case RESTART_PENALTY:
    case RestartForTeam(RESTART_PENALTY, 1):
      Restarts.RestartWait = kTakerWaitTicks;
      // Left non-zero on purpose for the next call: SetUpRestart tests it before this switch runs
      // and then keeps the keepers' commitments.
      Match.PenaltyTimer = 1;
      MatchPresentation.QueueSoundEffect(1, 25);
      // Only an idle player or one in the wall is set walking at once; in any other action class
      // his current clip goes on.
      if (taker && (taker->action_class == ACTION_IDLE || taker->action_class == ACTION_WALL)) {
        SetPlayerAnimation(*taker, kWalkClip);
      }
      return false;
    case RESTART_AFTER_GOAL:
    case RestartForTeam(RESTART_AFTER_GOAL, 1):
      Match.PenaltyTimer = 0;
      return false;
    case RESTART_KEEPER_BALL:
    case RestartForTeam(RESTART_KEEPER_BALL, 1):
      Match.PenaltyTimer = 0;
      // Below zero, so UpdateRestartWait treats the wait as over and does not go through the
      // countdown that places the players.
      Match.RestartDelay = -kKeeperBallHoldTicks;
      // Into the pitch: team 0's keeper faces x = 0.
      Restarts.RestartAim = static_cast<std::int16_t>(side == 0 ? 2048 : 0);
      return false;
    case RESTART_MATCH_START: {
      const std::int32_t sequences =
          RenderPath.SoftwareRendererActive ? kSoftwareIntroSequences : kIntroSequences;
      // The remainder keeps the variant in range even when the number of sequences changes between
      // matches: 15 with 16 sequences gives 0, and 11 with 8 gives 4.
      MatchCamera.FlyByVariant =
          static_cast<std::int16_t>((MatchCamera.FlyByVariant + 1) % sequences);
      MatchCamera.RestartCameraTime = 0;
      PutBallOnCentreSpot();
      Match.StoppageTimer = 0;
      MatchCamera.FlyByActive = 1;
      return false;
    }
    case RESTART_SHOOT_OUT_DECIDED:
      MatchCamera.RestartCameraTime = 0;
      MatchPresentation.StartRestartCameraPath(code);
      // The keepers are the first record of each team, 0 and TeamBStart.
      if (PlayerRecord* keeper = RecordAt(0)) {
        SetPlayerAnimation(*keeper, ChooseKeeperRestartClip(*keeper));
      }
      if (PlayerRecord* keeper = RecordAt(Match.TeamBStart)) {
        SetPlayerAnimation(*keeper, ChooseKeeperRestartClip(*keeper));
      }
      return false;
    case RESTART_PERIOD_OVER:
      // Both teams are sent to the tunnel. Only x and z are written; the height of each target
      // stays as it was.
      for (std::int32_t k = 0; k < PlayerRecordCount(); ++k) {
        Match.MatchPlayers[k].target.x = Stadium.TunnelPoint[0];
        Match.MatchPlayers[k].target.z = Stadium.TunnelPoint[1];
      }
      MatchCamera.RestartCameraTime = 0;
      MatchPresentation.StartRestartCameraPath(code);
      return false;
    default:  // open play
      return true;
  }
}

}  // namespace

// The order of the steps matters. The practice rules read the old spot, SetRestartSpot overwrites
// it, ChooseRestartPlayers measures from the new one, and SetUpByCode works with the taker chosen.
// Moving one of them makes the later ones use values from the play before.
void SetUpRestart(std::int32_t code) {
  // Codes 12..16 and 26..31 name no restart; nothing is set up for them.
  assert(IsRestartToSetUp(code));
  // Where assertions are compiled out, a bad code returns here before any state has changed.
  if (!IsRestartToSetUp(code)) return;

  // Practice plays at one goal only: team 1 never restarts from the half it
  // would kick towards, and team 0 takes every kick-off.
  if (IsPracticeMatch()) {
    // This must come before the code is stored and the spot rewritten, because it compares where
    // the ball went out. A team 1 corner at x = PitchLength becomes team 0's goal kick, and a team
    // 1 goal kick near x = 0 becomes team 0's corner.
    if (code == RestartForTeam(RESTART_CORNER, 1) && Match.RestartSpot.x >= Pitch.PitchCentreX) {
      code = RESTART_GOAL_KICK;
    } else if (code == RestartForTeam(RESTART_GOAL_KICK, 1) &&
               Match.RestartSpot.x <= Pitch.PitchCentreX) {
      code = RESTART_CORNER;
    } else if (code == RestartForTeam(RESTART_KICK_OFF, 1)) {
      code = RESTART_KICK_OFF;
    }
  }

  // Input latched before the stoppage is dropped, so a button pressed in the old play does not act
  // on the restart.
  for (ControllerRecord& controller : ControllerSlots.Controllers) {
    controller.LatchedButtons = 0;
    controller.AerialRequest = 0;
  }

  ++Restarts.RestartCount;
  FoulState.FoulKind = FOUL_NONE;
  FoulState.AdvantageTimer = 0;
  Match.OffsidePending = 0;
  MatchPresentation.ResetCommentaryRepeats();
  Match.PossessionTicks = 0;
  Restarts.RestartWait = 0;
  Match.PassReceiver = nullptr;
  Kicks.ReturnPassPlayer = nullptr;
  Match.BallPlaced = 0;
  SetPieceTakers.SetPieceKickStarted = 0;
  Match.KickFlag = 0;
  Ball.curl = 0;
  // The old code is saved before it is overwritten. All three words hold the code after the
  // practice change, not the one the caller passed.
  Match.PreviousRestartCode = Match.RestartCode;
  Match.RestartCode = static_cast<std::int16_t>(code);
  Match.GivenRestartCode = static_cast<std::int16_t>(code);

  ResetKickMeters();
  Match.RestartDelay = 0;
  // Open play does not start the clock here; it leaves ClockStopped as it finds it.
  if (code != RESTART_NONE) Match.ClockStopped = 1;
  // PenaltyTimer still has its value from before this restart, since SetUpByCode changes it
  // further down. After a penalty that left it at 1, a following penalty therefore keeps the
  // keepers' commitments.
  if (Match.PenaltyTimer == 0) {
    KeeperDecisions.KeeperCommitted[0] = 0;
    KeeperDecisions.KeeperCommitted[1] = 0;
  }

  // The kicks of the shoot-out keep the panels as they are.
  if (!(IsRestartOfEitherTeam(code, RESTART_PENALTY) && InShootOut())) {
    // A plain assignment, not an added bit: a notice still standing from the close-up is replaced.
    MatchSession.PanelNoticeBits = 1;
  }

  ClearMarkingLinks();
  // The spot comes first because the takers are searched for by their distance from it.
  SetRestartSpot(code);
  ChooseRestartPlayers(code);

  // Everyone spreads afresh and forgets the plans of the play before.
  for (std::int32_t k = 0; k < PlayerRecordCount(); ++k) {
    // Every record of both teams is reset, the taker's too, so no run or queued plan from the old
    // play survives into the restart.
    PlayerRecord& player = Match.MatchPlayers[k];
    player.spread_phase_x = kNewSpreadPhase;
    player.spread_phase_z = kNewSpreadPhase;
    player.plan_run_ticks = 0;
    player.plan_wait_ticks = 0;
    player.plan_clip = 0;
    player.plan_skip_frames = 0;
    player.countdown = 0;
  }
  Match.TicksSinceRestart = 0;

  if (!SetUpByCode(code)) return;
  // The target is where the ball lies now, which for a goal kick or corner need not be the restart
  // spot yet.
  if (PlayerRecord* taker = Match.RestartTaker) taker->target = Ball.BallState.position;
  Restarts.RestartWait = kTakerWaitTicks;
  // Open play gets the target and the taker's wait but no delay, so RestartDelay stays 0.
  if (code != RESTART_NONE) SetRestartDelay(Match.RestartSpot, 0, kSetPieceDelayTicks);
}

// Codes without a case, such as throw-ins and free kicks, keep the x and z the caller left in
// RestartSpot. The height is cleared for every code.
void SetRestartSpot(std::int32_t code) {
  Point3& spot = Match.RestartSpot;
  // Read before the switch writes to the spot: the corner's side depends on where the ball went
  // out.
  const bool far_side = spot.z > Pitch.PitchCentreZ;
  switch (code) {
    case RESTART_KICK_OFF:
    case RestartForTeam(RESTART_KICK_OFF, 1):
    case RESTART_MATCH_START:
      spot.x = Pitch.PitchCentreX;
      spot.z = Pitch.PitchCentreZ;
      break;
    case RESTART_GOAL_KICK:
    case RestartForTeam(RESTART_GOAL_KICK, 1):
      // Each team kicks from its own end, team 0 near PitchLength and team 1 near x = 0.
      spot.x = static_cast<std::int16_t>(
          code == RESTART_GOAL_KICK ? Pitch.PitchLength - kGoalKickDepth : kGoalKickDepth);
      spot.z = static_cast<std::int16_t>(Pitch.PitchCentreZ - kGoalKickSideways);
      MatchPresentation.SayEvent(2, 1, 0);
      break;
    case RESTART_CORNER:
    case RestartForTeam(RESTART_CORNER, 1): {
      // The corner on the side the ball went out; exactly on the centre line
      // the near one.
      const bool team1 = code != RESTART_CORNER;
      spot.x = team1 ? Pitch.PitchLength : 0;
      spot.z = static_cast<std::int16_t>(far_side ? Pitch.PitchWidth - kCornerInset : kCornerInset);
      // Numbers the corners 0 to 3: 2 for the end at PitchLength plus 1 for the far side. A team 1
      // corner on the far side gives 2 + 1 = 3.
      Match.CornerIndex = static_cast<std::int16_t>((team1 ? 2 : 0) + (far_side ? 1 : 0));
      MatchPresentation.SayEvent(1, 1, 0);
      break;
    }
    case RESTART_PENALTY:
      spot.x = kPenaltySpotDepth;
      spot.z = Pitch.PitchCentreZ;
      break;
    case RestartForTeam(RESTART_PENALTY, 1):
      // Every kick of the shoot-out is taken at the same goal.
      spot.x = static_cast<std::int16_t>(InShootOut() ? kPenaltySpotDepth
                                                      : Pitch.PitchLength - kPenaltySpotDepth);
      spot.z = Pitch.PitchCentreZ;
      break;
    case RESTART_PERIOD_OVER:
      spot = Ball.BallState.position;
      break;
    default:
      break;
  }
  spot.y = 0;
}

// The switch picks a taker into a local, an inactive one is swapped for a team-mate, and the
// result is then written to the match and, where needed, given to a controller. RestartTaker
// starts at record 0, which remains the answer when a case finds nobody.
void ChooseRestartPlayers(std::int32_t code) {
  for (PlayerRecord*& player : Match.RestartPlayers) player = nullptr;
  Match.RestartTaker = &Match.MatchPlayers[0];
  // Team 0 takes every kick-off of a practice match.
  if (code == RestartForTeam(RESTART_KICK_OFF, 1) && IsPracticeMatch()) code = RESTART_KICK_OFF;
  const Point3 spot = Match.RestartSpot;
  const std::int32_t side = SideOf(code);
  PlayerRecord* taker = Match.RestartTaker;

  switch (code) {
    case RESTART_KICK_OFF:
    case RestartForTeam(RESTART_KICK_OFF, 1): {
      if (code != RESTART_KICK_OFF) Match.SetPieceCamera = 0;
      Match.KickOffPanelTimer = kKickOffPanelTicks;
      taker = KickOffPlayerOrNearest(side);
      // Out of the search for a moment, so that the partner is another player.
      const std::uint16_t was_active = taker->active;
      // The earlier value is put back afterwards rather than 1, so the search leaves the player's
      // state untouched.
      taker->active = 0;
      Match.RestartPlayers[0] = KickOffPlayerOrNearest(side);
      taker->active = was_active;
      break;
    }
    case RESTART_GOAL_KICK:
    case RESTART_KEEPER_BALL:
      taker = &Match.MatchPlayers[0];
      break;
    case RestartForTeam(RESTART_GOAL_KICK, 1):
    case RestartForTeam(RESTART_KEEPER_BALL, 1):
      if (PlayerRecord* keeper = RecordAt(Match.TeamBStart)) taker = keeper;
      break;
    case RESTART_CORNER:
    case RestartForTeam(RESTART_CORNER, 1):
      // The chooser stores its result in Match.RestartTaker. It is read back into the local
      // because the local is what gets written at the end.
      ChooseCornerTaker(spot.x, spot.z, side);
      taker = Match.RestartTaker;
      break;
    case RESTART_FREE_KICK:
    case RestartForTeam(RESTART_FREE_KICK, 1):
      ChooseFreeKickTaker(spot.x, spot.z, side);
      taker = Match.RestartTaker;
      break;
    case RESTART_PENALTY:
    case RestartForTeam(RESTART_PENALTY, 1):
      if (InShootOut()) {
        // An index outside the table leaves record 0 as taker. He is queued to stand, where the
        // other penalty path may queue a walk.
        if (PlayerRecord* next = RecordAt(ChooseNextShootOutTaker(side))) taker = next;
        taker->queued_clip = kStandClip;
        MatchPresentation.SayEvent(56, 1, 0);
      } else {
        MatchPresentation.CommentOnPenaltyAward();
        // ChoosePenaltyTaker looks at Match.RestartCode to decide on the walk, so the code must
        // already be stored.
        ChoosePenaltyTaker(spot.x, spot.z, side);
        taker = Match.RestartTaker;
      }
      break;
    case RESTART_AFTER_GOAL:
    case RestartForTeam(RESTART_AFTER_GOAL, 1):
      if (Match.GoalScorer) taker = Match.GoalScorer;
      break;
    case RESTART_SHOOT_OUT_DECIDED:
    case RESTART_PERIOD_OVER:
      Match.SetPieceCamera = 1;
      break;
    default: {
      // Throw-ins, indirect free kicks, open play and the match start come here. In practice team
      // 0 supplies the player whichever side the code names.
      const std::int32_t team = side == 1 && !IsPracticeMatch() ? 1 : 0;
      taker = FindNearestAvailablePlayer(spot.x, spot.z, team);
      if (code != RESTART_MATCH_START) taker->queued_clip = kWalkClip;
      break;
    }
  }

  // A player sent off (a keeper among them) takes nothing: the nearest
  // available team-mate stands in.
  if (!taker) taker = &Match.MatchPlayers[0];
  // The team is checked first because the search needs a side. Any non-zero active value passes
  // here, unlike in IsCandidateFor.
  if (!taker->active && (taker->team == 0 || taker->team == 1)) {
    taker = FindNearestAvailablePlayer(spot.x, spot.z, taker->team);
  }

  Match.RestartTaker = taker;
  Match.BallHolder = taker;
  PlayerMovement.ChaseExcluded = taker;

  // The shoot-out hands its takers over itself.
  if (InShootOut() || taker->human || FirstControllerOfTeam(taker->team) < 0) return;
  for (std::int32_t slot = 0; slot < BoundControllerCount(); ++slot) {
    ControllerRecord& controller = ControllerSlots.Controllers[slot];
    // The first bound controller steering a team-mate gets the taker, and the search stops there:
    // the other controllers of the team keep their players.
    if (controller.Player && controller.Player->team == taker->team) {
      HandOverControl(&controller, controller.Player, taker, slot);
      return;
    }
  }
}

PlayerRecord* FindKickOffPlayer(std::int32_t side) {
  if (side != 0 && side != 1) return nullptr;
  // From the side's last record back; the keeper comes last.
  const std::int32_t last = side == 0 ? Match.TeamBStart - 1 : Match.PlayerCount - 1;
  for (std::int32_t n = 0; n < Match.TeamBStart; ++n) {
    PlayerRecord* player = RecordAt(last - n);
    if (player && IsCandidateFor(*player) && IsSwitchable(*player)) return player;
  }
  return nullptr;
}

// Three choices in turn: the switchable player with the trait whose home is nearest the spot, then
// the first candidate with the trait even if he is not switchable, then the nearest available
// player of any kind.
PlayerRecord* FindSetPieceSpecialist(std::int32_t x, std::int32_t z, std::int32_t side,
                                     std::int32_t mask) {
  if (side != 0 && side != 1) return FindNearestAvailablePlayer(x, z, side);
  const std::int32_t count = Match.TeamPlayerCount[side];
  const std::int32_t first = side == 0 ? 1 : Match.TeamBStart + 1;
  PlayerRecord* first_candidate = nullptr;
  PlayerRecord* best = nullptr;
  std::int32_t best_distance = 0;
  // The count includes the keeper, who is skipped: 11 players give records 1 to 10 for team 0.
  // With fewer than two players the loop does not run.
  for (std::int32_t k = first; count >= 2 && k < first + count - 1; ++k) {
    PlayerRecord* player = RecordAt(k);
    if (!player || !IsCandidateFor(*player) || (player->traits & mask) == 0) continue;
    if (!first_candidate) first_candidate = player;
    if (!IsSwitchable(*player)) continue;
    // The distance is from the home position, not from where the player stands now, so the choice
    // does not depend on the play just stopped. On a tie the lower record wins.
    const std::int32_t d = OctagonalLength(player->home.x - x, player->home.z - z);
    if (!best || d < best_distance) {
      best = player;
      best_distance = d;
    }
  }
  if (best) return best;
  if (first_candidate) return first_candidate;
  return FindNearestAvailablePlayer(x, z, side);
}

namespace {

void ChooseSpecialistTaker(std::int32_t x, std::int32_t z, std::int32_t side, std::int32_t mask,
                           bool walks) {
  PlayerRecord* taker = FindSetPieceSpecialist(x, z, side, mask);
  Match.RestartTaker = taker;
  if (taker && walks) taker->queued_clip = kWalkClip;
}

}  // namespace

void ChooseCornerTaker(std::int32_t x, std::int32_t z, std::int32_t side) {
  ChooseSpecialistTaker(x, z, side, TRAIT_CORNER_TAKER, true);
}

void ChooseFreeKickTaker(std::int32_t x, std::int32_t z, std::int32_t side) {
  ChooseSpecialistTaker(x, z, side, TRAIT_FREE_KICK_TAKER, true);
}

void ChoosePenaltyTaker(std::int32_t x, std::int32_t z, std::int32_t side) {
  // Where everybody walks out, off or to the tunnel, he does not walk to the ball.
  const std::int32_t code = Match.RestartCode;
  // RestartCode is the code in force, which need not be a penalty when this is called from
  // elsewhere.
  const bool walks = !IsRestartOfEitherTeam(code, RESTART_KICK_OFF) &&
                     code != RESTART_MATCH_START && code != RESTART_PERIOD_OVER;
  ChooseSpecialistTaker(x, z, side, TRAIT_PENALTY_TAKER, walks);
}

// The spot and the second argument are ignored, and the result is 1 in every case. During the
// shoot-out its own delay replaces the ticks asked for.
std::int32_t SetRestartDelay(const Point3&, std::int32_t, std::int32_t ticks) {
  Match.RestartDelay = InShootOut() ? kShootOutDelayTicks : ticks;
  return 1;
}

namespace {

// False as well when there is no offender or he has no statistics row.
bool OffenderHasRedCard() {
  const PlayerRecord* offender = CardScene.Offender;
  if (!offender) return false;
  const PlayerMatchStatsRow* row = StatsRowOf(*offender);
  return row && row->red_card != 0;
}

// What follows the period that has just ended.
std::int32_t PeriodEndCaption() {
  const std::uint16_t flags = CurrentSettings().MatchFlags;
  const bool level = Match.TeamScore[0] == Match.TeamScore[1];
  const bool shoot_out = (flags & MATCH_SHOOT_OUT_WHEN_LEVEL) != 0;
  switch (Match.PendingPeriodCode) {
    case PERIOD_END_FIRST_HALF:
      return CAPTION_HALF_TIME;
    case PERIOD_END_NORMAL_TIME:
      // Extra time is tested before the shoot-out. At 1-1 with both options set, normal time ends
      // with more to play and extra time with the shoot-out caption; at 2-1 both end with full
      // time.
      if (level && (flags & MATCH_EXTRA_TIME)) return CAPTION_MORE_TO_PLAY;
      return level && shoot_out ? CAPTION_SHOOT_OUT_FOLLOWS : CAPTION_FULL_TIME;
    case PERIOD_END_EXTRA_TIME:
      return level && shoot_out ? CAPTION_SHOOT_OUT_FOLLOWS : CAPTION_FULL_TIME;
    default:
      return CAPTION_MORE_TO_PLAY;
  }
}

}  // namespace

// Checked by priority: an incident first, then a goal, then the restart itself. Kick-offs,
// indirect free kicks and open play have no caption of their own and give CAPTION_NOTHING.
std::int32_t GetRestartCaptionCode() {
  if (Match.IncidentState != 0) {
    const bool red = OffenderHasRedCard();
    if (CardScene.IncidentStage == 1) return red ? CAPTION_SENT_OFF : CAPTION_BOOKED;
    // With a red card outside stage 1 the incident has no caption, and the choice falls through to
    // the goal or restart below.
    if (!red) return CAPTION_INCIDENT;
  }
  const std::int32_t code = Match.RestartCode;
  // A goal's stoppage outranks the restart's caption, except at the end of a period and in or
  // after the shoot-out. Setting up a kick-off clears the timer and so ends it.
  if (Match.StoppageTimer != 0 && code != RESTART_PERIOD_OVER &&
      Match.PeriodCode != PERIOD_SHOOT_OUT && Match.PeriodCode != PERIOD_SHOOT_OUT_OVER) {
    return Match.LastScoringSide == 1 ? CAPTION_GOAL_TEAM_1 : CAPTION_GOAL_TEAM_0;
  }
  switch (code) {
    case RESTART_GOAL_KICK:
    case RestartForTeam(RESTART_GOAL_KICK, 1):
      return CAPTION_GOAL_KICK;
    case RESTART_THROW_IN:
    case RestartForTeam(RESTART_THROW_IN, 1):
      return CAPTION_THROW_IN;
    case RESTART_CORNER:
    case RestartForTeam(RESTART_CORNER, 1):
      return CAPTION_CORNER;
    case RESTART_FREE_KICK:
    case RestartForTeam(RESTART_FREE_KICK, 1):
      // The caption changes while the same free kick is pending, once WallReady is set.
      return Match.WallReady ? CAPTION_FREE_KICK_WALL_SET : CAPTION_FREE_KICK;
    case RESTART_PENALTY:
    case RestartForTeam(RESTART_PENALTY, 1):
      return CAPTION_PENALTY;
    case RESTART_AFTER_GOAL:
      return CAPTION_GOAL_TEAM_0;
    case RestartForTeam(RESTART_AFTER_GOAL, 1):
      return CAPTION_GOAL_TEAM_1;
    case RESTART_KEEPER_BALL:
    case RestartForTeam(RESTART_KEEPER_BALL, 1):
      return CAPTION_KEEPER_BALL;
    case RESTART_PERIOD_OVER:
      return PeriodEndCaption();
    default:
      return CAPTION_NOTHING;
  }
}
