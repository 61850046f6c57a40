#include "frontend/knockout_cup.h"

#include "frontend/screens.h"

// Least form until the cup comes in: no ties are drawn, and the new round
// has no match played.
void MakeRandomCupDraw() { KnockoutCup.KnockoutMatchesPlayed = 0; }

void EnterCupSelectScreen() { ApplyEnterPreset(kCupSelectPreset); }
