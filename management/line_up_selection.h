// Automatic line-up selection by formation.
#pragma once

#include "records/line_ups.h"

// Chooses the team's line-up from its squad by its formation: the fittest
// keeper, then the formation's defence, midfield and attack from the
// players of those positions, then the bench and the rest of the squad.
void SelectTeamLineUp(int team);
// A fresh line-up for every occupied database team and every custom team
// that has players.
void SelectAllTeamLineUps();
