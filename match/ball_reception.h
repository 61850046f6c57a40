// Receiving the ball: whether it is in a player's reach, and the clip he
// controls it with.
#pragma once

#include <cstdint>

#include "match/match_state.h"

// 0 when the ball is out of reach or bounces off, else non-zero. With a clip
// out, a controllable ball is taken and the clip to start goes there.
std::int32_t TryReceiveBall(PlayerRecord& player, std::int16_t* clip_out,
                            std::int32_t* distance_out, std::int32_t range);
