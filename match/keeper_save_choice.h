// The goalkeeper's save: where the ball's path crosses his save line, and
// the dive that meets it.
#pragma once

#include <cstdint>

#include "match/match_state.h"

// The dives made for the other foot: the save choice starts them with the
// foot flag flipped, and the motion bank has them go the other way from the
// rest, so that each still dives towards the ball.
constexpr bool IsOtherFootDive(std::int32_t clip) { return clip >= 104 && clip <= 118; }

// The dive clip or -1; `delay_out` the frames to skip or wait.
std::int16_t ChooseSave(PlayerRecord& keeper, std::int32_t* delay_out);
// The signed distance to the crossing (negative: on his left), or -32000
// (the ball moves away or never crosses), -16000 (wide, or higher than
// 800), -16001 (over the bar).
std::int32_t FindSaveCrossing(PlayerRecord& keeper, std::int16_t* plan);
// 0, -16000 or -16001 for the predicted ball `index` ticks ahead.
std::int32_t ShotOffTarget(std::int32_t index);
std::int16_t ChooseDiveClip(PlayerRecord& keeper, std::int32_t entry, std::int32_t distance);
std::int16_t ChooseDiveFromStick(PlayerRecord& keeper, std::int32_t* delay_out, std::int32_t slot);
std::int16_t ChooseRandomDive(PlayerRecord& keeper, std::int32_t* delay_out, std::int32_t slot);
// -1: no save while his own side has the ball.
std::int16_t NoSaveForOwnBall(std::int32_t entry);
