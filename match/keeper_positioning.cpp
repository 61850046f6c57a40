#include "match/keeper_positioning.h"

#include <cstdint>
#include <initializer_list>

#include "match/match_state.h"
#include "match/player_movement.h"

// Least form until the goalkeepers come in: each keeper on the pitch plays
// his clip as a computer player does.
void UpdateGoalkeepers() {
  for (const std::int32_t record : {std::int32_t{0}, std::int32_t{Match.TeamBStart}}) {
    if (record < 0 || record >= kMatchRecordCount) continue;
    PlayerRecord& keeper = Match.MatchPlayers[record];
    if (keeper.active) UpdateComputerPlayer(keeper);
  }
}

void FindTeamExtremes() {}
