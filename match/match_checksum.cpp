#include "match/match_checksum.h"

#include "match/ball.h"
#include "match/ball_stage.h"
#include "match/controls/controllers.h"
#include "match/goals.h"
#include "match/kick_meters.h"
#include "match/kicks.h"
#include "match/match_clock.h"
#include "match/match_random.h"
#include "match/officials.h"
#include "match/open_play.h"
#include "match/restart_positions.h"
#include "match/restarts.h"
#include "match/set_piece_takers.h"
#include "match/shoot_out.h"
#include "match/tackles.h"

namespace {

std::int64_t IndexOf(const PlayerRecord* player) { return player ? player->index : -1; }

std::uint64_t HashBall() {
  StateHash h;
  const BallStateRecord& b = Ball.BallState;
  h.Add(b.position);
  h.Add(b.velocity_x);
  h.Add(b.velocity_y);
  h.Add(b.velocity_z);
  h.Add(Ball.roll_rate);
  h.Add(Ball.roll_angle);
  for (int i = 0; i < 3; ++i) h.Add(Ball.spin[i]);
  h.Add(Ball.aftertouch_tick);
  for (int n = 0; n < kPredictionTicks; ++n) h.Add(GetPredictedBall(n).position);
  return h.value();
}

std::uint64_t HashPlayers() {
  StateHash h;
  for (const PlayerRecord& p : Match.MatchPlayers) {
    h.Add(p.position);
    h.Add(p.origin);
    h.Add(p.velocity);
    h.Add(p.clip);
    h.Add(p.clip_clock);
    h.Add(p.facing_cos);
    h.Add(p.facing_sin);
    h.Add(p.active);
    h.Add(p.team);
    h.Add(p.action_class);
    h.Add(IndexOf(p.marks));
    h.Add(p.nearest_team0);
    h.Add(p.nearest_team0_distance);
    h.Add(p.nearest_team1);
    h.Add(p.nearest_team1_distance);
    h.Add(p.ball_distance);
    for (std::int16_t w : p.head_turn) h.Add(w);
  }
  return h.value();
}

std::uint64_t HashRandom() {
  StateHash h;
  for (std::uint32_t w : MatchRandom.MatchRandomState) h.Add(w);
  return h.value();
}

std::uint64_t HashWords() {
  StateHash h;
  h.Add(Match.MatchTickCounter);
  h.Add(Match.RestartCode);
  h.Add(Match.PeriodCode);
  h.Add(Match.PossessionTeam);
  h.Add(Match.PossessionTicks);
  h.Add(Match.TeamScore[0]);
  h.Add(Match.TeamScore[1]);
  h.Add(Match.KickFlag);
  h.Add(Match.StoppageTimer);
  h.Add(Match.RestartDelay);
  for (int team = 0; team < 2; ++team)
    for (std::int32_t counter : Match.TeamMatchStats[team]) h.Add(counter);
  h.Add(Goals.GoalMouthState);
  h.Add(FoulState.FoulKind);
  h.Add(IndexOf(FoulState.FoulPlacePlayer));
  h.Add(IndexOf(Match.FoulingPlayer));
  h.Add(FoulState.AdvantageTimer);
  h.Add(SlideMarkRing.SlideMarkCursor);
  h.Add(SlideMarkRing.SlideMarkCount);
  for (const SlideMark& mark : SlideMarkRing.SlideMarks) {
    h.Add(mark.x);
    h.Add(mark.heading);
    h.Add(mark.z);
  }
  h.Add(IndexOf(Match.PassReceiver));
  h.Add(Kicks.PassTarget);
  // The restart block.
  h.Add(Match.GivenRestartCode);
  h.Add(Match.RestartSpot);
  h.Add(IndexOf(Match.RestartTaker));
  for (const PlayerRecord* member : Match.RestartPlayers) h.Add(IndexOf(member));
  h.Add(Match.BallPlaced);
  h.Add(Match.PenaltyTimer);
  // The stoppage scene and the shot the restart wait keeps: the taker is
  // kept while the restart's shots run.
  h.Add(Match.SetPieceCamera);
  h.Add(Match.RestartCameraShot);
  h.Add(Restarts.RestartAim);
  h.Add(Restarts.RestartWait);
  h.Add(Restarts.RestartCount);
  h.Add(RestartPositions.WallSize);
  h.Add(Match.WallReady);
  h.Add(SetPieceTakers.SetPieceKickKind);
  h.Add(SetPieceTakers.SetPieceKickStarted);
  // The clock.
  h.Add(Match.MatchClock);
  h.Add(Match.ClockStopped);
  h.Add(Match.StoppageTime);
  h.Add(Match.TicksSinceRestart);
  h.Add(Match.PendingPeriodCode);
  h.Add(MatchClockWords.MatchClockStep);
  h.Add(MatchClockWords.KickOffToggle);
  // The officials and the cards.
  h.Add(Match.IncidentState);
  h.Add(Match.CardKind);
  h.Add(IndexOf(Match.FoulingPlayer));
  h.Add(IndexOf(CardScene.Offender));
  h.Add(IndexOf(CardScene.Other));
  h.Add(CardScene.IncidentStage);
  h.Add(Match.OffsidePending);
  h.Add(IndexOf(Match.OffsidePlayer));
  for (const PlayerRecord* line : Match.OffsideLinePlayer) h.Add(IndexOf(line));
  for (const PlayerMatchStatsRow& row : Match.PlayerMatchStats) {
    h.Add(row.yellow_cards);
    h.Add(row.red_card);
  }
  // Substitutions and injuries.
  for (int team = 0; team < 2; ++team) {
    h.Add(Match.SubstitutionState[team]);
    h.Add(Match.LeavingPlayerIndex[team]);
    h.Add(Match.InjuryAllowance[team]);
    for (std::uint16_t used : Match.BenchUsed[team]) h.Add(used);
    h.Add(Match.SubstituteRecords[team].position);
    h.Add(Match.SubstituteRecords[team].active);
  }
  h.Add(IndexOf(Match.PlayerToReplace));
  // The shoot-out.
  for (int side = 0; side < 2; ++side) {
    h.Add(ShootOut.ShootOutKicks[side]);
    h.Add(Match.ShootOutScore[side]);
    h.Add(Match.ShootOutTaker[side]);
    for (const auto& row : ShootOut.ShootOutMarks) h.Add(row[side]);
  }
  h.Add(Match.ShootOutWaiting);
  h.Add(ShootOut.ShootOutFirstKick);
  return h.value();
}

void AddInput(StateHash& h, const ControlInput& input) {
  h.Add(input.AxisX);
  h.Add(input.AxisZ);
  h.Add(input.HeadingCos);
  h.Add(input.HeadingSin);
  h.Add(input.Held);
  h.Add(input.Released);
}

std::uint64_t HashControls() {
  StateHash h;
  h.Add(ControllerSlots.ControllerCount);
  for (const ControllerRecord& slot : ControllerSlots.Controllers) {
    h.Add(IndexOf(slot.Player));
    h.Add(IndexOf(slot.PreviousPlayer));
    h.Add(slot.AutoSwitch);
    h.Add(slot.RingIndex);
    h.Add(slot.ForceSwitch);
    for (const ControlInput& input : slot.Inputs) AddInput(h, input);
    h.Add(slot.AerialRequest);
    h.Add(slot.LatchedButtons);
    h.Add(slot.AimPoint[0]);
    h.Add(slot.AimPoint[1]);
    h.Add(slot.AimFlags);
  }
  for (int team = 0; team < 2; ++team) {
    h.Add(ControllerSlots.TeamControllerCounts[team]);
    h.Add(ControllerSlots.SwitchRotation[team]);
    for (std::int16_t slot : ControllerSlots.TeamControllerSlots[team]) h.Add(slot);
  }
  h.Add(ControllerSlots.InputSkipTicks);
  // The kick meters.
  h.Add(KickMeters.PowerMeter);
  h.Add(KickMeters.ChipMeter);
  h.Add(KickMeters.LoftMeter);
  h.Add(KickMeters.PassMeter);
  h.Add(KickMeters.MeterStep);
  h.Add(KickMeters.KickAimCos);
  h.Add(KickMeters.KickAimSin);
  h.Add(KickMeters.PowerAimCos);
  h.Add(KickMeters.PowerAimSin);
  // The dribbling duel.
  h.Add(IndexOf(OpenPlay.DuelDefender));
  h.Add(OpenPlay.DuelSideStep);
  h.Add(OpenPlay.DuelSideStepPoint[0]);
  h.Add(OpenPlay.DuelSideStepPoint[1]);
  h.Add(OpenPlay.DuelTicks);
  h.Add(OpenPlay.DuelLastHeading);
  return h.value();
}

}  // namespace

MatchChecksum ComputeMatchChecksum() {
  MatchChecksum c;
  c.ball = HashBall();
  c.players = HashPlayers();
  c.random = HashRandom();
  c.words = HashWords();
  c.controls = HashControls();
  return c;
}

const char* FirstDifferingGroup(const MatchChecksum& a, const MatchChecksum& b) {
  if (a.random != b.random) return "random generator";
  if (a.ball != b.ball) return "ball";
  if (a.players != b.players) return "player records";
  if (a.words != b.words) return "match words";
  if (a.controls != b.controls) return "controls";
  return nullptr;
}
