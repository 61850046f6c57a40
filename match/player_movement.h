// Movement of the players on the pitch: velocity from the current clip and
// the facing, and the kick meters' idle state.
#pragma once

#include "match/match_state.h"

void UpdatePlayerVelocity(PlayerRecord& player);
void ResetKickMeters();
// The player stage of the tick: every figure decides and moves.
void UpdatePlayers();
