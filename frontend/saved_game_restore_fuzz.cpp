// Fuzz target: a saved-game slot of any bytes checked and, when the check
// passes it, loaded. The first two bytes give the database's player count;
// the rest is laid, in turn, over the slot's words, its league tables, its
// fixture states, its group fixtures, cup entries and competition words and
// its first squads, on a slot that passes the check. A slot the check
// refuses restores nothing; one it passes comes back with every value that
// indexes a table inside it, and the season's own routines run on it.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "database/database.h"
#include "database/saved_squads.h"
#include "frontend/front_end_state.h"
#include "frontend/league_fixtures.h"
#include "frontend/league_season.h"
#include "frontend/league_tables.h"
#include "frontend/load_save_screen.h"
#include "frontend/saved_game_restore.h"
#include "frontend/saved_games_file.h"
#include "frontend/saved_games_test_support.h"

namespace {

struct Section {
  std::size_t offset, size;
};
// The parts of the slot whose values the check and the restore read.
constexpr Section kSections[] = {
    {0, offsetof(SaveSlot, SeasonResults)},
    {offsetof(SaveSlot, LeagueTables), sizeof(SaveSlot::LeagueTables)},
    {offsetof(SaveSlot, LastFixtureStates), 8 + sizeof(SaveSlot::FixtureStates)},
    {offsetof(SaveSlot, MiniLeagueTables),
     sizeof(SaveSlot::MiniLeagueTables) + sizeof(SaveSlot::GroupFixtures) + sizeof(SaveSlot::CupEntries)},
    {offsetof(SaveSlot, GroupSize), kSaveSlotBytes - offsetof(SaveSlot, GroupSize)},
    {offsetof(SaveSlot, Squads), 4 * 68},
};

void Overlay(SaveSlot& slot, const std::uint8_t* data, std::size_t size) {
  std::uint8_t* bytes = SlotBytes(slot);
  for (const Section& s : kSections) {
    if (size == 0) return;
    const std::size_t n = size < s.size ? size : s.size;
    std::memcpy(bytes + s.offset, data, n);
    data += n;
    size -= n;
  }
}

bool Within(std::int64_t v, std::int64_t low, std::int64_t high) { return v >= low && v <= high; }

// Every restored value that indexes a table lies inside it.
bool RestoredInRange() {
  const FrontEndStateBlock& s = FrontEndState;
  if (!SaveAllowedFrom(s.CurrentScreen)) return false;
  if (s.CurrentGameType != GAME_LEAGUE_SEASON && s.CurrentGameType != GAME_CUSTOM_SEASON) return false;
  const std::int32_t custom = Leagues.LeagueTeamCounts[kCustomSeasonLeague];
  if (!Within(custom, 4, kLeagueRows) || custom % 2 != 0) return false;
  if (!Within(Fixtures.UserFixtureLeague, 0, kTableLeagues - 1) ||
      !Within(Fixtures.UserFixtureIndex, 0, kLeagueFixtureSlots - 1))
    return false;
  if (!Within(LeagueSeason.SeasonWeek, 0, LeagueSeason.SeasonWeeks) ||
      LeagueSeason.SeasonWeeks > 8 * 23)
    return false;
  for (const std::uint16_t team : {FrontEndTeams.HomeTeam, FrontEndTeams.AwayTeam})
    if (team >= kTeamIdCount && team != 0xFFFF) return false;
  for (const auto& league : Leagues.LeagueTables)
    for (const LeagueTableRow& row : league)
      if (!Within(row.Team, -1, kTeamIdCount - 1) || !Within(row.Control, 0, 1) ||
          !Within(row.Flag, 0, 96))
        return false;
  return true;
}

// The season's own routines on what came back.
void PlayOn() {
  Leagues.WeekFixturesReady = 0;
  PrepareWeekFixtures();
  FindUserFixture();
  ApplyLeagueResults();
  for (std::int32_t league = 0; league < kTableLeagues; ++league) CopyAndSortLeague(league);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  Database.DatabasePlayerCount = (data[0] | data[1] << 8) % (kDatabasePlayerLimit + 1);
  SavedGames.SaveSlotIndex = 0;
  SaveSlot& slot = SavedGames.SaveData.slots[0];
  saved_games_test::MakeSoundSlot(slot, "FUZZ", 0);
  Overlay(slot, data + 2, size - 2);

  FrontEndState.CurrentScreen = SCREEN_LOAD_SAVE;
  FrontEndState.CurrentGameType = GAME_NONE;
  Leagues = {};
  const char* fault = SaveSlotFault(slot, Database.DatabasePlayerCount);
  const bool restored = RestoreSavedGame();
  if (fault) {
    if (restored || FrontEndState.CurrentScreen != SCREEN_LOAD_SAVE ||
        FrontEndState.CurrentGameType != GAME_NONE)
      __builtin_trap();
    return 0;
  }
  const bool season = slot.GameType == GAME_LEAGUE_SEASON || slot.GameType == GAME_CUSTOM_SEASON;
  if (restored != (season && slot.State == kSaveSlotUsed)) __builtin_trap();
  if (!restored) return 0;
  if (!RestoredInRange()) __builtin_trap();
  PlayOn();
  return 0;
}
