// Which player each controller steers.
#pragma once

#include <cstdint>

#include "match/match_state.h"

struct ControllerRecord;

struct ControlSwitchingBlock {
  // Each team's ball chaser as the last open-play pass saw him; the player
  // markers read them.
  PlayerRecord* TeamBallChaser[2] = {};
};
inline ControlSwitchingBlock ControlSwitching;

// Every bound slot, team 0's then team 1's, once a tick (not in the shoot-out).
void UpdateControlSwitching();
// Which player one slot should steer now; slot 127 (an empty list entry) is
// ignored.
void SwitchControlledPlayer(std::int32_t slot);
// The team's outfield player nearest the ball who is free, active and not
// steered by anyone; null when there is none.
PlayerRecord* FindNearestFreeTeamMate(std::int32_t team);
// The team's pass starts at this slot.
bool IsSlotNextInRotation(std::int32_t team, std::int32_t slot);
// A player a controller or a restart may take: free in play and not the
// restart's taker.
bool IsSwitchable(const PlayerRecord& player);
// Moves `controller` (slot `slot`) from `from` to `to`; a slot that already
// steers `to` takes `from` in exchange. Nothing without all three, or when
// `to` is human-controlled outside the shoot-out.
void HandOverControl(ControllerRecord* controller, PlayerRecord* from, PlayerRecord* to,
                     std::int32_t slot);
