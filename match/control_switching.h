// Which player each controller steers.
#pragma once

#include <cstdint>

#include "match/match_state.h"

struct ControllerRecord;

void UpdateControlSwitching();
// A player a controller or a restart may take: free in play and not the
// restart's taker.
bool IsSwitchable(const PlayerRecord& player);
// Moves `controller` (slot `slot`) from `from` to `to`; a slot that already
// steers `to` takes `from` in exchange. Nothing without all three, or when
// `to` is human-controlled outside the shoot-out.
void HandOverControl(ControllerRecord* controller, PlayerRecord* from, PlayerRecord* to,
                     std::int32_t slot);
