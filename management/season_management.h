// Season management as the front end sees it: the season's player states,
// the week's bookkeeping, the season's end, and the team management screens
// with their enter preset. Least forms until season management comes in:
// the players' states stay as the database loaded them, results are not
// booked and a week's processing only notes a new season's first week.
#pragma once

#include <cstdint>

struct TeamManagementBlock {
  // The team the management screens show.
  std::int32_t ManagementScreenTeam = 0;
  // 0 view only, 1 a human team, 2 a human team in a league season.
  std::int32_t ManagementAccess = 0;
  // 0 the team page .. 7 the transfer news page.
  std::int32_t ManagementPageKind = 0;
};
inline TeamManagementBlock TeamManagement;

// The money class of each league 0..24: prize money and result money grow
// with it.
inline constexpr int kBudgetLeagues = 25;
inline constexpr std::int32_t BudgetBase[kBudgetLeagues] = {2, 1, 2, 5, 3, 1, 0, 3, 3, 2, 4, 2, 3,
                                                           4, 2, 2, 1, 0, 0, 0, 1, 2, 1, 2, 3};
inline constexpr std::int16_t kBudgetLimit = 9999;

// The season's own bookkeeping between its weeks.
struct SeasonManagementBlock {
  // 1 once this season's end has been applied (prize money paid, the
  // players' season reset); the weekly processing clears it when a new
  // season's first week has been played.
  std::int32_t SeasonEndDone = 0;
  // The matches the first row of league 0 has played, which the front end
  // writes before each week's processing: 1 in a season's first week.
  std::int32_t FirstLeagueRowPlayed = 0;
};
inline SeasonManagementBlock SeasonManagement;

void ResetSeasonPlayerStates();
void RateAllPlayers();
// One league-season result (played 1 on the pitch, 0 simulated); teams of
// id 600 and above are not booked.
void RecordSeasonResult(std::int32_t home, std::int32_t away, std::int32_t home_goals,
                        std::int32_t away_goals, std::int32_t played);
void ProcessSeasonWeek();
void BuildTopScorerTables();
// The end of league L's season, once a season: prize money to its `teams`
// teams by their final order (the champion first), and at league 20 the
// players' season statistics, the transfer news and the top scorers
// cleared and the season's end marked done.
void ApplySeasonEnd(std::int32_t league, const std::int16_t* final_order, std::int32_t teams);

// The screens are the front end's (frontend/management_screens.cpp): they
// draw in its buffers and act on its mouse.
void EnterManagementPage(std::int32_t kind, std::int32_t team);
void ScreenTeamManagement();
void ScreenTransferNews();
void ScreenTopScorers();
