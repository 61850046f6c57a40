// The league season's screens: the choice of season, the human teams, each
// week's fixtures, results and table, the champion of the season's end and
// the moves between the divisions.
#pragma once

#include <cstdint>

void ScreenSeasonSelect();         // league or custom season
void ScreenSeasonTeamSelect();     // the league season's human teams
void ScreenSeasonFixtures();       // the week's fixtures
void ScreenSeasonResults();        // the week's results
void ScreenSeasonTable();          // the league table
void ScreenSeasonEnd();            // the champion
void ScreenPromotionRelegation();  // top and bottom places, the moves

// The fixtures screen's forward arrow: a week without a human match left is
// played by the computer and its results shown; else the next human match's
// preview.
void ResolveSeasonWeek();

// The first row of the table's page: pages of 12 rows, the last page ending
// at the last team; a 24-team table's pages 1 and 2 both start at row 12.
std::int32_t TablePageFirstRow(std::int32_t page, std::int32_t teams);
// The mark behind row `place` of league L's sorted table: the champion's and
// the other promotion places' marks, the relegation places', or none (null).
struct SpriteRef;
const SpriteRef* TablePlaceMark(std::int32_t league, std::int32_t place);
