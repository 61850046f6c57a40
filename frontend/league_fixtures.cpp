// Least forms until the league seasons come in: no fixtures are built and
// no results counted.
#include "frontend/league_fixtures.h"

void MakeLeagueFixtures(std::int16_t, std::int16_t, std::int16_t) {}
void MakeCompetitionFixtures(std::int16_t, std::int16_t, std::int16_t) {}
bool LeaguePlaysInWeek(std::int32_t, std::int32_t) { return false; }
void PrepareWeekFixtures() {}
void ApplyLeagueResults() {}
void ApplyGroupResults() {}
std::int32_t FindUserFixture() { return 0; }
