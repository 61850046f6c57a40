// Restarts: setting one up and the walk-out before the first kick-off.
#pragma once

#include <cstdint>

#include "match/match_state.h"

void SetUpRestart(std::int32_t code);
void SkipWalkOut();
// Puts a player where the restart in force wants him.
void PositionPlayerForRestart(PlayerRecord& player);
