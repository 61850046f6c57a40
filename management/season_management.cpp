#include "management/season_management.h"

void ResetSeasonPlayerStates() {}
void RateAllPlayers() {}
void RecordSeasonResult(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void ProcessSeasonWeek() {}
void BuildTopScorerTables() {}
void ApplySeasonEnd(std::int32_t) {}
