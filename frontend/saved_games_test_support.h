// Saved games for the tests: an image reset as at start, a used slot that
// passes the slot check, a game in progress whose every saved word is a
// value of its own, and the saved-games file read back from disk.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "database/database.h"
#include "frontend/front_end_state.h"
#include "frontend/knockout_cup.h"
#include "frontend/league_fixtures.h"
#include "frontend/league_season.h"
#include "frontend/league_tables.h"
#include "frontend/saved_games_file.h"
#include "frontend/screen_ids.h"
#include "records/saved_games.h"

namespace saved_games_test {

// The image of a program that has not read its file yet.
inline void ResetSavedGames() {
  std::memset(&SavedGames.SaveData, 0, sizeof SavedGames.SaveData);
  SavedGames.SaveSlotIndex = kNoSaveSlot;
  SavedGames.SaveDataDamaged = 0;
}

// A league season saved on its table screen in week `week`: the check
// passes it whatever else its bytes hold (all zero here).
inline void MakeSoundSlot(SaveSlot& slot, const char* name, std::int32_t week) {
  std::memset(&slot, 0, sizeof slot);
  slot.State = kSaveSlotUsed;
  std::memcpy(slot.Name, name, std::min<std::size_t>(std::strlen(name), kSaveNameLength));
  slot.GameType = GAME_LEAGUE_SEASON;
  slot.SeasonFlag = 1;
  slot.ReturnScreen = SCREEN_SEASON_TABLE;
  slot.SeasonWeeks = 38;
  slot.SeasonWeek = week;
  slot.CustomSeasonTeamCount = 24;
  slot.HomeTeam = slot.AwayTeam = 0xFFFF;
  slot.SeasonYear = 1998;
}

inline std::string BytesOf(const SaveSlot& slot) {
  return std::string(reinterpret_cast<const char*>(SlotBytes(slot)), kSaveSlotBytes);
}
inline std::string BytesOf(const SaveDataFile& file) {
  return std::string(reinterpret_cast<const char*>(&file), kSaveDataFileBytes);
}

// data/savedata.dat of the current folder, as it is on disk ("" when there
// is none).
inline std::string FileOnDisk(const char* name = "data/savedata.dat") {
  std::ifstream file(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
inline std::string SlotOnDisk(const std::string& file, int slot) {
  return file.substr(static_cast<std::size_t>(slot) * kSaveSlotBytes, kSaveSlotBytes);
}

// A league season in progress in which every word a slot keeps has a value
// of its own, the rows real teams with their flags: as a season would
// leave them, in week 7 of 38 of 2001, on its table screen.
inline void PlaySomeOfASeason() {
  FrontEndState.CurrentGameType = GAME_LEAGUE_SEASON;
  FrontEndState.ReturnScreen = SCREEN_SEASON_TABLE;
  FrontEndState.CompetitionUnderway = 1;
  LeagueSeason.SeasonYear = 2001;
  LeagueSeason.SeasonWeek = 7;
  LeagueSeason.SeasonWeeks = 38;
  LeagueSeason.PointsForWin = 3;
  LeagueSeason.PointsForDraw = 1;
  LeagueSeason.PointsForLoss = 0;
  Leagues.LeagueTeamCounts[kCustomSeasonLeague] = 22;
  Leagues.WeekFixturesReady = 1;
  Leagues.WeekResolved = 1;
  for (int league = 0; league < kTableLeagues; ++league)
    for (int row = 0; row < kLeagueRows; ++row) {
      LeagueTableRow& r = Leagues.LeagueTables[league][row];
      r.Team = static_cast<std::int16_t>((league * kLeagueRows + row) % kTeamIdCount);
      r.Control = league == 3 && row == 5 ? 1 : 0;
      r.Flag = static_cast<std::int16_t>((league + row) % 90);
      r.Played = 7;
      r.GoalsFor = static_cast<std::uint16_t>(row + 3);
      r.GoalsAgainst = static_cast<std::uint16_t>(league % 9);
      r.Points = static_cast<std::int16_t>(row * 2 - 5);
      r.Wins = static_cast<std::uint8_t>(row % 7);
      r.Selectable = 1;
    }
  for (int league = 0; league < kTableLeagues; ++league)
    for (int i = 0; i < kLeagueFixtureSlots; ++i) {
      LeagueFixture& f = Fixtures.LeagueFixtures[league][i];
      f.Home = i;
      f.Away = i + kLeagueFixtureSlots;
      f.State = (league * 7 + i) % 3 == 0 ? kFixtureToPlay : 0;
    }
  for (int k = 0; k < kTableLeagues * kResultSlots; ++k)
    Fixtures.SeasonResults[k] = {k % 5, k % 3, 0, k % 17 == 0 ? 4 : 0};
  Fixtures.UserFixtureLeague = 3;
  Fixtures.UserFixtureIndex = 2;
  FrontEndTeams.HomeTeam = 77;
  FrontEndTeams.AwayTeam = 75;
  FrontEndTeams.HomeControl = 1;
  FrontEndTeams.AwayControl = 0;
}

}  // namespace saved_games_test
