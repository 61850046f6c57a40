// The least form until the league seasons come in: no fixtures are built.
#include "frontend/league_fixtures.h"

void PrepareWeekFixtures() {}
