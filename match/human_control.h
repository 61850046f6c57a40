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

struct ControlInput;

// One tick of a player a controller steers, from the slot's newest input.
void ControlHumanPlayer(PlayerRecord& player);
// Dribble steering towards the stick: 0 when he turns about on the spot
// (the target is the wanted point at once), else 1. When he curves,
// `distance_out` (if given) receives his distance to the new target.
std::int32_t SteerWithBall(PlayerRecord& player, const ControlInput& input, std::int32_t axis_x,
                           std::int32_t axis_z, std::int16_t* distance_out = nullptr);
// Running steering towards the stick: 0 for a sharp turn, else 1.
std::int32_t SteerWithoutBall(PlayerRecord& player, const ControlInput& input);
// The stick (normalised to 4096 when it is pulled at all) turned into the
// pitch frame by the camera heading of its input, half round in odd periods.
void StickInPitchFrame(const ControlInput& input, std::int32_t axis_x, std::int32_t axis_z,
                       std::int32_t* dx, std::int32_t* dz);
// The marker over a controlled player: 0 unless he has the ball at his feet,
// then 1 when he stands wide of the goal, else 2.
std::int32_t GetBallHolderMarkerState(const PlayerRecord& player);
// True when the player stands wide of the goal he attacks: nearer its goal
// line than he is off the long centre line.
bool IsWideOfGoal(const PlayerRecord& player);
// Velocity x and z each lose v / divisor and one more unit towards 0.
void DampVelocity(PlayerRecord& player, std::int32_t divisor);
