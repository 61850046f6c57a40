// Which player each controller steers.
#pragma once

#include "match/match_state.h"

void UpdateControlSwitching();
// A player a controller or a restart may take: free in play and not the
// restart's taker.
bool IsSwitchable(const PlayerRecord& player);
