// The week's fixtures of every league.
#pragma once

// Builds every league's fixtures for the season's week, once a week.
void PrepareWeekFixtures();
