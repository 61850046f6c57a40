// A human player's challenges: the tackle the buttons ask for, the body
// check when it meets someone, the knock-down and the steal.
#pragma once

#include <cstdint>

#include "match/match_state.h"

struct ControlInput;

// 1 when a tackle clip was chosen (into `clip_out`).
std::int32_t TryTackle(const ControlInput& input, PlayerRecord& player, std::int16_t* clip_out);
// A standing tackle or body check meets the nearest player of each team.
void ResolveBodyCheck(PlayerRecord& player);
void KnockDown(PlayerRecord& tackler, PlayerRecord& victim);
std::int16_t ChooseFallClip(PlayerRecord& victim);
void StealBall(PlayerRecord& holder, PlayerRecord& tackler);
