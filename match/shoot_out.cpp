// The award of a penalty, in play and in the shoot-out; the shoot-out itself
// is still in its least form: it starts and no kick is taken.
#include "match/shoot_out.h"

#include "match/keeper_decisions.h"
#include "match/match_codes.h"
#include "match/match_state.h"
#include "match/player_animation.h"
#include "match/restarts.h"
#include "records/match_settings.h"

namespace {

// The keeper's stance while a penalty is taken against him.
constexpr std::int32_t kPenaltyStanceClip = 126;
// The camera's penalty shots, stepped through one a penalty.
constexpr std::int16_t kPenaltyCameraShots = 5;

}  // namespace

void StartShootOut() {}
void UpdateShootOut() {}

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

void RecordShootOutGoal(std::int32_t) {}

// Least form until the shoot-out comes in: the side's stored taker kicks
// again, and no controller is handed over.
std::int32_t ChooseNextShootOutTaker(std::int32_t side) {
  if (side != 0 && side != 1) return 0;
  return Match.ShootOutTaker[side];
}

// Least forms until the shoot-out comes in: nobody is handed over.
void GiveShootOutTakerToController(std::int32_t, std::int32_t) {}
void GiveShootOutKeeperToController(std::int32_t) {}
