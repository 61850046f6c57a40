#include "management/season_management.h"

#include <cstring>
#include <initializer_list>

#include "database/database.h"
#include "records/season_news.h"
#include "records/season_players.h"
#include "records/team_ids.h"

namespace {

// The leagues below this pay prize money; the last league's end clears the
// season (it comes after every paying league in the end's order).
constexpr std::int32_t kLastPayingLeague = 18;
constexpr std::int32_t kSeasonResetLeague = 20;
constexpr std::int32_t kPrizePlaces = 25;
constexpr std::int32_t kLargestPrize = 1000;

// Where the season's own statistics lie in a player's six: appearances,
// goals and booking points of set A, then of set B.
constexpr int kAppearancesA = 0, kGoalsA = 1, kAppearancesB = 3, kGoalsB = 4;

void PayPrizeMoney(std::int32_t league, const std::int16_t* order, std::int32_t teams) {
  const std::int32_t step = BudgetBase[league] + 1;
  for (std::int32_t place = 0; place < teams; ++place) {
    const std::int32_t team = order[place];
    if (team < 0 || team >= kTeamIdCount) continue;
    std::int32_t prize = step * (kPrizePlaces - place);
    if (prize < 1) prize = 1;
    if (prize > kLargestPrize) prize = kLargestPrize;
    std::int16_t& budget = Database.DatabaseTeams[team].budget;
    const std::int32_t total = budget + prize;
    budget = static_cast<std::int16_t>(total > kBudgetLimit ? kBudgetLimit : total);
  }
}

// An empty top-scorer entry: no player, and one goal in 100 appearances to
// beat to enter the list.
void ClearTopScorerEntry(TopScorerEntry& entry) {
  const std::uint8_t empty[kTopScorerEntryBytes] = {0xFF, 0xFF, 1, 100, 0xFF, 0xFF};
  std::memcpy(entry.bytes, empty, sizeof empty);
}

void ResetSeason() {
  SeasonManagement.SeasonEndDone = 1;
  for (int player = 0; player < kDatabasePlayerLimit; ++player) {
    SeasonPlayerState& state = SeasonPlayers.SeasonPlayerStates[player];
    state.fitness_code = 0;
    for (const int stat : {kAppearancesA, kGoalsA, kAppearancesB, kGoalsB}) state.statistics[stat] = 0;
  }
  std::memset(SeasonNews.TransferNews, 0xFF, sizeof SeasonNews.TransferNews);
  for (auto& list : SeasonNews.TopScorerTable)
    for (TopScorerEntry& entry : list) ClearTopScorerEntry(entry);
}

}  // namespace

void ResetSeasonPlayerStates() {}
void RateAllPlayers() {}
void RecordSeasonResult(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}

// Least form until the weekly processing comes in: it only notes a new
// season's first week, so that the next season's end is paid again.
void ProcessSeasonWeek() {
  if (SeasonManagement.FirstLeagueRowPlayed == 1) SeasonManagement.SeasonEndDone = 0;
}

void BuildTopScorerTables() {}

void ApplySeasonEnd(std::int32_t league, const std::int16_t* final_order, std::int32_t teams) {
  if (SeasonManagement.SeasonEndDone) return;
  if (league >= 0 && league <= kLastPayingLeague && final_order) PayPrizeMoney(league, final_order, teams);
  if (league == kSeasonResetLeague) ResetSeason();
}
