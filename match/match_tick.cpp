/*
 * Advances the match by one tick and carries out the larger changes of state: goals, kick-offs,
 * stoppages and the scene after the result. UpdateMatch drives it: timers and stoppages first,
 * then players, ball, officials and clock, with an early return once the period code says play is
 * finished. The steps talk through the global blocks, above all Match.RestartCode,
 * Match.PeriodCode and Match.StoppageTimer. RecordGoal starts the stoppage timer, RunStoppage
 * counts it in later ticks, and SetUpKickOff clears it again.
 */
#include "match/match_tick.h"

#include <cstdlib>

#include "match/animation_clips.h"
#include "match/ball.h"
#include "match/ball_stage.h"
#include "match/camera_words.h"
#include "match/clip_choice.h"
#include "match/control_switching.h"
#include "match/controls/controllers.h"
#include "match/geometry.h"
#include "match/match_clock.h"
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
#include "match/stadium_points.h"
#include "match/substitutions.h"
#include "match/tactics.h"
#include "records/match_settings.h"
#include "records/network_game.h"

namespace {

constexpr std::int16_t kMaxPossessionTicks = 250;
constexpr std::int16_t kOffsideWatchTicks = 50;
constexpr std::int32_t kOffsideReach = 512;
constexpr std::uint16_t kPeriodWhistleTicks = 120;
constexpr std::int32_t kPenaltyKickTicksLimit = 512;

// The first figures of the match are its players; the officials follow.
std::int32_t FigureCount() {
  // The clamp keeps loops over the figures inside the record array, whatever PlayerCount holds.
  const std::int32_t count = Match.PlayerCount + 3;
  return count < kMatchRecordCount ? count : kMatchRecordCount;
}

std::int32_t PlayerRecordCount() {
  return Match.PlayerCount < kMatchRecordCount ? Match.PlayerCount : kMatchRecordCount;
}

bool PassReleasedOnSlotZero() {
  return (CurrentControlInput(0).Released & CONTROL_PASS) != 0;
}

void SetIdleClip(PlayerRecord& player) { SetPlayerAnimation(player, ChooseIdleAnimation(player)); }

// Origin and target move along with the position, so no old starting point or destination is left
// to pull the player away from the new spot.
void PlaceAt(PlayerRecord& player, std::int32_t x, std::int32_t z) {
  player.position.x = static_cast<std::int16_t>(x);
  player.position.z = static_cast<std::int16_t>(z);
  player.origin = player.position;
  player.target = player.position;
  SetIdleClip(player);
}

void FaceBall(PlayerRecord& player) {
  std::int16_t distance = 0;
  GetDirectionTo(Ball.BallState.position, player.position, &player.facing_cos,
                 &player.facing_sin, &distance);
}

// OffsidePending is 0 when nothing is watched and otherwise counts ticks. The free kick is given
// once the offender comes within reach of the ball while his team has possession. A change of
// possession or a count above 50 drops the watch; an offender who is merely too far off keeps it
// running.
void WatchOffside() {
  if (Match.OffsidePending != 0) ++Match.OffsidePending;
  PlayerRecord* offender = Match.OffsidePlayer;
  if (Match.OffsidePending == 0 || !offender) return;
  if (Match.OffsidePending <= kOffsideWatchTicks && Match.PossessionTeam == offender->team) {
    if (OctagonalDistance(offender->position, Ball.BallState.position) < kOffsideReach) {
      const bool team0 = offender->team == 0;
      Match.RestartSpot = Match.OffsidePosition;
      SetUpRestart(RestartForTeam(RESTART_INDIRECT_FREE_KICK, team0 ? 1 : 0));
      ++Match.TeamMatchStats[team0 ? 1 : 0][TEAM_STAT_OFFSIDES];
      MatchPresentation.QueueSoundEffect(1, 0);
      MatchPresentation.SayEvent(8, 1, 0);
      if (team0) Match.RestartSpot = Match.OffsidePosition;
    }
  } else {
    Match.OffsidePending = 0;
  }
}

void MoveScorerForCelebration(PlayerRecord& scorer) {
  // The scorer goes to the end and side opposite the half he stands in: with x below the centre he
  // is put 4096 short of PitchLength, otherwise at 4096, and likewise for z.
  const std::int32_t x =
      scorer.position.x < Pitch.PitchCentreX ? Pitch.PitchLength - 4096 : 4096;
  const std::int32_t z = scorer.position.z < Pitch.PitchCentreZ ? Pitch.PitchWidth - 4096 : 4096;
  scorer.position.x = static_cast<std::int16_t>(x);
  scorer.position.z = static_cast<std::int16_t>(z);
  scorer.origin = scorer.position;
  scorer.target = scorer.position;
  scorer.target = {Pitch.PitchCentreX, 0, Pitch.PitchCentreZ};
  FacePoint(scorer, scorer.target);
  SetPlayerAnimation(scorer, ChooseCelebrationClip(scorer));
  scorer.mirrored = 0;
}

// From a goal or a period-end whistle to the next kick-off or period.
void RunStoppage() {
  // A timer of 0 means no stoppage. RecordGoal sets it to 1, and from then on each call adds one.
  // ShootOutWaiting lets a shoot-out through even while the timer is 0.
  if (Match.StoppageTimer == 0 && Match.ShootOutWaiting == 0) return;
  if (Match.StoppageTimer != 0) ++Match.StoppageTimer;
  if (Match.RestartCode == RESTART_PERIOD_OVER) {
    // A timer started at 1 reaches 121 on the 120th call, and the pending period then takes
    // effect.
    if (Match.StoppageTimer > kPeriodWhistleTicks) Match.PeriodCode = Match.PendingPeriodCode;
    return;
  }
  // Both shoot-out cases return here, so a goal in a shoot-out does not reach the celebration and
  // kick-off steps below.
  if (Match.PeriodCode == PERIOD_SHOOT_OUT) {
    if (Match.RestartCode == RESTART_SHOOT_OUT_DECIDED) {
      if (MatchCamera.RestartCameraTime > 3072) Match.PeriodCode = PERIOD_SHOOT_OUT_OVER;
    } else if (Match.ShootOutWaiting > 75) {
      UpdateShootOut();
    }
    return;
  }
  if (Match.PeriodCode == PERIOD_SHOOT_OUT_OVER) return;

  PlayerRecord* scorer = Match.GoalScorer;
  std::int32_t limit = IsPracticeMatch() ? 75 : 180;
  if (!IsPracticeMatch() && scorer) {
    if (Match.StoppageTimer > 25) Match.SetPieceCamera = 5;
    // The test is for equality so that the move happens on one tick; with a greater-than the
    // scorer would be moved again on every later tick.
    if (Match.StoppageTimer == 121) MoveScorerForCelebration(*scorer);
  }
  // From tick 122 the clip chosen by the celebration move is in place, and two of the clips cut
  // the wait short: with clip 190 the stoppage ends at tick 161 instead of 181.
  if (Match.StoppageTimer > 120 && Match.StoppageTimer != 121 && scorer) {
    if (scorer->clip == 190) limit = 160;
    if (scorer->clip == 191) limit = 150;
  }
  if (Match.StoppageTimer > limit) {
    // With a golden goal in force the goal ends the period instead of leading to a kick-off.
    // Setting the timer back to 1 sends the following ticks through the period-over branch above,
    // which waits out the whistle before PendingPeriodCode is used.
    if (CurrentSettings().MatchFlags & MATCH_GOLDEN_GOAL_IN_FORCE) {
      Match.AddedTimeBoardTimer = 0;
      Match.StoppageTime = 0;
      Match.SubstitutionState[0] = 0;
      Match.SubstitutionState[1] = 0;
      Match.ClockStopped = 1;
      Match.StoppageTimer = 1;
      Match.PendingPeriodCode = PERIOD_END_EXTRA_TIME;
      SetUpRestart(RESTART_PERIOD_OVER);
      MatchPresentation.SayEvent(23, 3, 0);
    } else {
      SetUpKickOff();
      MatchPresentation.SayEarlyLeadRemark();
    }
  } else if (scorer) {
    // Until the limit is passed the scorer's ground speed is cleared each tick, so he stays where
    // he is.
    scorer->velocity.x = 0;
    scorer->velocity.z = 0;
  }
}

// Goal kicks, throw-ins, corners and free kicks of either team: the
// restarts whose wait a human may skip.
bool WaitCanBeSkipped(std::int32_t code) {
  for (std::int32_t team = 0; team < 2; ++team) {
    // The range test relies on a team's codes from goal kick to indirect free kick being
    // consecutive; a new code placed between them becomes skippable too.
    if (code >= RestartForTeam(RESTART_GOAL_KICK, team) &&
        code <= RestartForTeam(RESTART_INDIRECT_FREE_KICK, team)) {
      return true;
    }
  }
  return false;
}

// The delay moves towards 0 from either side: negative values count up, positive ones down.
void StepRestartDelay() {
  std::int32_t& delay = Match.RestartDelay;
  if (delay < 1) {
    if (delay < 0) ++delay;
    return;
  }
  if (NetGame.NetworkGame) {
    // In a network game the delay stops at 1 here, and neither the pass button nor the commentary
    // is consulted.
    if (delay > 1) --delay;
    return;
  }
  bool skipped = false;
  if (PassReleasedOnSlotZero() && MatchPresentation.IsPhraseStreamPlaying()) {
    // The shared decrement below still runs, so a skipped delay of 40 becomes 2 and then 1 in this
    // tick, and can reach 0 in the next.
    delay = 2;
    MatchPresentation.StopNameSample();
    skipped = true;
  }
  // The delay waits at 1 while the commentary speaks.
  if (!(delay == 1 && MatchPresentation.IsPhraseStreamPlaying() && !skipped)) --delay;
}

// A standing or running player in the ball's way knocks it back at half speed.
void BlockBallWithBodies() {
  if (Match.RestartCode != RESTART_NONE || IsPracticeMatch() ||
      Match.PeriodCode == PERIOD_SHOOT_OUT) {
    return;
  }
  BallStateRecord& ball = Ball.BallState;
  for (std::int32_t k = 0; k < PlayerRecordCount(); ++k) {
    PlayerRecord& player = Match.MatchPlayers[k];
    if (!player.active) continue;
    // A standing player lets the ball by while a kick is under way or when he holds it himself;
    // the running clips have no such exception.
    const bool stands = player.clip == 0 && Match.KickFlag == 0 && Match.BallHolder != &player;
    const bool runs = player.clip == 2 || player.clip == 3;
    if (!stands && !runs) continue;
    // The ball must also be below the player's height: a height_scale of 4096 gives 460, and 2048
    // gives 230.
    if (OctagonalDistance(player.position, ball.position) < 128 &&
        ball.position.y < ((player.height_scale * 460) >> 12)) {
      Match.PossessionTeam = static_cast<std::int16_t>(player.team);
      // Each blocking player turns the ball in the same tick, so with two in range a speed of 200
      // becomes -100 and then 50. The vertical speed is kept.
      ball.velocity_x = -(ball.velocity_x >> 1);
      ball.velocity_z = -(ball.velocity_z >> 1);
    }
  }
}

}  // namespace

// The order of the steps matters, since later ones read what earlier ones wrote in the same tick.
// The early returns leave the rest of the state as it stands.
void UpdateMatch() {
  ++Match.MatchTickCounter;
  // StartEndOfMatchScene sets PERIOD_END_SCENE, so the test after it runs the scene's first step
  // in this same tick.
  if (Match.PeriodCode == PERIOD_DECIDED) StartEndOfMatchScene();
  if (Match.PeriodCode == PERIOD_END_SCENE) {
    UpdateEndOfMatchScene();
    return;
  }
  if (Match.PeriodCode == PERIOD_MATCH_OVER) return;

  for (int team = 0; team < 2; ++team) {
    if (Match.SubstitutionState[team] < 2) Match.SubstituteRecords[team].active = 0;
  }
  MatchTick.TicksSinceKick = CountTickSinceKick(MatchTick.TicksSinceKick);
  MatchTick.PreviousSetPieceCamera = Match.SetPieceCamera;
  Match.BallAtFoot = 0;
  if (Match.KickOffPanelTimer != 0) --Match.KickOffPanelTimer;
  if (Match.AddedTimeBoardTimer != 0) --Match.AddedTimeBoardTimer;

  // Nobody on the ball counts as a holder too: while both pointers stay null the count keeps
  // rising, up to 250. A new holder clears the feints and the latched buttons, so input latched
  // under the previous holder is not carried over.
  if (Match.BallHolder == Match.PreviousBallHolder) {
    if (Match.PossessionTicks < kMaxPossessionTicks) ++Match.PossessionTicks;
  } else {
    Match.PreviousBallHolder = Match.BallHolder;
    Match.PossessionTicks = 0;
    MatchTick.HolderFeints = 0;
    for (std::int32_t slot = 0; slot < BoundControllerCount(); ++slot)
      ControllerSlots.Controllers[slot].LatchedButtons = 0;
  }

  // Kept for the whole tick: a volley clears the receiver if it is still this player, and after
  // the control switching it shows whether a new receiver was chosen.
  PlayerRecord* const receiver_at_start = Match.PassReceiver;
  if (Match.KickFlag != 0 && Match.BallHolder &&
      Match.BallHolder->action_class == ACTION_VOLLEY) {
    Match.KickFlag = 0;
    if (Match.BallHolder == receiver_at_start) Match.PassReceiver = nullptr;
  }
  // Taken after the volley test, so a kick cancelled there is already 0 in the snapshot.
  MatchTick.KickFlagSnapshot = static_cast<std::uint16_t>(Match.KickFlag);
  if (Match.KickFlag == 0 && Match.RestartCode == RESTART_NONE) ResetKickMeters();

  if (Match.PenaltyTimer != 0) ++Match.PenaltyTimer;
  UpdateFootprints();
  // The count runs only once something has made it non-zero. At 512 the next tick makes it 513 and
  // it falls back to 0; RecordGoal reads a non-zero count as a goal to comment on at once.
  if (MatchTick.PenaltyKickTicks != 0 && ++MatchTick.PenaltyKickTicks > kPenaltyKickTicksLimit) {
    MatchTick.PenaltyKickTicks = 0;
  }
  if (Match.EndSceneTimer != 0) --Match.EndSceneTimer;
  // Clearing the previous code makes this run once for each return to open play, so marking is
  // assigned on the first such tick and not on all of them.
  if (Match.RestartCode == RESTART_NONE && Match.PreviousRestartCode != RESTART_NONE) {
    Match.PreviousRestartCode = RESTART_NONE;
    AssignMarking();
  }
  WatchOffside();
  // Counted before RunStoppage, whose limit of 75 therefore sees this tick's value.
  if (Match.ShootOutWaiting != 0) ++Match.ShootOutWaiting;
  RunStoppage();

  if (Match.SetPieceCamera != 0 &&
      (Match.RestartCode == RESTART_MATCH_START ||
       IsRestartOfEitherTeam(Match.RestartCode, RESTART_KICK_OFF)) &&
      PassReleasedOnSlotZero() && Match.SubstitutionState[0] == 0 &&
      Match.SubstitutionState[1] == 0) {
    SkipWalkOut();
    ControllerSlots.InputSkipTicks = 25;
  }
  // RunStoppage may have just decided the shoot-out. The return keeps players, ball and clock from
  // stepping once it has.
  if (Match.RestartCode == RESTART_SHOOT_OUT_DECIDED) {
    Match.PeriodCode = PERIOD_SHOOT_OUT_OVER;
    return;
  }
  // A period word below 0 is a request already made.
  if (WaitCanBeSkipped(Match.RestartCode) && Match.BallPlaced == 0 && Match.IncidentState == 0 &&
      Match.SubstitutionState[0] < 2 && Match.SubstitutionState[1] < 2 &&
      PassReleasedOnSlotZero() && Match.PeriodCode >= 0) {
    ControllerSlots.InputSkipTicks = 25;
    Match.PeriodCode = PlacePlayersAtOnceRequest(Match.PeriodCode);
  }

  PredictBallPath();
  UpdateSubstitutes();
  UpdatePlayers();
  // 8 stands for no controller, the value LogGoal files as nobody's. The slot is found after the
  // players have moved and before the ball does, so it belongs to the holder the players' step
  // left.
  MatchTick.HolderController = 8;
  if (Match.BallHolder && Match.BallHolder->human) {
    const std::int32_t slot = FindPlayerController(Match.BallHolder);
    if (slot >= 0) MatchTick.HolderController = slot;
  }
  UpdateBall();
  if (Match.OfficialsActive) UpdateOfficials();
  MatchPresentation.UpdateGoalNets();
  UpdateControlSwitching();
  // An alternate chosen alongside the old receiver does not fit a new one. Losing the receiver
  // altogether leaves the alternate in place.
  if (Match.PassReceiver && Match.PassReceiver != receiver_at_start) {
    Match.AlternateReceiver = nullptr;
  }
  // The test on the team also keeps the index within the two rows when neither side has
  // possession.
  if (Match.RestartCode == RESTART_NONE &&
      (Match.PossessionTeam == 0 || Match.PossessionTeam == 1)) {
    ++Match.TeamMatchStats[Match.PossessionTeam][TEAM_STAT_POSSESSION_TICKS];
  }
  UpdateMatchClock();
  SetPitchConditionConstants();
  MatchPresentation.AddRestartCameraTime(24);
  StepRestartDelay();
  // The camera is released on the tick the timer goes from 1 to 0, not on every tick it rests at
  // 0. In a shoot-out the timer still runs out but the camera stays.
  if (MatchTick.SetPieceCameraTimer != 0 && --MatchTick.SetPieceCameraTimer == 0 &&
      Match.PeriodCode != PERIOD_SHOOT_OUT) {
    Match.SetPieceCamera = 0;
  }
  BlockBallWithBodies();
  if (Match.IncidentState == 0) Match.CardKind = 0;
}

// `side` is the team the goal counts for, which for an own goal is not the scorer's team. Any
// other value is ignored before anything is written.
void RecordGoal(std::int32_t side) {
  if (side != 0 && side != 1) return;
  // The scorer is the player on the ball; a goal that goes in with nobody on
  // it (a shot already in flight) is credited to the last kicker, and with no
  // kicker either it counts for the side alone.
  PlayerRecord* scorer = Match.BallHolder ? Match.BallHolder : Match.LastKicker;
  Match.GoalScorer = scorer;
  // Read before the score goes up, so the first goal gets entry 0 and a goal scored at 2-1 gets
  // entry 3.
  const int entry = Match.TeamScore[0] + Match.TeamScore[1];
  // The floor of 1 prevents a division by zero when the first clock mark is unset. With a mark of
  // 50, a clock of 1275 gives minute 25.
  const std::int32_t minute_ticks = Match.ClockMarks[0] > 0 ? Match.ClockMarks[0] : 1;
  const std::uint8_t minute = static_cast<std::uint8_t>(Match.MatchClock / minute_ticks);
  ++Match.TeamScore[side];
  Match.LastScoringSide = static_cast<std::int16_t>(side);
  SetUpRestart(RestartForTeam(RESTART_AFTER_GOAL, side));
  MatchPresentation.OnGoalScoredHook(side);
  ++Match.TeamMatchStats[side][TEAM_STAT_GOALS];
  // Goals beyond the log's 70 entries are not logged (neither the minute nor
  // the controller).
  LogGoal(entry, minute, MatchTick.HolderController);

  if (scorer) {
    PlayerMatchStatsRow* row = StatsRowOf(*scorer);
    if (scorer->team != side) {
      CountControllerGoal(MatchTick.HolderController, true);
      if (row) ++row->own_goals;
      scorer->queued_clip = 44;
    } else {
      CountControllerGoal(MatchTick.HolderController, false);
      if (row) {
        ++row->goals;
        ++row->shots_on_target;
        // Keeps shots from falling below shots on target: 2 and 2 become 3 and 3, while 3 shots
        // with 2 on target stay at 3.
        if (row->shots < row->shots_on_target) ++row->shots;
      }
    }
  }
  // This is what starts the stoppage: RunStoppage ignores a timer of 0.
  Match.StoppageTimer = 1;
  MatchPresentation.PlayCrowdReaction(9, 0, 0, 3);
  if (MatchTick.PenaltyKickTicks != 0) {
    MatchPresentation.CommentOnGoal(scorer);
  } else {
    MatchTick.GoalCommentPending = 1;
  }
}

void SetUpKickOff() {
  BallStateRecord& ball = Ball.BallState;
  ball.position = {Pitch.PitchCentreX, 0, Pitch.PitchCentreZ};
  ball.velocity_x = 0;
  ball.velocity_y = 0;
  ball.velocity_z = 0;
  Match.KickFlag = 0;
  Match.StoppageTimer = 0;
  // Every active figure, officials included, goes to its own kick-off place first; the taker and
  // partner are moved to the ball afterwards, or this loop would undo their places.
  for (std::int32_t k = 0; k < FigureCount(); ++k) {
    PlayerRecord& figure = Match.MatchPlayers[k];
    if (!figure.active) continue;
    figure.position = figure.kick_off;
    figure.origin = figure.kick_off;
    figure.target = figure.kick_off;
    SetIdleClip(figure);
  }
  std::int32_t taker_dx = 64;
  std::int32_t partner_dx = 256;
  // Team 1 kicks off after a goal for side 0, with both offsets mirrored in x. Any other last
  // scorer, and every practice match, takes the plain kick-off code.
  if (Match.LastScoringSide == 0 && !IsPracticeMatch()) {
    SetUpRestart(RestartForTeam(RESTART_KICK_OFF, 1));
    taker_dx = -64;
    partner_dx = -256;
  } else {
    SetUpRestart(RESTART_KICK_OFF);
  }
  // Read after SetUpRestart, and either may be null. Facing comes after placing because the
  // direction is measured from the new position.
  PlayerRecord* taker = Match.RestartTaker;
  PlayerRecord* partner = Match.RestartPlayers[0];
  if (taker) PlaceAt(*taker, ball.position.x + taker_dx, ball.position.z - 128);
  if (partner) PlaceAt(*partner, ball.position.x + partner_dx, ball.position.z + 512);
  if (taker) FaceBall(*taker);
  if (partner) FaceBall(*partner);
  Match.BallPlaced = 1;
}

void StartEndOfMatchScene() {
  Match.SetPieceCamera = 6;
  Match.PeriodCode = PERIOD_END_SCENE;
  std::int32_t end_x = Pitch.PitchLength - 3072;
  std::int32_t staying = 1;
  const std::int16_t* goals = Match.TeamScore;
  const std::int16_t* shoot_out = Match.ShootOutScore;
  // After a shoot-out the scene stays at the far end whichever side won; otherwise goals decide,
  // then shoot-out goals.
  if (Match.RestartCode == RESTART_SHOOT_OUT_DECIDED) {
    staying = shoot_out[0] > shoot_out[1] ? 0 : 1;
  } else if (goals[0] > goals[1] || (goals[0] == goals[1] && shoot_out[0] > shoot_out[1])) {
    end_x = 3072;
    staying = 0;
  } else if (goals[1] > goals[0] || (goals[0] == goals[1] && shoot_out[1] > shoot_out[0])) {
    staying = 1;
  } else {
    // Only a result level in both scores draws a number here. Peers must take the same branch, or
    // their generators part.
    staying = NextRandom() < 16384 ? 0 : 1;
  }
  const std::int32_t stay_first = staying == 0 ? 0 : Match.TeamBStart;
  const std::int32_t leave_first = staying == 0 ? Match.TeamBStart : 0;
  // The one loop clears the leaving team and places the staying one, so it assumes both have
  // TeamBStart records. The two bounds are tested separately because either team may be the one
  // starting at TeamBStart.
  for (std::int32_t i = 0; i < Match.TeamBStart; ++i) {
    if (leave_first + i < kMatchRecordCount) Match.MatchPlayers[leave_first + i].active = 0;
    if (stay_first + i >= kMatchRecordCount) continue;
    PlayerRecord& player = Match.MatchPlayers[stay_first + i];
    if (!player.active) continue;
    // The spread is 4096 wide: an end_x of 3072 gives x from 2048 to 6143.
    player.position.x = static_cast<std::int16_t>((NextRandom() & 0xFFF) + end_x - 1024);
    const std::int32_t r = NextRandom() & 0xFFF;
    player.position.z = static_cast<std::int16_t>(Stadium.TunnelPoint[1] < Pitch.PitchCentreZ
                                                      ? Pitch.PitchCentreZ - r + 2048
                                                      : r + Pitch.PitchCentreZ - 2048);
    SetPlayerAnimation(player, ((NextRandom() >> 12) & 1) == 0 ? 184 : 12);
    // A random start in the clip keeps the players from all moving in step.
    player.clip_clock = (NextRandom() >> 12) * player.clock_step;
  }
  // The scene counts this down itself, because UpdateMatch returns before its own countdown. The
  // 126th step finds 0 and ends the match.
  Match.EndSceneTimer = 125;
}

void UpdateEndOfMatchScene() {
  for (std::int32_t k = 0; k < PlayerRecordCount(); ++k) {
    PlayerRecord& player = Match.MatchPlayers[k];
    if (!player.active) continue;
    player.clip_clock += player.clock_step;
    // A clip cycle is 4096 long. Its movement is applied when the cycle completes, and the mask
    // below keeps the remainder: 4000 plus a step of 200 gives 4200, which goes on from 104.
    if (player.clip_clock > 4095) {
      ApplyRootMotion(player);
      player.origin = player.position;
    }
    player.clip_clock &= 4095;
  }
  if (Match.EndSceneTimer > 0) {
    --Match.EndSceneTimer;
  } else {
    Match.PeriodCode = PERIOD_MATCH_OVER;
  }
}

void UpdateFootprints() {
  const std::uint8_t weather = CurrentSettings().Weather;
  // Under any other weather the fading below is skipped as well, so existing prints keep their
  // remaining life.
  if (weather != 3 && weather != 8) return;
  for (std::int32_t k = 0; k < FigureCount(); ++k) {
    const PlayerRecord& figure = Match.MatchPlayers[k];
    if (!figure.active || figure.action_class == ACTION_SLIDE) continue;
    const std::int32_t frames =
        (figure.clip_record ? *figure.clip_record : ClipRecordFor(figure.clip)).frame_count;
    const std::int32_t f = Mul32(figure.clip_clock, frames) >> 12;
    // About a third of the clip: 24 frames give 7, so prints fall at the start, at frame 7 and at
    // frame 14.
    const std::int32_t t = (frames * 1365) >> 12;
    if (!(figure.clip_clock <= figure.clock_step || f == t || f == 2 * t)) continue;
    std::int16_t& cursor = MatchTick.FootprintCursor[k];
    // Each figure owns a run of kFootprintsPerFigure slots used as a ring, so a new print replaces
    // that figure's oldest and leaves the others' alone.
    cursor = static_cast<std::int16_t>((cursor + 1) % kFootprintsPerFigure);
    if (cursor < 0) cursor = 0;
    const std::int32_t slot = k * kFootprintsPerFigure + cursor;
    Footprint& print = MatchTick.Footprints[slot];
    std::int32_t x = figure.position.x;
    std::int32_t z = figure.position.z;
    if (f == t) {
      x += figure.facing_sin >> 6;
      z += figure.facing_cos >> 6;
    }
    std::int32_t heading = FacingHeadingOf(figure);
    // In odd periods the print is stored turned about the pitch centre: x becomes PitchLength - x
    // and z becomes PitchWidth - z.
    if (Match.PeriodCode & 1) {
      x = Pitch.PitchLength - x;
      z = Pitch.PitchWidth - z;
      heading = AngleOf(-figure.facing_cos, figure.facing_sin);
    }
    print.x = static_cast<std::int16_t>(x);
    print.z = static_cast<std::int16_t>(z);
    print.heading = static_cast<std::int16_t>(heading);
    // The fading loop below runs in the same call, so a new print ends this tick one short of its
    // full life.
    MatchTick.FootprintLife[slot] = kFootprintLife;
  }
  // Each print fades by a tick until it is gone. Live and spent prints lie
  // mixed, so the step is taken without a branch.
  for (std::int16_t& life : MatchTick.FootprintLife) {
    life = static_cast<std::int16_t>(life - (life > 0 ? 1 : 0));
  }
}
