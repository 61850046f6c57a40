// Least forms until the league tables come in.
#include "frontend/league_tables.h"

void SetUpCompetitionTables() {}
std::int32_t DrawLeagueSelector() { return 0; }
