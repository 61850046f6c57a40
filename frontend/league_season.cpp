#include "frontend/league_season.h"

#include "frontend/screens.h"

// Least form until the season comes in: the league rows keep no statistics
// yet.
void ClearLeagueStatistics() {}

void EnterSeasonSelectScreen() { ApplyEnterPreset(kFromRightTo187Preset); }
