// The league season: its year and week, how many weeks it lasts, the points
// a result earns, the divisions' promotion and relegation places, and the
// statistics of the league tables.
#pragma once

#include <cstdint>

inline constexpr std::int32_t kFirstSeasonYear = 1998;
// No league's season is longer: a 24-team league plays 46 weeks.
inline constexpr std::int32_t kLongestSeasonWeeks = 46;
// The leagues a league season plays: the database's, the hidden teams' aside.
inline constexpr int kSeasonLeagues = 25;

// Most places a season's end shows at the top or the bottom of a league.
inline constexpr int kSeasonEndPlaces = 4;

// A national pyramid is a run of leagues in which league L + 1 is the
// division below league L: a league's relegation places, where it has any,
// are the promotion places of the next. A promotion count of 1 marks a top
// division, which marks only its champion.
inline constexpr std::int32_t LeaguePromotionPlaces[kSeasonLeagues] = {
    1, 1, 1, 1, 3, 3, 4, 1, 1, 1, 1, 3, 1, 1, 1, 1, 1, 4, 1, 1, 3, 1, 3, 3, 3};
inline constexpr std::int32_t LeagueRelegationPlaces[kSeasonLeagues] = {
    0, 0, 0, 3, 3, 4, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 4, 0, 0, 3, 0, 3, 3, 3, 0};
// The places the season's end shows at the top and at the bottom.
inline constexpr std::int32_t TopPlacesShown[kSeasonLeagues] = {
    3, 3, 3, 3, 3, 3, 4, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 4, 3, 3, 3, 3, 3, 3, 3};
inline constexpr std::int32_t BottomPlacesShown[kSeasonLeagues] = {
    3, 3, 3, 3, 3, 4, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 4, 3, 3, 3, 3, 3, 3, 3, 3};
// The season end's picture of each league 0..26, a TrophySprites number.
inline constexpr int kLeaguePictureLeagues = 27;
inline constexpr std::int32_t LeaguePictureSprites[kLeaguePictureLeagues] = {
    8,  9,  5,  10, 11, 12, 13, 16, 17, 18, 23, 24, 27, 28,
    29, 30, 14, 15, 31, 32, 19, 20, 21, 22, 31, 32, 32};

struct LeagueSeasonBlock {
  std::int32_t SeasonYear = kFirstSeasonYear;
  // The current week, 0 at the start of a season, and the weeks the human
  // teams' season lasts.
  std::int32_t SeasonWeek = 0;
  std::int32_t SeasonWeeks = 0;
  // League points of a result (3, 1, 0 in a league season; a custom season
  // chooses its own).
  std::int32_t PointsForWin = 3;
  std::int32_t PointsForDraw = 1;
  std::int32_t PointsForLoss = 0;
  // The season's end: the rows (of the league tables themselves) of each
  // league's top and bottom places as the final tables order them, for the
  // places shown; -1 past them.
  std::int32_t TopPlaceRows[kSeasonLeagues][kSeasonEndPlaces] = {};
  std::int32_t BottomPlaceRows[kSeasonLeagues][kSeasonEndPlaces] = {};
};
inline LeagueSeasonBlock LeagueSeason;

// Zeroes every row's played, goals, points, wins, losses and draws.
void ClearLeagueStatistics();
// Every row of the database's leagues is played by the computer.
void ClearLeagueControlWords();
// Panel 0 slides in from the right to (187, 158).
void EnterSeasonSelectScreen();

// The weeks of a season for the human teams' leagues: two rounds of the
// largest league that holds one (four in a league of ten); 0 without a
// human team.
std::int32_t HumanSeasonWeeks();
// Every fixture of leagues 0..last of this week still to play is played
// by the computer into its result slot (no shoot-out), and booked as a
// simulated result where `book` says so.
void SimulateOpenFixtures(std::int32_t last_league, bool book);
// The week's end as the results screen's forward arrow gives it: the
// results into the tables and the next week; when that ends the human
// teams' season, the longer leagues are played to their own ends at once.
void FinishSeasonWeek();
// The weekly processing of the season after its results are in.
void ProcessLeagueWeek();
// The season's end for every league: its final order into the top and
// bottom place rows, and the end's money and reset, once a season.
void SettleSeasonEnd();
// The moves between the divisions: each relegated row of league L and the
// matching promoted row of league L + 1 exchange team, control and flag;
// then the next season starts at week 0 with clean tables.
void PromoteAndRelegate();
