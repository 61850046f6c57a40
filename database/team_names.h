// The teams' long and short names by team id. Ids 0..647 point at the
// game's own fixed texts (empty for unoccupied rows); the custom-team loader
// points 648..671 at the custom teams' names.
#pragma once

#include "records/team_ids.h"

struct TeamNameText {
  const char* long_name;
  const char* short_name;
};
// The names of the 524 database teams in PCTeams.bin record order. The data
// builder reads the same table, so there is one source of team names.
extern const TeamNameText kDatabaseTeamNames[kTeamFileRecordCount];

struct TeamNamesBlock {
  const char* TeamLongNames[kTeamIdCount];
  const char* TeamShortNames[kTeamIdCount];
};
TeamNamesBlock DefaultTeamNames();
inline TeamNamesBlock TeamNames = DefaultTeamNames();
