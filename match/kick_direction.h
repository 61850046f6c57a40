// Sending the ball along the kicker's facing with spread, curl and power, and
// choosing the team-mate that best fits an angle band and a distance range.
#pragma once

#include <cstdint>

#include "match/match_state.h"

// Sets the ball's horizontal velocity; the vertical is left as it is.
void KickInDirection(PlayerRecord& kicker, std::int32_t aim_left, std::int32_t aim_right,
                     std::int32_t power, std::int32_t curl_extra);
// The kicker's partner (none when no mate qualifies) and, with one, the pass
// target point.
void FindBestTarget(PlayerRecord& kicker, std::int32_t a1, std::int32_t a2,
                    std::int32_t max_distance, std::int32_t mode, std::int32_t min_distance);
// 0 or below: unsuitable.
std::int32_t RateTarget(const PlayerRecord& kicker, const PlayerRecord& mate, std::int32_t a1,
                        std::int32_t a2, std::int32_t max_distance, std::int32_t mode,
                        std::int32_t min_distance);
