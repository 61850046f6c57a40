// A player steered by a controller: stick, buttons and meters into runs,
// kicks and tackles.
#pragma once

#include <cstdint>

#include "match/match_state.h"

struct HumanControlBlock {
  // A velocity the steering asks for; used once by the next velocity update.
  std::int16_t OverrideVelocity[3] = {};
};
inline HumanControlBlock HumanControl;

void ControlHumanPlayer(PlayerRecord& player);
// True when the player stands wide of the goal he attacks: nearer its goal
// line than he is off the long centre line.
bool IsWideOfGoal(const PlayerRecord& player);
// Velocity x and z each lose v / divisor and one more unit towards 0.
void DampVelocity(PlayerRecord& player, std::int32_t divisor);
