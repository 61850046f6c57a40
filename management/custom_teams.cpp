/*
 * Holds an empty loader: calling it changes no state.
 */
#include "management/custom_teams.h"

void LoadCustomTeams() {}
