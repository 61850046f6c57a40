#include "frontend/saved_game_restore.h"

#include <cstdio>
#include <cstring>

#include "database/database.h"
#include "database/saved_squads.h"
#include "frontend/front_end_state.h"
#include "frontend/league_fixtures.h"
#include "frontend/league_season.h"
#include "frontend/league_tables.h"
#include "frontend/saved_games_file.h"
#include "frontend/screen_ids.h"
#include "frontend/screens.h"
#include "management/line_up_selection.h"
#include "management/season_management.h"

namespace {

template <typename Block, std::size_t N>
void CopyIn(Block& to, const std::uint8_t (&from)[N]) {
  static_assert(sizeof(Block) == N, "a slot keeps the block as it lies in memory");
  std::memcpy(&to, from, N);
}

// The week's pairings are built afresh; the slot gives back whether each is
// still to be played.
void RestoreFixtureStates(const SaveSlot& slot) {
  for (int league = 0; league < kTableLeagues; ++league)
    for (int i = 0; i < kLeagueFixtureSlots; ++i) {
      const int n = league * kLeagueFixtureSlots + i;
      Fixtures.LeagueFixtures[league][i].State =
          n < kSlotFixtureStatesInPlace ? slot.FixtureStates[n]
                                        : slot.LastFixtureStates[n - kSlotFixtureStatesInPlace];
    }
}

void RestoreSeason(const SaveSlot& slot) {
  LeagueSeason.SeasonWeek = slot.SeasonWeek;
  CopyIn(Leagues.LeagueTables, slot.LeagueTables);
  Leagues.WeekResolved = slot.WeekResolved;
  Leagues.LeagueTeamCounts[kCustomSeasonLeague] = slot.CustomSeasonTeamCount;
  FrontEndState.CompetitionUnderway = 1;
  Leagues.WeekFixturesReady = 0;
  PrepareWeekFixtures();
  RestoreFixtureStates(slot);
  Leagues.WeekFixturesReady = slot.WeekFixturesReady;
  LeagueSeason.SeasonYear = slot.SeasonYear;
  Fixtures.UserFixtureLeague = slot.UserFixtureLeague;
  Fixtures.UserFixtureIndex = slot.UserFixtureIndex;
  LeagueSeason.PointsForWin = slot.PointsForWin;
  LeagueSeason.PointsForLoss = slot.PointsForLoss;
  LeagueSeason.PointsForDraw = slot.PointsForDraw;
  LeagueSeason.SeasonWeeks = slot.SeasonWeeks;
  FrontEndTeams.HomeTeam = static_cast<std::uint16_t>(slot.HomeTeam);
  FrontEndTeams.AwayTeam = static_cast<std::uint16_t>(slot.AwayTeam);
  FrontEndTeams.HomeControl = slot.HomeControl;
  FrontEndTeams.AwayControl = slot.AwayControl;
  CopyIn(Fixtures.SeasonResults, slot.SeasonResults);
}

// The season's squads, and every database team's line-up from them. The
// slot keeps no word of whether the season's end has been applied: it has
// when the game was saved on the promotion screen (the prize money was paid
// there and must not be paid again), and is not yet due anywhere else a
// game can be saved (a flag left over from the game played before would
// leave the season's end unpaid).
void RestoreLeagueSeason(const SaveSlot& slot) {
  LoadSquadsFromSlot();
  for (int league = 0; league < kLeagueCount; ++league)
    for (std::int32_t row = 0; row < LeagueRowCount(league); ++row)
      SelectTeamLineUp(Leagues.LeagueTables[league][row].Team);
  SeasonManagement.SeasonEndDone = slot.ReturnScreen == SCREEN_PROMOTION_RELEGATION ? 1 : 0;
}

}  // namespace

bool RestoreSavedGame() {
  const std::int32_t index = SavedGames.SaveSlotIndex;
  if (index < 0 || index >= kSaveSlotCount) return false;
  const SaveSlot& slot = SavedGames.SaveData.slots[index];
  if (slot.State != kSaveSlotUsed) return false;
  if (const char* fault = SaveSlotFault(slot, Database.DatabasePlayerCount)) {
    std::fprintf(stderr, "%s: saved game %d %s; it is not loaded\n", kSaveDataFileName, index + 1,
                 fault);
    std::fflush(stderr);
    return false;
  }
  const std::int32_t type = slot.GameType;
  if (type != GAME_LEAGUE_SEASON && type != GAME_CUSTOM_SEASON) return false;
  RestoreSeason(slot);
  if (type == GAME_LEAGUE_SEASON) RestoreLeagueSeason(slot);
  FrontEndState.CurrentGameType = type;
  FrontEndState.CurrentScreen = slot.ReturnScreen;
  EnterScreen();
  return true;
}
