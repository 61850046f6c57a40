/*
 * Carries a league season from week to week and from one season into the next. The functions share
 * the global blocks Fixtures, Leagues and LeagueSeason, so their order matters: fixtures are built
 * for the current week, results fill the slots, and the results go into the tables before the week
 * moves on. At the season's end both the settlement and the promotion moves start by sorting each
 * league, and every sort reuses the single SortedLeagueTable.
 */
#include "frontend/league_season.h"

#include <utility>

#include "database/team_strength.h"
#include "frontend/front_end_state.h"
#include "frontend/league_fixtures.h"
#include "frontend/league_tables.h"
#include "frontend/match_preview.h"
#include "frontend/screen_ids.h"
#include "frontend/screens.h"
#include "management/season_management.h"

namespace {

constexpr std::int32_t kFourRoundLeague = 10;
// Four meetings with each of the nine others: 4 * 9 = 36.
constexpr std::int32_t kFourRoundWeeks = 36;
constexpr std::int32_t kNoRow = -1;

bool IsTeamId(std::int32_t team) { return team >= 0 && team < kTeamIdCount; }

// One fixture played by the computer into its result slot.
void SimulateIntoSlot(std::int32_t league, std::int32_t fixture, bool book) {
  if (league < 0 || league >= kTableLeagues || fixture < 0 || fixture >= kLeagueFixtureSlots) return;
  const std::int32_t rows = LeagueRowCount(league);
  const LeagueFixture& f = Fixtures.LeagueFixtures[league][fixture];
  // Home and Away are table rows, not team ids; a bad fixture returns here and leaves its result
  // slot as it was.
  if (f.Home < 0 || f.Home >= rows || f.Away < 0 || f.Away >= rows) return;
  const std::int32_t home = Leagues.LeagueTables[league][f.Home].Team;
  const std::int32_t away = Leagues.LeagueTables[league][f.Away].Team;
  if (!IsTeamId(home) || !IsTeamId(away)) return;
  SimulateFixture(home, away);
  const SimulatedMatch& m = TeamStrength.SimulatedMatchState;
  // The slots of all leagues lie in one flat array: with 24 slots a league, fixture 2 of league 3
  // is slot 74. The two zeros are the shoot-out goals.
  Fixtures.SeasonResults[kResultSlots * league + fixture] = {m.goals[0], m.goals[1], 0, 0};
  if (book) RecordSeasonResult(home, away, m.goals[0], m.goals[1], 0);
}

// The sorted table is a copy, so a place in it is traced back to the real table's row by team id.
std::int32_t RowOfTeam(std::int32_t league, std::int32_t team) {
  for (std::int32_t row = 0; row < LeagueRowCount(league); ++row)
    if (Leagues.LeagueTables[league][row].Team == team) return row;
  return kNoRow;
}

// League L's final order: its table sorted into SortedLeagueTable, and the
// rows of the places shown at the top and the bottom (the last b places,
// b being those shown at the bottom).
void FindSeasonEndPlaces(std::int32_t league) {
  CopyAndSortLeague(league);
  const std::int32_t rows = LeagueRowCount(league);
  const auto& sorted = Leagues.SortedLeagueTable;
  LeagueSeasonBlock& s = LeagueSeason;
  for (std::int32_t k = 0; k < kSeasonEndPlaces; ++k) {
    const bool top = k < TopPlacesShown[league] && k < rows;
    s.TopPlaceRows[league][k] = top ? RowOfTeam(league, sorted[k].Team) : kNoRow;
    const std::int32_t shown = BottomPlacesShown[league];
    const std::int32_t at = rows - shown + k;
    // A 24-team league showing three reads sorted rows 21, 22 and 23; the test k < shown stops k =
    // 3 from reading row 24.
    const bool bottom = k < shown && at >= 0 && at < rows;
    s.BottomPlaceRows[league][k] = bottom ? RowOfTeam(league, sorted[at].Team) : kNoRow;
  }
}

// The statistics stay with the row, so they describe the wrong team until they are cleared.
void SwapPlaces(LeagueTableRow& a, LeagueTableRow& b) {
  std::swap(a.Team, b.Team);
  std::swap(a.Control, b.Control);
  std::swap(a.Flag, b.Flag);
}

}  // namespace

void ClearLeagueStatistics() {
  for (auto& league : Leagues.LeagueTables)
    for (LeagueTableRow& row : league) {
      row.Played = 0;
      row.GoalsFor = 0;
      row.GoalsAgainst = 0;
      row.Points = 0;
      row.Wins = 0;
      row.Losses = 0;
      row.Draws = 0;
    }
}

void ClearLeagueControlWords() {
  for (auto& league : Leagues.LeagueTables)
    for (LeagueTableRow& row : league) row.Control = 0;
}

void EnterSeasonSelectScreen() { ApplyEnterPreset(kFromRightTo187Preset); }

std::int32_t HumanSeasonWeeks() {
  std::int32_t largest = 0;
  for (std::int32_t league = 0; league < kSeasonLeagues; ++league) {
    const std::int32_t rows = LeagueRowCount(league);
    for (std::int32_t row = 0; row < rows; ++row)
      if (Leagues.LeagueTables[league][row].Control == 1 && rows > largest) largest = rows;
  }
  if (largest == 0) return 0;
  // 18 teams give 2 * 18 - 2 = 34 weeks.
  return largest == kFourRoundLeague ? kFourRoundWeeks : 2 * largest - 2;
}

// last_league is included. The loop leaves State unchanged, so a second call would play the same
// fixtures again.
void SimulateOpenFixtures(std::int32_t last_league, bool book) {
  for (std::int32_t league = 0; league <= last_league && league < kTableLeagues; ++league)
    for (std::int32_t i = 0; i < LeagueRowCount(league) / 2; ++i)
      if (Fixtures.LeagueFixtures[league][i].State != 0) SimulateIntoSlot(league, i, book);
}

void ProcessLeagueWeek() {
  // Copied before the processing, which takes a count of 1 as a new season's first week and lets
  // the next season's end pay again.
  SeasonManagement.FirstLeagueRowPlayed = Leagues.LeagueTables[0][0].Played;
  ProcessSeasonWeek();
  BuildTopScorerTables();
}

void FinishSeasonWeek() {
  LeagueSeasonBlock& s = LeagueSeason;
  // Must come before the week advances: the week decides which leagues count, and a 20-team
  // league's last week, 37, would be dropped as week 38.
  ApplyLeagueResults();
  FrontEndState.CurrentScreen = SCREEN_SEASON_TABLE;
  ++s.SeasonWeek;
  if (s.SeasonWeek != s.SeasonWeeks) return;
  // The leagues whose season is longer than the human teams' are played to
  // their ends now, so every final table is complete at the season's end.
  for (std::int32_t week = s.SeasonWeeks; week < kLongestSeasonWeeks; ++week) {
    s.SeasonWeek = week;
    // PrepareWeekFixtures keeps the old pairings while this flag is set.
    Leagues.WeekFixturesReady = 0;
    PrepareWeekFixtures();
    for (std::int32_t league = 0; league < kSeasonLeagues; ++league) {
      if (!LeaguePlaysInWeek(league, week)) continue;
      for (std::int32_t i = 0; i < LeagueRowCount(league) / 2; ++i) SimulateIntoSlot(league, i, false);
    }
    ApplyLeagueResults();
    ProcessLeagueWeek();
  }
  // The loop leaves the week at 45 when it has run; the season's own end, such as 34, is put back.
  s.SeasonWeek = s.SeasonWeeks;
}

void SettleSeasonEnd() {
  for (std::int32_t league = 0; league < kSeasonLeagues; ++league) {
    FindSeasonEndPlaces(league);
    std::int16_t order[kLeagueRows] = {};
    const std::int32_t rows = LeagueRowCount(league);
    // Copied out as team ids, best first, before the next league's sort overwrites the table.
    for (std::int32_t k = 0; k < rows; ++k) order[k] = Leagues.SortedLeagueTable[k].Team;
    ApplySeasonEnd(league, order, rows);
  }
}

void PromoteAndRelegate() {
  LeagueSeasonBlock& s = LeagueSeason;
  for (std::int32_t league = 0; league < kSeasonLeagues; ++league) FindSeasonEndPlaces(league);
  for (std::int32_t league = 0; league + 1 < kSeasonLeagues; ++league)
    for (std::int32_t i = 0; i < LeagueRelegationPlaces[league]; ++i) {
      // Index i pairs the two lists: in league 5, which relegates four, i = 0 swaps the 21st with
      // league 6's first. This relies on the relegation count equalling the bottom places shown,
      // since the list starts at the highest of those.
      const std::int32_t down = s.BottomPlaceRows[league][i], up = s.TopPlaceRows[league + 1][i];
      if (down == kNoRow || up == kNoRow) continue;
      SwapPlaces(Leagues.LeagueTables[league][down], Leagues.LeagueTables[league + 1][up]);
    }
  // The human teams may now play in leagues of another size: their next
  // season is as long as their new leagues' seasons.
  if (const std::int32_t weeks = HumanSeasonWeeks()) s.SeasonWeeks = weeks;
  s.SeasonWeek = 0;
  Leagues.WeekFixturesReady = 0;
  PrepareWeekFixtures();
  // The final order rests on these points, so they are cleared only after the places have been
  // found.
  ClearLeagueStatistics();
}
