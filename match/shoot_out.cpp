// The penalty shoot-out: five kicks a side taken alternately at the goal at
// x = 0, then sudden death in pairs; and the award of a penalty, in play and
// in the shoot-out.
#include "match/shoot_out.h"

#include "match/ball.h"
#include "match/clip_choice.h"
#include "match/control_switching.h"
#include "match/controls/controllers.h"
#include "match/keeper_decisions.h"
#include "match/match_codes.h"
#include "match/match_state.h"
#include "match/pitch_dimensions.h"
#include "match/player_animation.h"
#include "match/presentation_hooks.h"
#include "match/restart_positions.h"
#include "match/restarts.h"
#include "records/match_settings.h"

namespace {

// The keeper's stance while a penalty is taken against him.
constexpr std::int32_t kPenaltyStanceClip = 126;
// The camera's penalty shots, stepped through one a penalty.
constexpr std::int16_t kPenaltyCameraShots = 5;
// Every kick is taken from this far in front of the goal at x = 0.
constexpr std::int16_t kShootOutSpotX = 2816;
// The taker waits this far behind the ball, and this long before he runs.
constexpr std::int32_t kTakerBackOff = 512;
constexpr std::uint16_t kShootOutTakerWait = 100;
constexpr std::int16_t kStandClip = 154;
// The restart delay after a kick: the shoot-out's own, and any other period's.
constexpr std::int32_t kKickDelay = 50;
constexpr std::int32_t kOtherPeriodDelay = 125;
// The camera scene of the shoot-out's kicks.
constexpr std::uint8_t kShootOutCamera = 2;

std::int32_t RecordCount() {
  return Match.PlayerCount < kMatchRecordCount ? Match.PlayerCount : kMatchRecordCount;
}

// The records of a side: [first, end).
std::int32_t FirstRecord(std::int32_t side) { return side == 0 ? 0 : Match.TeamBStart; }
std::int32_t EndRecord(std::int32_t side) {
  std::int32_t end = side == 0 ? Match.TeamBStart : Match.PlayerCount;
  if (end > kMatchRecordCount) end = kMatchRecordCount;
  return end;
}

// The panel row of a side's kick number `kick` (1 on): rows 0..4 for the
// first five, the sudden-death row after them; -1 for a kick not yet awarded.
int MarkRow(std::int32_t kick) {
  if (kick < 1) return -1;
  return kick > kShootOutRegularKicks ? kSuddenDeathRow : static_cast<int>(kick - 1);
}

void SetMark(std::int32_t side, std::int32_t kick, std::int16_t mark) {
  const int row = MarkRow(kick);
  if (row >= 0) ShootOut.ShootOutMarks[row][side] = mark;
}

// A kick still unmarked once judged was missed.
void MarkMissedIfUnmarked(std::int32_t side, std::int32_t kick) {
  const int row = MarkRow(kick);
  if (row >= 0 && ShootOut.ShootOutMarks[row][side] == SHOOT_OUT_MARK_NOT_TAKEN)
    ShootOut.ShootOutMarks[row][side] = SHOOT_OUT_MARK_MISSED;
}

// Once a sudden-death pair is complete the panel drops its oldest pair, so
// that it keeps showing the last five, and clears the row for the next one.
void ScrollMarks() {
  for (int row = 0; row < kSuddenDeathRow; ++row) {
    ShootOut.ShootOutMarks[row][0] = ShootOut.ShootOutMarks[row + 1][0];
    ShootOut.ShootOutMarks[row][1] = ShootOut.ShootOutMarks[row + 1][1];
  }
  ShootOut.ShootOutMarks[kSuddenDeathRow][0] = SHOOT_OUT_MARK_NOT_TAKEN;
  ShootOut.ShootOutMarks[kSuddenDeathRow][1] = SHOOT_OUT_MARK_NOT_TAKEN;
}

// The side that has won with these kicks and goals, or -1 while open.
std::int32_t ShootOutWinner(std::int32_t k0, std::int32_t k1, std::int32_t s0, std::int32_t s1) {
  if (k0 <= kShootOutRegularKicks) {
    // Won once the other side cannot catch up with the kicks it has left.
    if (s0 > s1 + (kShootOutRegularKicks - k1)) return 0;
    if (s1 > s0 + (kShootOutRegularKicks - k0)) return 1;
    return -1;
  }
  // Sudden death: only a complete pair decides.
  if (k0 == k1 && s0 != s1) return s0 > s1 ? 0 : 1;
  return -1;
}

// Which of the side's human controllers is in turn for this kick.
std::int32_t ControllerTurn(std::int32_t side, std::int32_t humans, bool use_first_kick) {
  std::int32_t turn = ShootOut.ShootOutKicks[side] % humans;
  // Side 0's first kick is counted before it is handed over; it still goes
  // to the side's first controller.
  if (side == 0 && ShootOut.ShootOutKicks[0] == 1 && ShootOut.ShootOutKicks[1] == 0 &&
      ShootOut.ShootOutFirstKick) {
    turn = 0;
    if (use_first_kick) ShootOut.ShootOutFirstKick = 0;
  }
  return turn;
}

// The bound slot that is the `nth` (from 0) of those steering a player of
// the side, counting only slots with `option` when it is non-zero; -1 when
// there are fewer.
std::int32_t NthSideController(std::int32_t side, std::int32_t nth, std::uint16_t option) {
  for (std::int32_t slot = 0; slot < BoundControllerCount(); ++slot) {
    const PlayerRecord* player = ControllerSlots.Controllers[slot].Player;
    if (!player || player->team != side) continue;
    if (option != 0 && !ControllerHasOption(slot, option)) continue;
    if (nth-- == 0) return slot;
  }
  return -1;
}

std::int32_t CountKeeperControllers(std::int32_t side) {
  std::int32_t count = 0;
  while (NthSideController(side, count, CONTROL_OPTION_SHOOT_OUT_SWAP) >= 0) ++count;
  return count;
}

void HandSlotTo(std::int32_t slot, PlayerRecord& player) {
  ControllerRecord& controller = ControllerSlots.Controllers[slot];
  HandOverControl(&controller, controller.Player, &player, slot);
}

}  // namespace

void StartShootOut() {
  ShootOut.ShootOutFirstKick = 1;
  for (auto& row : ShootOut.ShootOutMarks) row[0] = row[1] = SHOOT_OUT_MARK_NOT_TAKEN;
  // The walks start from the record behind each side's last, so the first
  // call chooses the last; the first kick's own call then moves one on.
  Match.ShootOutTaker[0] = Match.TeamBStart;
  Match.ShootOutTaker[1] = Match.PlayerCount;
  Match.ShootOutTaker[0] = static_cast<std::int16_t>(ChooseNextShootOutTaker(0));
  Match.ShootOutTaker[1] = static_cast<std::int16_t>(ChooseNextShootOutTaker(1));
  Match.PeriodCode = PERIOD_SHOOT_OUT;
  ShootOut.ShootOutKicks[0] = ShootOut.ShootOutKicks[1] = 0;
  Match.ShootOutScore[0] = Match.ShootOutScore[1] = 0;
  AwardPenalty(0);
  PlaceShootOutKick();
  Match.StoppageTimer = 0;
  Match.SetPieceCamera = kShootOutCamera;
}

void UpdateShootOut() {
  const bool practice = IsPracticeMatch();
  if (practice) RebindFirstControllerOnly();
  Match.ShootOutWaiting = 0;
  Match.RestartDelay = Match.PeriodCode == PERIOD_SHOOT_OUT ? kKickDelay : kOtherPeriodDelay;

  const std::int32_t k0 = ShootOut.ShootOutKicks[0];
  const std::int32_t k1 = ShootOut.ShootOutKicks[1];
  const std::int32_t s0 = Match.ShootOutScore[0];
  const std::int32_t s1 = Match.ShootOutScore[1];
  // A practice shoot-out is never decided.
  const std::int32_t winner = practice ? -1 : ShootOutWinner(k0, k1, s0, s1);
  const bool odd = ((k0 + k1) & 1) != 0;

  if (winner >= 0) {
    SetUpRestart(RESTART_SHOOT_OUT_DECIDED);
    Match.ClockStopped = 1;
    Match.StoppageTimer = 1;
    // When the loser's kick decided it, that kick was a miss; when the
    // winner's own goal decided it there is nothing to mark.
    if (k0 <= kShootOutRegularKicks) {
      if (winner == 0 && !odd) SetMark(1, k1, SHOOT_OUT_MARK_MISSED);
      if (winner == 1 && odd) SetMark(0, k0, SHOOT_OUT_MARK_MISSED);
    } else {
      ShootOut.ShootOutMarks[kSuddenDeathRow][1 - winner] = SHOOT_OUT_MARK_MISSED;
    }
    return;
  }

  Match.StoppageTimer = 0;
  AwardPenalty(!practice && odd ? 1 : 0);
  if (!practice) {
    if (ShootOut.ShootOutKicks[0] == ShootOut.ShootOutKicks[1]) {
      MarkMissedIfUnmarked(0, k0);
    } else {
      MarkMissedIfUnmarked(1, k1);
      if (k1 > kShootOutRegularKicks) ScrollMarks();
    }
  }
  PlaceShootOutKick();
  Match.SetPieceCamera = kShootOutCamera;
  Match.BallPlaced = 1;
}

void AwardPenalty(std::int32_t side) {
  if (side != 0 && side != 1) return;
  const std::int32_t defending = 1 - side;
  KeeperDecisions.KeeperCommitted[defending] = 0;
  SetUpRestart(RestartForTeam(RESTART_PENALTY, side));
  // In a match of kicks alone the kicks are counted, not the fouls.
  if (CurrentSettings().MatchFlags & MATCH_SHOOT_OUT_ONLY) {
    ++ShootOut.ShootOutKicks[side];
  } else {
    if (Match.FoulingPlayer) {
      if (PlayerMatchStatsRow* row = StatsRowOf(*Match.FoulingPlayer)) ++row->fouls;
    }
    ++Match.TeamMatchStats[side][TEAM_STAT_PENALTY_FOULS];
  }
  // The defending keeper is the first record of his team.
  const std::int32_t keeper = defending == 0 ? 0 : Match.TeamBStart;
  if (keeper >= 0 && keeper < kMatchRecordCount)
    SetPlayerAnimation(Match.MatchPlayers[keeper], kPenaltyStanceClip);
  const PlayerRecord* taker = Match.RestartTaker;
  if (taker && !taker->human)
    Match.SceneCameraChoice =
        static_cast<std::int16_t>((Match.SceneCameraChoice + 1) % kPenaltyCameraShots);
}

void RecordShootOutGoal(std::int32_t team) {
  if (team != 0 && team != 1) return;
  PlayerRecord* scorer = Match.BallHolder;
  SetMark(team, ShootOut.ShootOutKicks[team], SHOOT_OUT_MARK_SCORED);
  ++Match.ShootOutScore[team];
  Match.LastScoringSide = static_cast<std::int16_t>(team);
  if (scorer) {
    SetPlayerAnimation(*scorer, scorer->team == team ? ChooseCelebrationClip(*scorer)
                                                     : ChooseDejectedClip(*scorer));
  }
  Match.StoppageTimer = 1;
  MatchPresentation.CommentOnGoal(scorer);
}

void PlaceShootOutKick() {
  BallStateRecord& ball = Ball.BallState;
  ball.position = Match.RestartSpot;
  ball.velocity_x = ball.velocity_y = ball.velocity_z = 0;
  ball.fourth_word = 0;
  ClearBallSpin();
  Match.BallPlaced = 1;
  Restarts.RestartWait = kShootOutTakerWait;

  PlayerRecord* taker = Match.RestartTaker;
  if (taker) {
    const Point3 spot{kShootOutSpotX, 0, Pitch.PitchCentreZ};
    taker->formation = spot;
    taker->target = spot;
    SetPlayerAnimation(*taker, kStandClip);
  }
  Restarts.RestartAim = 0;

  // Everybody else waits on the ring round the centre spot at once.
  for (std::int32_t k = 0; k < RecordCount(); ++k) {
    PlayerRecord& player = Match.MatchPlayers[k];
    if (!player.active) continue;
    PositionPlayerForRestart(player);
    if (&player == taker) continue;
    player.position = player.target;
    player.origin = player.position;
  }
  if (taker) {
    // Along the aim of 0, straight behind the ball.
    taker->position = {static_cast<std::int16_t>(ball.position.x + kTakerBackOff), 0,
                       ball.position.z};
    taker->origin = taker->position;
  }
}

std::int32_t ChooseNextShootOutTaker(std::int32_t side) {
  if (side != 0 && side != 1) return 0;
  const std::int32_t first = FirstRecord(side);
  const std::int32_t end = EndRecord(side);
  // The keeper and the first outfield record never take a kick.
  const std::int32_t low = first + 2;
  const std::int32_t high = end - 1;
  std::int32_t chosen = -1;
  if (low <= high) {
    std::int32_t index = Match.ShootOutTaker[side];
    // One lap at most: a side with nobody eligible left cannot hang the walk.
    for (std::int32_t step = low; step <= high; ++step) {
      --index;
      if (index < low || index > high) index = high;
      if (Match.MatchPlayers[index].active) {
        chosen = index;
        break;
      }
    }
  }
  if (chosen < 0) {
    // Nobody eligible: the first outfield record kicks, else the keeper.
    const std::int32_t outfield = first + 1;
    chosen = outfield < end && Match.MatchPlayers[outfield].active ? outfield : first;
  }
  Match.ShootOutTaker[side] = static_cast<std::int16_t>(chosen);
  GiveShootOutKeeperToController(1 - side);
  GiveShootOutTakerToController(side, chosen);
  return chosen;
}

void GiveShootOutTakerToController(std::int32_t side, std::int32_t record_index) {
  if (side != 0 && side != 1) return;
  if (record_index < 0 || record_index >= kMatchRecordCount) return;
  const std::int32_t humans = CountTeamControllers(side);
  if (humans <= 0) return;
  const std::int32_t slot = NthSideController(side, ControllerTurn(side, humans, true), 0);
  if (slot >= 0) HandSlotTo(slot, Match.MatchPlayers[record_index]);
}

void GiveShootOutKeeperToController(std::int32_t side) {
  if (side != 0 && side != 1) return;
  const std::int32_t humans = CountTeamControllers(side);
  if (humans <= 0) return;
  const std::int32_t keeper = FirstRecord(side);
  if (keeper < 0 || keeper >= kMatchRecordCount) return;
  // Only a controller with the shoot-out option keeps goal; when the one in
  // turn is beyond those the side has, the turn goes round those it has.
  std::int32_t turn = ControllerTurn(side, humans, false);
  const std::int32_t keepers = CountKeeperControllers(side);
  if (keepers == 0) return;
  if (turn >= keepers) turn %= keepers;
  const std::int32_t slot = NthSideController(side, turn, CONTROL_OPTION_SHOOT_OUT_SWAP);
  if (slot >= 0) HandSlotTo(slot, Match.MatchPlayers[keeper]);
}
