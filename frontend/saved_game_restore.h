// Loading a saved game: the game of slot SaveSlotIndex put back by its game
// type, to continue on the screen it was saved from.
#pragma once

#include <cstdint>

// Checks the slot whole first (SaveSlotFault, for the database loaded):
// one that fails restores nothing and is named on the error stream. A
// league or custom season comes back with its tables, its week's fixtures
// and their states, its results and words (a league season also with its
// squads and every team's line-up); a slot of another game type restores
// nothing yet. True when a game was restored.
bool RestoreSavedGame();
