#include "match/keeper_positioning.h"

#include <cstdint>
#include <initializer_list>

#include "match/match_state.h"
#include "match/player_movement.h"

// Least form until the goalkeepers come in: each keeper on the pitch plays
// his clip as a computer player does.
void UpdateGoalkeepers() {
  FindTeamExtremes();
  for (const std::int32_t record : {std::int32_t{0}, std::int32_t{Match.TeamBStart}}) {
    if (record < 0 || record >= kMatchRecordCount) continue;
    PlayerRecord& keeper = Match.MatchPlayers[record];
    if (keeper.active) UpdateComputerPlayer(keeper);
  }
}

namespace {

// Team 0 defends the goal at x = PitchLength, team 1 the goal at x = 0: a
// team's deepest player is the one nearest its own goal line.
void FindExtremesOfTeam(std::int32_t team, std::int32_t keeper_record, std::int32_t first,
                        std::int32_t end) {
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

}  // namespace

void FindTeamExtremes() {
  FindExtremesOfTeam(0, 0, 1, Match.TeamBStart);
  FindExtremesOfTeam(1, Match.TeamBStart, Match.TeamBStart + 1, Match.PlayerCount);
}

// Least forms until the keepers' positioning comes in.
void UpdateGoalkeeper(std::int32_t) {}
void UpdatePenaltyKeeper(std::int32_t) {}
void KeeperPositioning(PlayerRecord&, const Point3&) {}
void ComputeKeeperFormationPoint(Point3* out, const Point3& goal, std::int32_t, std::int32_t,
                                 std::int32_t, PlayerRecord&) {
  if (out) *out = goal;
}
std::int32_t ShotLateralOffset(PlayerRecord&, const Point3&) { return -32000; }
