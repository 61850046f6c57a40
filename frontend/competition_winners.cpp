/*
 * The achievement update is empty, so calling it changes no state.
 */
#include "frontend/competition_winners.h"

void UpdateAchievements() {}
