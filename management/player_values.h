// Players' transfer values and statuses.
#pragma once

#include "records/season_players.h"

// Recomputes the squad players' transfer values and statuses from their
// ratings and statistics after a saved game is restored.
void UpdatePlayerValues();
