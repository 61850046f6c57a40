#include "match/control_switching.h"

#include "match/ball.h"
#include "match/controls/controllers.h"
#include "match/geometry.h"
#include "match/kicks.h"
#include "match/match_codes.h"
#include "match/player_movement.h"
#include "records/match_settings.h"

namespace {

// A set-piece team-mate asked for must stand clear of the spot, but not
// beyond the pitch's reach.
constexpr std::int32_t kSetPieceNear = 2500;
constexpr std::int32_t kSetPieceFar = 32000;
// The controlled player near the ball keeps it: within this he is in play,
// and within the inner distance he keeps it while his side has the ball.
constexpr std::int32_t kInPlayDistance = 4096;
constexpr std::int32_t kAtBallDistance = 1024;

// The set pieces during which a defending side may ask for another player.
constexpr std::int16_t kOpponentSetPieces[] = {2, 3, 4, 5, 6, 9, 18, 19, 20, 21, 22, 25};

bool IsOpponentSetPiece(std::int16_t code) {
  for (std::int16_t c : kOpponentSetPieces)
    if (c == code) return true;
  return false;
}

// The team's slot count, within the table.
std::int32_t TeamSlotCount(std::int32_t team) {
  const std::int32_t count = ControllerSlots.TeamControllerCounts[team];
  if (count < 0) return 0;
  return count < kControllerSlots ? count : kControllerSlots;
}

PlayerRecord* Record(std::int32_t index) {
  if (index < 0 || index >= kMatchRecordCount) return nullptr;
  return &Match.MatchPlayers[index];
}

// The team's outfield records, first and one past the last.
void OutfieldRange(std::int32_t team, std::int32_t* first, std::int32_t* end) {
  const std::int32_t start = team == 0 ? 0 : Match.TeamBStart;
  *first = start + 1;
  *end = start + Match.TeamPlayerCount[team];
  if (*end > kMatchRecordCount) *end = kMatchRecordCount;
}

bool SameTeam(const PlayerRecord* a, const PlayerRecord* b) {
  return a && b && a->team == b->team;
}

void HandOver(std::int32_t slot, PlayerRecord* to) {
  ControllerRecord& controller = ControllerSlots.Controllers[slot];
  HandOverControl(&controller, controller.Player, to, slot);
}

// The next record of the player's team in the set-piece search: after the
// last of team 0 on to record 1, after the last of all on to team 1's first
// outfield record.
std::int32_t NextTeamRecord(std::int32_t index) {
  ++index;
  if (index == Match.TeamBStart) return 1;
  if (index >= Match.PlayerCount) return Match.TeamBStart + 1;
  return index;
}

// During the opponents' set piece the one-two button asks for the next
// free team-mate in record order who stands clear of the spot.
bool SwitchAtOpponentsSetPiece(std::int32_t slot, const ControlInput& input) {
  PlayerRecord* player = ControllerSlots.Controllers[slot].Player;
  const PlayerRecord* taker = Match.RestartTaker;
  if (!IsOpponentSetPiece(Match.RestartCode) || (input.Released & CONTROL_ONE_TWO) == 0 || !taker ||
      taker->team == player->team || Match.TeamBStart < 2) {
    return false;
  }
  std::int32_t index = player->index;
  for (std::int32_t n = 0; n < Match.TeamBStart - 1; ++n, index = NextTeamRecord(index)) {
    PlayerRecord* mate = Record(index);
    if (!mate || !mate->active || mate->action_class != 0 || mate == taker || mate->human) continue;
    const std::int32_t d = OctagonalDistance(mate->position, Match.RestartSpot);
    if (d > kSetPieceNear && d < kSetPieceFar) {
      HandOver(slot, mate);
      return true;
    }
  }
  return false;
}

// A pass in flight to a team-mate: the slot follows the ball to him. True
// when this settles the slot for the tick.
bool FollowPass(std::int32_t slot, const PlayerRecord& player) {
  PlayerRecord* receiver = Match.PassReceiver;
  const PlayerRecord* holder = Match.BallHolder;
  const PlayerRecord* returner = Kicks.ReturnPassPlayer;
  if (!receiver || !holder || receiver->team != player.team ||
      (returner && returner->team == player.team)) {
    return false;
  }
  if (holder->ball_distance <= receiver->ball_distance || receiver->human) return true;
  const std::int32_t holder_slots = IsTeam(holder->team) ? TeamSlotCount(holder->team) : 0;
  if (holder_slots == 0) return true;
  if (holder_slots >= 2 && ControllerSlots.Controllers[slot].Player == holder) return true;
  HandOver(slot, receiver);
  return true;
}

void SwitchInOpenPlay(std::int32_t slot, PlayerRecord& player, const ControlInput& input) {
  if (SameTeam(Kicks.ReturnPassPlayer, &player)) return;
  const std::int32_t first = player.team == 0 ? 1 : Match.TeamBStart + 1;
  PlayerRecord* chaser = FindChaseCandidate(first, 1);
  if (IsTeam(player.team)) ControlSwitching.TeamBallChaser[player.team] = chaser;
  if (!chaser) return;

  const std::int16_t own_flag = static_cast<std::int16_t>(player.team + 1);
  if ((input.Released & CONTROL_ONE_TWO) != 0 && !chaser->human &&
      (Match.BallHolder != &player || Match.KickFlag != own_flag)) {
    HandOver(slot, chaser);
    return;
  }
  const std::int32_t d = player.ball_distance;
  const bool near_ball =
      d <= kInPlayDistance &&
      (d >= kAtBallDistance || Match.PossessionTeam == player.team);
  if (near_ball) {
    // He stays in play; only a computer team-mate at the ball's feet takes
    // the slot from him.
    const PlayerRecord* holder = Match.BallHolder;
    if (Match.KickFlag != 0 && holder && !holder->human && holder->team == player.team)
      HandOver(slot, chaser);
    return;
  }
  if (chaser->ball_distance < d && !chaser->human) HandOver(slot, chaser);
}

void SwitchAtRestart(std::int32_t slot, const PlayerRecord& player) {
  PlayerRecord* taker = Match.RestartTaker;
  if (taker && taker->team == player.team && IsSlotNextInRotation(player.team, slot) &&
      !taker->human) {
    HandOver(slot, taker);
  }
  // The slot's player may have changed; the penalty rule asks about the
  // one it steers now.
  const PlayerRecord* now = ControllerSlots.Controllers[slot].Player;
  if (!now || !ControllerHasOption(slot, CONTROL_OPTION_KEEPER_AT_PENALTY)) return;
  if (Match.RestartCode == RESTART_PENALTY && TeamSlotCount(1) > 0 && now->team == 1) {
    HandOver(slot, Record(Match.TeamBStart));
  } else if (Match.RestartCode == RestartForTeam(RESTART_PENALTY, 1) && TeamSlotCount(0) > 0 &&
             now->team == 0) {
    HandOver(slot, Record(0));
  }
}

}  // namespace

void UpdateControlSwitching() {
  if (Match.PeriodCode == PERIOD_SHOOT_OUT) return;
  for (std::int32_t team = 0; team < 2; ++team) {
    const std::int32_t count = TeamSlotCount(team);
    std::int16_t& rotation = ControllerSlots.SwitchRotation[team];
    for (std::int32_t n = 0; n < count; ++n) {
      if (rotation < 0 || rotation >= count) rotation = 0;
      SwitchControlledPlayer(ControllerSlots.TeamControllerSlots[team][rotation]);
      ++rotation;
      if (rotation >= count) rotation = 0;
    }
  }
}

void SwitchControlledPlayer(std::int32_t slot) {
  if (slot < 0 || slot >= kControllerSlots) return;  // 127: an empty list entry
  ControllerRecord& controller = ControllerSlots.Controllers[slot];
  if (!controller.Player) return;

  // A player who lost the flag (a restart or a substitution took him) is
  // marked again.
  if (!controller.Player->human) HandOver(slot, controller.Player);
  if (controller.ForceSwitch == 1) HandOver(slot, FindNearestFreeTeamMate(controller.Player->team));

  const ControlInput& input = CurrentControlInput(slot);
  if (SwitchAtOpponentsSetPiece(slot, input)) return;
  if (controller.AutoSwitch != 1) return;
  PlayerRecord& player = *controller.Player;
  if (FollowPass(slot, player)) return;
  if (Match.RestartCode == RESTART_NONE) {
    SwitchInOpenPlay(slot, player, input);
  } else {
    SwitchAtRestart(slot, player);
  }
}

PlayerRecord* FindNearestFreeTeamMate(std::int32_t team) {
  if (!IsTeam(team)) return nullptr;
  std::int32_t first = 0;
  std::int32_t end = 0;
  OutfieldRange(team, &first, &end);
  // The nearest to the ball who is free; of equal distances the earlier
  // record.
  PlayerRecord* best = nullptr;
  std::int32_t best_distance = 0;
  for (std::int32_t i = first; i < end; ++i) {
    PlayerRecord& mate = Match.MatchPlayers[i];
    if (!IsSwitchable(mate) || !mate.active || mate.human) continue;
    const std::int32_t d = OctagonalDistance(mate.position, Ball.BallState.position);
    if (!best || d < best_distance) {
      best = &mate;
      best_distance = d;
    }
  }
  return best;
}

bool IsSlotNextInRotation(std::int32_t team, std::int32_t slot) {
  if (!IsTeam(team)) return false;
  const std::int32_t rotation = ControllerSlots.SwitchRotation[team];
  if (rotation < 0 || rotation >= kControllerSlots) return false;
  return ControllerSlots.TeamControllerSlots[team][rotation] == slot;
}

bool IsSwitchable(const PlayerRecord& player) {
  if (&player == Match.RestartTaker) return false;
  switch (player.action_class) {
    case 0: case 2: case 3: case 4: case 7: case 10: case 11:
      return true;
    default:
      return false;
  }
}

void HandOverControl(ControllerRecord* controller, PlayerRecord* from, PlayerRecord* to,
                     std::int32_t) {
  if (!controller || !from || !to) return;
  if (to->human && Match.PeriodCode != PERIOD_SHOOT_OUT) return;
  const std::int32_t other = FindPlayerController(to);
  ControllerRecord* steering = other >= 0 ? &ControllerSlots.Controllers[other] : nullptr;
  if (steering == controller) {
    // The slot already steers him: he is marked again, and his previous
    // player is himself. Nobody else is marked, for no slot took `from`.
    to->human = 1;
    controller->PreviousPlayer = controller->Player;
    controller->Player = to;
  } else if (steering) {
    // The two slots swap players.
    steering->Player = from;
    steering->PreviousPlayer = to;
    from->human = 1;
    to->human = 1;
    controller->PreviousPlayer = controller->Player;
    controller->Player = to;
  } else if (from != to) {
    from->human = 0;
    to->human = 1;
    controller->PreviousPlayer = controller->Player;
    controller->Player = to;
  }
}
