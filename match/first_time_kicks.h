// A human player's first-time kicks: the ball met with a latched request,
// the clip that plays it, and the stick's aim.
#pragma once

#include <cstdint>

#include "match/match_state.h"

struct ControlInput;
struct ControllerRecord;

// Meets a reachable ball with the slot's latched request (or a wide shot
// with the shoot button held); the clip goes to `clip_out`.
void TryFirstTimeKick(PlayerRecord& player, const ControlInput& input, ControllerRecord& slot,
                      std::int16_t* clip_out, std::int32_t* new_out, std::int32_t slot_index);
std::int16_t ChooseFirstTimeClip(PlayerRecord& player, std::uint16_t latched);
// The pass target point from the stick in the camera frame; unless
// `point_only`, a partner near it, and the angle of the stick (the result).
std::int32_t AimWithStick(PlayerRecord& player, const ControlInput& input, std::int32_t axis_x,
                          std::int32_t axis_z, std::int32_t point_only);
