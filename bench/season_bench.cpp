// A simulated week of the league season: every league's fixtures built,
// every fixture of the 27 database leagues played by the computer, and the
// week's results counted into the tables, on the generated database
// (VELTO3_GAME_DIR names the program folder).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "database/database.h"
#include "frontend/league_fixtures.h"
#include "frontend/league_season.h"
#include "frontend/league_tables.h"
#include "host/crt/crt.h"
#include "host/win32/win32.h"
#include "platform/data_files.h"

namespace {

void SetUpSeason() {
  const char* dir = std::getenv("VELTO3_GAME_DIR");
  win32::SetCurrentDirectoryA(dir ? dir : ".");
  ExDataFiles = ExDataFilesBlock{};
  LoadDatabase();
  SetUpCompetitionTables();
  ClearLeagueStatistics();
  LeagueSeason = {};
  crt::srand(1);
}

void BM_SimulatedSeasonWeek(benchmark::State& state) {
  SetUpSeason();
  std::int32_t week = 0;
  for (auto _ : state) {
    LeagueSeason.SeasonWeek = week;
    Leagues.WeekFixturesReady = 0;
    PrepareWeekFixtures();
    SimulateOpenFixtures(kLeagueCount - 1, false);
    ApplyLeagueResults();
    week = (week + 1) % kLongestSeasonWeeks;
    if (week == 0) ClearLeagueStatistics();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SimulatedSeasonWeek)->Unit(benchmark::kMicrosecond);

}  // namespace
