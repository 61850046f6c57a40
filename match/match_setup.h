// Setting up a match: its period and the number of players.
#pragma once

// The first half, the clock for the match length, and the record counts by
// the match kind (a practice match has team 1's goalkeeper alone).
void InitialiseMatchPeriod();
