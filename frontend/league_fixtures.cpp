/*
 * Turns a round number into pairings, stores them as the week's fixtures, adds the results to the
 * tables and finds the next match for a human team. Fixtures hold row numbers, not teams, so a
 * table must keep its row order from the building of its fixtures until their results are applied.
 * PrepareWeekFixtures therefore comes first in a week, and the search and the league results read
 * what it stored. Leagues and groups share the pairing and scoring helpers as well as the one
 * array of results.
 */
#include "frontend/league_fixtures.h"

#include <utility>

#include "frontend/front_end_state.h"
#include "frontend/league_season.h"

namespace {

// A league of ten plays each team four times instead of twice.
constexpr std::int32_t kFourRoundLeague = 10;

// One round's pairings of n rows by the circle method: fixture i starts as
// row h + i at home against row i, and each round turns every row but the
// first home row one place on; odd rounds swap the grounds.
struct Pairings {
  std::int32_t home[kLeagueFixtureSlots] = {};
  std::int32_t away[kLeagueFixtureSlots] = {};
  // Only the first count entries mean anything; it stays 0 for fewer than two teams, so callers
  // store nothing.
  std::int32_t count = 0;
};

// With six rows, home 3 4 5 against away 0 1 2 becomes home 3 0 4 against away 1 2 5. The first
// away row is saved before the shift overwrites it, and the last home row moves across before the
// home side shifts. That side is shifted from the end down so that no row is copied twice.
void Rotate(Pairings& p) {
  const std::int32_t h = p.count;
  const std::int32_t t = p.away[0];
  for (std::int32_t i = 0; i + 1 < h; ++i) p.away[i] = p.away[i + 1];
  p.away[h - 1] = p.home[h - 1];
  for (std::int32_t j = h - 1; j >= 2; --j) p.home[j] = p.home[j - 1];
  // A league of two or three rows has no second home row to turn into.
  if (h >= 2) p.home[1] = t;
}

// Builds the round from the starting order each time, so the same round and team count give the
// same pairings and nothing is kept between calls.
Pairings RoundPairings(std::int32_t round, std::int32_t teams) {
  Pairings p;
  if (teams < 2) return p;
  // Twelve pairs are all the arrays hold.
  if (teams > 2 * kLeagueFixtureSlots) teams = 2 * kLeagueFixtureSlots;
  // Two rows have nothing to turn, so only the grounds alternate: row 1 is at home in even rounds,
  // row 0 in odd ones.
  if (teams == 2) {
    p.count = 1;
    const bool even = round % 2 == 0;
    p.home[0] = even ? 1 : 0;
    p.away[0] = even ? 0 : 1;
    return p;
  }
  const std::int32_t h = teams / 2;
  p.count = h;
  // Four rows start as 2 against 0 and 3 against 1.
  for (std::int32_t i = 0; i < h; ++i) {
    p.home[i] = h + i;
    p.away[i] = i;
  }
  for (std::int32_t r = 0; r < round; ++r) Rotate(p);
  // The swap waits until the turning is done, since Rotate works on the unswapped order. With an
  // even number n of rows the pairings repeat after n - 1 rounds, an odd number, so the return
  // match falls on the other ground.
  if (round % 2 != 0)
    for (std::int32_t i = 0; i < h; ++i) std::swap(p.home[i], p.away[i]);
  return p;
}

bool IsTableLeague(std::int32_t league) { return league >= 0 && league < kTableLeagues; }

// A row index read from a fixture inside the league's rows, else -1 (a
// fixture from a saved game is never trusted to index the table).
std::int32_t RowOf(std::int32_t index, std::int32_t rows) {
  return index >= 0 && index < rows ? index : -1;
}

// Takes the points as arguments so that leagues and groups can score differently. Shoot-out goals
// play no part: a match level on goals counts as a draw for both.
void AddResult(LeagueTableRow& home, LeagueTableRow& away, const SeasonResult& result,
               std::int32_t win, std::int32_t draw, std::int32_t loss) {
  home.GoalsFor = static_cast<std::uint16_t>(home.GoalsFor + result.HomeGoals);
  home.GoalsAgainst = static_cast<std::uint16_t>(home.GoalsAgainst + result.AwayGoals);
  away.GoalsFor = static_cast<std::uint16_t>(away.GoalsFor + result.AwayGoals);
  away.GoalsAgainst = static_cast<std::uint16_t>(away.GoalsAgainst + result.HomeGoals);
  ++home.Played;
  ++away.Played;
  auto award = [](LeagueTableRow& row, std::int32_t points) {
    row.Points = static_cast<std::int16_t>(row.Points + points);
  };
  if (result.HomeGoals == result.AwayGoals) {
    ++home.Draws;
    ++away.Draws;
    award(home, draw);
    award(away, draw);
  } else if (result.AwayGoals > result.HomeGoals) {
    award(away, win);
    ++away.Wins;
    // The loser is awarded points too, so a loss value other than 0 takes effect.
    award(home, loss);
    ++home.Losses;
  } else {
    award(home, win);
    ++home.Wins;
    award(away, loss);
    ++away.Losses;
  }
}

}  // namespace

void MakeLeagueFixtures(std::int16_t league, std::int16_t round, std::int16_t teams) {
  if (!IsTableLeague(league)) return;
  const Pairings p = RoundPairings(round, teams);
  for (std::int32_t i = 0; i < p.count; ++i) {
    Fixtures.LeagueFixtures[league][i].Home = p.home[i];
    Fixtures.LeagueFixtures[league][i].Away = p.away[i];
  }
}

void MakeCompetitionFixtures(std::int16_t group, std::int16_t round, std::int16_t teams) {
  if (group < 0 || group >= kGroupCountLimit) return;
  // A group has four fixture slots, so more than eight teams would write past them.
  if (teams > kGroupRows) teams = kGroupRows;
  const Pairings p = RoundPairings(round, teams);
  for (std::int32_t i = 0; i < p.count; ++i) {
    GroupFixture& f = Groups.GroupFixtures[group][i];
    f.Home = static_cast<std::int16_t>(p.home[i]);
    f.Away = static_cast<std::int16_t>(p.away[i]);
    f.State = kGroupFixtureToPlay;
  }
}

// Weeks count from 0. A league of 20 plays 2 x 19 = 38 weeks, 0 to 37, and a league of ten plays 4
// x 9 = 36.
bool LeaguePlaysInWeek(std::int32_t league, std::int32_t week) {
  if (!IsTableLeague(league)) return false;
  if (league == kCustomSeasonLeague) return week < LeagueSeason.SeasonWeeks;
  const std::int32_t n = Leagues.LeagueTeamCounts[league];
  const std::int32_t rounds = n == kFourRoundLeague ? 4 : 2;
  return week < rounds * (n - 1);
}

void PrepareWeekFixtures() {
  // Building again within the week would set matches already played back to be played.
  if (Leagues.WeekFixturesReady) return;
  const std::int32_t week = LeagueSeason.SeasonWeek;
  // Leagues whose season is over get fixtures as well; the readers leave them out through
  // LeaguePlaysInWeek.
  for (std::int32_t league = 0; league < kTableLeagues; ++league) {
    const std::int32_t rows = LeagueRowCount(league);
    MakeLeagueFixtures(static_cast<std::int16_t>(league), static_cast<std::int16_t>(week),
                       static_cast<std::int16_t>(rows));
    for (std::int32_t i = 0; i < rows / 2; ++i)
      Fixtures.LeagueFixtures[league][i].State = kFixtureToPlay;
  }
  Leagues.WeekFixturesReady = 1;
}

// Adds to the running totals without looking at or changing a fixture's state, so a second call in
// the same week would count every result twice.
void ApplyLeagueResults() {
  const LeagueSeasonBlock& season = LeagueSeason;
  for (std::int32_t league = 0; league < kTableLeagues; ++league) {
    if (!LeaguePlaysInWeek(league, season.SeasonWeek)) continue;
    const std::int32_t rows = LeagueRowCount(league);
    for (std::int32_t i = 0; i < rows / 2; ++i) {
      const LeagueFixture& f = Fixtures.LeagueFixtures[league][i];
      const std::int32_t home = RowOf(f.Home, rows), away = RowOf(f.Away, rows);
      if (home < 0 || away < 0) continue;
      // Results lie 24 apart for each league although a week has at most 12 fixtures: fixture 3 of
      // league 2 is at 51.
      AddResult(Leagues.LeagueTables[league][home], Leagues.LeagueTables[league][away],
                Fixtures.SeasonResults[kResultSlots * league + i], season.PointsForWin,
                season.PointsForDraw, season.PointsForLoss);
    }
  }
}

// Group g reads the same result entries as league g, so one kind's results must be applied before
// the other's are written there.
void ApplyGroupResults() {
  const GroupsBlock& g = Groups;
  if (g.GroupCount < 1) return;
  const std::int32_t groups = g.GroupCount < kGroupCountLimit ? g.GroupCount : kGroupCountLimit;
  // Held between 0 and 8, so the row checks below keep within the group's table.
  const std::int32_t rows = g.GroupSize < 0 ? 0 : g.GroupSize > kGroupRows ? kGroupRows : g.GroupSize;
  for (std::int32_t group = 0; group < groups; ++group)
    for (std::int32_t i = 0; i < rows / 2; ++i) {
      const GroupFixture& f = Groups.GroupFixtures[group][i];
      const std::int32_t home = RowOf(f.Home, rows), away = RowOf(f.Away, rows);
      if (home < 0 || away < 0) continue;
      AddResult(Groups.MiniLeagueTables[group][home], Groups.MiniLeagueTables[group][away],
                Fixtures.SeasonResults[kResultSlots * group + i], g.GroupPointsForWin,
                g.GroupPointsForDraw, g.GroupPointsForLoss);
    }
}

// Goes by league, then by fixture, and stops at the first match. The fixture's state is left as it
// is, so the same match is found again until the caller changes it.
std::int32_t FindUserFixture() {
  const std::int32_t week = LeagueSeason.SeasonWeek;
  for (std::int32_t league = 0; league < kTableLeagues; ++league) {
    if (!LeaguePlaysInWeek(league, week)) continue;
    const std::int32_t rows = LeagueRowCount(league);
    for (std::int32_t i = 0; i < rows / 2; ++i) {
      const LeagueFixture& f = Fixtures.LeagueFixtures[league][i];
      const std::int32_t home = RowOf(f.Home, rows), away = RowOf(f.Away, rows);
      if (home < 0 || away < 0 || f.State != kFixtureToPlay) continue;
      const LeagueTableRow& h = Leagues.LeagueTables[league][home];
      const LeagueTableRow& a = Leagues.LeagueTables[league][away];
      // One human side is enough, at home or away.
      if (h.Control != 1 && a.Control != 1) continue;
      // Written only after every check has passed; together with the league this locates the
      // fixture and its result entry.
      Fixtures.UserFixtureIndex = i;
      Fixtures.UserFixtureLeague = league;
      FrontEndTeams.HomeTeam = static_cast<std::uint16_t>(h.Team);
      FrontEndTeams.AwayTeam = static_cast<std::uint16_t>(a.Team);
      FrontEndTeams.HomeControl = h.Control;
      FrontEndTeams.AwayControl = a.Control;
      return 1;
    }
  }
  return 0;
}
