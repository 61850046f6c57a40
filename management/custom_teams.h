// The custom teams the team editor saved, loaded into team ids 648..671.
#pragma once

// Least form until the custom teams come in: there are none to load.
void LoadCustomTeams();
